// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/machine_state.h"

#include <cstdint>
#include <string>

namespace velmo {

// The player's session and its reality check. A session starts with its first game: the first
// of the program's run, the first of another player slot, or one after half an hour without a
// game, the moment the game ledger (MY PLAY) starts its sessions at too. Its result is the credit
// won minus the credit staked, coins inserted not counted. Times are milliseconds of Time::elapsedMs.
class RealityCheck {
public:
    static constexpr std::int64_t kSessionGapMs = 30 * 60 * 1000;

    // The program starts; the session's time waits for its first game, its money from the first
    // look at the credit.
    explicit RealityCheck(std::int64_t now) : m_lastGame(now) {}

    // A paid game is about to take its bet.
    void gameStarts(std::int64_t now, const MachineState& s);
    // The options window opens: what it changes (another slot, a deleted record) is not play.
    void optionsOpened(const MachineState& s);
    // With the table at rest: whether the player's interval has passed since the last check.
    bool due(std::int64_t now, const MachineState& s);
    // The check was shown: the next one comes a whole interval later.
    void shown(std::int64_t now);

    std::int64_t playedMs(std::int64_t now) const { return m_started ? now - m_start : 0; }
    // Won minus staked this session, in coins.
    std::int64_t result(const MachineState& s) const;
    std::string message(std::int64_t now, const MachineState& s) const;

private:
    static std::int64_t playCredit(const MachineState& s) { return std::int64_t(s.bank) - s.amountinvested; }
    void startSession(std::int64_t now, const MachineState& s);
    void takeBase(const MachineState& s);

    bool m_based = false;
    bool m_started = false;           // a game has started the session's time
    bool m_held = false;              // the options window has changed the credit: rebased at the next game
    std::string m_slot;
    std::int64_t m_start = 0;
    std::int64_t m_lastGame = 0;
    std::int64_t m_lastShown = 0;     // played time at the last check
    std::int64_t m_booked = 0;        // the result up to the last rebase
    std::int64_t m_base = 0;          // the play credit at the last rebase
};

} // namespace velmo
