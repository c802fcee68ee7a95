// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/spin_cycle.h"

#include "table/durations.h"
#include "engine/game.h"
#include "engine/money.h"
#include "records/stored_number.h"
#include "table/winning_lines.h"

namespace velmo {

namespace {

constexpr std::string_view kGoodLuck = "               Good Luck";

constexpr std::string_view kAutoplayNotice =
    " ..............PLEASE READ.................\n"
    " When you use this function all other Functions are\n"
    "   unavailable to you until you turn the Autoplay OFF \n"
    " To turn Autoplay OFF Click on the Auto On/Off button.\n"
    "  \n"
    "  This message will not appear again";

} // namespace

Task<> SpinCycle::coinsinPress()
{
    MachineState& s = m_ctx.s;
    // Coins cannot be inserted during a free game.
    if (s.freeSpinMode == -1)
        co_return;
    // Whatever sounded ends before the click, not the click itself: the player hears the coin go in.
    m_ctx.sound.stopSound();
    m_ctx.play(SoundId::Click);
    co_await m_ctx.letEventsRun();
    co_await m_ctx.wait(durations::kCoinInserted);
    // bank and amountinvested rise by the same 5000. The play credit the reality check measures
    // therefore does not move.
    checked::add(s.bank, 5000);
    m_ctx.hide("pannomoney");
    m_ctx.hide("panlimits");
    checked::add(s.amountinvested, 5000);
    m_meters.showCredit();
    m_ctx.ui.setKeyPreview(true);
    m_ctx.enable("autoplayon");
    co_await m_ctx.letEventsRun();
}

void SpinCycle::showLineBadges()
{
    for (int marker = 1; marker <= 26; ++marker)
        m_ctx.ui.setPicture({"lin", marker}, "linepics", badgePicture(marker, m_ctx.s.linesPlayed));
}

namespace {

// The lines and bet buttons step through their table and start again at its first row.
template <std::size_t N>
void stepChoice(i16& index, i16& value, const std::array<i16, N>& table)
{
    // For example, with N = 7 an index of 6 steps to 7, which is above 6, and wraps to 1, so row 0
    // is never reached by stepping. An index still below 1 leaves value as it is.
    checked::add(index, 1);
    if (index > static_cast<i16>(N - 1))
        index = 1;
    if (index >= 1)
        value = table[static_cast<std::size_t>(index)];
}

} // namespace

void SpinCycle::resumeCancelled()
{
    MachineState& s = m_ctx.s;
    // -1 marks a paid game saved before its draw that never reached its end. It is cleared and
    // reported as cancelled.
    if (s.spinUnderWay != -1)
        return;
    s.spinUnderWay = 0;
    if (m_ctx.recorder)
        m_ctx.recorder->gameCancelled(s);
}

bool SpinCycle::gameInProgress() const
{
    const MachineState& s = m_ctx.s;
    // A free game, or free spins still awarded, counts as a game in progress even between spins.
    return m_spinning || m_handOver.holdsTable() || s.freeSpinMode == -1 || s.freeSpinsAwarded > 0;
}

bool SpinCycle::mayStartSpin() const
{
    const MachineState& s = m_ctx.s;
    // In a paid game with free spins still awarded, the series total is waiting to be paid, so no
    // game may start.
    const bool totalWaiting = s.freeSpinMode == 0 && s.freeSpinsAwarded > 0;
    return !m_spinning && !m_handOver.holdsTable() && !totalWaiting;
}

void SpinCycle::paylinePress()
{
    if (gameInProgress())
        return;
    MachineState& s = m_ctx.s;
    stepChoice(s.linesIndex, s.linesPlayed, kLinesPlayed);
    m_ctx.play(SoundId::Click);
    m_meters.showBet();
    showLineBadges();
    // Hides the last game's cell highlights once the number of lines changes.
    for (int cell = 1; cell <= kCellCount; ++cell)
        m_ctx.hide("flasher", cell);
}

Task<> SpinCycle::btnbetPress()
{
    if (gameInProgress())
        co_return;
    MachineState& s = m_ctx.s;
    stepChoice(s.betIndex, s.betPerLine, kBetPerLine);
    m_ctx.play(SoundId::Click);
    m_meters.showBet();
    co_await m_ctx.letEventsRun();
}

Task<> SpinCycle::startSpin(bool spinButton)
{
    // The reels, the award and the features let events run; input that arrives there must not
    // start a second game, whose booking the first one would then take for its own.
    if (!mayStartSpin())
        co_return;
    // Cleared only when playSpin has returned, including after a refusal.
    m_spinning = true;
    co_await playSpin(spinButton);
    m_spinning = false;
}

Task<> SpinCycle::playSpin(bool spinButton)
{
    MachineState& s = m_ctx.s;
    // Taken before the draw, which may change freeSpinMode.
    const bool paid = s.freeSpinMode != -1;
    m_ctx.hide("btnspin");
    m_ctx.hide("panlimits");
    if (spinButton) {
        co_await m_ctx.letEventsRun();
        m_ctx.disable("autoplayon");
    } else {
        m_ctx.hide("wildimage1");
        m_ctx.hide("wildimage2");
        m_ctx.hide("wildimage3");
    }

    if (s.freeSpinMode != -1) {
        m_ctx.play(SoundId::SpinStart);
        s.idleTicks = s.featureStep = s.tickCycle = 0;
        s.heldFreeSpinWin = s.gambleStake = s.freeSpinWin = s.winCounted = 0;
        // A series still owed its spins needs no credit.
        if (s.freeSpinsPlayed >= s.freeSpinsAwarded && co_await refusedWithoutCredit(spinButton))
            co_return;
        // Comes after the credit check, so a refused spin neither starts a session nor rebases the
        // credit.
        m_reality.gameStarts(m_ctx.time.elapsedMs(), s);
    }

    lockControls(spinButton);

    if (s.freeSpinMode != -1) {
        m_ctx.caption("LABWIN", std::string(kGoodLuck));
        m_ctx.caption("lblwin", " ");
        m_ctx.caption("lbllast", wholeText(s.totalBet()));
        m_meters.showCredit();
        m_ctx.stop(TimerId::Timerwincounter);
    }

    s.scatterCell.fill(0);
    s.lineMatch.fill(0);

    // Saved before the draw: a copy of the game that stops before the step's save point leaves
    // the credit as it was, and the next start tells the player the game was cancelled.
    if (paid) {
        s.spinUnderWay = -1;
        m_ctx.save();
    }
    // playGame receives resetGame as a callback. The voids it returns go to the recorder.
    const int voids = playGame(s, m_ctx.rng, [this] { resetGame(); });
    if (m_ctx.recorder)
        m_ctx.recorder->gameStands(s, voids);
    // Autoplay limits are tested right after the draw. A stop only takes effect when this game
    // ends, through endAutoplaySoon.
    if (paid && s.autoplayMode == 10)
        if (const AutoplayStop why = m_limits.gameStands(s); why != AutoplayStop::None)
            endAutoplaySoon(why);
    co_await finishGame();
    if (m_ctx.recorder)
        m_ctx.recorder->gameFinished(s);
    // Cleared only after finishGame, so an interruption during the animation or the award leaves
    // the mark for resumeCancelled.
    if (paid)
        s.spinUnderWay = 0;

    // Resetting the guard lets the space key start the next spin.
    s.spaceKeyGuard = 0;
    unlockControls(spinButton);
}

Task<bool> SpinCycle::refusedWithoutCredit(bool spinButton)
{
    MachineState& s = m_ctx.s;
    // A betIndex outside 1..6 leaves betPerLine unchanged.
    if (s.betIndex >= 1 && s.betIndex <= 6)
        s.betPerLine = kBetPerLine[static_cast<std::size_t>(s.betIndex)];
    // A bet equal to the bank is allowed.
    if (s.totalBet() <= s.bank) {
        m_ctx.hide("pannomoney");
        co_return false;
    }
    m_ctx.play(SoundId::Refused);
    m_ctx.show("pannomoney");
    m_ctx.enable("coinsin");
    if (!spinButton)
        m_ctx.disable("btnspin");
    m_ctx.enable("payline");
    // A refusal also ends autoplay.
    s.autoplayMode = 0;
    co_await m_ctx.letEventsRun();
    co_return true;
}

// Nothing but the reels may move the game while it is drawn and paid.
void SpinCycle::lockControls(bool spinButton)
{
    m_ctx.disable("coinsin");
    if (spinButton) {
        m_ctx.hide("wildimage1");
        m_ctx.hide("wildimage2");
        m_ctx.hide("wildimage3");
    }
    for (auto name : {"btnspin", "payline", "btnoptions", "coinsin"})
        m_ctx.disable(name);
    m_ctx.stop(TimerId::tmrlineflash);
    m_ctx.stop(TimerId::Timerscatters);
    m_ctx.stop(TimerId::timerwild);
    m_ctx.disable("doublebutton");
}

void SpinCycle::unlockControls(bool spinButton)
{
    MachineState& s = m_ctx.s;
    if (spinButton)
        m_ctx.enable("autoplayon");
    // The badge loop shares its counter with the winning-line display, which therefore opens each
    // display with the off phase.
    for (s.blinkPhase = 1; s.blinkPhase <= kLineCount; ++s.blinkPhase)
        m_ctx.disable("lin", s.blinkPhase);

    // Autoplay keeps them locked until it ends.
    if (s.autoplayMode != 0)
        return;
    m_ctx.enable("btnspin");
    m_ctx.enable("payline");
    m_ctx.enable("coinsin");
}

void SpinCycle::resetGame()
{
    m_ctx.disable("doublebutton");
    m_ctx.hide("pannomoney");
    m_ctx.stop(TimerId::tmrlineflash);
    m_ctx.stop(TimerId::Timerscatters);
    m_ctx.stop(TimerId::tmrtick);
    m_ctx.stop(TimerId::timerwild);
    resetDrawResult(m_ctx.s);
    m_ctx.stop(TimerId::Timerrespin);
    for (int i = 1; i <= 26; ++i)
        m_ctx.show("lin", i);
    clearWinningLine(m_ctx);
    for (int cell = 1; cell <= kCellCount; ++cell) {
        m_ctx.hide("flasher", cell);
        // Each flasher is hidden and reset to the same picture, 9 of ImageList1.
        m_ctx.ui.setPicture({"flasher", cell}, "ImageList1", 9);
    }
}

SoundId winSound(i32 gameWin)
{
    using enum SoundId;
    struct SoundRow {
        i32 upTo;
        SoundId clip;
    };
    static constexpr SoundRow kWinSounds[] = {
        {0, None},           {10, Win1To10},      {21, Win11To21},     {30, Win22To30},    {40, Win31To40},
        {50, Win41To50},     {100, Win22To30},    {120, Win101To120},  {150, Win121To150}, {200, Win151To200},
        {300, Win22To30},    {600, Win301To600},  {750, Win601To750},  {1000, Win751To1000},
    };
    // The first row whose upTo is at least the win decides. For example, 75 falls in the 100 row
    // and plays Win22To30, while 0 or less plays None. Above 1000 the result is WinOver1000.
    for (const SoundRow& row : kWinSounds)
        if (gameWin <= row.upTo)
            return row.clip;
    return WinOver1000;
}

Task<> revealLogo(const GameContext& ctx)
{
    const MachineState& s = ctx.s;
    const int logoCell = s.jackpotSymbolCell[3];
    // Only a logo on cells 7..9 is revealed; any other cell shows nothing.
    if (logoCell >= 7 && logoCell <= 9) {
        ctx.ui.setPicture({"flasher", logoCell}, "morphing", s.logoMorph == 1 ? 1 : 9);
        ctx.show("flasher", logoCell);
        co_await ctx.letEventsRun();
    }
}

Task<> SpinCycle::finishGame()
{
    MachineState& s = m_ctx.s;
    // The reels finish before any win, sound or feature is handled.
    co_await m_handOver.spinReels();
    m_ctx.start(TimerId::tmrtick);

    if (s.freeSpinMode != -1) {
        if (s.autoplayMode == 10)
            m_ctx.start(TimerId::tmrautospin);
        if (const SoundId clip = winSound(s.gameWin); clip != SoundId::None)
            m_ctx.play(clip);
        co_await revealLogo(m_ctx);
        // Only a paid game can start a jackpot; a free game zeroes its count instead.
        if (startsJackpot(s.jackpotSymbolCount))
            co_await m_handOver.startJackpot();
        m_ctx.start(TimerId::tmrtick);
        co_await m_ctx.letEventsRun();
    } else {
        s.jackpotSymbolCount = 0;
    }

    s.autoplayDelay = durations::kAutoplayIdleTicks;
    if (s.gameWin < 1)
        s.idleTicks = durations::kAfterLosingGameIdleTicks;
    else
        m_ctx.start(TimerId::tmrlineflash);
    if (s.scatterCount > 1)
        m_ctx.start(TimerId::Timerscatters);
    // Three or more scatters award free spins once the reels have stopped.
    if (s.scatterCount >= 3)
        co_await m_handOver.awardFreeSpins();
    // Bounded by both the lines played and kLineCount, so lineMatch is never read past its last
    // line.
    for (int line = 1; line <= s.linesPlayed && line <= kLineCount; ++line) {
        if (s.lineMatch[line] >= 3)
            s.threeKindLine = 1;
        if (s.lineWildWeight[line] >= 1 && s.lineMatch[line] >= 2)
            m_ctx.start(TimerId::timerwild);
        if (s.lineMatch[line] >= 2)
            m_ctx.start(TimerId::tmrlineflash);
    }

    // A free game hands over to the series' next step and skips the meters, the bank and the
    // gamble.
    if (s.freeSpinMode == -1) {
        co_await m_handOver.stepFreeSpin();
        co_return;
    }
    growJackpotMeters(s);
    // The win reaches the bank only after the meters have grown, and only in paid games.
    checked::add(s.bank, s.gameWin);
    // A jackpot that has just started keeps the options closed until its prize is paid: a
    // slot picked meanwhile would receive another player's prize.
    if (!m_ctx.time.isRunning(TimerId::tmrbell))
        m_ctx.enable("btnoptions");
    if (s.gameWin > 0) {
        m_ctx.start(TimerId::Timerwincounter);
    } else {
        m_ctx.caption("LABWIN", "No Win");
        m_ctx.caption("lblwin", "");
    }
    // The gamble is offered only for a win with no free spins pending and no autoplay.
    if (s.gameWin > 0 && s.freeSpinsAwarded < 1 && s.autoplayMode == 0)
        m_ctx.enable("doublebutton");
}

Task<> SpinCycle::keyDown(int key)
{
    MachineState& s = m_ctx.s;
    if (s.freeSpinMode == -1)
        co_return;
    // The credit check comes before the panel checks, so a short credit is always answered.
    if (s.totalBet() > s.bank) {
        m_ctx.play(SoundId::Refused);
        m_ctx.show("pannomoney");
        m_ctx.ui.focusWindow();
        co_return;
    }
    // A spin started with the gamble open would leave its stake out of bank and lose it.
    if (!m_ctx.ui.isVisible({"panfreespin"}) || s.autoplayMode == 10 || m_ctx.ui.isVisible({"pandouble"}))
        co_return;
    // A second key press while the first spin runs lifts the guard to 2 and is ignored.
    checked::add(s.spaceKeyGuard, 1);
    if (s.spaceKeyGuard > 1)
        co_return;
    if (key == kSpaceKey) {
        co_await pressStartAll();
        s.spaceKeyGuard = 0;
    } else {
        // Any other key (a modifier, Alt+Tab) must not leave the space bar dead until the next
        // spin: it gives back the guard it took.
        checked::sub(s.spaceKeyGuard, 1);
    }
    m_ctx.enable("autoplayon");
}

Task<> SpinCycle::autoplayonPress()
{
    MachineState& s = m_ctx.s;
    m_ctx.hide("autoplayon");
    // Toggles between 0 and 1; anything above 1 wraps to 0.
    checked::add(s.autoplayToggle, 1);
    if (s.autoplayToggle > 1)
        s.autoplayToggle = 0;
    s.autoplayDelay = durations::kAutoplayFirstIdleTicks;

    m_pendingStop = AutoplayStop::None;
    m_ctx.hide("panlimits");
    if (s.autoplayToggle == 1) {
        m_limits.begin(s);
        // The notice is shown while the stored value reads 0. Writing "-1" afterwards keeps it
        // from showing again.
        readStoredNumber(s.autoplayNoticeShown, m_ctx.store.read("halvekslot", "notice", "autoplay"));
        if (s.autoplayNoticeShown == 0) {
            Message notice{std::string(kTableTitle), std::string(kAutoplayNotice), MessageIcon::Information,
                           MessageButtons::Ok};
            co_await m_ctx.ask(std::move(notice));
        }
        m_ctx.store.write("halvekslot", "notice", "autoplay", "-1");
        m_ctx.start(TimerId::tmrautospin);
        // The spin, draw and tick code test autoplayMode == 10 to tell autoplay is running.
        s.autoplayMode = 10;
        for (auto name : {"btnspin", "btnbet", "btnoptions", "btnopenmenu"})
            m_ctx.disable(name);
        co_await pressStartAll();
        co_await m_ctx.letEventsRun();
        co_return;
    }
    co_await switchAutoplayOff();
}

Task<> SpinCycle::switchAutoplayOff()
{
    MachineState& s = m_ctx.s;
    co_await m_ctx.letEventsRun();
    s.autoplayMode = 0;
    for (auto name : {"btnspin", "btnbet", "payline", "btnoptions", "coinsin"})
        m_ctx.enable(name);
    m_ctx.stop(TimerId::tmrautospin);
    m_ctx.ui.setKeyPreview(true);
    m_ctx.enable("btnopenmenu");
}

void SpinCycle::endAutoplaySoon(AutoplayStop why)
{
    // The game then ends as one without autoplay: no next game, its win may be gambled.
    m_ctx.s.autoplayMode = 0;
    m_ctx.stop(TimerId::tmrautospin);
    m_pendingStop = why;
}

Task<> SpinCycle::endAutoplay(AutoplayStop why)
{
    MachineState& s = m_ctx.s;
    m_pendingStop = AutoplayStop::None;   // the switch-off lets events run, and this tick again
    s.autoplayToggle = 0;
    co_await switchAutoplayOff();
    m_ctx.caption("panlimits", m_limits.notice(why, s));
    m_ctx.show("panlimits");
}

Task<> SpinCycle::autoplayTick()
{
    MachineState& s = m_ctx.s;
    // Autoplay starts a game once idle ticks reach the delay and no reality check is open.
    if (s.autoplayMode > 0 && s.idleTicks >= s.autoplayDelay && !m_checkShown) {
        // Limits are tested only when no game is in progress. When one still holds the table, the
        // next start goes ahead.
        if (!gameInProgress())
            if (const AutoplayStop why = m_limits.beforeNextGame(s); why != AutoplayStop::None) {
                co_await endAutoplay(why);
                co_return;
            }
        s.idleTicks = 0;
        co_await pressStartAll();
    }
}

Task<> SpinCycle::atRest()
{
    MachineState& s = m_ctx.s;
    // A stop deferred by endAutoplaySoon is carried out once the table rests.
    if (m_pendingStop != AutoplayStop::None)
        co_await endAutoplay(m_pendingStop);
    const std::int64_t now = m_ctx.time.elapsedMs();
    // m_checkShown keeps a second check from opening while the first awaits its answer. A disabled
    // window postpones the check.
    if (m_checkShown || !m_ctx.ui.isWindowEnabled() || !m_reality.due(now, s))
        co_return;
    m_checkShown = true;
    // Recorded before the question, so the next interval counts from when this check appeared.
    m_reality.shown(now);
    Message check{std::string(kTableTitle), m_reality.message(now, s), MessageIcon::Information,
                  MessageButtons::KeepPlayingStop};
    const MessageAnswer answer = co_await m_ctx.ask(std::move(check));
    m_checkShown = false;
    // Stop only switches autoplay off; Keep Playing changes nothing.
    if (answer == MessageAnswer::Stop && (s.autoplayToggle == 1 || s.autoplayMode != 0)) {
        s.autoplayToggle = 0;
        co_await switchAutoplayOff();
    }
}

Task<> SpinCycle::tick()
{
    MachineState& s = m_ctx.s;
    m_ctx.show("btnbet");
    m_ctx.show("autoplayon");
    m_ctx.show("btnspin");
    m_ctx.ui.setKeyPreview(true);
    checked::add(s.idleTicks, 1);
    checked::add(s.tickCycle, 1);
    // tickCycle runs 1..50 and then wraps back to 1.
    if (s.tickCycle > 50)
        s.tickCycle = 1;
    m_meters.showJackpotMeters();
    // The reality check and deferred autoplay stops are handled only between games.
    if (!gameInProgress())
        co_await atRest();
    co_await m_ctx.letEventsRun();
}

} // namespace velmo
