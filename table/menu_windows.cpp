// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/menu_windows.h"

namespace velmo {

namespace {

// What opening either window does around showing it; false in a free-spin series.
bool openFromMenu(GameContext& table, bool paytable, const std::function<void()>& showWindow)
{
    // In a free-spin series nothing happens and the table stays enabled. Otherwise the table is
    // disabled before the window shows, so it takes no input while the window is up.
    if (table.s.freeSpinMode == -1)
        return false;
    table.play(SoundId::MenuWindow);
    // Paytable, recall and session hide these two panels; closing does not show them again.
    if (paytable) {
        table.hide("pannomoney");
        table.hide("panlimits");
    }
    table.ui.setWindowEnabled(false);
    if (showWindow)
        showWindow();
    table.hide("menupic");
    return true;
}

} // namespace

void showAbout(GameContext& table, const std::function<void()>& showWindow) { openFromMenu(table, false, showWindow); }

void showPaytable(GameContext& table, const std::function<void()>& showWindow) { openFromMenu(table, true, showWindow); }

void showRecall(GameContext& table, const std::function<void()>& showWindow) { openFromMenu(table, true, showWindow); }

void closeRecall(GameContext& table, const std::function<void()>& removeWindow) { closePaytable(table, removeWindow); }

void showSession(GameContext& table, const std::function<void()>& showWindow) { openFromMenu(table, true, showWindow); }

void closeSession(GameContext& table, const std::function<void()>& removeWindow) { closePaytable(table, removeWindow); }

// The about window is removed before the table is enabled; closePaytable, used by recall and
// session, works in the reverse order.
void closeAbout(GameContext& table, const std::function<void()>& removeWindow)
{
    if (removeWindow)
        removeWindow();
    table.ui.setWindowEnabled(true);
}

void closePaytable(GameContext& table, const std::function<void()>& removeWindow)
{
    table.ui.setWindowEnabled(true);
    if (removeWindow)
        removeWindow();
}

// The busy pointer is cleared before the error message and again at the end, so every path leaves
// it off.
void openLink(Desktop& desktop, std::string_view address)
{
    desktop.setBusyPointer(true);
    if (!desktop.open(address)) {
        desktop.setBusyPointer(false);
        desktop.showMessage({"ExecuteLink",
                             "error Opening Link to " + std::string(address) + "\r\n\r\n" +
                                 std::to_string(desktop.lastError()),
                             MessageIcon::None, MessageButtons::Ok});
    }
    desktop.setBusyPointer(false);
}

} // namespace velmo
