// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_time.h"

namespace velmo {

WindowTime::WindowTime(QObject* parent) : QObject(parent)
{
    m_steady.start();
    m_wake.setSingleShot(true);
    // The reels' frames are 2 ms apart: a coarse timer would stretch every spin.
    m_wake.setTimerType(Qt::PreciseTimer);
    connect(&m_wake, &QTimer::timeout, this, [this] { run(); });
}

void WindowTime::wakeAt(std::int64_t whenUs)
{
    if (whenUs < 0) {
        m_wake.stop();
        return;
    }
    // Rounded up: waking early would only find nothing due and ask again.
    const std::int64_t waitUs = std::max<std::int64_t>(0, whenUs - nowUs());
    m_wake.start(static_cast<int>((waitUs + 999) / 1000));
}

} // namespace velmo
