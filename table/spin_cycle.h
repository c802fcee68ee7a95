// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/autoplay_limits.h"
#include "table/game_context.h"
#include "table/meters.h"
#include "table/reality_check.h"

namespace velmo {

// What a standing game is handed over to once the reels have been drawn. The table wires in
// the reel animation and the features.
class HandOver {
public:
    virtual ~HandOver() = default;
    virtual Task<> spinReels() = 0;        // ends when every reel rests at its reelTop
    virtual Task<> startJackpot() = 0;
    virtual Task<> awardFreeSpins() = 0;
    virtual Task<> stepFreeSpin() = 0;
    // A feature that holds the table after its game: a jackpot whose prize is not yet paid, a
    // gamble under way.
    virtual bool holdsTable() const = 0;
};

// The player's controls and the cycle of one game: credit, lines, bet, spin, space bar and
// autoplay, the per-game reset, the draw loop and the hand-over after the reels stop.
class SpinCycle {
public:
    SpinCycle(GameContext& ctx, Meters& meters, HandOver& handOver)
        : m_ctx(ctx), m_meters(meters), m_handOver(handOver), m_reality(ctx.time.elapsedMs()) {}

    Task<> coinsinPress();
    void paylinePress();
    Task<> btnbetPress();
    Task<> btnspinPress() { return startSpin(true); }
    Task<> btnstartallClick() { return startSpin(false); }
    Task<> keyDown(int key);
    Task<> autoplayonPress();
    Task<> autoplayTick();   // tmrautospin
    Task<> tick();           // tmrtick

    // The one guard of the cycle against a game inside a game. A game is in progress from its
    // spin start until its win, its jackpot prize and its booking are settled; a free-spin
    // series belongs to the game that awarded it until its total is taken. Meanwhile the bet and
    // lines stay as the game was staked.
    bool gameInProgress() const;
    // Every route to a game (spin button, space bar, autoplay, the series' respin) passes here:
    // no spin under way, no feature holding the table and no series total waiting to be taken.
    bool mayStartSpin() const;

    // Shows the line badges lit up to linesPlayed, unlit above.
    void showLineBadges();
    // Presses the hidden spin entry, as the space bar, autoplay and free spins do.
    Task<> pressStartAll() { return btnstartallClick(); }
    // A table that reopens on a paid game saved before its draw: the game did not count and its
    // bet is still in the credit; the recall says so.
    void resumeCancelled();

    const AutoplayLimits& autoplayLimits() const { return m_limits; }
    RealityCheck& realityCheck() { return m_reality; }

private:
    Task<> switchAutoplayOff();
    // A limit reached inside a game: no further game starts, and the table gives itself back
    // with the notice once the game is over.
    void endAutoplaySoon(AutoplayStop why);
    Task<> endAutoplay(AutoplayStop why);
    Task<> atRest();
    Task<> startSpin(bool spinButton);
    Task<> playSpin(bool spinButton);
    // The refusal of a game the credit cannot pay; false when it can.
    Task<bool> refusedWithoutCredit(bool spinButton);
    void lockControls(bool spinButton);
    void unlockControls(bool spinButton);
    void resetGame();
    Task<> finishGame();

    GameContext& m_ctx;
    Meters& m_meters;
    HandOver& m_handOver;
    bool m_spinning = false;
    AutoplayLimits m_limits;
    AutoplayStop m_pendingStop = AutoplayStop::None;
    RealityCheck m_reality;
    bool m_checkShown = false;
};

inline constexpr int kSpaceKey = 32;

// The logo on reel 3 turns into the poster or its negative once a paid game's reels rest.
Task<> revealLogo(const GameContext& ctx);

// The clip that greets a win of this size (None for no win).
SoundId winSound(i32 gameWin);

} // namespace velmo
