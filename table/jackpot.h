// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/game_context.h"
#include "table/meters.h"

namespace velmo {

// The progressive jackpot feature: the posters ring, the jackpot screen slides down, a ball
// runs the ring of sixteen prizes and slows to a stop, and the prize is shown and paid.
class Jackpot {
public:
    Jackpot(GameContext& ctx, Meters& meters) : m_ctx(ctx), m_meters(meters) {}

    Task<> start();    // three counted jackpot symbols
    Task<> ringBell(); // tmrbell
    void choose();   // tmrdecidejackpot
    Task<> show();     // tmrshowjackpot

    // From the start of the bell until the prize is paid.
    bool isUnderWay() const { return m_underWay; }

    // Leaving the table during the ring: the ball's stop is drawn at once, as the ring would
    // draw it, and the prize is paid with one decided earlier.
    void settleBeforeExit();
    // A table that reopens on a jackpot left unfinished: a ringing one rings again, a decided
    // one is paid.
    Task<> resume();

    struct RingPlace {
        int left, top;
    };
    static RingPlace ringPlace(int position);

    // What each of the sixteen ring positions pays; the ball stops on one drawn uniformly.
    enum class Prize { Bet10, Bet20, Bet30, Grand, Major, Minor };
    static constexpr int kRingPositions = 16;
    static Prize ringPrize(int position);
    // A bet-multiple prize in multiples of the total bet (0 for a meter).
    static int betMultiple(Prize prize);

private:
    void moveBall(std::string_view ball);
    void drawTarget();
    void decide();
    void credit();
    void resetWonMeter();

    GameContext& m_ctx;
    Meters& m_meters;
    bool m_underWay = false;
    i16 m_bellSawCycle = 0;   // tickCycle at the bell's previous tick
};

} // namespace velmo
