// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/free_spins.h"
#include "table/gamble.h"
#include "table/game_context.h"
#include "table/jackpot.h"
#include "table/key_map.h"
#include "table/winning_lines.h"
#include "table/meters.h"
#include "table/spin_cycle.h"
#include "table/table_host.h"
#include "table/wild.h"

namespace velmo {

inline constexpr std::string_view kCancelledGameNotice =
    "The game in progress when Velmo stopped was cancelled and the bet returned.";

// The game logic of the table window as a whole. The window delivers input and timer ticks
// here; everything the game does reaches the window back through the ports.
class Table final : public HandOver {
public:
    Table(MachineState& state, RandomSource& rng, Controls& ui, Time& time, Sound& sound, Store& store,
          TableHost& host);

    // Input, as the window delivers it: only to visible, enabled controls of an enabled window.
    // A mouse-up goes to the control that took the mouse-down, even if that one hid itself.
    Task<> mouseDown(ControlRef c);
    void mouseUp(ControlRef c);
    Task<> click(ControlRef c);
    // The pointer moved over a control, or over the bare table surface (an empty name).
    void pointerMove(ControlRef c);
    // A key (a code of key_map.h) while the window takes input. A key of a control the player can
    // reach presses it; any other goes to the window's own key handler while key preview is on.
    Task<> keyDown(int key);
    Task<> timerTick(TimerId t);

    // Money already won but not yet in bank when the table closes goes to the credit first.
    void settleBeforeExit();
    // Once the table is open on a round saved in progress: a gamble stake goes back to the
    // credit, a jackpot rings again or is paid, a series plays on.
    Task<> resumeRound();

    GameContext& context() { return m_ctx; }
    TableHost& host() { return m_host; }
    Meters& meters() { return m_meters; }
    SpinCycle& spinCycle() { return m_spinCycle; }
    WinningLines& winningLines() { return m_winningLines; }
    PaylinesView& paylinesView() { return m_paylinesView; }
    Gamble& gamble() { return m_gamble; }
    FreeSpins& freeSpins() { return m_freeSpins; }
    Jackpot& jackpot() { return m_jackpot; }

    // HandOver: what a standing game is handed to.
    Task<> spinReels() override;
    Task<> startJackpot() override { return m_jackpot.start(); }
    Task<> awardFreeSpins() override { return m_freeSpins.award(); }
    Task<> stepFreeSpin() override { return m_freeSpins.step(); }
    bool holdsTable() const override { return m_jackpot.isUnderWay() || m_gamble.isUnderWay(); }

private:
    Task<> pressByKey(ControlRef c, int presses);
    void optionsClick();
    // The menu entry the keyboard's mark stands on: 0 none, else 1.. from the top.
    void markEntry(int entry);
    Task<> showButtonsTick();

    GameContext m_ctx;
    TableHost& m_host;
    Meters m_meters;
    SpinCycle m_spinCycle;
    WinningLines m_winningLines;
    PaylinesView m_paylinesView;
    Gamble m_gamble;
    FreeSpins m_freeSpins;
    Wild m_wild;
    Jackpot m_jackpot;
    int m_markedEntry = 0;
};

} // namespace velmo
