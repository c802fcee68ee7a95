// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real table on the settings folder given, playing an arranged game that starts a free-spin
// series, a jackpot or a gamble and then plays on by itself, until it is killed or asked to
// close. The game is arranged on a generator with a clock that stands still, so every run plays
// the same games. Scenarios:
//   series, jackpot   the round plays on;
//   gamble            a won game's win goes into the gamble and a red card is bet on it;
//   paid              a jackpot that stops between the player's file and the meters' file of
//                     the save that pays its prize, and waits there;
//   lock              stops between making the instance lock file and writing into it.
#include "engine/game.h"
#include "records/instance_lock.h"
#include "records/player_record.h"
#include "tests/support/scratch_table.h"
#include "tests/support/table_clicks.h"
#include "ui/table_program.h"

#include <QApplication>

#include <cstdio>
#include <unistd.h>

namespace {

void say(const char* line)
{
    std::puts(line);
    std::fflush(stdout);
}

[[noreturn]] void waitToBeKilled()
{
    for (;;)
        ::pause();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 3)
        return 2;
    const QString scenario = args[2];
    velmo::InstanceLock lock(args[1]);
    if (scenario == QStringLiteral("lock"))
        lock.afterEmptying = [] {
            say("lock");
            waitToBeKilled();
        };
    if (lock.tryLock() != velmo::InstanceLock::Result::Locked)
        return 4;
    velmo::TableProgram program(args[1], &velmo::testing::stillClock());
    program.open();
    velmo::MachineState& s = program.state();
    if (scenario == QStringLiteral("paid"))
        program.store().afterReplacing = [&s](std::string_view file) {
            if (file == velmo::kGameApp && s.jackpotAward > 0 && s.jackpotPhase == velmo::kJackpotIdle) {
                say("paid");
                waitToBeKilled();
            }
        };
    s.reelspeed = 1;   // the fastest reels: the round is reached sooner
    velmo::testing::press(program, "coinsin");
    const bool series = scenario == QStringLiteral("series");
    const bool gamble = scenario == QStringLiteral("gamble");
    if (!velmo::testing::arrange(program, [series, gamble](const velmo::MachineState& g) {
            if (gamble)
                return g.gameWin > 0 && g.scatterCount < 3 && g.jackpotSymbolCount < 3;
            return series ? g.scatterCount == 3 : g.jackpotSymbolCount > 2;
        }))
        return 3;
    velmo::testing::press(program, "btnspin");
    if (gamble) {
        if (!QTest::qWaitFor([&] { return program.controls().isEnabled({"doublebutton"}); }, 20000))
            return 5;
        velmo::testing::press(program, "doublebutton");
        say(s.gambleOpen == -1 ? "gamble" : "no gamble");
        velmo::testing::press(program, "betred");   // the test kills the copy during the card's reveal
        return QApplication::exec();
    }
    if (scenario != QStringLiteral("paid"))
        say(series ? (s.freeSpinMode == -1 ? "series" : "no series") : (s.jackpotPhase != 0 ? "jackpot" : "no jackpot"));
    return QApplication::exec();
}
