// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/game_context.h"
#include "table/meters.h"

namespace velmo {

// The card gamble: a win is put at risk on the colour (doubles) or the suit (quadruples) of a
// hidden card, again and again until the player takes it or loses it.
class Gamble {
public:
    enum class Bet { Red, Black, Hearts, Clubs, Diamonds, Spades };

    Gamble(GameContext& ctx, Meters& meters) : m_ctx(ctx), m_meters(meters) {}

    Task<> open();        // doublebutton pressed
    Task<> bet(Bet bet);  // betred, betblack, suitbet (1..4)
    void take();          // cancelbet

    bool isOpen() const { return m_ctx.s.gambleOpen == -1; }
    // From the press of doublebutton until the stake is taken or lost and the table given back.
    bool isUnderWay() const { return m_underWay; }

    // The card (1 hearts, 2 clubs, 3 diamonds, 4 spades) that a uniform draw r in [0, 1) turns
    // up, and whether a bet wins on it and by how much it multiplies the stake.
    static int cardOf(double r);
    static bool wins(Bet bet, int card);
    static int multiplier(Bet bet);
    // Leaving the table with a stake at risk, or reopening it on one: the stake goes to the
    // credit as a take would.
    void settleBeforeExit(bool afterRestart = false);

private:
    int drawCard();
    void addToHistory(int card);
    void slideBanner(std::string_view banner);
    void showStake();
    void win(Bet bet);
    Task<> lose();
    void giveTableBack();

    GameContext& m_ctx;
    Meters& m_meters;
    bool m_underWay = false;
    bool m_revealing = false;
};

} // namespace velmo
