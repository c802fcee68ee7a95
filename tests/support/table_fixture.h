#pragma once

// A table with fake ports and a seeded generator; input reaches it as the window would deliver it.

#include "fake_ports.h"
#include "table.h"

namespace velmo::testing {

struct TableFixture {
    explicit TableFixture(std::uint64_t seed = 1)
        : rng(clock, seed), table(s, rng, ui, time, sound, store)
    {
        time.onTick = [this](TimerId t) { table.timerTick(t); };
        time.start(TimerId::tmrshowbuttons);
        s.machinepay = 4;
        s.reelspeed = 1;
        raiseMetersToFloors(s);
        // As start-up leaves them: the badges lit and not answering the pointer.
        for (int i = 1; i <= 25; ++i)
            ui.setEnabled({"lin", i}, false);
    }

    // A mouse press and release on a control the player can reach; false if it could not be used.
    bool press(std::string_view name, int index = 0)
    {
        if (!ui.usable(name, index))
            return false;
        table.mouseDown({name, index});
        table.mouseUp({name, index});
        table.click({name, index});
        return true;
    }
    bool key(int code)
    {
        if (!ui.keyPreview || !ui.windowEnabled)
            return false;
        table.keyDown(code);
        return true;
    }
    void insertCredit(int presses = 1)
    {
        for (int i = 0; i < presses; ++i)
            press("coinsin");
    }
    // Plays games with the spin button until one satisfies `wanted`; false if none did.
    template <class Wanted>
    bool spinUntil(Wanted wanted, int limit = 200)
    {
        for (int i = 0; i < limit; ++i) {
            if (s.bank < s.totalBet())
                insertCredit();
            time.runFor(1000);
            if (!press("btnspin"))
                return false;
            if (wanted())
                return true;
        }
        return false;
    }

    MachineState s;
    SteppingClock clock;
    RandomSource rng;
    FakeControls ui;
    FakeTime time;
    FakeSound sound;
    MemoryStore store;
    Table table;
};

} // namespace velmo::testing
