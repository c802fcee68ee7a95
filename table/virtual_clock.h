// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game clock on virtual time: the tests, the feature simulation and the recall's still
// pictures. Time moves only when the caller runs the clock, straight to the next moment
// something falls due, so whole autoplay sessions run in milliseconds.

#include "table/game_clock.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace velmo {

class VirtualClock final : public GameClock {
public:
    // The program's main loop for `ms` of virtual time: input as it was queued, timers and waits
    // as they fall due.
    void runFor(std::int64_t ms);
    // Runs the main loop until the condition holds or `limitMs` of virtual time have passed.
    bool runUntil(const std::function<bool()>& condition, std::int64_t limitMs);
    // Runs until every step that input or a tick started has ended; false if `limitMs` of
    // virtual time passed first.
    bool settle(std::int64_t limitMs = 24 * 3600 * 1000);
    // Input delivered now, and the steps it starts run to their end: as a tool or a test would
    // press a button and look at the table afterwards.
    void play(std::function<Task<>()> handler);
    // Input that arrives at virtual time `when`: delivered as the window would, at once or once
    // the wait that holds the game is over.
    void inputAt(std::int64_t when, std::function<Task<>()> handler);
    void queueInput(std::function<Task<>()> handler) { inputAt(now, std::move(handler)); }
    // The main loop's wait for whatever falls due next; false when nothing ever will.
    bool runToNext();

    void resumeAfter(int ms, std::coroutine_handle<> waiting) override;
    void resumeAfterEvents(std::coroutine_handle<> waiting) override;

    std::int64_t now = 0;         // ms
    std::vector<int> pauses;      // every sleep, in order
    int eventTurns = 0;           // how often a step let events run

protected:
    std::int64_t nowUs() const override { return now * 1000; }
    void wakeAt(std::int64_t) override {}

private:
    void deliverDueInput();
    // When something next falls due (ms), -1 for never.
    std::int64_t nextMoment() const;
    // Virtual time moves on to `ms` and everything due by then runs.
    void moveTo(std::int64_t ms);
    std::multimap<std::int64_t, std::function<Task<>()>> m_timedInput;
};

} // namespace velmo
