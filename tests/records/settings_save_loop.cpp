// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saves slot 1's record over and over into the directory given, each save one step on from the
// last stored one, until it is killed. Every value of a save is derived from its step, so a file
// that mixes two saves or lost keys shows up.
#include "records/player_record.h"
#include "records/settings_store.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: settings_save_loop <directory>\n");
        return 2;
    }
    velmo::SettingsStore store(args[1]);
    velmo::MachineState s;
    velmo::loadRecord(store, s, 1);
    std::puts("saving");
    std::fflush(stdout);
    for (velmo::i32 step = s.bank + 1;; ++step) {
        for (velmo::i16* f : {&s.sizescreen, &s.howmanyspins, &s.soundonoff, &s.machinepay, &s.winroll,
                              &s.reelspeed, &s.grandwon, &s.majorwon, &s.minorwon})
            *f = static_cast<velmo::i16>(step % 30000);
        for (velmo::i32* f : {&s.amountinvested, &s.wager, &s.total, &s.bank, &s.games, &s.jackpotbank,
                              &s.grand, &s.major, &s.minor})
            *f = step;
        s.currentplayer = "Zoë " + std::to_string(step);
        velmo::saveRecord(store, s, 1, true);
    }
}
