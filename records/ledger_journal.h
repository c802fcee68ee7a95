// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "records/game_ledger.h"
#include "records/save_point.h"

#include <cstdint>
#include <optional>

namespace velmo {

class GameRecorder;

// Keeps every paid game the recorder tells of in the player's game ledger, as a journal of the
// save point: the record commits the ledger's number under "ledger" beside `bank`, so a game is
// in the ledger exactly when its money is in the credit. It follows the recorder's slot.
class LedgerJournal final : public Journal {
public:
    LedgerJournal(const GameRecorder& recorder, GameLedger& ledger, Store& store, const MachineState& s)
        : m_recorder(recorder), m_ledger(ledger), m_store(store), m_state(s)
    {
    }

    std::string_view commitKey() const override { return kLedgerKey; }
    int slot() const override { return m_slot; }
    bool hasUnsaved() const override;
    bool write(std::uint64_t number) override;

    // The recorder moved to `slot` and read its games: the slot's ledger is to be opened and made
    // to agree with the player's record.
    void follow(int slot);
    // Does so if not done yet: a write, a player's deletion and whoever reads the ledger open it
    // first. Until then SQLite stays out of the program (some 1.6 MB, and 6 ms before the table
    // shows), and a table that is looked at but not played never loads it.
    void openLedger();
    // A ledger that could not be opened is tried again, as the player's record is at every
    // save point; one whose write failed stays closed for this run.
    void retry();
    // A deleted player's ledger is emptied in two steps: the stamp goes into the reset record
    // before it is saved, so that a start after a kill between that save and the clear still
    // empties it.
    void stampClear(int slot);
    void clearSlot(int slot);

    // Opened and in agreement with the record.
    GameLedger& ledger()
    {
        openLedger();
        return m_ledger;
    }
    // A game of this slot went into the ledger since the program started (or the slot was
    // chosen): the ledger's newest session is the one being played.
    bool sessionUnderWay() const { return !m_firstOfRun; }

private:
    const GameRecorder& m_recorder;
    GameLedger& m_ledger;
    Store& m_store;
    const MachineState& m_state;
    int m_slot = 0;
    // Followed but not opened yet: the recorder's newest game when the slot was followed.
    struct Unopened {
        std::optional<GameRecord> newestGame;
    };
    std::optional<Unopened> m_unopened;
    std::optional<LedgerGame> m_newest;   // the ledger's newest game as last written
    bool m_newestAtFront = false;         // the recorder's newest game is m_newest
    bool m_firstOfRun = true;
    bool m_rewriteAll = false;            // a new ledger: every game the recorder has is owed
    bool m_recordVouches = true;          // the record could say which writes it saw, when followed
    std::uint64_t m_opened = 0;           // the recorder's games opened at the last write
    std::uint64_t m_revision = 0;         // and its revision then
};

} // namespace velmo
