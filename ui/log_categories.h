// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the game tells a developer or a bug report about its records, sound, window and the
// player's limits: silent unless asked for, e.g. QT_LOGGING_RULES="velmo.records.debug=true" or
// "velmo.*.debug=true". What a player must read is written to standard error as it always was.
// Header only, so that every part that has Qt Core can log without linking the windows.

#include <QLoggingCategory>

namespace velmo {

#define VELMO_LOG_CATEGORY(function, name)                                                                        \
    inline const QLoggingCategory& function()                                                                     \
    {                                                                                                             \
        static const QLoggingCategory category(name, QtWarningMsg);                                               \
        return category;                                                                                          \
    }

VELMO_LOG_CATEGORY(lcRecords, "velmo.records")
VELMO_LOG_CATEGORY(lcSound, "velmo.sound")
VELMO_LOG_CATEGORY(lcWindow, "velmo.window")
VELMO_LOG_CATEGORY(lcLimits, "velmo.limits")

#undef VELMO_LOG_CATEGORY

} // namespace velmo
