// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/save_point.h"

#include "records/player_record.h"
#include "records/stored_number.h"

#include <string>

namespace velmo {

std::uint64_t committedNumber(Store& store, int slot, std::string_view commitKey)
{
    i32 number = 0;
    readStoredNumber(number, store.read(kGameApp, slotSection(slot), commitKey));
    return number > 0 ? static_cast<std::uint64_t>(number) : 0;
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
        journal->write(number);
        store.write(kGameApp, slotSection(slot), journal->commitKey(), std::to_string(number));
    }
    saveRecord(store, s, currentSlotNumber(s), withName);
}

} // namespace velmo
