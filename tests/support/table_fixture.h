// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A table with fake ports and a seeded generator; input reaches it as the window would deliver it.

#include "tests/support/fake_ports.h"
#include "engine/game.h"
#include "tests/support/scripted_host.h"
#include "tests/support/steps.h"
#include "table/table.h"

#include <cstdio>

namespace velmo::testing {

struct TableFixture {
    explicit TableFixture(std::uint64_t seed = 1)
        : rng(clock, seed), table(s, rng, ui, time, sound, store, host)
    {
        // The recall reads the date from virtual time: 21:00 on 12 Dec 2026 when the table opened.
        recorder.clock = [this] {
            const std::int64_t seconds = time.now / 1000;
            char text[32];
            std::snprintf(text, sizeof text, "2026-12-12T%02d:%02d:%02d+01:00", int(21 + seconds / 3600 % 3),
                          int(seconds / 60 % 60), int(seconds % 60));
            return std::string(text);
        };
        recorder.useSlot(1);
        table.context().recorder = &recorder;
        time.setTickHandler([this](TimerId t) { return table.timerTick(t); });
        time.start(TimerId::tmrshowbuttons);
        s.machinepay = 4;
        s.reelspeed = 1;
        raiseMetersToFloors(s);
        // As start-up leaves them: the badges lit and not answering the pointer.
        for (int i = 1; i <= 25; ++i)
            ui.setEnabled({"lin", i}, false);
    }

    // Moves the generator on until the next game drawn will satisfy `wanted`: each candidate is
    // played on copies first. The table's spin draws exactly as playGame does, from the same
    // state, so the real game then comes out the same.
    template <class Wanted>
    bool arrange(Wanted wanted, int limit = 200000)
    {
        for (int i = 0; i < limit; ++i) {
            RandomSource trial = rng;
            MachineState scratch = s;
            playGame(scratch, trial);
            if (wanted(scratch))
                return true;
            rng.uniform();
        }
        return false;
    }
    // The same for the next gamble card (1 hearts, 2 clubs, 3 diamonds, 4 spades).
    bool arrangeCard(int card)
    {
        for (int i = 0; i < 1000; ++i) {
            RandomSource trial = rng;
            trial.reseed();
            if (std::min(static_cast<int>(static_cast<float>(trial.uniform()) * 4.0f) + 1, 4) == card)
                return true;
            rng.uniform();
        }
        return false;
    }
    // The same for the next draw of 1..n made after a reseed (the jackpot ball's places).
    bool arrangePick(int n, int wanted)
    {
        for (int i = 0; i < 1000; ++i) {
            RandomSource trial = rng;
            trial.reseed();
            if (trial.pick(n) == wanted)
                return true;
            rng.uniform();
        }
        return false;
    }

    // A step of the table given as the window gives it, through the clock. From the test itself
    // it runs to its end before this returns, as if the player waited to look; from inside a
    // step the clock is running (queued input, a tick), it takes its turn there.
    void deliver(std::function<Task<>()> step)
    {
        if (time.isDelivering())
            time.input(std::move(step));
        else
            time.play(std::move(step));
    }
    // A mouse press and release on a control the player can reach; false if it could not be used.
    bool press(std::string_view name, int index = 0)
    {
        if (!ui.usable(name, index))
            return false;
        deliver([this, name, index] { return pressing(name, index); });
        return true;
    }
    // The same as a step of its own, for input queued on the clock: the control is looked at
    // when the press arrives.
    Task<> pressing(std::string_view name, int index = 0)
    {
        if (!ui.usable(name, index))
            co_return;
        co_await table.mouseDown({name, index});
        table.mouseUp({name, index});
        co_await table.click({name, index});
    }
    // A key as the window delivers it: to an enabled window, whatever key preview says.
    bool key(int code)
    {
        if (!ui.windowEnabled)
            return false;
        deliver([this, code] { return keying(code); });
        return true;
    }
    Task<> keying(int code) { return ui.windowEnabled ? table.keyDown(code) : finished(); }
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
            // A feature (a jackpot, a series) may hold the table for a while.
            time.runFor(1000);
            time.runUntil([this] { return ui.usable("btnspin") || ui.usable("takewin"); }, 600000);
            if (ui.usable("takewin"))
                press("takewin");
            if (!press("btnspin"))
                return false;
            if (wanted())
                return true;
        }
        return false;
    }

    MachineState s;
    // A clock that stands still keeps the generator's output a function of its state alone.
    struct StillClock final : Clock {
        std::uint64_t now() override { return 20261212; }
    } clock;
    RandomSource rng;
    FakeControls ui;
    VirtualClock time;
    FakeSound sound;
    MemoryStore store;
    MemoryHistory history;
    GameRecorder recorder{&history};
    ScriptedHost host;
    Table table;
};

} // namespace velmo::testing
