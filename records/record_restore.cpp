// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/record_restore.h"

#include "records/game_recorder.h"
#include "records/ledger_journal.h"
#include "records/player_record.h"
#include "records/stored_number.h"

#include <optional>

namespace velmo {

std::string restoreCredit(Store& store, MachineState& s, int slot, GameRecorder* recorder)
{
    const std::string section = slotSection(slot);
    const std::string bankText = store.read(kGameApp, section, "bank");
    i32 stored = 0;
    const bool readable = readStoredNumber(stored, bankText);
    const bool agrees = recordAgrees(store, kGameApp, slot);
    if (readable && agrees)
        return {};
    const std::vector<GameRecord> recall = recorder ? recorder->games() : std::vector<GameRecord>{};
    // Gone with nothing beside it: a first start, not a loss. (The ledger is opened only when
    // the record is damaged or the recall holds games: a first start stays without it.)
    if (bankText.empty() && agrees && recall.empty())
        return {};

    const std::string who = "player " + std::to_string(slot);
    const std::string what = readable ? "does not agree with its check"
                             : bankText.empty() ? "is missing" : "could not be read";
    struct Copy {
        i32 bank;
        i64 at;
        std::string from;
    };
    std::optional<Copy> newest;
    if (!recall.empty())
        newest = Copy{recall.front().bankAfter, secondsOfPlayedAt(recall.front().playedAt).value_or(0),
                      "the recall of the last games"};
    if (LedgerJournal* journal = recorder ? recorder->ledger() : nullptr) {
        const std::vector<LedgerGame> last = journal->ledger().newest(1);
        if (!last.empty() && (!newest || last.front().at >= newest->at))
            newest = Copy{last.front().game.bankAfter, last.front().at,
                          "game " + std::to_string(last.front().number) + " of the game ledger"};
    }
    if (!newest) {
        if (readable)
            return {};   // the record's notice has told it; nothing holds another credit
        return "The credit of " + who + " in halvekslot.ini " + what +
               " and no other record holds it: the credit starts at " + std::to_string(s.bank) + " coins.";
    }
    if (readable && stored == newest->bank)
        return {};
    s.bank = newest->bank;
    return "The credit of " + who + " in halvekslot.ini " + what + "; " + std::to_string(newest->bank) +
           " coins were restored from " + newest->from + ".";
}

} // namespace velmo
