// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The round in progress: a free-spin series, a jackpot between its start and its payment, a
// gamble stake out of bank. Every save writes it beside the player record, in the same file
// as `bank`, so that a copy of the game killed at any moment comes back to the money it had.

#include "engine/machine_state.h"
#include "engine/ports.h"

#include <array>
#include <string>
#include <string_view>
#include <variant>

namespace velmo {

// "halvekslot", section "round": keys of the game's own that no player record uses.
inline constexpr std::string_view kRoundSection = "round";

// Field, key: the round as every save writes it, after the player record.
struct RoundKey {
    std::string_view key;
    std::variant<i16 MachineState::*, i32 MachineState::*> field;
};
inline constexpr std::array<RoundKey, 16> kRoundKeys = {{
    {"freespinmode", &MachineState::freeSpinMode},
    {"freespinsawarded", &MachineState::freeSpinsAwarded},
    {"freespinsplayed", &MachineState::freeSpinsPlayed},
    {"freespinwin", &MachineState::freeSpinWin},
    {"betperline", &MachineState::betPerLine},
    {"betindex", &MachineState::betIndex},
    {"linesplayed", &MachineState::linesPlayed},
    {"linesindex", &MachineState::linesIndex},
    {"jackpot", &MachineState::jackpotPhase},
    {"jackpotaward", &MachineState::jackpotAward},
    {"prizebet10", &MachineState::prizeBet10},
    {"prizebet20", &MachineState::prizeBet20},
    {"prizebet30", &MachineState::prizeBet30},
    {"gamble", &MachineState::gambleOpen},
    // The ball's stop, saved as soon as it is drawn: a ring resumed after a crash ends there.
    {"jackpottarget", &MachineState::ballTarget},
    {"spin", &MachineState::spinUnderWay},
}};

// True while some money of the round is neither in bank nor lost.
bool roundInProgress(const MachineState& s);

// Writes "slot" and the round's keys (no flush: the record's save flushes them together). A
// table with no round in progress writes slot 0 and the keys as they stand.
void saveRound(Store& store, const MachineState& s, int slot);

// The slot of a round saved in progress, or 0 when none was (or when the round's check does not
// agree with what it holds: a damaged round never moves money to a player).
int savedRoundSlot(Store& store);
// True when a round is saved but its check does not agree: what it held is not credited.
bool savedRoundDamaged(Store& store);

// The jackpot meters of the slot last saved are also kept in the round's file: the meters'
// file is saved after it, and a crash between the two must not leave a paid meter at its old
// value. Writes them back into the meters' file when they differ (no flush), but only from a
// copy that agrees with the round's check. Returns what the player is told: nothing for the
// normal state of a save cut between its two files, a sentence when damaged meters were restored.
std::string repairJackpotMeters(Store& store);

// Reads the round back into its fields (with the gamble's stake and the win it came from);
// a value that is absent or not a number leaves its field as it is.
void loadRound(Store& store, MachineState& s);

// The texts a save writes for the round: equal lists mean nothing new to save.
std::string roundValues(const MachineState& s);

} // namespace velmo
