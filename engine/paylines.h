// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/reels.h"

#include <array>
#include <span>

namespace velmo {

inline constexpr int kLineCount = 25;

namespace line_data {

// Row of each line on reels 1..5: T top, M middle, B bottom.
inline constexpr char kLines[kLineCount + 1][kReelCount + 1] = {
    "",
    "MMMMM", "TTTTT", "BBBBB", "TMBMT", "BMTMB", "TTMTT", "BBMBB", "MTTTM", "MBBBM",
    "MMTMM", "MMBMM", "TMMMT", "BMMMB", "TMTMT", "MTMTM", "BMBMB", "MBMBM", "TBTBT",
    "BTBTB", "MTBTM", "MBTBM", "MTMBM", "MBMTM", "TTTMB", "BBBMT",
};

constexpr Row rowOf(char c) { return c == 'T' ? Row::Top : c == 'M' ? Row::Middle : Row::Bottom; }

// The same table as rows, and the lines of every reel and row, derived when the program is built.
constexpr std::array<std::array<Row, kReelCount>, kLineCount + 1> makeLineRows()
{
    std::array<std::array<Row, kReelCount>, kLineCount + 1> rows{};
    for (int line = 1; line <= kLineCount; ++line)
        for (int reel = 1; reel <= kReelCount; ++reel)
            rows[line][reel - 1] = rowOf(kLines[line][reel - 1]);
    return rows;
}
inline constexpr auto kLineRows = makeLineRows();

struct RowLines {
    std::array<std::int8_t, kLineCount> lines{};
    int count = 0;
};
constexpr std::array<std::array<RowLines, 3>, kReelCount> makeRowLines()
{
    std::array<std::array<RowLines, 3>, kReelCount> table{};
    for (int reel = 1; reel <= kReelCount; ++reel)
        for (int line = 1; line <= kLineCount; ++line) {
            auto& entry = table[reel - 1][static_cast<int>(rowOf(kLines[line][reel - 1]))];
            entry.lines[entry.count++] = static_cast<std::int8_t>(line);
        }
    return table;
}
inline constexpr auto kRowLines = makeRowLines();

} // namespace line_data

// Row that line 1..25 takes on reel 1..5.
constexpr Row lineRow(int line, int reel) { return line_data::kLineRows[line][reel - 1]; }

// Lines whose row on this reel is the given row, in ascending order.
inline std::span<const std::int8_t> rowLines(int reel, Row row)
{
    const auto& entry = line_data::kRowLines[reel - 1][static_cast<int>(row)];
    return {entry.lines.data(), static_cast<std::size_t>(entry.count)};
}

// Window cell that line takes on reel.
inline int lineCell(int line, int reel) { return cellIndex(reel, lineRow(line, reel)); }

} // namespace velmo
