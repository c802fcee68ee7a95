// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/checked.h"
#include "engine/line_masks.h"
#include "engine/machine_state.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace velmo {

// The symbol a line can pay for: the one on its reel-1 cell at this stop of reel 1.
inline Symbol payingSymbol(int reel1Stop, int line)
{
    return line_masks::kReel1Symbols[reel1Stop >= 1 && reel1Stop <= kStopCount ? reel1Stop : 0][line];
}

// Turns the drawn window (all five reels placed) into the scatter pay, the line wins and
// gameWin.
inline void evaluateGame(MachineState& s)
{
    using namespace line_masks;
    if (s.reelspeed == 0)
        s.reelspeed = 1;
    if (s.freeSpinMode == 0)
        s.freeSpinWin = 0;
    s.gameWin = 0;
    s.gambleStake = 0;
    s.lineWon.fill(0);
    s.lineMatch.fill(0);

    if (const int multiple = scatterMultiple(s.scatterCount))
        if (const auto pay = checked::product16({s.betPerLine, s.linesPlayed, multiple}))
            checked::add(s.gameWin, *pay);

    // A stop outside the strip shows nothing that pays.
    std::array<int, kReelCount> stops{};
    for (int reel = 1; reel <= kReelCount; ++reel)
        stops[reel - 1] = s.reelStop[reel] >= 1 && s.reelStop[reel] <= kStopCount ? s.reelStop[reel] : 0;
    const LineRuns runs = lineRuns(stops);
    const auto& firstSymbols = kReel1Symbols[stops[0]];
    // Wins are added in line order, as the overflow rule may refuse a later one.
    for (LineMask won = runs.won & firstLines(std::min<int>(s.linesPlayed, kLineCount)); won != 0; won &= won - 1) {
        const int bit = std::countr_zero(won);
        const int line = bit + 1;
        const int match = 2 + static_cast<int>((runs.three >> bit) & 1) + static_cast<int>((runs.four >> bit) & 1) +
                          static_cast<int>((runs.five >> bit) & 1);
        if (const auto pay = checked::product16({s.betPerLine, payMultiple(firstSymbols[line], match)}))
            checked::add(s.gameWin, *pay);
        s.lineWon[line] = static_cast<i16>(line);
        s.lineMatch[line] = static_cast<i16>(match);
    }

    if (s.gameWin > 0)
        s.winCountStep = 1;
}

} // namespace velmo
