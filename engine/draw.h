// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/line_masks.h"
#include "engine/machine_state.h"
#include "engine/random.h"

namespace velmo {

// Three counted jackpot symbols start the jackpot feature.
constexpr bool startsJackpot(int jackpotSymbolCount) { return jackpotSymbolCount > 2; }

// Zeroes the result of the last draw (the state part of the per-game reset).
inline void resetDrawResult(MachineState& s)
{
    s.threeKindLine = 0;
    s.scatterCell.fill(0);
    s.wildCell.fill(0);
    s.jackpotSymbolCell.fill(0);
    s.scatterCount = 0;
    s.jackpotSymbolCount = 0;
    s.logoMorph = 0;
    s.featureStep = 0;
    s.scatterSignature = 0;
    s.reelTop.fill(0);
    s.lineWildWeight.fill(0);
}

// Stops a reel (1..5) at a known stop (1..22) and adds its window to the result, as a draw
// would; reel 3 reads `logoMorph` as it stands. For tools and tests that replay a game.
inline void placeReel(MachineState& s, int reel, int stop)
{
    s.reelStop[reel] = static_cast<i16>(stop);
    s.reelTop[reel] = restTop(stop);

    const auto& shows = line_masks::kSpecialCells[reel][stop];
    const i16 weight = static_cast<i16>(reelWeight(reel));
    if (shows.wildCell != 0) {
        // A wild anywhere in the window makes the whole reel wild for every line.
        s.lineWildWeight.fill(weight);
        s.lineWildWeight[0] = 0;
        s.wildCell[reel] = shows.wildCell;
        return;
    }
    for (int i = 0; i < shows.scatters; ++i) {
        checked::add(s.scatterCount, 1);
        checked::add(s.scatterSignature, weight);
    }
    if (shows.scatters != 0)
        s.scatterCell[reel] = shows.scatterCell;
    if (shows.jackpotCell != 0)
        s.jackpotSymbolCell[reel] = shows.jackpotCell;
    if (s.freeSpinMode == 0) {
        for (int i = 0; i < shows.posters; ++i)
            checked::add(s.jackpotSymbolCount, 1);
        if (s.logoMorph == 1)
            for (int i = 0; i < shows.logos; ++i)
                checked::add(s.jackpotSymbolCount, 1);
    }
}

// Draws the stop of one reel (1..5) and adds its window to the game result. Reels are drawn
// 1 to 5, right after resetDrawResult.
template <class Rng>
void drawReel(MachineState& s, Rng& rng, int reel)
{
    if (reel == 3) {
        rng.reseed();
        s.logoMorph = static_cast<i16>(rng.pick(2));
    }
    rng.reseed();
    placeReel(s, reel, rng.pick(kStopCount));
}

// lineCodes[symbol][line]: the sum of the weights of the reels whose cell on the line shows the
// symbol or whose window holds a wild, for the reels' current stops. Nothing in play needs it
// (evaluation reads the line masks); it is worked out on demand for whoever wants to show or
// check it.
using LineCodes = From1<From1<i16, kLineCount>, kLineSymbolCount>;
LineCodes lineCodes(const MachineState& s);

} // namespace velmo
