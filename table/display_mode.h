// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/machine_state.h"

#include <optional>

namespace velmo {

struct DisplaySize {
    int width = 0;
    int height = 0;
    bool operator==(const DisplaySize&) const = default;
};

// What the desktop lets the game do with the table. The game never switches the player's
// monitor: a display mode is shown by filling the screen with the table, scaled as it would
// look on a display running that mode.
class Display {
public:
    virtual ~Display() = default;
    // The screen the table is on, in pixels.
    virtual DisplaySize desktopSize() const = 0;
    virtual void showEmulatedMode(DisplaySize mode) = 0;
    // The table back in its own 800 × 600 window.
    virtual void showOwnMode() = 0;
    // Pixels on the screen; only a table in its own window moves.
    virtual void moveTable(int left, int top) = 0;
};

// The display mode as the game sees it: while a mode is set, the screen measures as that mode,
// as a switched display would.
class DisplayMode {
public:
    explicit DisplayMode(Display& display) : m_display(display) {}

    // A zero width or height returns to the display's own mode, as the platform's call does.
    void setDisplayMode(int width, int height);
    void restoreDisplayMode() { setDisplayMode(0, 0); }
    DisplaySize screenSize() const;
    bool isSwitched() const { return m_mode.has_value(); }

    // Start-up, after the record is read: 600 restores, 800 sets 800 × 600, anything else leaves
    // the display alone.
    void applyStoredDisplayMode(i16 sizescreen);

    void moveTable(int left, int top) { m_display.moveTable(left, top); }

private:
    Display& m_display;
    std::optional<DisplaySize> m_mode;
};

} // namespace velmo
