// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the table's start: an empty Qt window of the table's size, reporting as the
// start-up probe does. Whatever the table costs beyond this is the game's own.
#include "table/control_map.h"
#include "bench/probe_report.h"

#include <QApplication>

int main(int argc, char** argv)
{
    velmo::bench::useOffscreenDefaults();
    QApplication app(argc, argv);
    QWidget window;
    window.resize(velmo::kTableWidth / velmo::kTwipsPerPixel, velmo::kTableHeight / velmo::kTwipsPerPixel);
    velmo::bench::FirstPaint firstPaint(&window);
    window.show();
    velmo::bench::reportMemoryAtRest();
    return QApplication::exec();
}
