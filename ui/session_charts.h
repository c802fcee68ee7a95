// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/session_figures.h"

#include <QtGlobal>

#include <vector>

class QWidget;

namespace velmo {

// The two charts of MY PLAY: the credit through the last sessions, and this session's return
// against the exact return with its band. They live in a module of their own, loaded when MY PLAY
// first opens, so that Qt Charts and the OpenGL libraries it brings stay out of the table's start.
struct SessionCharts {
    // `underWay`: the newest session is the one being played.
    using Make = QWidget* (*)(const std::vector<SessionFigures>& sessions, bool underWay, qreal scale, QWidget* parent);
    Make credit;
    Make luck;
};

// The module's charts, loaded on the first call; null if it cannot be loaded, which stderr says
// once.
const SessionCharts* sessionCharts();

} // namespace velmo

// The module's one entry point.
extern "C" const velmo::SessionCharts* velmoSessionCharts();
