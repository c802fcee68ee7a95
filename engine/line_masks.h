// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The strips and paylines folded, when the program is built, into what a draw needs to know:
// which lines carry reel 1's symbol onto each further reel, and what special symbols each stop
// shows. Evaluating a window is then a few table reads and mask ANDs instead of 25 line checks;
// exact odds sheets read the same tables.

#include "engine/paylines.h"
#include "engine/paytable.h"
#include "engine/reels.h"

#include <array>
#include <cstdint>

namespace velmo::line_masks {

// Bit (line - 1) stands for line 1..25.
using LineMask = std::uint32_t;
inline constexpr LineMask kAllLines = (LineMask{1} << kLineCount) - 1;

// Lines 1..n, the first n lines played.
constexpr LineMask firstLines(int n)
{
    return n <= 0 ? 0 : n >= kLineCount ? kAllLines : (LineMask{1} << n) - 1;
}

// Symbol on each line's reel-1 cell at each stop of reel 1 (index 0: no stop, no symbol).
inline constexpr auto kReel1Symbols = [] {
    std::array<std::array<Symbol, kLineCount + 1>, kStopCount + 1> table{};
    for (int stop = 1; stop <= kStopCount; ++stop)
        for (int line = 1; line <= kLineCount; ++line)
            table[stop][line] = stripSymbol(1, stop + static_cast<int>(lineRow(line, 1)));
    return table;
}();

constexpr bool windowHasWild(int reel, int stop)
{
    for (int row = 0; row < 3; ++row)
        if (stripSymbol(reel, stop + row) == Symbol::WILD)
            return true;
    return false;
}

// kCarries[reel - 2][stop1][stop]: lines whose reel-1 symbol (a line symbol) also counts on
// `reel` at `stop`, shown on the line's cell or brought by a wild anywhere in that window.
// A line wins n of a kind when reels 2..n all carry it; stop index 0 carries nothing.
inline constexpr auto kCarries = [] {
    std::array<std::array<std::array<LineMask, kStopCount + 1>, kStopCount + 1>, kReelCount - 1> table{};
    for (int reel = 2; reel <= kReelCount; ++reel)
        for (int stop1 = 1; stop1 <= kStopCount; ++stop1)
            for (int stop = 1; stop <= kStopCount; ++stop) {
                const bool wild = windowHasWild(reel, stop);
                LineMask mask = 0;
                for (int line = 1; line <= kLineCount; ++line) {
                    const Symbol first = kReel1Symbols[stop1][line];
                    const Symbol seen = stripSymbol(reel, stop + static_cast<int>(lineRow(line, reel)));
                    if (isLineSymbol(first) && (wild || seen == first))
                        mask |= LineMask{1} << (line - 1);
                }
                table[reel - 2][stop1][stop] = mask;
            }
    return table;
}();

// Lines whose reel-1 symbol pays already for two of a kind, by stop of reel 1.
inline constexpr auto kPaysForTwo = [] {
    std::array<LineMask, kStopCount + 1> table{};
    for (int stop1 = 1; stop1 <= kStopCount; ++stop1)
        for (int line = 1; line <= kLineCount; ++line)
            if (payMultiple(kReel1Symbols[stop1][line], 2) > 0)
                table[stop1] |= LineMask{1} << (line - 1);
    return table;
}();

// What a reel's window shows besides line symbols, by reel and stop. A window with a wild
// shows nothing else that counts (the strips never put another special next to a wild).
struct SpecialCells {
    std::int8_t wildCell = 0;     // window cell of the wild, 0 when none
    std::int8_t scatterCell = 0;  // last scatter's cell, 0 when none
    std::int8_t scatters = 0;
    std::int8_t jackpotCell = 0;  // last poster or logo cell, 0 when none
    std::int8_t posters = 0;
    std::int8_t logos = 0;
};
inline constexpr auto kSpecialCells = [] {
    std::array<std::array<SpecialCells, kStopCount + 1>, kReelCount + 1> table{};
    constexpr Row kRows[] = {Row::Top, Row::Middle, Row::Bottom};
    for (int reel = 1; reel <= kReelCount; ++reel)
        for (int stop = 1; stop <= kStopCount; ++stop) {
            SpecialCells& c = table[reel][stop];
            for (Row row : kRows)
                if (stripSymbol(reel, stop + static_cast<int>(row)) == Symbol::WILD) {
                    c.wildCell = static_cast<std::int8_t>(cellIndex(reel, row));
                    break;
                }
            if (c.wildCell != 0)
                continue;
            for (Row row : kRows) {
                const Symbol symbol = stripSymbol(reel, stop + static_cast<int>(row));
                const auto cell = static_cast<std::int8_t>(cellIndex(reel, row));
                if (symbol == Symbol::SCATTER) {
                    c.scatterCell = cell;
                    ++c.scatters;
                } else if (symbol == Symbol::POSTER) {
                    c.jackpotCell = cell;
                    ++c.posters;
                } else if (symbol == Symbol::LOGO) {
                    c.jackpotCell = cell;
                    ++c.logos;
                }
            }
        }
    return table;
}();

// Lines won (n of a kind, n >= 2 where it pays) and their runs, for stops 1..22 of reels 1..5.
struct LineRuns {
    LineMask won = 0;    // lines that pay, before the lines played are applied
    LineMask three = 0;  // at least three of a kind
    LineMask four = 0;
    LineMask five = 0;
};
constexpr LineRuns lineRuns(const std::array<int, kReelCount>& stops)
{
    const LineMask two = kCarries[0][stops[0]][stops[1]];
    LineRuns r;
    r.three = two & kCarries[1][stops[0]][stops[2]];
    r.four = r.three & kCarries[2][stops[0]][stops[3]];
    r.five = r.four & kCarries[3][stops[0]][stops[4]];
    r.won = r.three | (two & kPaysForTwo[stops[0]]);
    return r;
}

} // namespace velmo::line_masks
