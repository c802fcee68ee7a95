// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/display_mode.h"

#include <QObject>

namespace velmo {

class TableWindow;

// The display modes on the table window: another mode fills the screen with the table, scaled
// evenly to fit and centred on black, drawn anew at that scale so it stays sharp.
class TableScaling final : public QObject, public Display {
    Q_OBJECT
public:
    explicit TableScaling(TableWindow& window, QObject* parent = nullptr);

    DisplaySize desktopSize() const override;
    void showEmulatedMode(DisplaySize mode) override;
    void showOwnMode() override;
    void moveTable(int left, int top) override;

    bool isFullScreen() const { return m_fullScreen; }
    // Where a point of the emulated screen (pixels from its top-left corner) shows on the real
    // one: the table stands at the emulated screen's corner, so its scale and place carry over.
    QPoint emulatedToScreen(QPoint emulated) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void centreTable();

    TableWindow& m_window;
    bool m_fullScreen = false;
};

} // namespace velmo
