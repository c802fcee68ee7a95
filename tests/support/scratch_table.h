#pragma once

// The real table program on a settings store of its own that has seen its first start, so the
// player's records neither feed nor take its games and the start-up hint waits for nobody.

#include "player_record.h"
#include "table_program.h"

#include <QTemporaryDir>

#include <memory>

namespace velmo::testing {

inline std::unique_ptr<TableProgram> openScratchTable(const QTemporaryDir& storeDir)
{
    {
        SettingsStore store(storeDir.path());
        markFirstStartDone(store);
    }
    auto program = std::make_unique<TableProgram>(storeDir.path());
    program->open();
    return program;
}

} // namespace velmo::testing
