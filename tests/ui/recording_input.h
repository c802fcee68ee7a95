// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/table_window.h"

#include <QStringList>

#include <functional>

// Writes down what the window delivers, as "down coinsin", "move lin(26)", "move surface", "key 32".
class RecordingInput final : public velmo::TableInput {
public:
    // An empty name gives "surface". A nonzero index is added in parentheses, as in "lin(26)".
    // Index 0 gives the bare name.
    static QString nameOf(velmo::ControlRef c)
    {
        if (c.name.empty())
            return QStringLiteral("surface");
        QString name = QString::fromUtf8(c.name.data(), qsizetype(c.name.size()));
        return c.index ? QStringLiteral("%1(%2)").arg(name).arg(c.index) : name;
    }

    // The event is recorded before the optional hook runs, so anything the hook sets off is listed
    // after its "down" entry.
    void mouseDown(velmo::ControlRef c) override
    {
        events << QStringLiteral("down ") + nameOf(c);
        if (onMouseDown)
            onMouseDown(c);
    }
    void mouseUp(velmo::ControlRef c) override { events << QStringLiteral("up ") + nameOf(c); }
    void click(velmo::ControlRef c) override { events << QStringLiteral("click ") + nameOf(c); }
    void pointerMove(velmo::ControlRef c) override { events << QStringLiteral("move ") + nameOf(c); }
    // Only the integer key code is recorded, for example 32 for the space bar gives "key 32".
    void keyDown(int key) override { events << QStringLiteral("key %1").arg(key); }

    QStringList events;
    // Only `mouseDown` calls this hook; up, click, move and key events are recorded and nothing
    // more.
    std::function<void(velmo::ControlRef)> onMouseDown;
};
