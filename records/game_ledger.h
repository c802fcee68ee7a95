// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every settled paid game of a player slot, kept for good: the game ledger. Its games are
// numbered from 1 in the order they were played. The ledger is written at the save point
// before the player record, and every write carries a stamp that the record stores beside
// `bank` (halvekslot, the player's section, key "ledger"). The next start undoes whatever the
// ledger holds beyond the record's stamp, so a game is in the ledger exactly when its money is
// in `bank`, wherever a kill falls.

#include "records/game_record.h"
#include "engine/ports.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmo {

using i64 = std::int64_t;

inline constexpr std::string_view kLedgerKey = "ledger";
// The stamp of the player's deletion, which empties the ledger.
inline constexpr std::string_view kLedgerClearedKey = "ledgercleared";

// A gap this long without a game ends a session (seconds); a new run of the program does too.
inline constexpr i64 kSessionGap = 30 * 60;

struct LedgerGame {
    i64 number = 0;     // 1, 2, ... in the order played
    i64 session = 0;    // 1, 2, ... in the order they began
    i64 at = 0;         // when the paid game stood, seconds since 1970 (UTC)
    i32 invested = 0;   // `amountinvested` once the game stood: the credit inserted so far
    GameRecord game;
    bool operator==(const LedgerGame&) const = default;
};

// The file (or memory) behind one player slot's ledger at a time.
class GameLedger {
public:
    virtual ~GameLedger() = default;
    // Opens the slot's ledger, or starts a new one; a ledger that cannot be read is kept aside
    // and a new one started, and problem() says so.
    virtual void open(int slot) = 0;
    // The stamp of the last write, 0 for a new ledger.
    virtual i64 stamp() = 0;
    // Adds or replaces games by number, all or none, and records `stamp`. The changes of
    // stamps up to `confirmed` are final; those of later stamps can still be undone.
    virtual bool write(i64 stamp, i64 confirmed, const std::vector<LedgerGame>& games) = 0;
    // Undoes every write stamped after `stamp`.
    virtual void rollBack(i64 stamp) = 0;
    // Drops every game and records `stamp`.
    virtual void clear(i64 stamp) = 0;
    // Keeps what the ledger holds aside and starts a new one.
    virtual void setAside() = 0;
    // The newest `count` games, newest first.
    virtual std::vector<LedgerGame> newest(int count) = 0;
    // Every game of the newest `count` sessions, oldest first.
    virtual std::vector<LedgerGame> sessions(int count) = 0;
    // Why the ledger is not being kept, for the player; empty while it is.
    virtual std::string problem() const = 0;
    // The slot's ledger could not be opened at all (its folder missing or closed to us).
    virtual bool unopened() const { return false; }
    // True once after a write found the ledger damaged or gone and started a new one: the
    // writer then puts into it every game it still has.
    virtual bool takeStartedAnew() { return false; }
};

// The stamp the player record of `slot` was saved with (0 when none).
i64 savedLedgerStamp(Store& store, int slot);
// Written before the record's save flushes it.
void writeLedgerStamp(Store& store, int slot, i64 stamp);
// The same for a deletion of the player.
void writeLedgerClearStamp(Store& store, int slot, i64 stamp);

// Makes the slot's ledger agree with the record saved in `store`: writes the record never saw
// are undone; a clear the record saw but the ledger missed is done; a ledger beside a record
// that never stamped is kept aside. A ledger that lost its last writes (the disk took the
// record but not the ledger) keeps what it has. A record that cannot vouch for its stamp
// (`recordVouches` false: it fails its check, or is lost) changes nothing. Returns the record's stamp.
i64 reconcileLedger(GameLedger& ledger, Store& store, int slot, bool recordVouches = true);

// Seconds since 1970 of an ISO 8601 local time with its offset ("2026-12-12T21:04:05+01:00",
// "...Z", or without an offset, read as UTC); nothing for another text.
std::optional<i64> secondsOfPlayedAt(std::string_view text);

// The session of a game played at `at`, after the game `previous` (none for the first),
// `firstOfRun` when it is this run's first game of the slot.
i64 sessionOf(const LedgerGame* previous, i64 at, bool firstOfRun);

} // namespace velmo
