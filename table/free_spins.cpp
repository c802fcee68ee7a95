// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/free_spins.h"

#include "table/durations.h"
#include "engine/money.h"
#include "engine/paytable.h"
#include "engine/reels.h"

namespace velmo {

// With freeSpinsAwarded 11 and freeSpinsPlayed 2 the text reads "SPINS LEFT", then "9 / 10": the
// right figure only changes when an award adds spins.
std::string spinsLeftText(const MachineState& s)
{
    return "SPINS LEFT\n" + wholeText(s.freeSpinsAwarded - s.freeSpinsPlayed) + " / " +
           wholeText(s.freeSpinsAwarded - 1);
}

void FreeSpins::animateScatters()
{
    MachineState& s = m_ctx.s;
    // Advances the scatter frame. Values run 2 to 7 and then wrap back to 1, so the seven pictures
    // loop on every Timerscatters tick.
    checked::add(s.featureStep, 1);
    if (s.featureStep > 7)
        s.featureStep = 1;
    for (int reel = 1; reel <= kReelCount; ++reel) {
        const int cell = s.scatterCell[reel];
        // A reel whose scatterCell is not one of its own cells gets no flasher, so only reels that
        // show a scatter animate.
        if (!cellOnReel(cell, reel))
            continue;
        m_ctx.ui.setPicture({"flasher", cell}, "ImageList1", s.featureStep);
        m_ctx.show("flasher", cell);
    }
}

Task<> FreeSpins::award()
{
    MachineState& s = m_ctx.s;
    // Read before freeSpinMode is set to -1 below. As a result, the award sound plays only for an
    // award that opens a series, not for one won inside it.
    const bool inSeries = s.freeSpinMode == -1;
    // The awarding game's win is added here. step() skips it when scatterCount is 3 or more, so it
    // is counted once.
    checked::add(s.freeSpinWin, s.gameWin);
    checked::add(s.howmanyspins, 1);
    m_ctx.start(TimerId::Timerrespin);
    if (!inSeries)
        m_ctx.play(SoundId::FreeSpinsAwarded);
    co_await m_ctx.letEventsRun();
    co_await m_ctx.wait(durations::kFreeSpinsAwarded);

    m_ctx.stop(TimerId::Timerwincounter);
    m_ctx.hide("ctrlfreesleft1");
    m_ctx.hide("spinsleft");
    m_ctx.hide("panfreespin");
    // The banner starts far to the left and is stepped right one unit at a time to 2000, the same
    // spot resume() puts it at.
    m_ctx.ui.move({"ctlfrees1"}, -7000, 7840);
    m_ctx.show("ctlfrees1");
    for (int left = 1; left <= 2000; ++left)
        m_ctx.ui.move({"ctlfrees1"}, left, 7840);
    co_await m_ctx.letEventsRun();
    if (!inSeries)
        m_ctx.play(SoundId::FreeSpinsAwarded);

    m_ctx.enable("btnbet");
    for (auto name : {"payline", "coinsin", "doublebutton", "autoplayon"})
        m_ctx.disable(name);
    s.freeSpinMode = -1;
    m_ctx.stop(TimerId::tmrautospin);
    m_ctx.caption("LABWIN", wholeText(s.freeSpinWin));
    m_ctx.caption("lblwin", moneyText(s.gameWin));
    m_ctx.disable("btnoptions");
    m_ctx.ui.setKeyPreview(false);
    co_await m_ctx.letEventsRun();
    // The spins are added last, after the banner and controls are set. An award inside a series
    // therefore adds to the spins already owed.
    checked::add(s.freeSpinsAwarded, freeSpinsAward(s.scatterCount));
}

Task<> FreeSpins::step()
{
    MachineState& s = m_ctx.s;
    const bool awarded = s.scatterCount >= 3;   // its win already went into the total
    if (!awarded)
        checked::add(s.freeSpinWin, s.gameWin);
    m_ctx.caption("LABWIN", wholeText(s.freeSpinWin));
    m_ctx.caption("lblwin", moneyText(s.gameWin));
    // From the second game on, each game that awarded nothing restarts the respin timer and shows
    // the counter again.
    if (s.freeSpinsPlayed > 0 && !awarded) {
        m_ctx.start(TimerId::Timerrespin);
        m_ctx.show("spinsleft");
    }
    checked::add(s.freeSpinsPlayed, 1);
    // The series ends when the played count catches up with the award. For example, with 11
    // awarded, the eleventh scatterless game calls end() instead of restarting the win counter.
    if (!awarded && s.freeSpinsPlayed == s.freeSpinsAwarded) {
        co_await end();
        co_return;
    }
    m_ctx.start(TimerId::Timerwincounter);
    s.idleTicks = 0;
    m_ctx.caption("spinsleft", spinsLeftText(s));
}

Task<> FreeSpins::respinTick()
{
    MachineState& s = m_ctx.s;
    m_ctx.sound.musicCommand("open " + m_ctx.sound.musicFilePath() + " type sequencer alias " + std::string(kMusicAlias));
    m_ctx.sound.musicCommand("play " + std::string(kMusicAlias) + " ");
    co_await m_ctx.letEventsRun();
    // idleTicks is reset by step() and resume(), so the next spin is pressed only after
    // kFreeSpinIdleTicks have passed without a game.
    if (s.idleTicks < durations::kFreeSpinIdleTicks)
        co_return;
    s.idleTicks = 0;
    co_await m_spinCycle.pressStartAll();
    m_ctx.ui.setKeyPreview(false);
}

Task<> FreeSpins::end()
{
    MachineState& s = m_ctx.s;
    m_ctx.sound.musicCommand("close " + std::string(kMusicAlias));
    m_ctx.play(SoundId::SeriesCompleted);
    co_await m_ctx.letEventsRun();
    // Skipped when the product leaves 16 bits.
    if (const auto spent = checked::product16({s.freeSpinsAwarded, s.betPerLine, s.linesPlayed}))
        checked::sub(s.wager, *spent);
    m_ctx.stop(TimerId::Timerrespin);
    m_ctx.hide("ctrlfreesleft1");
    // The series is over: its banner goes, or it shows through wherever the bar is hidden later
    // (the jackpot ring, the paylines view).
    m_ctx.hide("ctlfrees1");
    m_ctx.show("freespinscompleted1");
    m_ctx.hide("spinsleft");
    // freeSpinMode returns to 0 while freeSpinsAwarded stays above 0. settleBeforeExit() and
    // resume() read this pair as a total waiting behind takewin.
    s.freeSpinMode = 0;
    m_ctx.caption("LABWIN", wholeText(s.freeSpinWin));
    m_ctx.caption("lblwin", moneyText(s.freeSpinWin));
    // In autoplay mode 10 the total is taken by itself after a pause and autoplay restarts.
    // Otherwise the player must press takewin.
    if (s.autoplayMode == 10) {
        co_await m_ctx.wait(durations::kSeriesEndUnderAutoplay);
        m_ctx.start(TimerId::tmrautospin);
        take();
        m_ctx.start(TimerId::Timerwincounter);
        co_return;
    }
    m_ctx.enable("takewin");
    m_ctx.show("takewin");
}

void FreeSpins::take()
{
    MachineState& s = m_ctx.s;
    m_ctx.sound.musicCommand("close " + std::string(kMusicAlias));
    m_ctx.play(SoundId::SeriesTaken);
    // Clearing freeSpinMode and freeSpinsAwarded makes settleBeforeExit() and resume() do nothing
    // afterwards, so the total cannot be credited twice.
    s.spaceKeyGuard = s.freeSpinsPlayed = s.freeSpinsAwarded = s.freeSpinMode = 0;
    s.winCounted = 0;
    s.winCountStep = s.idleTicks = 0;
    m_ctx.caption("LABWIN", wholeText(s.freeSpinWin));
    m_ctx.caption("lblwin", moneyText(s.freeSpinWin));
    checked::add(s.bank, s.freeSpinWin);
    if (m_ctx.recorder)
        m_ctx.recorder->freeSpinsTaken(s);
    m_meters.showCredit();
    // The total is kept in heldFreeSpinWin so that Gamble::open() stakes it in place of gameWin,
    // which is cleared next.
    s.heldFreeSpinWin = s.freeSpinWin;
    s.freeSpinWin = 0;
    s.gameWin = 0;

    m_ctx.hide("spinsleft");
    for (auto name : {"autoplayon", "coinsin", "payline", "btnspin", "btnbet"})
        m_ctx.enable(name);
    m_ctx.hide("freespinscompleted1");
    m_ctx.show("panfreespin");
    m_ctx.show("lbllast");
    m_ctx.enable("doublebutton");
    m_ctx.disable("takewin");
    m_ctx.hide("takewin");
    // Under autoplay the options stay off and the remaining controls are left as autoplay needs
    // them.
    if (s.autoplayMode == 10) {
        m_ctx.disable("btnoptions");
        return;
    }
    for (auto name : {"btnoptions", "autoplayon", "coinsin"})
        m_ctx.enable(name);
    m_ctx.stop(TimerId::tmrautospin);
    m_ctx.enable("doublebutton");
    m_ctx.disable("takewin");
    m_ctx.hide("takewin");
    m_ctx.ui.setKeyPreview(true);
}

void FreeSpins::settleBeforeExit()
{
    MachineState& s = m_ctx.s;
    // Nothing is owed unless a series runs (-1) or a finished series still holds awarded spins.
    if (s.freeSpinMode != -1 && s.freeSpinsAwarded <= 0)
        return;
    checked::add(s.bank, s.freeSpinWin);
    if (m_ctx.recorder)
        m_ctx.recorder->freeSpinsTaken(s);
    s.freeSpinWin = 0;
    s.freeSpinMode = 0;
    s.freeSpinsAwarded = s.freeSpinsPlayed = 0;
}

} // namespace velmo

