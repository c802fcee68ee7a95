// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/meters.h"

#include "engine/money.h"

namespace velmo {

// Puts the bank on both credit captions, as whole coins and as money, from the same value.
void Meters::showCredit()
{
    m_ctx.caption("panelbank", wholeText(m_ctx.s.bank));
    m_ctx.caption("Lblcredit", moneyText(m_ctx.s.bank));
}

void Meters::showWin(std::int64_t coins)
{
    m_ctx.caption("LABWIN", wholeText(coins));
    m_ctx.caption("lblwin", moneyText(coins));
}

void Meters::showBet()
{
    m_ctx.caption("lbllines", wholeText(m_ctx.s.linesPlayed));
    m_ctx.caption("lblbet", wholeText(m_ctx.s.betPerLine));
    m_ctx.caption("lbllast", wholeText(m_ctx.s.totalBet()));
    m_ctx.caption("lbltotallast", moneyText(m_ctx.s.totalBet()));
}

void Meters::showJackpotMeters()
{
    m_ctx.caption("lblgrand", moneyText(m_ctx.s.grand));
    m_ctx.caption("lblmajor", moneyText(m_ctx.s.major));
    m_ctx.caption("lblminor", moneyText(m_ctx.s.minor));
}

// Returns the step of the first row whose upTo is at least counted, scanning in order. For
// example, 0 or below gives 0, 100 gives 10, 101 gives 20, 500 gives 60, and anything past 1500
// gives 500.
i16 Meters::nextStep(i32 counted)
{
    struct StepRow {
        i32 upTo;
        i16 step;
    };
    // Note the 451-600 row: its step is smaller than the row before it.
    static constexpr StepRow kSteps[] = {{0, 0},      {100, 10},   {120, 20},   {150, 30},
                                     {200, 40},   {300, 50},   {450, 80},   {600, 60},
                                     {700, 100},  {1000, 150}, {1500, 200}};
    for (const StepRow& row : kSteps)
        if (counted <= row.upTo)
            return row.step;
    return 500;
}

// Each tick adds the step chosen on the previous tick, then picks the next step from the new
// count. For example, 95 plus 10 gives 105 and a next step of 20.
Task<> Meters::winCounterTick()
{
    MachineState& s = m_ctx.s;
    co_await m_ctx.letEventsRun();
    if (s.freeSpinMode == -1) {
        // In a series the counter only shows the series total and hands over to the next spin.
        m_ctx.caption("LABWIN", wholeText(s.freeSpinWin));
        m_ctx.caption("lblwin", moneyText(s.freeSpinWin));
        m_ctx.stop(TimerId::Timerwincounter);
        s.winCounted = 0;
        s.winCountStep = 0;
        m_ctx.disable("takewin");
        co_await m_ctx.letEventsRun();
        m_ctx.start(TimerId::Timerrespin);
        co_return;
    }
    // With the counter off (winroll 0) the count jumps to the whole win, so this tick finishes it.
    if (s.winroll == 0)
        s.winCounted = s.gameWin;
    checked::add(s.winCounted, s.winCountStep);
    s.winCountStep = nextStep(s.winCounted);
    if (s.winCounted < s.gameWin) {
        showWin(s.winCounted);
        co_return;
    }
    // The final caption shows gameWin itself, so an overshoot such as 205 on a 200 win is never
    // displayed.
    showWin(s.gameWin);
    showCredit();
    m_ctx.stop(TimerId::Timerwincounter);
    s.winCounted = 0;
}

} // namespace velmo
