// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The save point: where a game is settled and recorded. The player's record (with the round in
// progress) and everything kept beside it that tells of the games played (the recall of the
// last games, a ledger) reach the disk here, and only here, so that they agree after any crash.
//
// Journals first, the record last: each journal writes what changed tagged with a number, then
// the record commits that number in the player's section beside the credit. A kill between the
// two leaves a journal one number ahead of its record; the journal then goes back to the version
// it wrote before, which agrees with the record. A round that the next start finishes (a series
// resumed, a jackpot paid, a stake returned) is told to the journals as it is finished, and the
// first save point after the start writes them.

#include "engine/machine_state.h"
#include "engine/ports.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace velmo {

class Journal {
public:
    virtual ~Journal() = default;
    // The key, in the "halvekslot" section of the journal's player slot, of the number committed.
    virtual std::string_view commitKey() const = 0;
    virtual int slot() const = 0;   // 0 while it follows no player
    virtual bool hasUnsaved() const = 0;
    // Writes what changed, tagged with `number`: the record commits it right after. False when
    // the write failed and left the journal as it was: the record then keeps the number it
    // had, and the next save point writes what is owed.
    virtual bool write(std::uint64_t number) = 0;
};

// The number the record committed for a journal of a player slot (0 when none was).
std::uint64_t committedNumber(Store& store, int slot, std::string_view commitKey);
// The same for a reader of the journal: a record that fails its check vouches for nothing, and
// the journal's own newest write stands (the largest number).
std::uint64_t trustedCommittedNumber(Store& store, int slot, std::string_view commitKey);

// True when a journal holds what it has not written.
bool journalsUnsaved(std::initializer_list<Journal*> journals);

// Writes the journals that changed, then the record of `s` (its current slot, the round in
// progress and each journal's number), in one flush.
void savePoint(Store& store, const MachineState& s, std::initializer_list<Journal*> journals, bool withName = true);

} // namespace velmo
