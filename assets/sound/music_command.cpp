// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/sound/music_command.h"

#include <algorithm>
#include <cctype>

namespace velmo {

namespace {
// The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
std::string lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Strips only the blank character, not tabs or line ends.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// The caller trims first, so only a blank between words fails this.
bool oneWord(std::string_view s) { return !s.empty() && s.find(' ') == std::string_view::npos; }
} // namespace

MusicCommand parseMusicCommand(std::string_view command)
{
    MusicCommand result;
    const std::string_view text = trimmed(command);
    const std::string low = lower(text);
    // Text and its lowered copy line up byte for byte, so offsets found in low cut text at the
    // same places.
    if (low.starts_with("open ")) {
        // The path may hold blanks, so the alias clause is found from the end.
        static constexpr std::string_view kClause = " type sequencer alias ";
        // For "open C:\My Song.mid type sequencer alias tune", the path is "C:\My Song.mid" and
        // the alias is "tune".
        const std::size_t at = low.rfind(kClause);
        // The clause can start at offset 4 with "open type sequencer alias x", whose path would be
        // empty.
        if (at == std::string::npos || at < 5)
            return result;
        const std::string_view path = trimmed(text.substr(5, at - 5));
        const std::string alias = lower(trimmed(text.substr(at + kClause.size())));
        if (path.empty() || !oneWord(alias))
            return result;
        result.verb = MusicCommand::Verb::Open;
        result.path = std::string(path);
        result.alias = alias;
        return result;
    }
    // The trailing blank keeps "player x" from counting as play.
    for (const auto& [word, verb] : {std::pair{std::string_view("play "), MusicCommand::Verb::Play},
                                     std::pair{std::string_view("close "), MusicCommand::Verb::Close}}) {
        if (low.starts_with(word)) {
            const std::string alias = lower(trimmed(text.substr(word.size())));
            if (oneWord(alias)) {
                result.verb = verb;
                result.alias = alias;
            }
            // A rejected alias still ends the search, leaving verb Unknown.
            return result;
        }
    }
    return result;
}

} // namespace velmo
