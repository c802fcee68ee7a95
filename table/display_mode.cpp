// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/display_mode.h"

namespace velmo {

void DisplayMode::setDisplayMode(int width, int height)
{
    if (width <= 0 || height <= 0) {
        // Nothing to give back when the game never changed the mode.
        if (!m_mode)
            return;
        m_mode.reset();
        m_display.showOwnMode();
        return;
    }
    m_mode = DisplaySize{width, height};
    m_display.showEmulatedMode(*m_mode);
}

DisplaySize DisplayMode::screenSize() const { return m_mode ? *m_mode : m_display.desktopSize(); }

void DisplayMode::applyStoredDisplayMode(i16 sizescreen)
{
    if (sizescreen == 600)
        restoreDisplayMode();
    else if (sizescreen == 800)
        setDisplayMode(800, 600);
}

} // namespace velmo
