// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/game_record.h"

#include "engine/draw.h"
#include "engine/evaluation.h"
#include "engine/paytable.h"
#include "engine/reels.h"

namespace velmo {

// Every one of the kReelCount stops must lie in 1..kStopCount; a cancelled game's all-zero stops
// fail here, so such a record is never drawn again.
bool validStops(const std::array<i16, kReelCount>& stops)
{
    for (i16 stop : stops)
        if (stop < 1 || stop > kStopCount)
            return false;
    return true;
}

void replayDraw(MachineState& s, const std::array<i16, kReelCount>& stops, i16 logoMorph, i16 linesPlayed,
                i16 betPerLine, bool freeGame)
{
    s.linesPlayed = linesPlayed;
    s.betPerLine = betPerLine;
    // -1 marks a free game; gameStands in the recorder reads the same value to tell a free game
    // from a paid one.
    s.freeSpinMode = freeGame ? -1 : 0;
    resetDrawResult(s);
    // Set after resetDrawResult, so the evaluated window always uses the recorded logo coin,
    // whatever the reset leaves in it.
    s.logoMorph = logoMorph;
    // Reels count from 1 while `stops` counts from 0: reel 3 takes stops[2].
    for (int reel = 1; reel <= kReelCount; ++reel)
        placeReel(s, reel, stops[static_cast<std::size_t>(reel - 1)]);
    evaluateGame(s);
}

std::optional<LineWinRecord> lineWinOf(const MachineState& s, int line, i16 betPerLine)
{
    // A line outside 1..kLineCount or one that did not win gives nothing, and so does a reel 1
    // resting at no stop, because the strip lookup below depends on that stop.
    if (line < 1 || line > kLineCount || s.lineWon[line] == 0 || s.reelStop[1] < 1 || s.reelStop[1] > kStopCount)
        return std::nullopt;
    // Every paying code holds reel 1, so the symbol on the line's reel-1 cell is the one that paid.
    const Symbol symbol = stripSymbol(1, s.reelStop[1] + static_cast<int>(lineRow(line, 1)));
    const i16 match = s.lineMatch[line];
    // The win is the bet per line times the pay multiple: a bet of 2 on a multiple of 5 records
    // 10.
    return LineWinRecord{static_cast<i16>(line), symbol, match, betPerLine * payMultiple(symbol, match)};
}

std::vector<LineWinRecord> lineWinsOf(const MachineState& s)
{
    std::vector<LineWinRecord> wins;
    // Only played lines count, and never more than kLineCount.
    for (int line = 1; line <= s.linesPlayed && line <= kLineCount; ++line)
        if (const auto win = lineWinOf(s, line, s.betPerLine))
            wins.push_back(*win);
    return wins;
}

} // namespace velmo
