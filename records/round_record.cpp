// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/round_record.h"

#include "records/player_record.h"
#include "records/record_check.h"
#include "records/stored_number.h"

#include <utility>
#include <vector>

namespace velmo {

namespace {

constexpr std::string_view kSlotKey = "slot";
// The stake the gamble took out of bank, and the win it came from (the take books the
// difference into `total`).
constexpr std::string_view kStakeKey = "gamblestake";
constexpr std::string_view kGameWinKey = "gamewin";
// The slot whose meters follow, as the last save left them.
constexpr std::string_view kMeterSlotKey = "meterslot";

// The check of the meters' copy: a check of its own, so that a damaged copy costs the copy and
// never the round's money.
constexpr std::string_view kMeterCheckKey = "meterscheck";

// The round's values as the check covers them: the slot, then every key in its order.
std::string checkedText(Store& store)
{
    std::string text = store.read(kGameApp, kRoundSection, kSlotKey);
    for (const RoundKey& k : kRoundKeys)
        text += ' ' + store.read(kGameApp, kRoundSection, k.key);
    for (std::string_view key : {kStakeKey, kGameWinKey})
        text += ' ' + store.read(kGameApp, kRoundSection, key);
    return text;
}

// The meters' copy as its check covers it: their slot, then the three meters.
std::string meterText(Store& store)
{
    std::string text = store.read(kGameApp, kRoundSection, kMeterSlotKey);
    for (const RecordKey& k : kPlayerRecord)
        if (k.app == kMeterApp)
            text += ' ' + store.read(kGameApp, kRoundSection, k.key);
    return text;
}

template <class Field>
std::string text(const MachineState& s, Field field)
{
    return std::visit([&s](auto member) { return std::to_string(s.*member); }, field);
}

} // namespace

bool roundInProgress(const MachineState& s)
{
    return s.freeSpinMode == -1 || s.freeSpinsAwarded > 0 || s.jackpotPhase != kJackpotIdle || s.gambleOpen == -1 ||
           s.spinUnderWay == -1;
}

void saveRound(Store& store, const MachineState& s, int slot)
{
    const bool inProgress = roundInProgress(s);
    store.write(kGameApp, kRoundSection, kSlotKey, std::to_string(inProgress ? slot : 0));
    for (const RoundKey& k : kRoundKeys)
        store.write(kGameApp, kRoundSection, k.key, text(s, k.field));
    store.write(kGameApp, kRoundSection, kStakeKey, std::to_string(s.gambleStake));
    store.write(kGameApp, kRoundSection, kGameWinKey, std::to_string(s.gameWin));
    store.write(kGameApp, kRoundSection, kCheckKey, recordCheck(checkedText(store)));
    store.write(kGameApp, kRoundSection, kMeterSlotKey, std::to_string(slot));
    for (const RecordKey& k : kPlayerRecord)
        if (k.app == kMeterApp)
            store.write(kGameApp, kRoundSection, k.key, std::to_string(s.*std::get<i32 MachineState::*>(k.field)));
    store.write(kGameApp, kRoundSection, kMeterCheckKey, recordCheck(meterText(store)));
}

namespace {
i16 storedSlot(Store& store)
{
    i16 slot = 0;
    readStoredNumber(slot, store.read(kGameApp, kRoundSection, kSlotKey));
    return slot >= 1 && slot <= kSlotCount ? slot : 0;
}
// A file saved before rounds carried a check has none: its round is taken as it stands.
bool checkAgrees(Store& store)
{
    const std::string check = store.read(kGameApp, kRoundSection, kCheckKey);
    return check.empty() || check == recordCheck(checkedText(store));
}
} // namespace

int savedRoundSlot(Store& store)
{
    return checkAgrees(store) ? storedSlot(store) : 0;
}

bool savedRoundDamaged(Store& store) { return storedSlot(store) != 0 && !checkAgrees(store); }

std::string repairJackpotMeters(Store& store)
{
    // Only a copy its check vouches for: a damaged meter copied over would pay a jackpot wrong.
    // (A file saved before the copy had its check is not copied from either.)
    if (store.read(kGameApp, kRoundSection, kMeterCheckKey) != recordCheck(meterText(store)))
        return {};
    i16 slot = 0;
    readStoredNumber(slot, store.read(kGameApp, kRoundSection, kMeterSlotKey));
    if (slot < 1 || slot > kSlotCount)
        return {};
    std::vector<std::pair<std::string_view, i32>> meters;
    for (const RecordKey& k : kPlayerRecord) {
        i32 meter = 0;
        if (k.app != kMeterApp)
            continue;
        if (!readStoredNumber(meter, store.read(kGameApp, kRoundSection, k.key)) || meter <= 0)
            return {};
        meters.emplace_back(k.key, meter);
    }
    const std::string section = slotSection(slot);
    const bool sound = recordAgrees(store, kMeterApp, slot);
    bool changed = false;
    for (const auto& [key, meter] : meters) {
        const std::string text = std::to_string(meter);
        changed = changed || store.read(kMeterApp, section, key) != text;
        store.write(kMeterApp, section, key, text);
    }
    // The meters' file is the older half of a save cut between its two files: completed from a
    // checked copy, it is sealed again and is no damage. A meters' file that was damaged is
    // kept aside as found and the player told.
    if (!changed && sound)
        return {};
    if (!sound)
        store.keepAside(kMeterApp);
    resealRecord(store, kMeterApp, slot);
    if (sound)
        return {};
    return "The jackpot meters of player " + std::to_string(slot) +
           " in allslot.ini were damaged; they were restored from the copy in halvekslot.ini.";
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
