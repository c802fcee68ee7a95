// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/machine_state.h"
#include "engine/ports.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace velmo {

inline constexpr std::string_view kGameApp = "halvekslot";
inline constexpr std::string_view kMeterApp = "allslot";
inline constexpr int kSlotCount = 6;

enum class Width { Int16, Int32, Text }; // in the order of RecordField's alternatives

using RecordField =
    std::variant<i16 MachineState::*, i32 MachineState::*, std::string MachineState::*>;

// One key of the player record.
struct RecordKey {
    std::string_view app;
    std::string_view key;
    RecordField field;
    // Set before the reads when the player picks a slot (for the name: empty); without a preset
    // the previous slot's value stays when the new slot has none.
    std::optional<i32> pickPreset;

    constexpr Width width() const { return static_cast<Width>(field.index()); }
};

// The player record in the order every full save writes it; key number n is element n - 1.
inline constexpr std::array<RecordKey, 19> kPlayerRecord = {{
    {kGameApp, "sizescreen", &MachineState::sizescreen, std::nullopt},
    {kGameApp, "howmanyspins", &MachineState::howmanyspins, std::nullopt},
    {kGameApp, "soundonoff", &MachineState::soundonoff, std::nullopt},
    {kGameApp, "machinepay", &MachineState::machinepay, 4},
    {kGameApp, "winroll", &MachineState::winroll, 0},
    {kGameApp, "reelspeed", &MachineState::reelspeed, 1},
    {kGameApp, "amountinvested", &MachineState::amountinvested, 0},
    {kGameApp, "wager", &MachineState::wager, 0},
    {kGameApp, "total", &MachineState::total, 0},
    {kGameApp, "bank", &MachineState::bank, 0},
    {kGameApp, "games", &MachineState::games, 0},
    {kGameApp, "currentplayer", &MachineState::currentplayer, 0},
    {kGameApp, "grandwon", &MachineState::grandwon, std::nullopt},
    {kGameApp, "majorwon", &MachineState::majorwon, std::nullopt},
    {kGameApp, "minorwon", &MachineState::minorwon, std::nullopt},
    {kGameApp, "jackpotbank", &MachineState::jackpotbank, std::nullopt},
    {kMeterApp, "grand", &MachineState::grand, std::nullopt},
    {kMeterApp, "major", &MachineState::major, std::nullopt},
    {kMeterApp, "minor", &MachineState::minor, std::nullopt},
}};
inline constexpr int kNameKey = 12;

// The limits the player sets, written after the record's 19 keys into the same section. Records
// saved before there were limits lack them: such a slot has none, and no error rule applies.
inline constexpr std::array<RecordKey, 5> kPlayerLimits = {{
    {kGameApp, "autoplaygames", &MachineState::autoplayGameLimit, 0},
    {kGameApp, "autoplayfeature", &MachineState::autoplayFeatureStop, 0},
    {kGameApp, "autoplaywin", &MachineState::autoplayWinLimit, 0},
    {kGameApp, "autoplayloss", &MachineState::autoplayLossLimit, 0},
    {kGameApp, "realitycheck", &MachineState::realityCheck, 0},
}};

// Key numbers in the order a load reads them: the meters before the jackpot counts.
inline constexpr std::array<int, 19> kLoadOrder = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                                   17, 18, 19, 13, 14, 15, 16};

// "player" followed by the slot number.
std::string slotSection(int slot);

// `playerSlot` compared as text with "1".."6". Anything else gives 1: start-up reads slot 1,
// so a record saved there is found again instead of going to a section nobody reads.
int currentSlotNumber(const MachineState& s);

// Writes keys 1..19 in table order (without key 12 when `withName` is false), the limits and
// the round in progress (round_record.h), then flushes the store once, so the whole record reaches the disk
// in one save.
void saveRecord(Store& store, const MachineState& s, int slot, bool withName);

// Reads the 19 keys in load order, then the limits; a key that is absent, empty, not a number
// or out of its field's range leaves its field unchanged. Returns true when any of the 19 reads
// failed that way (the name never fails). Start-up uses this for slot 1.
bool loadRecord(Store& store, MachineState& s, int slot);

std::string readSlotName(Store& store, int slot);

// True when the slot's section of `app` agrees with its check (or was saved without one).
bool recordAgrees(Store& store, std::string_view app, int slot);
// True when the player's record can say which writes of a journal it saw (its number under
// `key`): not when it fails its check, nor when it is lost (neither the number nor a credit).
bool recordVouchesFor(Store& store, int slot, std::string_view key);
// Writes the check of the slot's section of `app` for what it now holds (no flush): only after
// changing keys that a sound source vouches for.
void resealRecord(Store& store, std::string_view app, int slot);

// What a load of the slot would not read as it was saved: keys present but not readable as
// their number (the limits and the commit numbers too), and a record that does not agree with
// its check. Empty for a sound record (and
// for one saved before records carried a check).
std::string recordDamage(Store& store, int slot);

// The 19 values a full save would write, in table order: two equal lists mean nothing new to save.
std::array<std::string, 19> recordValues(const MachineState& s);

// The options window's slot choice: `playerSlot` becomes the slot, the presets are set (no
// limits) and the record is loaded, and every failed read of the 19 keys sets `reelspeed` to 1 at once (a later good
// "reelspeed" read therefore still wins). Returns true when any read failed.
bool chooseSlot(Store& store, MachineState& s, int slot);

// The autoplay notice: "halvekslot", section "notice", key "autoplay" (-1 once shown).
void readAutoplayNotice(Store& store, MachineState& s); // field unchanged if absent
void writeAutoplayNotice(Store& store, i16 value);

// First-start marker: "halvekslot", section "firststart", key "hintshown", "-1" once the
// large-display hint was shown. Kept out of section "notice", which holds "autoplay" only.
bool isFirstStart(Store& store);
void markFirstStartDone(Store& store);

} // namespace velmo
