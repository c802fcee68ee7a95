// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game's PAR sheet: the exact return, hit rate, volatility and feature frequencies for one
// payout setting, number of lines and bet, from the same tables and rules the game plays with.

#include "engine/par_base.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velmo {

struct ParSettings {
    int machinepay = 4;
    int lines = 25;
    int betPerLine = 1;
    int totalBet() const { return lines * betPerLine; }
    auto operator<=>(const ParSettings&) const = default;
};

// Returns are per unit of the total bet of a paid game; chances per paid game.
struct FreeSpinOdds {
    std::array<int, 3> scatters{};       // 3, 4, 5 scatters ...
    std::array<int, 3> spins{};          // ... award this many free spins after the awarding game
    std::array<int, 3> retriggerSpins{}; // ... and add this many when they land in a free game
    std::array<double, 3> awardChance{};
    double awardRate = 0;            // any award
    double oneIn = 0;                // paid games per award
    BaseGameOdds freeGame;           // a free game as it stands (the payout control applies too)
    double freeGameReturn = 0;       // a free game's mean win
    double retriggerMean = 0;        // free games a free game adds, on average
    double freeGamesPerSeries = 0;   // retriggers included
    double seriesTotal = 0;          // the series total, the awarding game's win included
    double returnPerGame = 0;        // the free games' wins, per paid game
};

struct MeterOdds {
    std::string name;
    std::int32_t floor = 0;
    std::int32_t growth = 0;         // coins per paid game that does not start a series
    double hitRate = 0;
    double oneIn = 0;
    double averagePrize = 0;         // coins, in the long run
    double returnPerGame = 0;        // its growth plus its floor times its hit rate, per total bet
};

struct JackpotOdds {
    double triggerRate = 0;
    double oneIn = 0;
    // The ring's prizes and their chances: 10, 20 and 30 times the bet, grand, major, minor.
    std::array<std::string, 6> prizeNames{};
    std::array<double, 6> prizeChance{};
    double betPrizeReturn = 0;
    std::array<MeterOdds, 3> meters{};   // grand, major, minor
    double meterReturn = 0;
    double returnPerGame = 0;
};

struct GambleOdds {
    std::array<double, 4> cardChance{};   // hearts, clubs, diamonds, spades
    double red = 0, black = 0;            // what a colour bet returns per coin staked
    std::array<double, 4> suit{};         // what a suit bet returns per coin staked
};

struct ParSource {
    std::string name;
    double ret = 0;      // per unit of the total bet
    double share = 0;    // of the total return
};

struct ParSheet {
    ParSettings settings;
    BaseGameOdds base;
    FreeSpinOdds freeSpins;
    JackpotOdds jackpots;
    GambleOdds gamble;
    std::vector<ParSource> sources;   // line pays, scatter pays, free spins, bet prizes, meters
    double totalReturn = 0;
    // Of everything a paid game brings in the long run (its win, its series, its jackpot).
    double standardDeviation = 0;
    // The same with the three meters' prizes left out: what a session can be held against,
    // where a meter falls a few times in tens of thousands of games.
    double returnWithoutMeters = 0;
    double standardDeviationWithoutMeters = 0;
    std::string volatility;           // low, medium, high or very high
    std::int64_t largestWin = 0;      // coins, of a paid game
};

// The sheet from the counted draws of a paid and of a free game (countDraws, freeSpinDraws).
ParSheet parSheet(const DrawCounts& paid, const DrawCounts& free, const ParSettings& settings);
ParSheet parSheet(const ParSettings& settings);

// What the card draw gives a gamble bet.
GambleOdds gambleOdds();

// The word for a standard deviation per unit of the total bet.
std::string volatilityWord(double standardDeviation);

// Sheets kept once worked out: the draws are counted once per number of lines.
class ParSheets {
public:
    const ParSheet& sheet(const ParSettings& settings);

private:
    struct Draws {
        DrawCounts paid, free;
    };
    std::map<int, Draws> m_draws;
    std::map<ParSettings, ParSheet> m_sheets;
};

} // namespace velmo
