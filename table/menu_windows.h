// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/game_context.h"

#include <functional>
#include <string>
#include <string_view>

namespace velmo {

// The about and paytable windows as the table's menu opens them. `showWindow` puts the window
// on the screen's top left corner; `removeWindow` takes it away.
void showAbout(GameContext& table, const std::function<void()>& showWindow);
void showPaytable(GameContext& table, const std::function<void()>& showWindow);
void closeAbout(GameContext& table, const std::function<void()>& removeWindow);
void closePaytable(GameContext& table, const std::function<void()>& removeWindow);
// The recall of the last games opens and closes as the paytable does.
void showRecall(GameContext& table, const std::function<void()>& showWindow);
void closeRecall(GameContext& table, const std::function<void()>& removeWindow);
// So does the session window.
void showSession(GameContext& table, const std::function<void()>& showWindow);
void closeSession(GameContext& table, const std::function<void()>& removeWindow);

// The desktop's handler for web and mail addresses.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual void setBusyPointer(bool busy) = 0;
    // False when the desktop could not take the address at all.
    virtual bool open(std::string_view address) = 0;
    virtual int lastError() const = 0;
    virtual void showMessage(const Message& m) = 0;
};

// Hands an address to the desktop with the hourglass up, and says so when it could not.
void openLink(Desktop& desktop, std::string_view address);

} // namespace velmo
