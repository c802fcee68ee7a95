// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/session_figures.h"

#include <algorithm>
#include <cmath>

namespace velmo {

namespace {

// Called while a session grows and once at its end, which trims the list to kBiggestWins.
void keepBiggest(std::vector<BigWin>& wins)
{
    // Ties go to the earlier game, the one the player saw first.
    std::stable_sort(wins.begin(), wins.end(), [](const BigWin& a, const BigWin& b) { return a.amount > b.amount; });
    if (wins.size() > static_cast<std::size_t>(kBiggestWins))
        wins.resize(kBiggestWins);
}

} // namespace

double SessionFigures::playerReturn() const
{
    // Gamble and meter prizes are taken out of what was credited before dividing. No stake gives 0
    // instead of a division by zero.
    return staked > 0 ? static_cast<double>(credited - wins.gamble - wins.meters) / static_cast<double>(staked) : 0;
}

double SessionFigures::exactReturn() const { return staked > 0 ? expectedWin / static_cast<double>(staked) : 0; }

double SessionFigures::band() const
{
    // For example, a variance of 10000 and 1000 staked gives 1.959964 × 100 / 1000 ≈ 0.196.
    return staked > 0 ? kBand95 * std::sqrt(winVariance) / static_cast<double>(staked) : 0;
}

// For example, a bet of 25 with a bank of 1000 before and 1015 after gives 40 credited.
i64 creditedBy(const GameRecord& g) { return i64{g.bankAfter} - g.bankBefore + g.totalBet; }

WinsBySource winsOf(const GameRecord& g)
{
    WinsBySource w;
    // A series pays the awarding game's win with its own at the end: until then neither is in.
    const bool paidNow = !g.freeSpins || g.freeSpins->taken;
    if (paidNow) {
        w.scatters = g.scatterPay;
        w.lines = i64{g.gameWin} - g.scatterPay;
    }
    if (g.freeSpins && g.freeSpins->taken)
        w.freeSpins = i64{g.freeSpins->total} - g.gameWin;
    if (g.jackpot && g.jackpot->paid) {
        w.jackpots = g.jackpot->award;
        // Meter prizes are counted under jackpots as well.
        if (g.jackpot->prize == "grand" || g.jackpot->prize == "major" || g.jackpot->prize == "minor")
            w.meters = g.jackpot->award;
    }
    if (g.gamble)
        w.gamble = i64{g.gamble->taken.value_or(0)} - g.gamble->stake;
    return w;
}

std::vector<SessionFigures> sessionFigures(const std::vector<LedgerGame>& games, const OddsOf& odds)
{
    std::vector<SessionFigures> sessions;
    for (const LedgerGame& lg : games) {
        const GameRecord& g = lg.game;
        // A new entry starts whenever the session differs from the previous game's. A session
        // split by another one's games therefore becomes two entries.
        if (sessions.empty() || sessions.back().session != lg.session) {
            SessionFigures f;
            f.session = lg.session;
            f.firstNumber = lg.number;
            f.startAt = lg.at;
            f.credit.push_back(g.bankBefore);
            sessions.push_back(std::move(f));
        }
        SessionFigures& f = sessions.back();
        f.lastNumber = lg.number;
        f.endAt = lg.at;
        ++f.games;
        f.staked += g.totalBet;
        const i64 paid = creditedBy(g);
        f.credited += paid;
        const WinsBySource w = winsOf(g);
        f.wins.lines += w.lines;
        f.wins.scatters += w.scatters;
        f.wins.freeSpins += w.freeSpins;
        f.wins.jackpots += w.jackpots;
        f.wins.meters += w.meters;
        f.wins.gamble += w.gamble;
        f.credit.push_back(g.bankAfter);
        // Only games that paid anything into the credit can enter the biggest list. Sorting once
        // it passes 40 entries keeps the list short.
        if (paid > 0) {
            f.biggest.push_back({lg.number, lg.at, paid});
            if (f.biggest.size() > 8 * kBiggestWins)
                keepBiggest(f.biggest);
        }

        // A machinepay of 0 is looked up as 4.
        const ExactOdds o = odds({g.machinepay == 0 ? 4 : g.machinepay, g.linesPlayed, g.betPerLine});
        f.expectedWin += o.ret * g.totalBet;
        // Games count as independent, so their variances add: (sd × bet)².
        f.winVariance += (o.sd * g.totalBet) * (o.sd * g.totalBet);
        // One return point per game, taken after its figures are added.
        f.returns.push_back({f.playerReturn(), f.exactReturn(), f.band()});
    }
    for (SessionFigures& f : sessions)
        keepBiggest(f.biggest);
    return sessions;
}

OddsOf parOdds(ParSheets& sheets)
{
    // Captures sheets by reference, so the sheets must outlive the returned function.
    return [&sheets](const ParSettings& settings) {
        const ParSheet& sheet = sheets.sheet(settings);
        return ExactOdds{sheet.returnWithoutMeters, sheet.standardDeviationWithoutMeters};
    };
}

} // namespace velmo
