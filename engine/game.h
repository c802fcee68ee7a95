// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/draw.h"
#include "engine/evaluation.h"
#include "engine/machine_state.h"
#include "engine/payout_control.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace velmo {

namespace detail {

// A paid game's window and its worth, kept in registers until the payout control lets it stand.
struct Draw {
    int stops[kReelCount + 1];
    int logoMorph;
    int scatters;
    line_masks::LineRuns runs;
    line_masks::LineMask won;
    i32 win;
};

// The same reseeds and picks, in the same order, as five drawReel calls.
template <class Rng>
void drawStops(Draw& d, Rng& rng)
{
    rng.reseed();
    d.stops[1] = rng.pick(kStopCount);
    rng.reseed();
    d.stops[2] = rng.pick(kStopCount);
    rng.reseed();
    d.logoMorph = rng.pick(2);
    rng.reseed();
    d.stops[3] = rng.pick(kStopCount);
    rng.reseed();
    d.stops[4] = rng.pick(kStopCount);
    rng.reseed();
    d.stops[5] = rng.pick(kStopCount);
}

// gameWin as evaluateGame works it out, wins added in line order under the overflow rule. A
// line pays betPerLine x its multiple when that fits 16 bits; gameWin, 32 bits, cannot overflow
// from zero with 25 such pays and a scatter pay.
inline void valueDraw(Draw& d, const MachineState& s, line_masks::LineMask played)
{
    using namespace line_masks;
    d.scatters = 0;
#pragma GCC unroll 5
    for (int reel = 1; reel <= kReelCount; ++reel)
        d.scatters += kSpecialCells[reel][d.stops[reel]].scatters;
    d.win = 0;
    if (d.scatters >= 2)
        if (const int multiple = scatterMultiple(d.scatters))
            if (const auto pay = checked::product16({s.betPerLine, s.linesPlayed, multiple}))
                d.win = *pay;
    d.runs = lineRuns({d.stops[1], d.stops[2], d.stops[3], d.stops[4], d.stops[5]});
    d.won = d.runs.won & played;
    const auto& firstSymbols = kReel1Symbols[d.stops[1]];
    for (LineMask won = d.won; won != 0; won &= won - 1) {
        const int bit = std::countr_zero(won);
        const int match = 2 + static_cast<int>((d.runs.three >> bit) & 1) + static_cast<int>((d.runs.four >> bit) & 1) +
                          static_cast<int>((d.runs.five >> bit) & 1);
        const i32 pay = s.betPerLine * payMultiple(firstSymbols[bit + 1], match);
        if (pay >= std::numeric_limits<i16>::min() && pay <= std::numeric_limits<i16>::max())
            d.win += pay;
    }
}

// Every lineWildWeight a wild on the reel gives, line 0 left at zero.
inline constexpr auto kWildWeights = [] {
    std::array<From1<i16, kLineCount>, kReelCount + 1> table{};
    for (int reel = 1; reel <= kReelCount; ++reel)
        for (int line = 1; line <= kLineCount; ++line)
            table[reel][line] = static_cast<i16>(reelWeight(reel));
    return table;
}();

// The state resetDrawResult, the draws and evaluateGame leave for the draw that stands.
inline void storeDraw(MachineState& s, const Draw& d)
{
    using namespace line_masks;
    s.threeKindLine = 0;
    s.featureStep = 0;
    s.logoMorph = static_cast<i16>(d.logoMorph);
    s.scatterCount = static_cast<i16>(d.scatters);
    s.reelTop[0] = 0;
    s.wildCell[0] = 0;
    s.scatterCell[0] = 0;
    s.jackpotSymbolCell[0] = 0;
    int signature = 0, posters = 0, lateLogos = 0, wildReel = 0;
#pragma GCC unroll 5
    for (int reel = 1; reel <= kReelCount; ++reel) {
        const int stop = d.stops[reel];
        const SpecialCells& shows = kSpecialCells[reel][stop];
        s.reelStop[reel] = static_cast<i16>(stop);
        s.reelTop[reel] = restTop(stop);
        s.wildCell[reel] = shows.wildCell;
        s.scatterCell[reel] = shows.scatterCell;
        s.jackpotSymbolCell[reel] = shows.jackpotCell;
        signature += shows.scatters * reelWeight(reel);
        posters += shows.posters;
        // The logo's form is drawn before reel 3: a logo on an earlier reel would find none.
        if (reel >= 3)
            lateLogos += shows.logos;
        if (shows.wildCell != 0)
            wildReel = reel;
    }
    s.scatterSignature = static_cast<i16>(signature);
    s.jackpotSymbolCount = static_cast<i16>(s.freeSpinMode == 0 ? posters + (d.logoMorph == 1 ? lateLogos : 0) : 0);
    s.lineWildWeight = kWildWeights[wildReel];

    if (s.reelspeed == 0)
        s.reelspeed = 1;
    if (s.freeSpinMode == 0)
        s.freeSpinWin = 0;
    s.gambleStake = 0;
    s.gameWin = d.win;
    s.lineWon = {};
    s.lineMatch = {};
    for (LineMask won = d.won; won != 0; won &= won - 1) {
        const int bit = std::countr_zero(won);
        s.lineWon[bit + 1] = static_cast<i16>(bit + 1);
        s.lineMatch[bit + 1] = static_cast<i16>(2 + static_cast<int>((d.runs.three >> bit) & 1) +
                                                static_cast<int>((d.runs.four >> bit) & 1) +
                                                static_cast<int>((d.runs.five >> bit) & 1));
    }
}

} // namespace detail

// Plays one game until the payout control lets it stand: reset, five draws, evaluation and
// settlement, again after every void. `beforeDraw` runs before each draw (the table uses it to
// clear its displays). Returns how many draws were voided. With a generator of a concrete clock
// type the whole game compiles into one loop.
template <class Rng, class BeforeDraw>
int playGame(MachineState& s, Rng& rng, BeforeDraw&& beforeDraw)
{
    for (int voids = 0;; ++voids) {
        beforeDraw();
        resetDrawResult(s);
        for (int reel = 1; reel <= kReelCount; ++reel)
            drawReel(s, rng, reel);
        evaluateGame(s);
        if (settleGame(s, rng))
            return voids;
    }
}

// The same game without the per-draw bookkeeping: a voided draw changes nothing that the next
// one does not set again (its booking is undone exactly), so only the draw that stands is
// written to the state, and winCountStep remembers whether any of them won.
template <class Rng>
int playGame(MachineState& s, Rng& rng)
{
    const line_masks::LineMask played = line_masks::firstLines(std::min<int>(s.linesPlayed, kLineCount));
    const std::int64_t totalBet = s.totalBet();
    const int machinepay = s.machinepay;
    detail::Draw d;
    bool won = false;
    int voids = 0;
    for (;; ++voids) {
        detail::drawStops(d, rng);
        detail::valueDraw(d, s, played);
        won = won || d.win > 0;
        rng.reseed();
        if (rng.pick(machinepay) == 1 || winAlwaysStands(d.win, totalBet))
            break;
    }
    detail::storeDraw(s, d);
    if (won)
        s.winCountStep = 1;
    detail::book(s);
    return voids;
}

} // namespace velmo
