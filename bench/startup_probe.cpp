// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the real table offscreen on a scratch store and reports on stdout: "painted" once the
// table's first paint is done, then "rss_kb N" after a second at rest. The render benchmark runs
// it as a fresh process each time, so nothing is warm that a player's start would find cold.
#include "scratch_table.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsView>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

class FirstPaint final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Reported once the paint itself is over.
            QMetaObject::invokeMethod(this, [] { std::puts("painted"); std::fflush(stdout); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    QTemporaryDir storeDir;
    FirstPaint firstPaint;
    // The viewport exists before the table opens; its first paint is the table on screen.
    std::unique_ptr<velmo::TableProgram> program;
    {
        velmo::SettingsStore store(storeDir.path());
        velmo::markFirstStartDone(store);
    }
    program = std::make_unique<velmo::TableProgram>(storeDir.path());
    program->window().view()->viewport()->installEventFilter(&firstPaint);
    program->open();
    QTimer::singleShot(1000, &app, [] {
        std::printf("rss_kb %ld\n", residentKb());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return QApplication::exec();
}
