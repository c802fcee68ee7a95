// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A player's click on the real table window, through the same mouse events a hand would send.

#include "ui/table_program.h"

#include <QGraphicsView>
#include <QTest>

#include <string_view>

namespace velmo::testing {

// The left button pressed and released over the centre of a control.
inline void press(TableProgram& program, std::string_view name, int index = 0)
{
    QWidget* viewport = program.window().view()->viewport();
    const QPoint at = program.window().viewportCentre(name, index);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}

} // namespace velmo::testing
