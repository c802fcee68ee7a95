// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/exit_signals.h"
#include "records/game_recorder.h"
#include "records/history_file.h"
#include "records/ledger_file.h"
#include "engine/machine_state.h"
#include "engine/random.h"
#include "assets/sound/sdl_sound.h"
#include "records/settings_store.h"
#include "table/table.h"
#include "table/table_lifecycle.h"
#include "ui/table_window.h"
#include "ui/window_controls.h"
#include "ui/window_gone.h"
#include "ui/window_time.h"

#include <QLabel>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace velmo {

class ChildWindows;

// The table window wired to the game: the window's input and the timers' ticks reach the Table,
// and the Table reaches the window, the sound and the settings store through the ports. The
// program and its tests build this.
class TableProgram final : private TableInput, private TableHost {
public:
    // `clock` feeds the generator's reseeds (the system clock when none is given).
    explicit TableProgram(const QString& storeDirectory = SettingsStore::defaultDirectory(), Clock* clock = nullptr);
    ~TableProgram() override;

    // The start-up: loads player slot 1, fills the meters and shows the window, Ready to play.
    void open();
    // Every way of leaving asks here: the close box, the menu's exit, a signal, the session's
    // end. The exit sequence runs once, when no game step is under way, so that a game in
    // progress settles first.
    void requestShutdown();
    bool isShutDown() const { return m_shutDown; }
    // Called once the exit sequence has closed the window.
    std::function<void()> onClosed;

    // A notice on the table, for as long as the player's records are at risk: the store's
    // problem (a save that failed, a file that cannot be read) and this one, which stays.
    void setStartProblem(const QString& problem);
    QString noticeText() const;
    bool noticeShown() const;

    TableWindow& window() { return m_window; }
    WindowControls& controls() { return m_controls; }
    WindowTime& time() { return m_time; }
    Table& table() { return m_table; }
    MachineState& state() { return m_state; }
    RandomSource& random() { return m_rng; }
    SettingsStore& store() { return m_store; }
    GameRecorder& recorder() { return m_recorder; }
    // Opened and in agreement with the player's record.
    LedgerFile& ledger()
    {
        m_ledgerJournal.openLedger();
        return m_ledger;
    }

private:
    void mouseDown(ControlRef c) override;
    void mouseUp(ControlRef c) override;
    void click(ControlRef c) override;
    void pointerMove(ControlRef c) override;
    void keyDown(int key) override;

    bool openOptionsWindow() override;
    void showAbout() override;
    void showPaytable() override;
    void showKeys() override;
    void showRecall() override;
    void showSession() override;
    void leaveTable() override { requestShutdown(); }
    void showNotice(const std::string& text) override;
    ScreenSize measureScreen() override;
    void applyDisplayMode(i16 sizescreen) override;
    void restoreDisplayMode() override;
    void moveToTopLeft() override { m_window.move(0, 0); }
    void showWindow() override;
    void closeWindow() override { m_window.close(); }

    // Hands one game step to the clock, which runs it now or once the wait holding the game is
    // over; when the last step under way ends, afterSteps saves what changed and carries out a
    // shutdown that was asked for meanwhile.
    void dispatch(std::function<Task<>()> step);
    void afterSteps();
    Task<> opening();
    Task<> closing();
    void saveIfChanged();
    using SavedValues = std::pair<std::array<std::string, 19>, std::string>;
    // What a save would write: the record and the round in progress.
    SavedValues savedValues() const;
    // Sound off closes the audio device; on opens it.
    void followSoundSetting();
    void shutdown();
    void refreshNotice();

    MachineState m_state;
    SystemClock m_systemClock;
    Clock& m_clock;
    RandomSource m_rng;
    SdlSound m_sound;
    TableWindow m_window;
    WindowControls m_controls;
    WindowTime m_time;
    SettingsStore m_store;
    HistoryFiles m_historyFiles;
    LedgerFile m_ledger;
    GameRecorder m_recorder;
    LedgerJournal m_ledgerJournal;
    Table m_table;
    ChildWindows* m_windows = nullptr;   // owned by the window
    ExitSignals m_signals;
    std::unique_ptr<WindowGone> m_windowGone;
    QObject m_closeGuard;
    QLabel* m_notice = nullptr;
    QString m_startProblem;
    QStringList m_startNotices;   // what the start found of the last session's money
    i32 m_gamesAtOpen = 0;
    SavedValues m_saved{};
    bool m_opened = false;
    bool m_shutdownAsked = false;
    bool m_shutDown = false;
};

// A table on a store of its own that has seen its first start, not opened yet: its games neither
// feed nor take the player's records and no start-up hint waits. Probes and tests start it so.
std::unique_ptr<TableProgram> scratchTable(const QString& storeDirectory, Clock* clock = nullptr);

} // namespace velmo
