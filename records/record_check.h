// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace velmo {

// The key a record's check is stored under, in a player's section and in the round's.
inline constexpr std::string_view kCheckKey = "check";

// The check a record is saved with, as eight hex digits (FNV-1a): enough to tell a record that
// was damaged, or changed outside the game, from one the game saved.
inline std::string recordCheck(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    char out[9];
    std::snprintf(out, sizeof out, "%08x", hash);
    return out;
}

} // namespace velmo