namespace velmo {

void FreeSpins::resume()
{
    MachineState& s = m_ctx.s;
    const bool running = s.freeSpinMode == -1;
    if (!running && s.freeSpinsAwarded <= 0)
        return;
    // The table as the award and the last step of the series left it.
    m_ctx.hide("panfreespin");
    m_ctx.ui.move({"ctlfrees1"}, 2000, 7840);
    // The banner shows only while spins remain. A finished series shows freespinscompleted1 and
    // takewin instead.
    m_ctx.ui.setVisible({"ctlfrees1"}, running);
    m_ctx.disable("btnoptions");
    for (auto name : {"payline", "coinsin", "doublebutton", "autoplayon"})
        m_ctx.disable(name);
    m_ctx.ui.setKeyPreview(false);
    m_ctx.caption("LABWIN", wholeText(s.freeSpinWin));
    if (!running) {
        m_ctx.caption("lblwin", moneyText(s.freeSpinWin));
        m_ctx.show("freespinscompleted1");
        m_ctx.enable("takewin");
        m_ctx.show("takewin");
        return;
    }
    // A running series restarts with a zero game win. tmrtick then counts idle ticks and
    // Timerrespin plays the tune and presses start.
    m_ctx.caption("lblwin", moneyText(0));
    m_ctx.enable("btnbet");
    m_ctx.caption("spinsleft", spinsLeftText(s));
    m_ctx.show("spinsleft");
    // The idle tick counts down to the next spin; the respin tick plays the tune and starts it.
    s.idleTicks = 0;
    m_ctx.start(TimerId::tmrtick);
    m_ctx.start(TimerId::Timerrespin);
}

} // namespace velmo
