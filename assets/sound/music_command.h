// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace velmo {

// One sequencer command string, taken apart. Keywords and the alias match without regard
// to case; the path is kept as written and may contain blanks.
struct MusicCommand {
    enum class Verb { Open, Play, Close, Unknown };
    Verb verb = Verb::Unknown;
    std::string path;  // Open only
    std::string alias;
};

// "open <path> type sequencer alias <alias>", "play <alias>", "close <alias>"; anything
// else is Unknown.
MusicCommand parseMusicCommand(std::string_view command);

} // namespace velmo
