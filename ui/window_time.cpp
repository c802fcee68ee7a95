// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_time.h"

#include "table/durations.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace velmo {

namespace {

std::size_t slot(TimerId t) { return static_cast<std::size_t>(t); }

} // namespace

WindowTime::WindowTime(QObject* parent) : QObject(parent)
{
    m_steady.start();
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        auto* timer = new QTimer(this);
        const auto id = static_cast<TimerId>(i);
        timer->setObjectName(QString::fromLatin1(timerName(id).data(), qsizetype(timerName(id).size())));
        timer->setInterval(defaultInterval(id));
        connect(timer, &QTimer::timeout, this, [this, i] { timeout(i); });
        m_timers[i] = timer;
    }
}

WindowTime::~WindowTime() = default;

void WindowTime::start(TimerId t)
{
    if (!m_timers[slot(t)]->isActive())
        m_timers[slot(t)]->start();
}

void WindowTime::stop(TimerId t)
{
    m_timers[slot(t)]->stop();
    m_owed[slot(t)] = false;
}

bool WindowTime::isRunning(TimerId t) const { return m_timers[slot(t)]->isActive(); }

void WindowTime::setInterval(TimerId t, int ms)
{
    if (ms > 0)
        m_timers[slot(t)]->setInterval(ms);
}

int WindowTime::interval(TimerId t) const { return m_timers[slot(t)]->interval(); }

void WindowTime::pause(int ms)
{
    if (ms <= 0)
        return;
    // Frames of an animation pause back to back, and each wait ends a little late; the lateness
    // is carried over and taken off the next wait, so a spin keeps its nominal length.
    if (!m_sincePause.isValid() || m_sincePause.elapsed() > kBackToBackMs)
        m_lateUs = 0;
    const qint64 wantedUs = qint64(ms) * 1000;
    const qint64 waitMs = std::max<qint64>(0, (wantedUs - m_lateUs + 500) / 1000);
    QElapsedTimer slept;
    slept.start();
    ++m_pausesTaken;
    ++m_pauseDepth;
    QEventLoop loop;
    QTimer done;
    done.setSingleShot(true);
    done.setTimerType(Qt::PreciseTimer);
    connect(&done, &QTimer::timeout, &loop, &QEventLoop::quit);
    done.start(static_cast<int>(waitMs));
    // Paints and the window manager are served; the player's input waits in the queue.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Early or late, it evens out over the next frames (within bounds, so one slow frame
    // cannot make the following ones vanish).
    m_lateUs = std::clamp<qint64>(m_lateUs + slept.nsecsElapsed() / 1000 - wantedUs, -kMaxCatchUpMs * 1000,
                                  kMaxCatchUpMs * 1000);
    m_sincePause.start();
    if (--m_pauseDepth == 0)
        endPause();
}

void WindowTime::processEvents() { QCoreApplication::processEvents(); }

void WindowTime::whenFree(std::function<void()> handler)
{
    if (m_pauseDepth > 0)
        m_heldInput.push_back(std::move(handler));
    else
        handler();
}

void WindowTime::timeout(std::size_t i)
{
    // A tick waits while a pause holds the game, and never runs nested inside another tick:
    // handlers that let events run would otherwise stack up and starve the timers below them.
    if (m_pauseDepth > 0 || m_tickDepth > 0) {
        m_owed[i] = true;
        return;
    }
    m_owed[i] = false;
    if (!m_tickHandler)
        return;
    const int pausesBefore = m_pausesTaken;
    ++m_tickDepth;
    m_tickHandler(static_cast<TimerId>(i));
    // A handler that paused owes its own timer nothing for the pause: its next tick comes a
    // full interval after the handler ended, so a pause adds to the timer's period. Other
    // timers that fell due meanwhile keep the one tick they are owed.
    if (m_pausesTaken != pausesBefore && m_timers[i]->isActive()) {
        m_timers[i]->start();
        m_owed[i] = false;
    }
    if (--m_tickDepth == 0 && m_pauseDepth == 0)
        postOwedTicks();
}

void WindowTime::deliverOwed(std::size_t i)
{
    m_deliveryPosted[i] = false;
    if (m_owed[i] && m_timers[i]->isActive())
        timeout(i);
}

void WindowTime::postOwedTicks()
{
    // Delivered when events next run, as a tick would be, never inside the caller.
    for (std::size_t i = 0; i < m_owed.size(); ++i)
        if (m_owed[i] && !m_deliveryPosted[i]) {
            m_deliveryPosted[i] = true;
            QMetaObject::invokeMethod(this, [this, i] { deliverOwed(i); }, Qt::QueuedConnection);
        }
}

void WindowTime::endPause()
{
    postOwedTicks();
    for (auto& handler : std::exchange(m_heldInput, {}))
        QMetaObject::invokeMethod(this, [this, h = std::move(handler)] { whenFree(h); }, Qt::QueuedConnection);
}

} // namespace velmo
