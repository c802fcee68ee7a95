// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/desktop_links.h"
#include "table/display_mode.h"
#include "ui/paytable_window.h"
#include "ui/table_scaling.h"

#include <QObject>
#include <QPointer>

namespace velmo {

class AboutWindow;
class OptionsWindow;
class RecallWindow;
class SessionWindow;
class GameLedger;
class GameRecorder;
class Table;
class TableWindow;

// The windows the table opens — options, about and paytable — and the display mode of the
// table. Lives as long as the table window, which owns it.
class ChildWindows final : public QObject {
    Q_OBJECT
public:
    ChildWindows(TableWindow& window, Table& table);
    ~ChildWindows() override;

    // The one belonging to a table window, if any: start-up and exit reach the display mode here.
    static ChildWindows* of(const TableWindow& window);

    void openOptions();
    void showAbout();
    void showPaytable(PaytableWindow::Page page = PaytableWindow::Page::Pays);
    // The last games of the player slot; nothing without a recorder.
    void showRecall();
    void setRecorder(GameRecorder* recorder) { m_recorder = recorder; }
    // The player's sessions from the game ledger; nothing without one.
    void showSession();
    void setLedger(GameLedger* ledger) { m_ledger = ledger; }

    DisplayMode& displayMode() { return m_displayMode; }
    TableScaling& display() { return m_display; }

    OptionsWindow* optionsWindow() const;
    AboutWindow* aboutWindow() const;
    PaytableWindow* paytableWindow() const;
    RecallWindow* recallWindow() const;
    SessionWindow* sessionWindow() const;

private:
    // Unless the table is minimised or maximised, a menu window opens in the screen's corner.
    void placeInCorner(QWidget* w) const;
    // Over a table that fills the screen in another display mode, a window stands where it would
    // on that mode's screen.
    void placeOnEmulatedScreen(QWidget* w) const;

    TableWindow& m_window;
    Table& m_table;
    TableScaling m_display;
    DisplayMode m_displayMode;
    DesktopLinks m_links;
    QPointer<OptionsWindow> m_options;
    QPointer<AboutWindow> m_about;
    QPointer<PaytableWindow> m_paytable;
    QPointer<RecallWindow> m_recall;
    QPointer<SessionWindow> m_session;
    GameRecorder* m_recorder = nullptr;
    GameLedger* m_ledger = nullptr;
};

} // namespace velmo
