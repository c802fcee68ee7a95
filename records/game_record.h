// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/machine_state.h"
#include "engine/symbols.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velmo {

// What the recall keeps of one settled paid game: enough to tell the player every figure of it
// and to draw its reels again with the game's own draw code. A free-spin series, a jackpot and
// a gamble that follow the game belong to its record.

struct LineWinRecord {
    i16 line = 0;
    Symbol symbol = Symbol::SYM1;   // the symbol that paid, read on the line's reel-1 cell
    i16 match = 0;
    i32 win = 0;
    bool operator==(const LineWinRecord&) const = default;
};

struct FreeGameRecord {
    std::array<i16, kReelCount> stops{};
    i16 logoMorph = 0;
    i16 voids = 0;
    i32 win = 0;
    bool operator==(const FreeGameRecord&) const = default;
};

struct FreeSpinRecord {
    i16 awarded = 0;                     // free games awarded, further awards included
    std::vector<FreeGameRecord> games;   // the free games played, in order
    i32 total = 0;                       // the series total, the awarding game's win included
    bool taken = false;                  // the total has reached the credit
    bool operator==(const FreeSpinRecord&) const = default;
};

struct JackpotRecord {
    i16 position = 0;    // where the ball stopped on the ring, 1..16
    std::string prize;   // "grand", "major", "minor", "bet10", "bet20" or "bet30"
    i32 award = 0;
    bool paid = false;
    bool operator==(const JackpotRecord&) const = default;
};

struct GambleStepRecord {
    i32 stake = 0;        // at risk on this card
    std::string choice;   // "red", "black", "hearts", "clubs", "diamonds" or "spades"
    i16 card = 0;         // 1 hearts, 2 clubs, 3 diamonds, 4 spades
    bool won = false;
    bool operator==(const GambleStepRecord&) const = default;
};

struct GambleRecord {
    i32 stake = 0;                  // the win put at risk when the gamble opened
    std::vector<GambleStepRecord> steps;
    std::optional<i32> taken;       // what was taken into the credit; none after a lost card
    bool endedByRestart = false;    // the stake went back to the credit when Velmo started again
    bool operator==(const GambleRecord&) const = default;
};

struct JackpotMeters {
    i32 grand = 0, major = 0, minor = 0;
    bool operator==(const JackpotMeters&) const = default;
};

struct GameRecord {
    std::string playedAt;   // local date and time, ISO 8601 ("2026-12-12T21:04:05+01:00")
    i16 machinepay = 0;
    i16 linesPlayed = 0;
    i16 betPerLine = 0;
    i16 totalBet = 0;
    std::array<i16, kReelCount> stops{};
    i16 logoMorph = 0;
    i16 voids = 0;   // draws the payout control voided before this one stood
    std::vector<LineWinRecord> lineWins;
    i16 scatters = 0;
    i32 scatterPay = 0;
    i32 gameWin = 0;
    std::optional<FreeSpinRecord> freeSpins;
    std::optional<JackpotRecord> jackpot;
    std::optional<GambleRecord> gamble;
    i32 bankBefore = 0;   // before the bet was taken
    i32 bankAfter = 0;    // once everything that belongs to the game was paid
    JackpotMeters metersBefore;
    JackpotMeters metersAfter;
    // Velmo stopped before the game was saved: it was not played and its bet stayed in the
    // credit. Such a game has no stops (all 0) and no win.
    bool cancelled = false;
    // Velmo stopped during the game's series, jackpot or gamble, and the next start finished it.
    bool finishedAfterRestart = false;
    bool operator==(const GameRecord&) const = default;
};

// How many games a player slot keeps.
inline constexpr int kRecallLength = 10;

// A record is drawn again only from stops the strips have.
bool validStops(const std::array<i16, kReelCount>& stops);

// Draws the recorded window again into `s` with the game's own draw and evaluation: the stops,
// the logo coin, the bet and the lines give back the cells, line codes, line wins and gameWin.
void replayDraw(MachineState& s, const std::array<i16, kReelCount>& stops, i16 logoMorph, i16 linesPlayed,
                i16 betPerLine, bool freeGame);

// The won lines of the game just evaluated in `s`, with the symbol that paid and its amount.
std::vector<LineWinRecord> lineWinsOf(const MachineState& s);
// One line of them, its win at `betPerLine`; nothing when the line did not win or the reels
// rest at no stop.
std::optional<LineWinRecord> lineWinOf(const MachineState& s, int line, i16 betPerLine);

} // namespace velmo
