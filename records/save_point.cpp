// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/save_point.h"

#include "records/player_record.h"
#include "records/stored_number.h"

#include <limits>
#include <string>

namespace velmo {

std::uint64_t committedNumber(Store& store, int slot, std::string_view commitKey)
{
    i32 number = 0;
    readStoredNumber(number, store.read(kGameApp, slotSection(slot), commitKey));
    return number > 0 ? static_cast<std::uint64_t>(number) : 0;
}

std::uint64_t trustedCommittedNumber(Store& store, int slot, std::string_view commitKey)
{
    if (!recordVouchesFor(store, slot, commitKey))
        return std::numeric_limits<std::uint64_t>::max();
    return committedNumber(store, slot, commitKey);
}

bool journalsUnsaved(std::initializer_list<Journal*> journals)
{
    for (const Journal* journal : journals)
        if (journal && journal->slot() != 0 && journal->hasUnsaved())
            return true;
    return false;
}

void savePoint(Store& store, const MachineState& s, std::initializer_list<Journal*> journals, bool withName)
{
    for (Journal* journal : journals) {
        if (!journal || journal->slot() == 0 || !journal->hasUnsaved())
            continue;
        const int slot = journal->slot();
        const std::uint64_t number = committedNumber(store, slot, journal->commitKey()) + 1;
        // Another slot's record (a journal still on the slot just left) is sealed again, but
        // only when it was sound: a check never vouches for what it did not see.
        const bool otherSound = slot != currentSlotNumber(s) && recordAgrees(store, kGameApp, slot);
        if (!journal->write(number))
            continue;
        store.write(kGameApp, slotSection(slot), journal->commitKey(), std::to_string(number));
        if (otherSound)
            resealRecord(store, kGameApp, slot);
    }
    saveRecord(store, s, currentSlotNumber(s), withName);
}

} // namespace velmo
