// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Who makes the game, as the about window shows it. There is no web site or mail address yet:
// the window's buttons open the README, which says how to reach us.
namespace velmo::maker {

inline constexpr std::string_view kName = "The Velmo developers";
inline constexpr std::string_view kLicence = "Free software: GPL 3 or later";

// The program's title as the about window writes it, before the version.
inline constexpr std::string_view kProgramTitle = "Slots_Velmo";

} // namespace velmo::maker
