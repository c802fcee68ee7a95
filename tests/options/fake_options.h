// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fakes for the options window's logic: the window's controls, the display and the desktop.

#include "table/display_mode.h"
#include "table/menu_windows.h"
#include "table/options.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace velmo::testing {

// Holds each control's state in a map keyed by name and index, so a control never set reads as
// visible, enabled and without a caption.
class FakeOptionsWindow final : public OptionsControls {
public:
    struct State {
        std::string caption;
        bool visible = true;
        bool enabled = true;
    };

    void setVisible(ControlRef c, bool visible) override { at(c).visible = visible; }
    bool isVisible(ControlRef c) const override { return get(c).visible; }
    void setEnabled(ControlRef c, bool enabled) override { at(c).enabled = enabled; }
    bool isEnabled(ControlRef c) const override { return get(c).enabled; }
    void setCaption(ControlRef c, std::string_view text) override { at(c).caption = text; }
    void setPicture(ControlRef, std::string_view, int) override {}
    void setOverlayPicture(ControlRef, std::string_view, int, int) override {}
    void move(ControlRef, int, int) override {}
    void setLine(ControlRef, int, int, int, int, std::uint32_t) override {}
    void setKeyPreview(bool) override {}
    void focusWindow() override {}
    void setWindowCaption(std::string_view) override {}
    void setWindowEnabled(bool) override {}
    // Records the box, then answers at once, before returning: scripted answers are used in queue
    // order, and with none left a Yes/No box answers No and any other box answers Ok.
    void askMessage(const Message& m, std::function<void(MessageAnswer)> answered) override
    {
        messages.push_back(m);
        if (answers.empty()) {
            answered(m.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok);
            return;
        }
        const MessageAnswer a = answers.front();
        answers.pop_front();
        answered(a);
    }
    // Keyed by the control's name as the group; a later selection in the same group overwrites the
    // earlier index.
    void setSelected(ControlRef c) override { selected[std::string(c.name)] = c.index; }
    void setFocus(ControlRef c) override { focus = c.name; }
    void removeWindow() override { ++removed; }

    // Index defaults to 0, so a lone control can be read by name alone; an unset control gives an
    // empty caption.
    std::string caption(std::string_view name, int index = 0) const { return get({name, index}).caption; }
    // The selected button of a group, -1 for none.
    int selection(const std::string& group) const
    {
        const auto it = selected.find(group);
        return it == selected.end() ? -1 : it->second;
    }

    std::vector<Message> messages;
    std::deque<MessageAnswer> answers;
    std::map<std::string, int> selected;
    std::string focus;
    // Counts removeWindow calls, so a second close that removes nothing leaves it unchanged.
    int removed = 0;

private:
    // Writing through operator[] creates the entry on first use, starting from State's defaults.
    State& at(ControlRef c) { return m_controls[{std::string(c.name), c.index}]; }
    const State& get(ControlRef c) const
    {
        // Missing controls share this one default State, so reads never insert and the method can
        // stay const.
        static const State none;
        const auto it = m_controls.find({std::string(c.name), c.index});
        return it == m_controls.end() ? none : it->second;
    }
    std::map<std::pair<std::string, int>, State> m_controls;
};

// Logs each display call as text, e.g. showEmulatedMode({800, 600}) adds "emulate 800x600" and
// moveTable(0, 0) adds "move 0,0".
class FakeDisplay final : public Display {
public:
    DisplaySize desktopSize() const override { return desktop; }
    void showEmulatedMode(DisplaySize mode) override { log.push_back("emulate " + text(mode)); }
    void showOwnMode() override { log.push_back("own"); }
    void moveTable(int left, int top) override { log.push_back("move " + std::to_string(left) + "," + std::to_string(top)); }

    static std::string text(DisplaySize s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

    DisplaySize desktop{1024, 768};
    std::vector<std::string> log;
};

class FakeDesktop final : public Desktop {
public:
    // Logs every change, so a test can see the pointer turned busy first and cleared at the end.
    void setBusyPointer(bool b) override
    {
        busy = b;
        pointerLog.push_back(b);
    }
    bool open(std::string_view address) override
    {
        opened.emplace_back(address);
        // Records the address and answers with the opens flag, whatever the address is.
        return opens;
    }
    int lastError() const override { return error; }
    void showMessage(const Message& m) override
    {
        messages.push_back(m);
        // Sticky: once a message is shown with the busy pointer on, this stays true.
        shownWhileBusy = shownWhileBusy || busy;
    }

    bool opens = true;
    int error = 0;
    bool busy = false;
    bool shownWhileBusy = false;
    std::vector<bool> pointerLog;
    std::vector<std::string> opened;
    std::vector<Message> messages;
};

} // namespace velmo::testing
