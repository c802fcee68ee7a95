// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/checked.h"
#include "engine/paylines.h"

#include <array>
#include <cstdint>
#include <string>

namespace velmo {

using i16 = std::int16_t;
using i32 = std::int32_t;

// Arrays indexed from 1, as the game numbers its reels, lines and symbols; element 0 is unused.
template <class T, int N>
using From1 = std::array<T, N + 1>;

// The one record of everything the game knows. Flags are -1 for true and 0 for false.
struct MachineState {
    // Player record (persistent).
    i32 bank = 0;
    i32 games = 0;
    i32 wager = 0;
    i32 total = 0;
    i32 amountinvested = 0;
    i16 howmanyspins = 0;
    i32 jackpotbank = 0;
    i16 grandwon = 0;
    i16 majorwon = 0;
    i16 minorwon = 0;
    std::string currentplayer;
    std::string playerSlot = "1";

    // Jackpot meters (persistent, per slot).
    i32 grand = 0;
    i32 major = 0;
    i32 minor = 0;

    // Options (persistent).
    i16 soundonoff = 0;
    i16 machinepay = 0;
    i16 winroll = 0;
    i16 reelspeed = 0;
    i16 sizescreen = 0;

    // Limits the player sets (persistent), 0 for none: autoplay stops after autoplayGameLimit
    // games, when a feature starts (autoplayFeatureStop -1), when one game wins more than
    // autoplayWinLimit coins or once the credit has fallen by autoplayLossLimit coins since
    // autoplay began; a reality check every realityCheck minutes of play.
    i16 autoplayGameLimit = 0;
    i16 autoplayFeatureStop = 0;
    i32 autoplayWinLimit = 0;
    i32 autoplayLossLimit = 0;
    i16 realityCheck = 0;

    // Bet.
    i16 linesPlayed = 25;
    i16 linesIndex = 0;
    i16 betIndex = 1;
    i16 betPerLine = 1;

    // Result of the game in progress.
    From1<i16, kReelCount> reelStop{};
    From1<i32, kReelCount> reelTop{};
    i16 scatterCount = 0;
    i16 scatterSignature = 0;
    From1<i16, kReelCount> scatterCell{};
    From1<i16, kReelCount> wildCell{};
    From1<i16, kReelCount> jackpotSymbolCell{};
    i16 jackpotSymbolCount = 0;
    i16 logoMorph = 0;
    From1<i16, kLineCount> lineWildWeight{};
    From1<i16, kLineCount> lineMatch{};
    From1<i16, kLineCount> lineWon{};
    i16 threeKindLine = 0;
    i32 gameWin = 0;

    // Spin cycle and feature state.
    i16 freeSpinMode = 0;
    i16 freeSpinsAwarded = 0;
    i16 freeSpinsPlayed = 0;
    i32 freeSpinWin = 0;
    i32 heldFreeSpinWin = 0;
    i32 gambleStake = 0;
    i16 autoplayMode = 0;
    i16 autoplayToggle = 0;
    i16 autoplayNoticeShown = 0;
    i16 autoplayDelay = 0;
    i16 idleTicks = 0;
    i16 tickCycle = 0;
    i16 spaceKeyGuard = 0;
    i16 winCountStep = 0;
    i32 winCounted = 0;
    i16 featureStep = 0;
    // -1 from just before a paid game's draw until the step that plays it ends: a copy of the
    // game that stops meanwhile finds it saved, and the next start tells the player the game
    // was cancelled.
    i16 spinUnderWay = 0;

    // Winning-line display.
    i16 flashLine = 0;
    i16 flashTick = 0;
    i16 blinkPhase = 0;

    // Gamble.
    i16 gambleCardCount = 0;
    i16 gambleOpen = 0;   // -1 while gambleStake is out of bank, at risk


    // Jackpot selection.
    i16 jackpotPhase = 0;   // JackpotPhase
    i32 jackpotAward = 0;
    i16 ballPosition = 0;
    i16 ballLaps = 0;
    i16 ballPhase = 0;
    i16 ballTarget = 0;
    i16 ballLeft = 0;
    i16 ballTop = 0;
    i16 ballDelay = 0;
    i16 prizeBet10 = 0;
    i16 prizeBet20 = 0;
    i16 prizeBet30 = 0;
    i16 showTicks = 0;
    i16 showBall = 0;
    i16 showPicture = 0;

    // Expanding wild.
    i16 wildFrame = 0;

    bool operator==(const MachineState&) const = default;

    // betPerLine x linesPlayed, formed in 16 bits; the bet tables keep it within 500.
    i16 totalBet() const { return checked::product16({betPerLine, linesPlayed}).value_or(0); }
};

// Where a jackpot stands between its start and the payment of its prize.
enum JackpotPhase : i16 { kJackpotIdle = 0, kJackpotRinging = 1, kJackpotDecided = 2 };

inline constexpr std::array<i16, 7> kBetPerLine = {0, 1, 2, 3, 5, 10, 20};   // by betIndex 1..6
inline constexpr std::array<i16, 6> kLinesPlayed = {0, 1, 5, 10, 15, 25};   // by linesIndex 1..5

// Jackpot meter floors and growth per paid game.
inline constexpr i32 kGrandFloor = 200000, kMajorFloor = 20000, kMinorFloor = 2000;
inline constexpr i32 kGrandGrowth = 50, kMajorGrowth = 30, kMinorGrowth = 20;

// Raise the meters to their floors (start-up) or grow them after a paid game.
void raiseMetersToFloors(MachineState& s);
void growJackpotMeters(MachineState& s);

} // namespace velmo
