// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/game_context.h"

namespace velmo {

// The money meters under the reels and the win counter that animates a win.
class Meters {
public:
    explicit Meters(GameContext& ctx) : m_ctx(ctx) {}

    // panelbank shows bank in coins, Lblcredit as money.
    void showCredit();
    // LABWIN shows the amount in coins, lblwin as money.
    void showWin(std::int64_t coins);
    // lbllines, lblbet, lbllast and lbltotallast from the bet.
    void showBet();
    void showJackpotMeters();

    // One tick of Timerwincounter.
    Task<> winCounterTick();

    // The step the counter adds next, looked up from what it has shown so far.
    static i16 nextStep(i32 counted);

private:
    GameContext& m_ctx;
};

} // namespace velmo
