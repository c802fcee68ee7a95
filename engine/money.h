// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace velmo {

// "$ " and the coins as dollars in their shortest decimal form: 1250 -> "$ 12.5", 5 -> "$ 0.05".
std::string moneyText(std::int64_t coins);

// A whole number of coins: 1250 -> "1250", -250 -> "-250".
std::string wholeText(std::int64_t coins);

} // namespace velmo
