// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/table.h"

#include "table/control_map.h"
#include "table/reel_animation.h"
#include "engine/reels.h"
#include "records/round_record.h"

namespace velmo {

namespace {

// Picture buttons of the button bar look pressed by hiding while the mouse is down.
bool isBarButton(std::string_view name)
{
    for (auto bar : {"coinsin", "payline", "btnbet", "btnspin", "doublebutton", "autoplayon"})
        if (name == bar)
            return true;
    return false;
}

// The menu's entries, top to bottom.
constexpr std::string_view kMenuEntries[] = {"myplay", "lastgames", "about", "mnuviewpaytable", "viewpaylines", "xit"};
constexpr int kMenuEntryCount = static_cast<int>(std::size(kMenuEntries));

// Where `value` stands among the choices of a button (1..), 0 where it is none of them.
template <std::size_t N>
int positionOf(i16 value, const std::array<i16, N>& choices)
{
    for (std::size_t i = 1; i < N; ++i)
        if (choices[i] == value)
            return static_cast<int>(i);
    return 0;
}

// The presses of the button a key stands for: one, or those that make one step of its choice.
int pressesFor(const KeyBinding& b, const MachineState& s)
{
    if (b.step == 0)
        return 1;
    if (b.control == "payline")
        return stepPresses(b.step, s.linesIndex, positionOf(s.linesPlayed, kLinesPlayed), int(kLinesPlayed.size()) - 1);
    return stepPresses(b.step, s.betIndex, positionOf(s.betPerLine, kBetPerLine), int(kBetPerLine.size()) - 1);
}

} // namespace

Table::Table(MachineState& state, RandomSource& rng, Controls& ui, Time& time, Sound& sound, Store& store,
             TableHost& host)
    : m_ctx{state, rng, ui, time, sound, store}, m_host(host), m_meters(m_ctx), m_spinCycle(m_ctx, m_meters, *this),
      m_winningLines(m_ctx), m_paylinesView(m_ctx), m_gamble(m_ctx, m_meters),
      m_freeSpins(m_ctx, m_meters, m_spinCycle), m_wild(m_ctx), m_jackpot(m_ctx, m_meters)
{
}

Task<> Table::mouseDown(ControlRef c)
{
    if (isBarButton(c.name))
        m_ctx.hide(c.name);
    if (c.name == "coinsin")
        co_await m_spinCycle.coinsinPress();
    else if (c.name == "payline")
        m_spinCycle.paylinePress();
    else if (c.name == "btnbet")
        co_await m_spinCycle.btnbetPress();
    else if (c.name == "btnspin")
        co_await m_spinCycle.btnspinPress();
    else if (c.name == "autoplayon")
        co_await m_spinCycle.autoplayonPress();
    else if (c.name == "doublebutton" && !m_spinCycle.gameInProgress())
        co_await m_gamble.open();   // a stake taken inside a running game would be cleared by its evaluation
}

void Table::mouseUp(ControlRef c)
{
    if (isBarButton(c.name))
        m_ctx.show(c.name);
}

Task<> Table::click(ControlRef c)
{
    if (c.name == "btnstartall")
        co_await m_spinCycle.btnstartallClick();
    else if (c.name == "btnoptions")
        optionsClick();
    else if (c.name == "betred")
        co_await m_gamble.bet(Gamble::Bet::Red);
    else if (c.name == "betblack")
        co_await m_gamble.bet(Gamble::Bet::Black);
    else if (c.name == "suitbet" && c.index >= 1 && c.index <= 4)
        co_await m_gamble.bet(static_cast<Gamble::Bet>(static_cast<int>(Gamble::Bet::Hearts) + c.index - 1));
    else if (c.name == "cancelbet")
        m_gamble.take();
    else if (c.name == "takewin")
        m_freeSpins.take();
    else if (c.name == "about")
        m_host.showAbout();
    else if (c.name == "mnuviewpaytable")
        m_host.showPaytable();
    else if (c.name == "lastgames")
        m_host.showRecall();
    else if (c.name == "myplay")
        m_host.showSession();
    else if (c.name == "viewpaylines")
        co_await m_paylinesView.open();
    else if (c.name == "Btnreturn2game")
        m_paylinesView.close();
    else if (c.name == "xit")
        m_host.leaveTable();
}

void Table::pointerMove(ControlRef c)
{
    if (c.name == "btnopenmenu" || c.name.empty())
        markEntry(0);   // the pointer's way leaves no mark; the keys' way marks afterwards
    if (c.name == "btnopenmenu") {
        if (m_ctx.s.freeSpinMode != -1)
            m_ctx.show("menupic");
    } else if (c.name.empty()) {
        m_ctx.hide("menupic");
    } else if (c.name == "lin") {
        m_paylinesView.pointerOverMarker(c.index);
    }
}

Task<> Table::keyDown(int key)
{
    Controls& ui = m_ctx.ui;
    const KeyBinding* b = bindingFor(key, [&ui](ControlRef c) { return isUsable(ui, c); });
    if (!b || b->action == KeyAction::SpaceBar) {
        if (ui.keyPreview())
            co_await m_spinCycle.keyDown(b ? kSpaceKey : key);
        co_return;
    }
    const ControlRef c{b->control, b->index};
    switch (b->action) {
    case KeyAction::Press:
        co_await pressByKey(c, pressesFor(*b, m_ctx.s));
        break;
    case KeyAction::PointAt:
        pointerMove(c);
        // A menu opened by key starts with its first entry marked, for the arrows and Return.
        if (c.name == "btnopenmenu" && ui.isVisible({"menupic"}))
            markEntry(1);
        break;
    case KeyAction::MarkEntry:
        markEntry(m_markedEntry == 0 ? (b->step > 0 ? 1 : kMenuEntryCount)
                                     : (m_markedEntry - 1 + b->step + kMenuEntryCount) % kMenuEntryCount + 1);
        break;
    case KeyAction::PressMarked:
        if (m_markedEntry == 0) {
            if (ui.keyPreview())
                co_await m_spinCycle.keyDown(kSpaceKey);
        } else {
            co_await pressByKey({kMenuEntries[m_markedEntry - 1], 0}, 1);
        }
        break;
    case KeyAction::PointAway:
        pointerMove({});
        break;
    case KeyAction::KeyPage:
        m_host.showKeys();
        break;
    case KeyAction::Leave:
        // The menu opens only between games, so the exit is the menu's, under its guard.
        pointerMove(c);
        co_await pressByKey({"xit", 0}, 1);
        break;
    case KeyAction::FullScreen:
        // Kept with the player's record like the options' choice.
        m_ctx.s.sizescreen = m_ctx.s.sizescreen == 800 ? 600 : 800;
        m_host.applyDisplayMode(m_ctx.s.sizescreen);
        break;
    case KeyAction::ShowLine:
        if (b->step != 0)
            m_paylinesView.stepLine(b->step);
        else
            m_paylinesView.digit(key - '0');
        break;
    case KeyAction::SpaceBar:
        break;
    }
}

// As the mouse: the click follows the release only on a control still there to take it.
Task<> Table::pressByKey(ControlRef c, int presses)
{
    Controls& ui = m_ctx.ui;
    for (int i = 0; i < presses && isUsable(ui, c); ++i) {
        co_await mouseDown(c);
        mouseUp(c);
        if (isUsable(ui, c))
            co_await click(c);
    }
}

void Table::markEntry(int entry)
{
    if (entry == m_markedEntry)
        return;
    if (m_markedEntry != 0)
        m_ctx.ui.setMarked({kMenuEntries[m_markedEntry - 1], 0}, false);
    m_markedEntry = entry;
    if (entry != 0)
        m_ctx.ui.setMarked({kMenuEntries[entry - 1], 0}, true);
}

Task<> Table::timerTick(TimerId t)
{
    switch (t) {
    case TimerId::tmrtick:
        co_await m_spinCycle.tick();
        break;
    case TimerId::tmrautospin:
        co_await m_spinCycle.autoplayTick();
        break;
    case TimerId::Timerwincounter:
        co_await m_meters.winCounterTick();
        break;
    case TimerId::tmrlineflash:
        co_await m_winningLines.tick();
        break;
    case TimerId::tmrshowbuttons:
        co_await showButtonsTick();
        break;
    case TimerId::Timerscatters:
        m_freeSpins.animateScatters();
        break;
    case TimerId::Timerrespin:
        co_await m_freeSpins.respinTick();
        break;
    case TimerId::timerwild:
        m_wild.tick();
        break;
    case TimerId::tmrbell:
        co_await m_jackpot.ringBell();
        break;
    case TimerId::tmrdecidejackpot:
        m_jackpot.choose();
        break;
    case TimerId::tmrshowjackpot:
        co_await m_jackpot.show();
        break;
    case TimerId::tmrfrees:
        m_ctx.stop(t);   // never started; nothing of the game hangs on it
        break;
    }
}

void Table::settleBeforeExit()
{
    m_gamble.settleBeforeExit();
    // A series still owed spins stays saved in progress and plays on at the next start, as after
    // a crash: playing it out would hold up a close that may have only seconds, and its spins
    // are not drawn yet.
    if (m_ctx.s.freeSpinMode != -1)
        m_freeSpins.settleBeforeExit();
    m_jackpot.settleBeforeExit();
}

Task<> Table::resumeRound()
{
    MachineState& s = m_ctx.s;
    if (s.spinUnderWay == -1) {
        m_spinCycle.resumeCancelled();
        m_host.showNotice(std::string(kCancelledGameNotice));
    }
    if (roundInProgress(s) && m_ctx.recorder)
        m_ctx.recorder->finishingAfterRestart();
    m_gamble.settleBeforeExit(true);
    m_meters.showCredit();
    co_await m_jackpot.resume();
    m_freeSpins.resume();
}

void Table::optionsClick()
{
    const MachineState& s = m_ctx.s;
    // Another slot chosen in a running game would be paid that game's win or prize.
    if (m_spinCycle.gameInProgress() || s.autoplayMode == 10 || m_ctx.ui.isVisible({"pandouble"}))
        return;
    m_ctx.play(SoundId::Click);
    m_ctx.disable("doublebutton");
    m_ctx.ui.setWindowEnabled(false);
    m_spinCycle.realityCheck().optionsOpened(s);
    if (!m_host.openOptionsWindow())
        m_ctx.ui.setWindowEnabled(true);
}

Task<> Table::showButtonsTick()
{
    for (auto name : {"btnoptions", "autoplayon", "doublebutton", "btnspin"})
        m_ctx.show(name);
    co_await m_ctx.letEventsRun();
}

Task<> Table::spinReels()
{
    m_winningLines.gameDrawn();
    co_await playReelAnimation(m_ctx, m_meters, reelAnimation(m_ctx.s));
}

} // namespace velmo
