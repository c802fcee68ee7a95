// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the start-up probes share: the offscreen defaults of every benchmark program, and the
// report a probe gives its benchmark on stdout: "painted" once a widget's first paint is over,
// then "rss_kb N" after a second at rest.

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace velmo::bench {

// Without a display named, the benchmarks run offscreen and silent; QT_QPA_PLATFORM=xcb under
// Xvfb measures a real X display.
inline void useOffscreenDefaults()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
}

inline long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Says "painted" once the first paint of the watched widget is over.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(QWidget* watched) { watched->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QMetaObject::invokeMethod(this, [] { std::puts("painted"); std::fflush(stdout); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

// A second after the start the program is at rest: its resident memory, then the end.
inline void reportMemoryAtRest()
{
    QTimer::singleShot(1000, qApp, [] {
        std::printf("rss_kb %ld\n", residentKb());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}

} // namespace velmo::bench
