// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A player's click on the real table window, through the same mouse events a hand would send.

#include "ui/table_program.h"

#include <QGraphicsView>
#include <QTest>

#include <string_view>

namespace velmo::testing {

// The steps the player's last input started have run to their end (a game, a gamble's card),
// as a player who waits to look; false if they had not within the limit.
[[nodiscard]] inline bool settled(TableProgram& program, int limitMs = 60000)
{
    return QTest::qWaitFor([&program] { return !program.time().isBusy(); }, limitMs);
}

// The left button pressed and released over the centre of a control; returns once what it
// started has ended.
inline void press(TableProgram& program, std::string_view name, int index = 0)
{
    QWidget* viewport = program.window().view()->viewport();
    const QPoint at = program.window().viewportCentre(name, index);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    QVERIFY2(settled(program), "the step the press started did not end");
}

} // namespace velmo::testing
