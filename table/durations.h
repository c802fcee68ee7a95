// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How long the table's moments last, in one place: the timers' intervals, the pauses that hold
// the logic while the window keeps painting, the tick counts that time the features, and the
// reels' speeds. Milliseconds unless a name says ticks.

#include "engine/ports.h"

#include <array>
#include <cstddef>

namespace velmo::durations {

// The timers' intervals when the window opens, in the order of TimerId.
inline constexpr std::array<int, 12> kTimerIntervals = {
    50,    // timerwild: the wild's frames
    100,   // tmrfrees
    200,   // tmrshowbuttons
    100,   // tmrtick: idle ticks and meters
    800,   // tmrautospin
    50,    // Timerwincounter
    200,   // Timerrespin
    200,   // Timerscatters
    100,   // tmrlineflash
    100,   // tmrbell
    100,   // tmrdecidejackpot: the ball's fast phase; each slowing step adds kBallSlowdownStep
    100,   // tmrshowjackpot
};

static_assert(kTimerIntervals.size() == kTimerCount);

} // namespace velmo::durations

namespace velmo {
inline int defaultInterval(TimerId id) { return durations::kTimerIntervals[static_cast<std::size_t>(id)]; }
} // namespace velmo

namespace velmo::durations {

// Pauses.
inline constexpr int kCoinInserted = 200;
inline constexpr int kLineShown = 150;          // after each winning line is drawn
inline constexpr int kRevealStep = 50;          // between the frames of the card reveal
inline constexpr int kBetLost = 3000;
inline constexpr int kFreeSpinsAwarded = 2000;
inline constexpr int kSeriesEndUnderAutoplay = 5000;

// Tick counts.
inline constexpr int kBallSlowdownStep = 100;   // added to tmrdecidejackpot's interval per step
inline constexpr int kBellTicks = 50;           // tmrtick ticks from the spin to the ball's run
inline constexpr int kFrameSlideFromTick = 30;  // the jackpot screen starts sliding down
inline constexpr int kJackpotShownTicks = 60;   // tmrshowjackpot ticks the prize is shown
inline constexpr int kFreeSpinIdleTicks = 30;   // tmrtick ticks between free spins
inline constexpr int kAutoplayIdleTicks = 8;    // tmrtick ticks between autoplay games
inline constexpr int kAutoplayFirstIdleTicks = 20;
inline constexpr int kAfterLosingGameIdleTicks = 80;   // a lost game lets autoplay go at once

// One row of the reels' speed table.
struct ReelSpeed {
    int code;          // the stored reelspeed
    int speedNumber;   // 1 (fastest) .. 5
    int scrollStep;    // twips per frame
    int standardTurns;
    int framePause;    // ms
};

inline constexpr std::array<ReelSpeed, 5> kReelSpeeds = {{
    {1, 1, 1875, 10, 2},
    {2, 2, 1000, 6, 4},
    {4, 3, 800, 6, 7},
    {8, 4, 600, 7, 12},
    {10, 5, 400, 3, 15},
}};

} // namespace velmo::durations
