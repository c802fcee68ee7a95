// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard session of keyboard_session.sh played by the table's logic alone, from the same
// seed as `velmo --seed`: what the real window must come to under the same keys.
//
//   keyboard_plan SEED   prints "games G series S jackpot J bank B gamble won|lost", or fails
//                        when the seed reaches no series and jackpot within 60 games
#include "tests/support/fake_ports.h"
#include "engine/game.h"
#include "table/key_map.h"
#include "tests/support/scripted_host.h"
#include "table/table.h"

#include <cstdio>
#include <cstdlib>

using namespace velmo;
using namespace velmo::testing;

namespace {

// As `velmo --seed` builds it: a clock that counts its readings, the first reading the seed.
struct SeededTable {
    explicit SeededTable(std::uint64_t seed)
        : clock(seed), rng(clock, clock.now()), table(s, rng, ui, time, sound, store, host)
    {
        time.setTickHandler([this](TimerId t) { return table.timerTick(t); });
        time.start(TimerId::tmrshowbuttons);
        time.start(TimerId::timerwild);
        // A first start: payout 4, the fastest reels, the meters at their floors.
        s.machinepay = 4;
        s.reelspeed = 1;
        raiseMetersToFloors(s);
        for (int i = 1; i <= kLineCount; ++i)
            ui.setEnabled({"lin", i}, false);
    }
    // A key as the window gives it, run until the steps it starts are over.
    void deliver(std::function<Task<>()> step) { time.play(std::move(step)); }
    bool atRest() { return ui.usable("btnspin") && !table.spinCycle().gameInProgress(); }
    // Lets the table play on, taking a series total when it is offered, until it rests.
    void playOut()
    {
        for (int i = 0; i < 1200 && !atRest(); ++i) {
            if (ui.usable("takewin"))
                deliver([this] { return table.keyDown('T'); });
            time.runFor(500);
        }
    }

    MachineState s;
    SteppingClock clock;
    RandomSource rng;
    FakeControls ui;
    VirtualClock time;
    FakeSound sound;
    MemoryStore store;
    ScriptedHost host;
    Table table;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    SeededTable t(std::strtoull(argv[1], nullptr, 10));
    for (int i = 0; i < 4; ++i)
        t.deliver([&] { return t.table.keyDown(key::Insert); });
    // 25 lines at 2 coins: the keys stop at 1 coin and at 1 line.
    for (int code : {key::Down, key::Left, key::Left, key::Left, key::Left, key::Left, key::Right, key::Right,
                     key::Right, key::Right, key::Up})
        t.deliver([&] { return t.table.keyDown(code); });
    int games = 0, series = 0, jackpot = 0;
    while (games < 60 && !(series && jackpot)) {
        t.deliver([&] { return t.table.keyDown(' '); });
        ++games;
        if (!series && t.s.freeSpinsAwarded > 0)
            series = games;
        if (!jackpot && t.table.jackpot().isUnderWay())
            jackpot = games;
        t.playOut();
    }
    if (!series || !jackpot)
        return 1;
    while (!t.ui.usable("doublebutton") && games < 90) {
        t.deliver([&] { return t.table.keyDown(' '); });
        ++games;
        t.playOut();
    }
    t.deliver([&] { return t.table.keyDown('G'); });
    t.deliver([&] { return t.table.keyDown('R'); });
    t.time.runFor(6000);
    const bool won = t.ui.usable("cancelbet");
    if (won)
        t.deliver([&] { return t.table.keyDown('T'); });
    t.time.runFor(3000);
    std::printf("games %d series %d jackpot %d bank %d gamble %s\n", games, series, jackpot, t.s.bank, won ? "won" : "lost");
    return 0;
}
