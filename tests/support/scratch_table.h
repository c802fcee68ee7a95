// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real table program on a settings store of its own that has seen its first start, so the
// player's records neither feed nor take its games and the start-up hint waits for nobody; its
// clock stands still, so its games are the same on every run.

#include "engine/game.h"
#include "records/player_record.h"
#include "tests/support/still_clock.h"
#include "ui/table_program.h"

#include <QTemporaryDir>

#include <memory>

namespace velmo::testing {

// Not opened yet, for whoever must watch the opening itself.
inline std::unique_ptr<TableProgram> scratchTable(const QTemporaryDir& storeDir)
{
    return velmo::scratchTable(storeDir.path(), &stillClock());
}

inline std::unique_ptr<TableProgram> openScratchTable(const QTemporaryDir& storeDir)
{
    auto program = scratchTable(storeDir);
    program->open();
    return program;
}

// Moves the program's generator on until the next game drawn will satisfy `wanted`: each
// candidate is played on copies first, and the spin draws the same from the same state.
template <class Wanted>
bool arrange(TableProgram& program, Wanted wanted)
{
    for (int i = 0; i < 200000; ++i) {
        RandomSource trial = program.random();
        MachineState scratch = program.state();
        playGame(scratch, trial);
        if (wanted(scratch))
            return true;
        program.random().uniform();
    }
    return false;
}

} // namespace velmo::testing
