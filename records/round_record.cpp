// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "round_record.h"

#include "player_record.h"
#include "stored_number.h"

namespace velmo {

namespace {

constexpr std::string_view kSlotKey = "slot";
// The stake the gamble took out of bank, and the win it came from (the take books the
// difference into `total`).
constexpr std::string_view kStakeKey = "gamblestake";
constexpr std::string_view kGameWinKey = "gamewin";

template <class Field>
std::string text(const MachineState& s, Field field)
{
    return std::visit([&s](auto member) { return std::to_string(s.*member); }, field);
}

} // namespace

bool roundInProgress(const MachineState& s)
{
    return s.freeSpinMode == -1 || s.freeSpinsAwarded > 0 || s.jackpotPhase != kJackpotIdle || s.gambleOpen == -1;
}

void saveRound(Store& store, const MachineState& s, int slot)
{
    const bool inProgress = roundInProgress(s);
    store.write(kGameApp, kRoundSection, kSlotKey, std::to_string(inProgress ? slot : 0));
    for (const RoundKey& k : kRoundKeys)
        store.write(kGameApp, kRoundSection, k.key, text(s, k.field));
    store.write(kGameApp, kRoundSection, kStakeKey, std::to_string(s.gambleStake));
    store.write(kGameApp, kRoundSection, kGameWinKey, std::to_string(s.gameWin));
}

int savedRoundSlot(Store& store)
{
    i16 slot = 0;
    readStoredNumber(slot, store.read(kGameApp, kRoundSection, kSlotKey));
    return slot >= 1 && slot <= kSlotCount ? slot : 0;
}

void loadRound(Store& store, MachineState& s)
{
    for (const RoundKey& k : kRoundKeys)
        std::visit([&](auto member) { readStoredNumber(s.*member, store.read(kGameApp, kRoundSection, k.key)); },
                   k.field);
    readStoredNumber(s.gambleStake, store.read(kGameApp, kRoundSection, kStakeKey));
    readStoredNumber(s.gameWin, store.read(kGameApp, kRoundSection, kGameWinKey));
}

std::string roundValues(const MachineState& s)
{
    std::string values = roundInProgress(s) ? "1" : "0";
    for (const RoundKey& k : kRoundKeys)
        values += ' ' + text(s, k.field);
    return values + ' ' + std::to_string(s.gambleStake) + ' ' + std::to_string(s.gameWin);
}

} // namespace velmo
