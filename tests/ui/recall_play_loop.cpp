// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the real table on the directory given, inserts credit and plays one game with real
// clicks, says so once its save point has passed, then waits to be killed.
#include "tests/support/table_clicks.h"
#include "ui/table_program.h"
#include "records/player_record.h"
#include "tests/support/still_clock.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: recall_play_loop <directory>\n");
        return 2;
    }
    {
        velmo::SettingsStore store(args[1]);
        velmo::markFirstStartDone(store);
    }
    velmo::TableProgram program(args[1], &velmo::testing::stillClock());
    program.open();
    velmo::testing::press(program, "coinsin");
    velmo::testing::press(program, "btnspin");   // returns once the game has settled and been saved
    const velmo::MachineState& s = program.state();
    std::printf("settled %d %d %d %d %d %d\n", s.bank, s.reelStop[1], s.reelStop[2], s.reelStop[3], s.reelStop[4],
                s.reelStop[5]);
    std::fflush(stdout);
    return app.exec();
}
