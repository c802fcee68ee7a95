// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/game_clock.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace velmo {

// The game clock on the window's event loop: one precise Qt timer wakes it when its next
// timer tick, wait or turn falls due. Nothing here runs events itself.
class WindowTime final : public QObject, public GameClock {
    Q_OBJECT
public:
    explicit WindowTime(QObject* parent = nullptr);

protected:
    std::int64_t nowUs() const override { return m_steady.nsecsElapsed() / 1000; }
    void wakeAt(std::int64_t whenUs) override;

private:
    QElapsedTimer m_steady;
    QTimer m_wake;
};

} // namespace velmo
