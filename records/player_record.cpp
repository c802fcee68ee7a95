// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/player_record.h"

#include "records/record_check.h"
#include "records/round_record.h"
#include "records/stored_number.h"

#include <limits>
#include <type_traits>

namespace velmo {

namespace {

// These sections are not slot sections, so each holds one value for the whole machine whichever
// player is chosen.
constexpr std::string_view kNoticeSection = "notice";
constexpr std::string_view kAutoplayKey = "autoplay";
constexpr std::string_view kFirstStartSection = "firststart";
constexpr std::string_view kHintShownKey = "hintshown";

// The keys beside the record that money or a limit depends on: the limits, and the numbers that
// tell which writes of the recall and the ledger the record has seen.
constexpr std::array<std::string_view, 3> kCommitKeys = {"recall", "ledger", "ledgercleared"};

// The text a section's check covers. Records saved before the check covered the limits and the
// commit numbers (`all` false) still open: a check over fewer keys never equals one over all of
// them, so such a check cannot vouch for a record saved since.
std::string checkedText(Store& store, std::string_view app, const std::string& section, bool all)
{
    // One line per key in table order, so reordering kPlayerRecord, kPlayerLimits or kCommitKeys
    // changes every check computed afterwards.
    std::string text;
    for (const RecordKey& k : kPlayerRecord)
        if (k.app == app)
            text += store.read(app, section, k.key) + '\n';
    // Limits and commit keys belong to the game app only; the meter app's check covers just its
    // record keys.
    if (all && app == kGameApp) {
        // The separator keeps the two groups apart, so the full text never equals a short one.
        text += "--\n";
        for (const RecordKey& k : kPlayerLimits)
            text += store.read(app, section, k.key) + '\n';
        for (std::string_view key : kCommitKeys)
            text += store.read(app, section, key) + '\n';
    }
    return text;
}

std::string sectionCheck(Store& store, std::string_view app, const std::string& section)
{
    return recordCheck(checkedText(store, app, section, true));
}

// True when the section holds no check (saved before records had one) or one that agrees.
bool sectionAgrees(Store& store, std::string_view app, const std::string& section)
{
    // The stored check is tried against the full text first, then against the older text without
    // limits and commit numbers.
    const std::string check = store.read(app, section, kCheckKey);
    return check.empty() || check == sectionCheck(store, app, section) ||
           check == recordCheck(checkedText(store, app, section, false));
}

// Record numbers count from 1: number 1 is kPlayerRecord[0], so a number of 0 or beyond the
// table's size is out of range.
const RecordKey& recordKey(int number) { return kPlayerRecord[static_cast<std::size_t>(number - 1)]; }

std::string storedText(const MachineState& s, const RecordField& field)
{
    return std::visit(
        [&s](auto member) -> std::string {
            // Strings are stored as they stand; numbers go through std::to_string, so 250 is
            // stored as "250".
            if constexpr (std::is_same_v<decltype(member), std::string MachineState::*>)
                return s.*member;
            else
                return std::to_string(s.*member);
        },
        field);
}

// False when the read fails: the field then keeps its value.
bool readField(Store& store, MachineState& s, const RecordKey& k, const std::string& section)
{
    const std::string text = store.read(k.app, section, k.key);
    return std::visit(
        [&](auto member) -> bool {
            // A string field always succeeds; empty text leaves it empty.
            if constexpr (std::is_same_v<decltype(member), std::string MachineState::*>) {
                s.*member = text;
                return true;
            } else {
                return readStoredNumber(s.*member, text);
            }
        },
        k.field);
}

void applyPreset(MachineState& s, const RecordKey& k)
{
    std::visit(
        [&](auto member) {
            // A string field is emptied; a number takes the preset converted to the member's own
            // type.
            if constexpr (std::is_same_v<decltype(member), std::string MachineState::*>)
                (s.*member).clear();
            else
                s.*member = static_cast<std::remove_reference_t<decltype(s.*member)>>(*k.pickPreset);
        },
        k.field);
}

bool readRecord(Store& store, MachineState& s, int slot, bool errorRule)
{
    const std::string section = slotSection(slot);
    bool anyFailed = false;
    // Fields are read in kLoadOrder, not table order. With errorRule, each field that fails also
    // sets reelspeed to 1.
    for (int number : kLoadOrder) {
        if (readField(store, s, recordKey(number), section))
            continue;
        anyFailed = true;
        if (errorRule)
            s.reelspeed = 1;
    }
    // Failures among the limits leave them as they were and do not count in the result.
    for (const RecordKey& k : kPlayerLimits)
        readField(store, s, k, section);
    return anyFailed;
}

} // namespace

std::array<std::string, 19> recordValues(const MachineState& s)
{
    std::array<std::string, 19> values;
    // Entry i is the stored text of kPlayerRecord[i].
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = storedText(s, kPlayerRecord[i].field);
    return values;
}

std::string slotSection(int slot)
{
    return "player" + std::to_string(slot);
}

int currentSlotNumber(const MachineState& s)
{
    // Only the exact texts "1" to kSlotCount match; "", "0" or "07" all give slot 1.
    for (int slot = 1; slot <= kSlotCount; ++slot)
        if (s.playerSlot == std::to_string(slot))
            return slot;
    return 1;
}

void saveRecord(Store& store, const MachineState& s, int slot, bool withName)
{
    const std::string section = slotSection(slot);
    for (int number = 1; number <= static_cast<int>(kPlayerRecord.size()); ++number) {
        // Without the name, the stored name is left as it was.
        if (number == kNameKey && !withName)
            continue;
        const RecordKey& k = recordKey(number);
        store.write(k.app, section, k.key, storedText(s, k.field));
    }
    for (const RecordKey& k : kPlayerLimits)
        store.write(k.app, section, k.key, storedText(s, k.field));
    // The checks are computed by reading the store back, so they must come after every field,
    // limit and commit key they cover has been written.
    for (std::string_view app : {kGameApp, kMeterApp})
        store.write(app, section, kCheckKey, sectionCheck(store, app, section));
    saveRound(store, s, slot);
    // Flushed once, after the round is saved too, so fields and checks reach the file together.
    store.flush();
}

std::string recordDamage(Store& store, int slot)
{
    const std::string section = slotSection(slot);
    std::string unreadable;
    const auto note = [&unreadable](std::string_view key) {
        unreadable += (unreadable.empty() ? "" : ", ") + std::string(key);
    };
    // Walks both tables through a pointer to their first entry; the count is picked by which table
    // it is.
    for (const auto* keys : {&kPlayerRecord[0], &kPlayerLimits[0]}) {
        const std::size_t count = keys == &kPlayerRecord[0] ? kPlayerRecord.size() : kPlayerLimits.size();
        for (std::size_t i = 0; i < count; ++i) {
            const RecordKey& k = keys[i];
            const std::string text = store.read(k.app, section, k.key);
            // Each field is read into a scratch state, so the caller's values stay untouched; an
            // empty text is not counted as damage.
            MachineState scratch;
            if (!text.empty() && !readField(store, scratch, k, section))
                note(k.key);
        }
    }
    for (std::string_view key : kCommitKeys) {
        const std::string text = store.read(kGameApp, section, key);
        const std::optional<std::int64_t> number = parseStoredNumber(text);
        // A commit number must parse and lie in 0 to the i32 maximum: "-1" and "3000000000" are
        // both noted.
        if (!text.empty() && (!number || *number < 0 || *number > std::numeric_limits<i32>::max()))
            note(key);
    }
    std::string damage;
    if (!unreadable.empty())
        damage = "The record of player " + std::to_string(slot) + " was found damaged: " + unreadable +
                 " could not be read.";
    // A check mismatch is reported per app, after any unreadable keys, joined by a space.
    for (std::string_view app : {kGameApp, kMeterApp}) {
        if (!sectionAgrees(store, app, section)) {
            damage += (damage.empty() ? "" : " ") + std::string("The record of player ") + std::to_string(slot) +
                      " in " + std::string(app) + ".ini does not agree with its check: it was damaged or changed "
                      "outside the game.";
        }
    }
    return damage;
}

bool loadRecord(Store& store, MachineState& s, int slot)
{
    // Unlike chooseSlot, no presets are applied and a failed field leaves reelspeed as it was.
    return readRecord(store, s, slot, false);
}

void resealRecord(Store& store, std::string_view app, int slot)
{
    const std::string section = slotSection(slot);
    // Writes a check over the section's current values without flushing; the caller's next flush
    // stores it.
    store.write(app, section, kCheckKey, sectionCheck(store, app, section));
}

bool recordAgrees(Store& store, std::string_view app, int slot)
{
    return sectionAgrees(store, app, slotSection(slot));
}

bool recordVouchesFor(Store& store, int slot, std::string_view key)
{
    const std::string section = slotSection(slot);
    // A game section that disagrees with its check cannot vouch for anything.
    if (!sectionAgrees(store, kGameApp, section))
        return false;
    // The key itself or a saved bank must be present: a section with neither was never saved.
    return !store.read(kGameApp, section, key).empty() || !store.read(kGameApp, section, "bank").empty();
}

std::string readSlotName(Store& store, int slot)
{
    const RecordKey& k = recordKey(kNameKey);
    return store.read(k.app, slotSection(slot), k.key);
}

bool chooseSlot(Store& store, MachineState& s, int slot)
{
    s.playerSlot = std::to_string(slot);
    // Presets go first, so a field that fails to read keeps its preset rather than the previous
    // player's value.
    for (const RecordKey& k : kPlayerRecord)
        if (k.pickPreset)
            applyPreset(s, k);
    for (const RecordKey& k : kPlayerLimits)
        applyPreset(s, k);
    return readRecord(store, s, slot, true);
}

void readAutoplayNotice(Store& store, MachineState& s)
{
    readStoredNumber(s.autoplayNoticeShown, store.read(kGameApp, kNoticeSection, kAutoplayKey));
}

void writeAutoplayNotice(Store& store, i16 value)
{
    store.write(kGameApp, kNoticeSection, kAutoplayKey, std::to_string(value));
    store.flush();
}

bool isFirstStart(Store& store)
{
    i16 shown = 0;
    // A missing or unreadable value leaves shown at 0, so the start counts as first.
    readStoredNumber(shown, store.read(kGameApp, kFirstStartSection, kHintShownKey));
    // Only the -1 written by markFirstStartDone ends the first start.
    return shown != -1;
}

void markFirstStartDone(Store& store)
{
    store.write(kGameApp, kFirstStartSection, kHintShownKey, "-1");
    store.flush();
}

} // namespace velmo
