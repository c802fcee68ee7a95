// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the real table on a scratch store and reports as every start-up probe does (see
// probe_report.h). The render benchmark runs it as a fresh process each time, so nothing is warm
// that a player's start would find cold.
#include "bench/probe_report.h"
#include "ui/font_warm_up.h"
#include "ui/table_program.h"

#include <QApplication>
#include <QGraphicsView>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    velmo::bench::useOffscreenDefaults();
    // As the game's own start does.
    const velmo::FontWarmUp fonts;
    QApplication app(argc, argv);
    QTemporaryDir storeDir;
    auto program = velmo::scratchTable(storeDir.path());
    // The viewport exists before the table opens; its first paint is the table on screen.
    velmo::bench::FirstPaint firstPaint(program->window().view()->viewport());
    program->open();
    velmo::bench::reportMemoryAtRest();
    return QApplication::exec();
}
