// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/game_context.h"
#include "table/meters.h"
#include "table/spin_cycle.h"

namespace velmo {

// Scatters: their animation, the award of a free-spin series, the series that plays itself
// with its tune, and the take of its total.
class FreeSpins {
public:
    FreeSpins(GameContext& ctx, Meters& meters, SpinCycle& spinCycle)
        : m_ctx(ctx), m_meters(meters), m_spinCycle(spinCycle) {}

    void animateScatters();   // Timerscatters
    Task<> award();           // three or more scatters, after the reels stopped
    Task<> step();           // every game of a series, the awarding one included
    Task<> respinTick();     // Timerrespin
    void take();              // takewin

    // Leaving the table during a series or with its total waiting: what was collected goes to
    // the credit as a take would; spins not yet played are forfeited.
    void settleBeforeExit();
    // A table that reopens on a series left unfinished: the spins left play on, or the total
    // waits behind takewin again.
    void resume();

private:
    Task<> end();

    GameContext& m_ctx;
    Meters& m_meters;
    SpinCycle& m_spinCycle;
};

inline constexpr std::string_view kMusicAlias = "cancancan";

// The spins-left counter as a player reads it, on two lines: "SPINS LEFT", then "9 / 10", the
// spins still to come of the free games of the series (the awarding game, counted with them,
// is not one).
std::string spinsLeftText(const MachineState& s);

} // namespace velmo
