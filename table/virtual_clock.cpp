// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/virtual_clock.h"

#include <algorithm>

namespace velmo {

void VirtualClock::resumeAfter(int ms, std::coroutine_handle<> waiting)
{
    // Each sleep is logged before the base clock takes it.
    pauses.push_back(ms);
    GameClock::resumeAfter(ms, waiting);
}

void VirtualClock::resumeAfterEvents(std::coroutine_handle<> waiting)
{
    ++eventTurns;
    GameClock::resumeAfterEvents(waiting);
}

void VirtualClock::inputAt(std::int64_t when, std::function<Task<>()> handler)
{
    m_timedInput.emplace(when, std::move(handler));
}

void VirtualClock::deliverDueInput()
{
    // Due input goes in time order, equal times in the order queued; each handler is erased before
    // it is delivered, so input queued for the current time during delivery is picked up by this
    // same loop.
    while (!m_timedInput.empty() && m_timedInput.begin()->first <= now) {
        auto handler = std::move(m_timedInput.begin()->second);
        m_timedInput.erase(m_timedInput.begin());
        input(std::move(handler));
    }
}

std::int64_t VirtualClock::nextMoment() const
{
    const std::int64_t dueUs = nextDueUs();
    // Microseconds round up: a wait due at 1500 us gives 2 ms, so moving there never stops short
    // of it.
    std::int64_t next = dueUs < 0 ? -1 : (dueUs + 999) / 1000;
    if (!m_timedInput.empty() && (next < 0 || m_timedInput.begin()->first < next))
        next = m_timedInput.begin()->first;
    return next;
}

void VirtualClock::moveTo(std::int64_t ms)
{
    now = std::max(now, ms);
    deliverDueInput();
    run();
}

void VirtualClock::runFor(std::int64_t ms)
{
    const std::int64_t end = now + ms;
    moveTo(now);
    // From 0, runFor(100) with waits due at 30 and 250 ms moves to 30, stops before 250 as it lies
    // past 100, and ends at 100.
    for (std::int64_t next = nextMoment(); next >= 0 && next <= end; next = nextMoment())
        moveTo(next);
    now = std::max(now, end);
}

bool VirtualClock::runUntil(const std::function<bool()>& condition, std::int64_t limitMs)
{
    const std::int64_t end = now + limitMs;
    while (!condition()) {
        if (now >= end)
            return false;
        // The condition is checked only between 10 ms steps.
        runFor(10);
    }
    return true;
}

bool VirtualClock::settle(std::int64_t limitMs)
{
    const std::int64_t end = now + limitMs;
    run();
    // A step still busy with nothing left to fall due fails too, not only a next moment past the
    // limit.
    while (isBusy()) {
        const std::int64_t next = nextMoment();
        if (next < 0 || next > end)
            return false;
        moveTo(next);
    }
    return true;
}

bool VirtualClock::runToNext()
{
    moveTo(now);
    const std::int64_t next = nextMoment();
    if (next < 0)
        return false;
    moveTo(next);
    return true;
}

void VirtualClock::play(std::function<Task<>()> handler)
{
    input(std::move(handler));
    settle();
}

} // namespace velmo
