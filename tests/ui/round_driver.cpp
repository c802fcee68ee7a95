// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real table on the settings folder given, playing an arranged game that starts a free-spin
// series or a jackpot and then plays on by itself, until it is killed. The game is arranged on
// a generator with a clock that stands still, so every run plays the same games. With "lock" it
// stops between emptying the instance lock file and writing into it, and waits there.
#include "game.h"
#include "instance_lock.h"
#include "scratch_table.h"
#include "table_clicks.h"
#include "table_program.h"

#include <QApplication>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 3)
        return 2;
    velmo::InstanceLock lock(args[1]);
    if (args[2] == QStringLiteral("lock"))
        lock.afterEmptying = [] {
            std::puts("lock");
            std::fflush(stdout);
            for (;;)
                ::pause();
        };
    if (lock.tryLock() != velmo::InstanceLock::Result::Locked)
        return 4;
    velmo::TableProgram program(args[1], &velmo::testing::stillClock());
    program.open();
    velmo::MachineState& s = program.state();
    s.reelspeed = 1;   // the fastest reels: the round is reached sooner
    velmo::testing::press(program, "coinsin");
    const bool series = args[2] == QStringLiteral("series");
    if (!velmo::testing::arrange(program, [series](const velmo::MachineState& g) {
            return series ? g.scatterCount == 3 : g.jackpotSymbolCount > 2;
        }))
        return 3;
    velmo::testing::press(program, "btnspin");
    std::puts(series ? (s.freeSpinMode == -1 ? "series" : "no series") : (s.jackpotPhase != 0 ? "jackpot" : "no jackpot"));
    std::fflush(stdout);
    return QApplication::exec();
}
