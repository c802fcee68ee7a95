// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Who makes the game, as the about window shows it. Placeholders until the game is published.
namespace velmo::maker {

inline constexpr std::string_view kName = "Velmo Games";
inline constexpr std::string_view kWebSite = "https://www.example.com";
inline constexpr std::string_view kSupportAddress = "support@example.com";

// The program's title as the about window writes it, before the version.
inline constexpr std::string_view kProgramTitle = "Slots_Velmo";

} // namespace velmo::maker
