// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the table's logic asks of the program around it besides the ports: the other windows,
// the display mode and the table window itself. The program implements it; a step nobody
// takes does nothing, so the tests and the headless player override only what they watch.

#include "engine/machine_state.h"

#include <string>

namespace velmo {

struct ScreenSize {
    int width = 0, height = 0;   // pixels
};

class TableHost {
public:
    virtual ~TableHost() = default;

    // False when there is no options window to open: the table then gives itself back.
    virtual bool openOptionsWindow() { return false; }
    virtual void showAbout() {}
    virtual void showPaytable() {}
    // The paytable window opened at its page of keys.
    virtual void showKeys() {}
    virtual void showRecall() {}
    // The player's sessions beside the exact odds.
    virtual void showSession() {}
    // The player asked to leave: the program runs the exit sequence.
    virtual void leaveTable() {}
    // Something the player must know about their money, shown on the table without stopping it.
    virtual void showNotice(const std::string& /*text*/) {}

    virtual ScreenSize measureScreen() { return {}; }
    virtual void applyDisplayMode(i16 /*sizescreen*/) {}   // 600 restores, 800 switches, else nothing
    virtual void restoreDisplayMode() {}
    virtual void moveToTopLeft() {}
    virtual void showWindow() {}
    virtual void closeWindow() {}
};

} // namespace velmo
