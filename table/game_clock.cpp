// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/game_clock.h"

#include "table/durations.h"

#include <algorithm>
#include <cassert>

namespace velmo {

namespace {

// Frames that follow one another within this time are one animation: lateness carries over.
constexpr std::int64_t kBackToBackUs = 5000, kMaxCatchUpUs = 50000;

} // namespace

GameClock::GameClock()
{
    for (std::size_t i = 0; i < m_timers.size(); ++i)
        m_timers[i].interval = defaultInterval(static_cast<TimerId>(i));
}

GameClock::~GameClock() { abandonAll(); }

void GameClock::start(TimerId t)
{
    TimerState& s = m_timers[static_cast<std::size_t>(t)];
    if (s.running)
        return;
    s.running = true;
    s.dueUs = nowUs() + std::int64_t(s.interval) * 1000;
    s.startedAtMs = elapsedMs();
    if (!m_running)
        askForWake();
}

void GameClock::stop(TimerId t) { m_timers[static_cast<std::size_t>(t)].running = false; }

bool GameClock::isRunning(TimerId t) const { return m_timers[static_cast<std::size_t>(t)].running; }

void GameClock::setInterval(TimerId t, int ms)
{
    if (ms <= 0)
        return;
    TimerState& s = m_timers[static_cast<std::size_t>(t)];
    s.interval = ms;
    s.dueUs = nowUs() + std::int64_t(ms) * 1000;
    if (!m_running)
        askForWake();
}

int GameClock::interval(TimerId t) const { return m_timers[static_cast<std::size_t>(t)].interval; }

std::int64_t GameClock::startedAt(TimerId t) const { return m_timers[static_cast<std::size_t>(t)].startedAtMs; }

void GameClock::resumeAfter(int ms, std::coroutine_handle<> waiting)
{
    assert(!m_sleeper);   // while one step sleeps nothing else runs to start another sleep
    const std::int64_t now = nowUs();
    if (m_lastWakeUs < 0 || now - m_lastWakeUs > kBackToBackUs)
        m_lateUs = 0;
    m_sleepStartUs = now;
    m_sleepWantedUs = std::int64_t(ms) * 1000;
    m_sleeperWakeUs = now + std::max<std::int64_t>(0, m_sleepWantedUs - m_lateUs);
    m_sleeper = waiting;
    if (!m_running)
        askForWake();
}

void GameClock::resumeAfterEvents(std::coroutine_handle<> waiting)
{
    m_turns.push_back({waiting});
    if (!m_running)
        askForWake();
}

void GameClock::input(std::function<Task<>()> handler)
{
    if (m_sleeper || m_running) {
        m_input.push_back(std::move(handler));
        return;
    }
    // Input that arrives while a step lets events run belongs to that step's turn, as it would
    // inside a nested loop: the step goes on once the input's own step is over.
    m_running = true;
    begin(handler(), static_cast<int>(m_turns.size()) - 1, -1);
    m_running = false;
    run();
}

void GameClock::run()
{
    if (m_running)
        return;
    m_running = true;
    while (step()) {
    }
    m_running = false;
    m_steps.remove_if([](const Task<>& t) { return t.done(); });
    if (m_idleDue && m_busy == 0) {
        m_idleDue = false;
        if (onIdle)
            onIdle();
    }
    askForWake();
}

bool GameClock::step()
{
    const std::int64_t now = nowUs();
    if (m_sleeper) {
        if (now < m_sleeperWakeUs)
            return false;
        // Early or late, it evens out over the next frames (within bounds, so one slow frame
        // cannot make the following ones vanish).
        m_lateUs = std::clamp<std::int64_t>(m_lateUs + (now - m_sleepStartUs) - m_sleepWantedUs, -kMaxCatchUpUs,
                                            kMaxCatchUpUs);
        m_lastWakeUs = now;
        std::exchange(m_sleeper, {}).resume();
        return true;
    }
    const int turn = static_cast<int>(m_turns.size()) - 1;
    if (!m_input.empty()) {
        auto handler = std::move(m_input.front());
        m_input.pop_front();
        begin(handler(), turn, -1);
        return true;
    }
    if (m_ticksUnderWay == 0) {
        // A turn gives each timer one tick; a turn held open by a message keeps ticking.
        const bool once = turn >= 0 && m_turns[turn].stepsUnderWay == 0;
        int best = -1;
        for (std::size_t i = 0; i < m_timers.size(); ++i) {
            const TimerState& s = m_timers[i];
            if (s.running && s.dueUs <= now && !(once && m_turns[turn].ticked[i]) &&
                (best < 0 || s.dueUs < m_timers[best].dueUs))
                best = static_cast<int>(i);
        }
        if (best >= 0) {
            if (turn >= 0)
                m_turns[turn].ticked[best] = true;
            tick(static_cast<std::size_t>(best), turn);
            return true;
        }
    }
    if (turn >= 0 && m_turns[turn].stepsUnderWay == 0) {
        const std::coroutine_handle<> waiting = m_turns.back().waiting;
        m_turns.pop_back();
        waiting.resume();
        return true;
    }
    return false;
}

void GameClock::tick(std::size_t timer, int turn)
{
    TimerState& s = m_timers[timer];
    // A timer ticks at most once per interval; late ticks are not made up.
    s.dueUs = nowUs() + std::int64_t(s.interval) * 1000;
    if (m_onTick)
        begin(m_onTick(static_cast<TimerId>(timer)), turn, static_cast<int>(timer));
}

void GameClock::begin(Task<> task, int turn, int tickOf)
{
    const auto ended = [this, turn, tickOf] {
        if (turn >= 0 && turn < static_cast<int>(m_turns.size()))
            --m_turns[turn].stepsUnderWay;
        if (tickOf >= 0) {
            --m_ticksUnderWay;
            // A step that waited owes its own timer nothing for the wait: the next tick comes a
            // full interval after it ended.
            TimerState& s = m_timers[static_cast<std::size_t>(tickOf)];
            if (s.running)
                s.dueUs = std::max(s.dueUs, nowUs() + std::int64_t(s.interval) * 1000);
        }
        if (--m_busy == 0)
            m_idleDue = true;
    };
    ++m_busy;
    if (turn >= 0)
        ++m_turns[turn].stepsUnderWay;
    if (tickOf >= 0)
        ++m_ticksUnderWay;
    if (task.done()) {
        ended();
        return;
    }
    task.whenDone(ended);
    m_steps.push_back(std::move(task));
}

std::int64_t GameClock::nextDueUs() const
{
    const std::int64_t now = nowUs();
    if (m_sleeper)
        return m_sleeperWakeUs;
    if (!m_input.empty() || (!m_turns.empty() && m_turns.back().stepsUnderWay == 0))
        return now;
    if (m_ticksUnderWay > 0)
        return -1;
    std::int64_t next = -1;
    for (const TimerState& s : m_timers)
        if (s.running && (next < 0 || s.dueUs < next))
            next = s.dueUs;
    return next < 0 ? -1 : std::max(next, now);
}

void GameClock::askForWake() { wakeAt(nextDueUs()); }

void GameClock::abandonAll()
{
    m_sleeper = {};
    m_turns.clear();
    m_input.clear();
    // Dropping a step drops the steps it awaits; a dropped step never ends, so none is counted.
    m_steps.clear();
    m_busy = m_ticksUnderWay = 0;
    m_idleDue = false;
}

} // namespace velmo
