// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace velmo {

// What `velmo` was asked to do from its command line.
struct CommandLine {
    // -1: go on and open the table; otherwise end at once with this code (--help and --version
    // give 0, a wrong command line 2).
    int exitCode = -1;
    QString out;   // for stdout
    QString err;   // for stderr, one line
    // Empty: the usual settings folder.
    QString configDirectory;
    // Given: the generator starts from this seed and reads a clock that only counts its own
    // readings, so the same input plays the same games (for tests and bug reports).
    std::optional<std::uint64_t> seed;
};

// The window system's own options (-platform, -display, -style ...) pass through untouched for
// QApplication to take.
CommandLine readCommandLine(const QStringList& arguments);

} // namespace velmo
