// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A player's sessions worked out from the game ledger alone: the credit through each, what the
// games paid by source, the biggest wins, and the player's return beside the exact return of
// the settings they played, with the band a fair machine stays in 95 % of the time.

#include "records/game_ledger.h"
#include "table/par_sheet.h"

#include <functional>
#include <vector>

namespace velmo {

// Two-sided 95 % of a normal spread.
inline constexpr double kBand95 = 1.959964;
inline constexpr int kBiggestWins = 5;

struct WinsBySource {
    i64 lines = 0;       // the paid game's own win but its scatters
    i64 scatters = 0;
    i64 freeSpins = 0;   // the free games of a series that reached the credit
    i64 jackpots = 0;    // ring prizes paid
    i64 meters = 0;      // of which the grand, major and minor meters
    i64 gamble = 0;      // taken less staked: negative when the cards took more than they gave
    bool operator==(const WinsBySource&) const = default;
};

struct BigWin {
    i64 number = 0;   // the game in the ledger
    i64 at = 0;
    i64 amount = 0;   // what the game paid into the credit, its gamble included
    bool operator==(const BigWin&) const = default;
};

// After each game of a session: the player's return so far and the exact one with its band.
struct ReturnPoint {
    double player = 0, exact = 0, band = 0;   // per unit staked; the band is exact ± band
};

struct SessionFigures {
    i64 session = 0;
    i64 firstNumber = 0, lastNumber = 0;
    i64 games = 0;
    i64 startAt = 0, endAt = 0;   // the first and the last game
    i64 staked = 0;
    i64 credited = 0;             // everything the games paid into the credit, gamble included
    WinsBySource wins;
    std::vector<i64> credit;      // before the first bet, then after each game
    std::vector<BigWin> biggest;  // largest first, at most kBiggestWins
    std::vector<ReturnPoint> returns;
    double expectedWin = 0;       // the exact odds' mean for these bets, coins (gamble and meters apart)
    double winVariance = 0;       // coins squared

    i64 net() const { return credited - staked; }
    i64 seconds() const { return endAt - startAt; }
    // The luck comparison leaves out the gamble, whose odds are even, and the meters' prizes,
    // which fall a few times in tens of thousands of games and would hide the rest.
    double playerReturn() const;
    double exactReturn() const;
    double band() const;   // half the 95 % band's width, per unit staked
};

// The exact return and standard deviation per unit of the total bet of a paid game.
struct ExactOdds {
    double ret = 0, sd = 0;
};
using OddsOf = std::function<ExactOdds(const ParSettings&)>;

// What the credit took from a game: the bet left, and all it paid came in.
i64 creditedBy(const GameRecord& g);
WinsBySource winsOf(const GameRecord& g);

// The sessions of `games` (oldest first), oldest first.
std::vector<SessionFigures> sessionFigures(const std::vector<LedgerGame>& games, const OddsOf& odds);

// The PAR sheets' figures with the meters apart, each sheet worked out once.
OddsOf parOdds(ParSheets& sheets);

} // namespace velmo
