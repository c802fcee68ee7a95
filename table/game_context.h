// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "records/game_recorder.h"
#include "engine/machine_state.h"
#include "engine/ports.h"
#include "engine/random.h"
#include "table/task.h"

#include <functional>
#include <string>

namespace velmo {

// What every part of the game logic works with: the one state record, the random source and
// the four ports. The helpers keep the handlers close to how the game describes them.
struct GameContext {
    MachineState& s;
    RandomSource& rng;
    Controls& ui;
    Time& time;
    Sound& sound;
    Store& store;
    // Told what each game did, for the recall of the last games; none in tools and some tests.
    GameRecorder* recorder = nullptr;
    // A save point in the middle of a game step: a random draw whose result the table is about
    // to show is saved first, so that it stands through a crash. None in tools and some tests.
    std::function<void()> commit{};

    // Clips sound only with sound switched on.
    void play(SoundId clip) const
    {
        if (s.soundonoff == -1)
            sound.playSound(clip);
    }
    void show(std::string_view name, int index = 0) const { ui.setVisible({name, index}, true); }
    void hide(std::string_view name, int index = 0) const { ui.setVisible({name, index}, false); }
    void enable(std::string_view name, int index = 0) const { ui.setEnabled({name, index}, true); }
    void disable(std::string_view name, int index = 0) const { ui.setEnabled({name, index}, false); }
    void caption(std::string_view name, const std::string& text) const { ui.setCaption({name, 0}, text); }
    void start(TimerId t) const { time.start(t); }
    void stop(TimerId t) const { time.stop(t); }
    // The step waits ms while the window keeps painting; input and ticks wait with it.
    Sleep wait(int ms) const { return {time, ms}; }
    // The step lets the input already waiting and the ticks due run, then goes on.
    LetEventsRun letEventsRun() const { return {time}; }
    // The step shows a message and goes on with the player's answer. Pass a named Message:
    // GCC 12 destroys a braced temporary twice when it is an argument inside co_await.
    Ask ask(Message m) const { return {ui, time, std::move(m)}; }
    void save() const
    {
        if (commit)
            commit();
    }
};

// Message boxes of the table carry this title.
inline constexpr std::string_view kTableTitle = "Slots_Velmo";

} // namespace velmo
