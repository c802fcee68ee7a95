// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A step given to the real program's clock, as the window would give it, and the program's
// event loop run until no step is under way.

#include "tests/support/steps.h"
#include "ui/table_program.h"

#include <QTest>

namespace velmo::testing {

[[nodiscard]] inline bool runStep(TableProgram& program, std::function<Task<>()> step, int timeoutMs = 30000)
{
    program.time().input(std::move(step));
    return QTest::qWaitFor([&program] { return !program.time().isBusy(); }, timeoutMs);
}

} // namespace velmo::testing
