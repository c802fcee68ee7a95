// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game_record.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmo {

// The figures of a recalled game as the player reads them, shared by the recall window and
// `velmo-sim recall`. Amounts are whole coins, as the table's meters show them.

// "Game 3 of 10": `position` counts from 1, the newest game first.
std::string recallHeading(int position, int count);
// "12 Dec 2026 21:04" from the stored ISO 8601 time; the text as stored when it is not one.
std::string playedAtText(std::string_view iso);
// "Bet 25 × 1 = 25": lines × bet per line = total bet.
std::string betText(const GameRecord& g);
// "Payout setting 4", and how often the game was voided and drawn again.
std::string payoutText(const GameRecord& g);
// "Win 150: line 3 — 4 × K; scatter 2", or "No Win".
std::string winText(const GameRecord& g);
// Each source of the win with its amount: "line 3 — 4 × K = 50", "scatter 2 = 25".
std::vector<std::string> winSourceTexts(const GameRecord& g);
// "Free spins: 10 played, total 820"; empty without a series.
std::string freeSpinText(const GameRecord& g);
// "Jackpot: ring 8, bet × 30, won 750"; empty without a jackpot.
std::string jackpotText(const GameRecord& g);
// One line per card, "Gamble: red, card ace of hearts, won 300", then "Taken 300" (or
// "Returned at the restart 300"); none without a gamble.
std::vector<std::string> gambleTexts(const GameRecord& g);
// "Finished after a restart" for a game whose round the next start finished, the cancellation
// of a game that Velmo stopped before it was saved; empty for any other game.
std::string restartText(const GameRecord& g);
// "Credit 4975 → 5125".
std::string creditText(const GameRecord& g);
// "Jackpots $ 2000 / $ 200 / $ 20 → ..." grand, major and minor before and after.
std::string metersText(const GameRecord& g);

// Every line above that the game has, in the order the window shows them.
std::vector<std::string> recallLines(const GameRecord& g, int position, int count);

// The name a player reads for a symbol ("K", "crown") and for a gamble card ("ace of hearts").
std::string_view symbolTitle(Symbol s);
std::string cardTitle(int card);

} // namespace velmo
