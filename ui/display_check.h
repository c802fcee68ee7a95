// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmo {

// What a start without any display prints, before the toolkit would abort.
inline constexpr char kNoDisplayMessage[] =
    "velmo: cannot open a display: set DISPLAY or WAYLAND_DISPLAY, or run it inside a desktop session";

struct DisplayCheck {
    // Empty when a window can be tried.
    QString problem;
    // A window system to ask the toolkit for (empty: its own choice). A session that offers only
    // Wayland gets Wayland rather than the toolkit's X11 default, which could not start there.
    QByteArray platform;
};

// From the command line and the environment (name → value, empty when unset), before
// QApplication exists.
DisplayCheck checkDisplay(const QStringList& arguments, const std::function<QByteArray(const char*)>& env);

// While it lives, a window system that fails to start ends the program with one line on stderr
// and exit code 1, in place of the toolkit's abort and core dump.
class PlatformStartGuard {
public:
    PlatformStartGuard();
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};

} // namespace velmo
