// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/font_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace velmo {

// fontconfig keeps one configuration for the process and builds it once, safely from any thread;
// Qt's font database later takes the one built here.
FontWarmUp::FontWarmUp() : m_thread([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp() { m_thread.join(); }

} // namespace velmo
