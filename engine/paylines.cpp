/*
 * Maps each of the 25 paylines to the row it takes on reels 1..5, read from a table of T, M and B
 * letters, and lists for every reel and row the lines crossing it. rowLines builds its table once,
 * on first call, adding lines in ascending order.
 */
#include "paylines.h"

#include <vector>

namespace velmo {

namespace {

// Entry 0 is empty so lines index from 1; each string gives reels 1..5 in order.
constexpr char kLines[kLineCount + 1][kReelCount + 1] = {
    "",
    "MMMMM", "TTTTT", "BBBBB", "TMBMT", "BMTMB", "TTMTT", "BBMBB", "MTTTM", "MBBBM",
    "MMTMM", "MMBMM", "TMMMT", "BMMMB", "TMTMT", "MTMTM", "BMBMB", "MBMBM", "TBTBT",
    "BTBTB", "MTBTM", "MBTBM", "MTMBM", "MBMTM", "TTTMB", "BBBMT",
};

// Any letter other than T or M reads as the bottom row.
Row rowOf(char c) { return c == 'T' ? Row::Top : c == 'M' ? Row::Middle : Row::Bottom; }

struct RowLineTable {
    std::vector<std::int8_t> lists[kReelCount][3];
    RowLineTable()
    {
        for (int reel = 1; reel <= kReelCount; ++reel)
            for (int line = 1; line <= kLineCount; ++line)
                lists[reel - 1][static_cast<int>(lineRow(line, reel))].push_back(static_cast<std::int8_t>(line));
    }
};

} // namespace

Row lineRow(int line, int reel) { return rowOf(kLines[line][reel - 1]); }

std::span<const std::int8_t> rowLines(int reel, Row row)
{
    static const RowLineTable table;
    return table.lists[reel - 1][static_cast<int>(row)];
}

} // namespace velmo
