// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game_ledger.h"
#include "game_record.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmo {

// Where the recall of each player slot is kept between runs. The program keeps it in a file
// next to the player records; tests keep it in memory. A history that cannot be read loads as
// none; a write that fails is lost, as a failed write of the record is.
class HistoryStore {
public:
    virtual ~HistoryStore() = default;
    virtual std::vector<GameRecord> load(int slot) = 0;   // newest first
    virtual void save(int slot, const std::vector<GameRecord>& games) = 0;
};

// Keeps the last settled paid games of the current player slot, newest first. The game's logic
// tells it what happens through the hooks below, each called where the money of that step has
// just moved; everything after a paid game (its free spins, jackpot and gamble) goes to the
// newest record.
class GameRecorder {
public:
    explicit GameRecorder(HistoryStore* store = nullptr) : m_store(store) {}

    // Local date and time as ISO 8601 text, read when a paid game stands.
    std::function<std::string()> clock;

    const std::vector<GameRecord>& games() const { return m_games; }
    int slot() const { return m_slot; }
    // Moves on with every change, so a save point can tell whether there is anything to write.
    std::uint64_t revision() const { return m_revision; }

    // Follows the player to another slot: what this one holds is written first, then that
    // slot's history is read. The same slot again changes nothing.
    void useSlot(int slot);
    // Writes the current slot's history if it changed since it was last written or read.
    void save();
    // A deleted player takes the slot's history and ledger along, on disk at once. The stamp
    // goes into the player's reset record before it is saved, so that a start after a kill
    // between that save and the clear still empties the ledger.
    void stampClear(int slot);
    void clearSlot(int slot);

    // Every game is also kept in `ledger`, whose stamps go into `store` with the credit. The
    // ledger follows the slot from the next useSlot on.
    void setLedger(GameLedger* ledger, Store* store);
    // Something of the games has not reached the ledger yet.
    bool ledgerBehind() const;
    // At the save point, before the record's save: writes to the ledger what changed since
    // the last save point and stamps the record with it (unflushed).
    void writeLedger(const MachineState& s);
    // The record holding the last stamp has reached the disk.
    void ledgerSaved() { m_confirmed = m_stamp; }
    const GameLedger* ledger() const { return m_ledger; }
    // A game of this slot went into the ledger since the program started (or the slot was
    // chosen): the ledger's newest session is the one being played.
    bool sessionUnderWay() const { return !m_firstOfRun; }

    // A game stood after the payout control: a paid game opens a record, a free game joins the
    // series of the newest one. `voids` counts the draws voided before it.
    void gameStands(const MachineState& s, int voids);
    // The game's hand-over has run: its win is in the credit and the meters have grown.
    void gameFinished(const MachineState& s);
    // The series total has reached the credit (taken, or settled at exit).
    void freeSpinsTaken(const MachineState& s);
    // The ball stopped at `s.ballTarget` on a prize of the given kind, worth `s.jackpotAward`.
    void jackpotDecided(const MachineState& s, std::string_view prize);
    void jackpotPaid(const MachineState& s);
    // The stake `s.gambleStake` has left the credit.
    void gambleOpened(const MachineState& s);
    // A card was drawn for a bet on `choice` with `stake` at risk.
    void gambleCard(const MachineState& s, std::string_view choice, i32 stake, int card, bool won);
    // The stake `s.gambleStake` went to the credit.
    void gambleTaken(const MachineState& s);

private:
    GameRecord* newest() { return m_games.empty() ? nullptr : &m_games.front(); }
    // Credit and meters after whatever just moved them.
    void refreshAfter(const MachineState& s);
    void changed() { ++m_revision; }

    HistoryStore* m_store;
    GameLedger* m_ledger = nullptr;
    Store* m_ledgerStore = nullptr;
    std::vector<GameRecord> m_games;
    // The ledger's newest game as last written; none when the ledger is empty.
    std::optional<LedgerGame> m_ledgerNewest;
    bool m_newestInLedger = false;   // games().front() is m_ledgerNewest
    bool m_firstOfRun = true;
    std::uint64_t m_opened = 0;      // paid games opened
    std::uint64_t m_ledgerOpened = 0;
    std::uint64_t m_ledgerRevision = 0;
    i64 m_stamp = 0;
    i64 m_confirmed = 0;
    int m_slot = 0;
    std::uint64_t m_revision = 0;
    std::uint64_t m_savedRevision = 0;
};

// The jackpot meters as they stand.
JackpotMeters jackpotMetersOf(const MachineState& s);

} // namespace velmo
