// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The start of every benchmark that opens windows: offscreen and silent unless a display is named.

#include "bench/probe_report.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace velmo::bench {

inline int runWithWindows(int argc, char** argv)
{
    useOffscreenDefaults();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace velmo::bench
