// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "records/game_record.h"
#include "records/ledger_journal.h"
#include "records/save_point.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmo {

// The player's record commits each slot's history under this key.
inline constexpr std::string_view kRecallCommitKey = "recall";

// A player slot's recall as a save point leaves it.
struct StoredHistory {
    std::vector<GameRecord> games;    // newest first
    std::uint64_t number = 0;         // of the save point that wrote it; 0 outside one
    std::vector<GameRecord> before;   // the games as the previous write left them
    bool operator==(const StoredHistory&) const = default;
};

// The games that agree with the player's record, which committed save point `committed`: a
// history written ahead of its record (a crash between the two) goes back to what it held before.
const std::vector<GameRecord>& committedGames(const StoredHistory& history, std::uint64_t committed);

// Where the recall of each player slot is kept between runs. The program keeps it in a file
// next to the player records; tests keep it in memory. A history that cannot be read loads as
// none; a write that fails leaves the history as it was and returns false.
class HistoryStore {
public:
    virtual ~HistoryStore() = default;
    virtual StoredHistory read(int slot) = 0;
    virtual bool write(int slot, const StoredHistory& history) = 0;
};

// Keeps the last settled paid games of the current player slot, newest first. The game's logic
// tells it what happens through the hooks below, each called where the money of that step has
// just moved; everything after a paid game (its free spins, jackpot and gamble) goes to the
// newest record. It is a journal of the save point (save_point.h).
class GameRecorder final : public Journal {
public:
    explicit GameRecorder(HistoryStore* store = nullptr) : m_store(store) {}

    // Local date and time as ISO 8601 text, read when a paid game stands.
    std::function<std::string()> clock;
    // The save point the player's record committed for a slot's history; without it every
    // history read counts as committed.
    std::function<std::uint64_t(int slot)> committed;

    const std::vector<GameRecord>& games() const { return m_games; }
    int slot() const override { return m_slot; }
    // Moves on with every change, so a save point can tell whether there is anything to write.
    std::uint64_t revision() const { return m_revision; }
    // Counts the paid games opened (and cancelled) since the program started.
    std::uint64_t opened() const { return m_opened; }

    // Every paid game is also kept in `ledger`, which follows the slot from the next useSlot on.
    void setLedger(LedgerJournal* ledger) { m_ledger = ledger; }
    LedgerJournal* ledger() const { return m_ledger; }

    // Follows the player to another slot: what this one holds is written first, then that
    // slot's history is read. The same slot again changes nothing.
    void useSlot(int slot);
    // Writes the current slot's history if it changed since it was last written or read; the
    // program writes it at its save points instead.
    void save();

    // Journal: the record commits the history's number under "recall".
    std::string_view commitKey() const override { return kRecallCommitKey; }
    bool hasUnsaved() const override { return m_slot != 0 && m_revision != m_savedRevision; }
    bool write(std::uint64_t number) override;
    // A deleted player takes the slot's history and ledger along, on disk at once; the ledger's
    // stamp goes into the reset record before it is saved.
    void stampClear(int slot);
    void clearSlot(int slot);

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
    // The stake `s.gambleStake` went to the credit: taken, or returned by the start that
    // found it at risk.
    void gambleTaken(const MachineState& s, bool byRestart = false);
    // Velmo stopped during the newest game's series, jackpot or gamble; this start finishes it.
    void finishingAfterRestart();
    // Velmo stopped during a paid game's draw, before it was saved: the game did not count and
    // its bet stayed in the credit of `s`.
    void gameCancelled(const MachineState& s);

private:
    GameRecord* newest() { return m_games.empty() ? nullptr : &m_games.front(); }
    // Credit and meters after whatever just moved them.
    void refreshAfter(const MachineState& s);
    void changed() { ++m_revision; }
    // A new game's record with its time and bet; counts it as opened.
    GameRecord openGame(const MachineState& s);

    HistoryStore* m_store;
    LedgerJournal* m_ledger = nullptr;
    std::vector<GameRecord> m_games;
    std::vector<GameRecord> m_written;   // as the store holds them
    int m_slot = 0;
    std::uint64_t m_revision = 0;
    std::uint64_t m_savedRevision = 0;
    std::uint64_t m_opened = 0;
};

// The jackpot meters as they stand.
JackpotMeters jackpotMetersOf(const MachineState& s);

} // namespace velmo
