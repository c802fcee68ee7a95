// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/table_host.h"

#include <functional>
#include <string>
#include <vector>

namespace velmo::testing {

// The program's side of the table as a test scripts it: a step runs its function when the test
// set one, and otherwise does what the plain host does (nothing).
struct ScriptedHost final : TableHost {
    std::function<void()> onOpenOptions, onShowAbout, onShowPaytable, onShowKeys, onShowRecall, onShowSession, onLeave;
    std::function<ScreenSize()> onMeasureScreen;
    std::function<void(i16)> onApplyDisplayMode;
    std::function<void()> onRestoreDisplayMode, onMoveToTopLeft, onShowWindow, onCloseWindow;
    std::vector<std::string> notices;   // every notice shown, in order

    bool openOptionsWindow() override { return onOpenOptions && (onOpenOptions(), true); }
    void showAbout() override { run(onShowAbout); }
    void showPaytable() override { run(onShowPaytable); }
    void showKeys() override { run(onShowKeys); }
    void showRecall() override { run(onShowRecall); }
    void showSession() override { run(onShowSession); }
    void leaveTable() override { run(onLeave); }
    void showNotice(const std::string& text) override { notices.push_back(text); }
    ScreenSize measureScreen() override { return onMeasureScreen ? onMeasureScreen() : ScreenSize{}; }
    void applyDisplayMode(i16 sizescreen) override
    {
        if (onApplyDisplayMode)
            onApplyDisplayMode(sizescreen);
    }
    void restoreDisplayMode() override { run(onRestoreDisplayMode); }
    void moveToTopLeft() override { run(onMoveToTopLeft); }
    void showWindow() override { run(onShowWindow); }
    void closeWindow() override { run(onCloseWindow); }

private:
    static void run(const std::function<void()>& step)
    {
        if (step)
            step();
    }
};

} // namespace velmo::testing
