// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ports.h"

#include <QElapsedTimer>
#include <QObject>

#include <array>
#include <functional>
#include <vector>

class QTimer;

namespace velmo {

// The window's interval timers and the game's waits. A pause holds the game logic while the
// window keeps painting: input and timer ticks that arrive meanwhile wait until it is over.
class WindowTime final : public QObject, public Time {
    Q_OBJECT
public:
    explicit WindowTime(QObject* parent = nullptr);
    ~WindowTime() override;

    void setTickHandler(std::function<void(TimerId)> handler) { m_tickHandler = std::move(handler); }

    // Starting a running timer keeps its phase.
    void start(TimerId t) override;
    // A tick owed from a pause is dropped with the timer.
    void stop(TimerId t) override;
    bool isRunning(TimerId t) const override;
    void setInterval(TimerId t, int ms) override;
    int interval(TimerId t) const;
    void pause(int ms) override;
    void processEvents() override;
    std::int64_t elapsedMs() const override { return m_steady.elapsed(); }

    bool isPausing() const { return m_pauseDepth > 0; }
    // Runs a handler of the game now, or once the pause that holds the game is over.
    void whenFree(std::function<void()> handler);

private:
    void timeout(std::size_t i);
    void deliverOwed(std::size_t i);
    void endPause();
    void postOwedTicks();

    std::array<QTimer*, kTimerCount> m_timers{};
    // One tick that arrived during a pause is owed to each timer, however many arrived.
    std::array<bool, kTimerCount> m_owed{};
    std::array<bool, kTimerCount> m_deliveryPosted{};
    std::vector<std::function<void()>> m_heldInput;
    std::function<void(TimerId)> m_tickHandler;
    int m_pauseDepth = 0;
    int m_pausesTaken = 0;   // tells whether a tick handler paused
    // How late the last pause ended, and when: made up by the next pause if it follows at once.
    static constexpr qint64 kBackToBackMs = 5, kMaxCatchUpMs = 50;
    qint64 m_lateUs = 0;
    QElapsedTimer m_sincePause;
    int m_tickDepth = 0;   // ticks being handled; another tick waits until they are done
    QElapsedTimer m_steady;
};

} // namespace velmo
