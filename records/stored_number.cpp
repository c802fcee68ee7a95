// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/stored_number.h"

#include <charconv>

namespace velmo {

// The game itself writes plain decimal with a leading "-"; a file edited by hand may hold more.
//   blanks around the number   accepted: every INI reader trims them, so they carry no meaning
//   a leading "+"              accepted: still the decimal number the editor meant
//   "&H10", "0x10"             rejected: the game never writes another base; guessing one could turn a typo into credit
//   "12.5", "1e3", "1,000"     rejected: every field is a whole number, and rounding would invent or lose coins
//   40 digits                  rejected: out of every field's range, never wrapped or clamped
//   leading zeros ("007")      accepted: still plain decimal
std::optional<std::int64_t> parseStoredNumber(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);

    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9')
            return std::nullopt;
    }

    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace velmo
