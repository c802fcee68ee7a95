// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ports.h"

class QWidget;

namespace velmo {

class TableWindow;

// A message box over `parent` that does not wait: `answered` is called once it is closed.
void askInMessageBox(QWidget* parent, const Message& m, std::function<void(MessageAnswer)> answered);

// The game's view of the table window: every operation by control name and index. A name the
// table does not have is skipped, as a failing statement is in the game's handlers.
class WindowControls final : public Controls {
public:
    explicit WindowControls(TableWindow& window) : m_window(window) {}

    void setVisible(ControlRef c, bool visible) override;
    // The control's own flag: a control inside a hidden container still reports itself shown.
    bool isVisible(ControlRef c) const override;
    void setEnabled(ControlRef c, bool enabled) override;
    bool isEnabled(ControlRef c) const override;
    void setCaption(ControlRef c, std::string_view text) override;
    void setPicture(ControlRef c, std::string_view list, int picture) override;
    void setOverlayPicture(ControlRef c, std::string_view list, int picture, int overlay) override;
    void move(ControlRef c, int left, int top) override;
    void setLine(ControlRef c, int x1, int y1, int x2, int y2, std::uint32_t rgb) override;
    void setMarked(ControlRef c, bool marked) override;
    void setKeyPreview(bool on) override;
    bool keyPreview() const override;
    void focusWindow() override;
    void setWindowCaption(std::string_view text) override;
    // A disabled window stays on screen and takes no input; its timers keep running.
    void setWindowEnabled(bool enabled) override;
    bool isWindowEnabled() const override;
    // Modal; a Yes/No question answers No to a bare Enter.
    void askMessage(const Message& m, std::function<void(MessageAnswer)> answered) override;

private:
    TableWindow& m_window;
};

} // namespace velmo
