// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The round in progress: a free-spin series, a jackpot between its start and its payment, a
// gamble stake out of bank. Every save writes it beside the player record, in the same file
// as `bank`, so that a copy of the game killed at any moment comes back to the money it had.

#include "machine_state.h"
#include "ports.h"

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
inline constexpr std::array<RoundKey, 14> kRoundKeys = {{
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
}};

// True while some money of the round is neither in bank nor lost.
bool roundInProgress(const MachineState& s);

// Writes "slot" and the round's keys (no flush: the record's save flushes them together). A
// table with no round in progress writes slot 0 and the keys as they stand.
void saveRound(Store& store, const MachineState& s, int slot);

// The slot of a round saved in progress, or 0 when none was.
int savedRoundSlot(Store& store);

// Reads the round back into its fields (with the gamble's stake and the win it came from);
// a value that is absent or not a number leaves its field as it is.
void loadRound(Store& store, MachineState& s);

// The texts a save writes for the round: equal lists mean nothing new to save.
std::string roundValues(const MachineState& s);

} // namespace velmo
