// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one clock of the game: its interval timers, its waits and the order in which input, timer
// ticks and waiting steps take turns. It holds no thread and runs no events itself: a host calls
// run() when the time it asked for has come. The window's host is Qt's timer (ui/window_time.h);
// the tests, the feature simulation and the recall's still pictures use the virtual host
// (table/virtual_clock.h), so both keep the same order by construction.
//
// The rules of turn:
// - A sleep holds the game: input and ticks that arrive meanwhile wait until it is over; a
//   timer owes at most one tick for it.
// - A step that lets events run goes on once the input already waiting and the ticks due have
//   been handled, and the steps they started have run to their end.
// - A timer's tick never starts while another tick's step is still under way.

#include "engine/ports.h"
#include "table/task.h"

#include <array>
#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <vector>

namespace velmo {

class GameClock : public Time {
public:
    GameClock();
    ~GameClock() override;
    GameClock(const GameClock&) = delete;
    GameClock& operator=(const GameClock&) = delete;

    using TickHandler = std::function<Task<>(TimerId)>;
    void setTickHandler(TickHandler handler) { m_onTick = std::move(handler); }
    const TickHandler& tickHandler() const { return m_onTick; }

    // Starting a running timer keeps its phase; a tick owed from a wait goes with the timer.
    void start(TimerId t) override;
    void stop(TimerId t) override;
    bool isRunning(TimerId t) const override;
    void setInterval(TimerId t, int ms) override;
    int interval(TimerId t) const;
    // When a timer was last started while stopped (ms), -1 if never.
    std::int64_t startedAt(TimerId t) const;
    std::int64_t elapsedMs() const override { return nowUs() / 1000; }

    void resumeAfter(int ms, std::coroutine_handle<> waiting) override;
    void resumeAfterEvents(std::coroutine_handle<> waiting) override;

    // Input from the window, in the order it came: handled at once, or once the wait that holds
    // the game is over.
    void input(std::function<Task<>()> handler);

    // A sleep holds the game.
    bool isHeld() const { return static_cast<bool>(m_sleeper); }
    // A step that input or a tick started has not run to its end.
    bool isBusy() const { return m_busy > 0; }
    // The clock is handing out turns: input given now waits for the next one.
    bool isDelivering() const { return m_running; }
    // Called after a step ends with no other under way: the moment to save and to close.
    std::function<void()> onIdle;
    // Every step still waiting is dropped where it waits (the program is going away).
    void abandonAll();

protected:
    // Microseconds on a steady clock.
    virtual std::int64_t nowUs() const = 0;
    // The host calls run() at `whenUs` or soon after; -1 cancels. A new request replaces the last.
    virtual void wakeAt(std::int64_t whenUs) = 0;
    // Does everything that is due now, then asks for the next wake.
    void run();
    // When something next falls due, -1 for never (nothing waits and no timer runs).
    std::int64_t nextDueUs() const;
    bool hasPendingInput() const { return !m_input.empty(); }

private:
    struct TimerState {
        bool running = false;
        int interval = 0;
        std::int64_t dueUs = 0;
        std::int64_t startedAtMs = -1;
    };
    // A step that let events run, and what it is waiting for.
    struct Turn {
        std::coroutine_handle<> waiting;
        std::array<bool, kTimerCount> ticked{};   // each timer ticks at most once in a turn
        int stepsUnderWay = 0;                    // started in this turn and not ended
    };

    bool step();
    void begin(Task<> task, int turn, int tickOf);
    void tick(std::size_t timer, int turn);
    void askForWake();

    std::array<TimerState, kTimerCount> m_timers{};
    TickHandler m_onTick;
    std::deque<std::function<Task<>()>> m_input;
    std::vector<Turn> m_turns;
    std::coroutine_handle<> m_sleeper;
    std::int64_t m_sleeperWakeUs = 0;
    // Late frames are made up by the next wait that follows at once, so a spin keeps its length.
    std::int64_t m_sleepStartUs = 0, m_sleepWantedUs = 0, m_lateUs = 0, m_lastWakeUs = -1;
    std::list<Task<>> m_steps;   // steps started by input and ticks, until they end
    int m_busy = 0;
    int m_ticksUnderWay = 0;
    bool m_running = false;
    bool m_idleDue = false;
};

} // namespace velmo
