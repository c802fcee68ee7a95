// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The exact odds of the base game: every stop combination and both faces of the logo coin,
// counted through the game's own draw, paylines and paytable, then weighed by the payout control.

#include <array>
#include <cstdint>
#include <vector>

namespace velmo {

// Every draw of one game (22^5 stop combinations times the two faces of the logo coin), counted
// by the win it gives. Wins are in units of the bet per line: every line pay and every scatter
// pay is a whole multiple of it, so the counts hold for any bet.
struct DrawCounts {
    int lines = 0;
    bool freeSpin = false;          // counted as the draw of a free-spin game
    std::uint64_t draws = 0;        // all equally likely
    int largestWin = 0;             // the largest win any draw gives
    // counts[scatters][starts the jackpot][win]
    std::array<std::array<std::vector<std::uint32_t>, 2>, 6> counts;
};

// Counts every draw for the first `lines` paylines played, in a paid or a free-spin game.
DrawCounts countDraws(int lines, bool freeSpin = false);

// The counts of a free-spin game. Free-spin mode only stops the jackpot symbols being counted;
// when that is all it changes, the paid counts are merged instead of counting again.
DrawCounts freeSpinDraws(const DrawCounts& paid);

// A game that stands, among the games of one class (by scatters and jackpot start). Returns per
// unit of the total bet.
struct StandingClass {
    double chance = 0;       // of a standing game being of this class
    double win = 0;          // E[return; class]: the class's share of the mean return
    double winSquare = 0;    // E[return^2; class]
    double lineWin = 0;      // the part of `win` paid by lines
};

// Bands of a standing game's win, in multiples of the total bet.
inline constexpr int kWinBandCount = 7;
inline constexpr const char* kWinBandNames[kWinBandCount] = {"0", "up to 1x", "1-2x", "2-5x", "5-20x", "20-100x",
                                                             "over 100x"};

struct BaseGameOdds {
    int machinepay = 0;
    int lines = 0;
    double standChance = 0;       // of one draw standing
    double voidChance = 0;        // of one draw being voided
    double redrawsPerGame = 0;    // voided draws before a game stands, on average
    double lineReturn = 0;        // per unit of the total bet
    double scatterReturn = 0;
    double hitRate = 0;           // of a standing game paying anything
    double standardDeviation = 0; // of a standing game's return, per unit of the total bet
    int largestWin = 0;           // in units of the bet per line
    std::array<double, kWinBandCount> bands{};
    std::array<std::array<StandingClass, 2>, 6> classes{};   // [scatters][starts the jackpot]

    double totalReturn() const { return lineReturn + scatterReturn; }
};

// What the payout control makes of the draws at this setting (4, 3 or 1).
BaseGameOdds baseGameOdds(const DrawCounts& counts, int machinepay);

} // namespace velmo
