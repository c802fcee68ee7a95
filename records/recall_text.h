// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "records/game_record.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmo {

// The figures of a recalled game as the player reads them, shared by the recall window and
// `velmo-sim recall`. Every amount of money is in dollars, as the table's money meters show
// them, "$" bound to its number by a no-break space (written as a plain one below).

// "Game 3 of 10": `position` counts from 1, the newest game first.
std::string recallHeading(int position, int count);
// "12 Dec 2026 21:04" from the stored ISO 8601 time; the text as stored when it is not one.
std::string playedAtText(std::string_view iso);
// "Bet 25 lines × 1 coin = $ 0.25": lines × bet per line = total bet.
std::string betText(const GameRecord& g);
// "Payout setting 4", and how often it drew the game again before the game stood:
// "Payout setting 4 drew the game again 3 times before it stood".
std::string payoutText(const GameRecord& g);
// "Win $ 1.5: line 3 — 4 × K; scatter 2", or "No Win".
std::string winText(const GameRecord& g);
// "line 3 — 4 × K": which line paid for what.
std::string lineWinText(const LineWinRecord& w);
// "Win $ 1.5" or "No Win": the total alone, when its sources are shown one by one.
std::string winTotalText(const GameRecord& g);
// An amount of money as the recall writes every one: "$ 1.5", with the no-break space.
std::string dollarsText(std::int64_t coins);
// Each source of the win with its amount: "line 3 — 4 × K = $ 0.5", "scatter 2 = $ 0.25".
std::vector<std::string> winSourceTexts(const GameRecord& g);
// "Free spins: 10 played, total $ 8.2"; empty without a series.
std::string freeSpinText(const GameRecord& g);
// "Jackpot: ring 8, bet × 30, won $ 7.5"; empty without a jackpot.
std::string jackpotText(const GameRecord& g);
// One line per card, "Gamble: red, card ace of hearts, won $ 3", then "Taken $ 3" (or
// "Returned at the restart $ 3"); none without a gamble.
std::vector<std::string> gambleTexts(const GameRecord& g);
// "Finished after a restart" for a game whose round the next start finished, the cancellation
// of a game that Velmo stopped before it was saved; empty for any other game.
std::string restartText(const GameRecord& g);
// "Credit $ 49.75 → $ 51.25".
std::string creditText(const GameRecord& g);
// "Jackpots $ 2000 / $ 200 / $ 20 → ..." grand, major and minor before and after.
std::string metersText(const GameRecord& g);

// Every line above that the game has, in the order the window shows them.
std::vector<std::string> recallLines(const GameRecord& g, int position, int count);

// The name a player reads for a symbol ("K", "crown") and for a gamble card ("ace of hearts").
std::string_view symbolTitle(Symbol s);
std::string cardTitle(int card);

} // namespace velmo
