// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The PAR sheet as the simulator prints it: a readable table or JSON with stable field names.

#include "table/par_sheet.h"

#include <string>
#include <vector>

namespace velmo {

// Settings side by side, one column each.
std::string parText(const std::vector<ParSheet>& sheets);
// {"sheets": [ ... ]}, one object per setting.
std::string parJson(const std::vector<ParSheet>& sheets);

} // namespace velmo
