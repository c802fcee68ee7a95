// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ledger_journal.h"

#include "records/game_recorder.h"
#include "records/player_record.h"

#include <algorithm>
#include <vector>

namespace velmo {

bool LedgerJournal::hasUnsaved() const
{
    // Before the ledger is opened, the recorder's newest game may be the ledger's.
    const bool newestAtFront = m_unopened ? m_unopened->newestGame.has_value() : m_newestAtFront;
    return m_slot != 0 &&
           (m_recorder.opened() != m_opened || (newestAtFront && m_recorder.revision() != m_revision));
}

void LedgerJournal::retry()
{
    if (m_slot == 0 || m_unopened || !m_ledger.unopened())
        return;
    // The games played meanwhile are still counted as not written: the next write adds them.
    m_ledger.open(m_slot);
    reconcileLedger(m_ledger, m_store, m_slot, m_recordVouches);
    const std::vector<LedgerGame> newest = m_ledger.newest(1);
    m_newest = newest.empty() ? std::nullopt : std::optional(newest.front());
    m_newestAtFront = false;
}

bool LedgerJournal::write(std::uint64_t number)
{
    openLedger();
    retry();
    const auto stamp = static_cast<i64>(number);
    // Twice at most: a ledger found damaged or gone by the write is started anew and takes
    // every game the recall still has.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::vector<GameRecord>& games = m_recorder.games();
        const std::size_t fresh =
            m_rewriteAll ? games.size() : std::min<std::size_t>(m_recorder.opened() - m_opened, games.size());
        std::optional<LedgerGame> newest = m_newest;
        bool firstOfRun = m_firstOfRun;
        std::vector<LedgerGame> writes;
        // The game that was newest at the last save point may have gone on since (its gamble,
        // jackpot or series, or a start that finished it).
        if (m_newestAtFront && newest && fresh < games.size()) {
            newest->game = games[fresh];
            writes.push_back(*newest);
        }
        for (std::size_t i = fresh; i-- > 0;) {
            if (games[i].cancelled)
                continue;   // its bet went back: no game was played
            const LedgerGame* previous = newest ? &*newest : nullptr;
            LedgerGame g;
            g.number = previous ? previous->number + 1 : 1;
            g.at = secondsOfPlayedAt(games[i].playedAt).value_or(previous ? previous->at : 0);
            g.session = sessionOf(previous, g.at, firstOfRun);
            g.invested = m_state.amountinvested;
            g.game = games[i];
            firstOfRun = false;
            newest = std::move(g);
            writes.push_back(*newest);
        }
        // A write that fails leaves these games owed to the next save point, never the credit.
        if (m_ledger.write(stamp, stamp - 1, writes)) {
            if (fresh > 0)
                m_newestAtFront = !games.front().cancelled && newest;
            m_newest = std::move(newest);
            m_firstOfRun = firstOfRun;
            m_opened = m_recorder.opened();
            m_revision = m_recorder.revision();
            m_rewriteAll = false;
            m_recordVouches = true;   // the record commits this write right after
            return true;
        }
        if (!m_ledger.takeStartedAnew())
            return false;
        m_newest.reset();
        m_newestAtFront = false;
        m_firstOfRun = true;
        m_rewriteAll = true;
    }
    return false;
}

void LedgerJournal::follow(int slot)
{
    m_slot = slot;
    m_unopened.reset();
    if (slot == 0)
        return;   // no player: nothing to open
    const std::vector<GameRecord>& games = m_recorder.games();
    m_unopened = Unopened{games.empty() ? std::nullopt : std::optional(games.front())};
    // Judged now, as the record was read: inside a save point its section is being rewritten.
    m_recordVouches = recordVouchesFor(m_store, slot, kLedgerKey);
    m_newest.reset();
    m_newestAtFront = false;
    m_firstOfRun = true;
    m_rewriteAll = false;
    m_opened = m_recorder.opened();
    m_revision = m_recorder.revision();
}

void LedgerJournal::openLedger()
{
    if (!m_unopened)
        return;
    // The record's stamp is still the one the slot was followed with: only a save point of this
    // journal or a deletion moves it, and both open the ledger first.
    const std::optional<GameRecord> newestGame = std::move(m_unopened->newestGame);
    m_unopened.reset();
    m_ledger.open(m_slot);
    reconcileLedger(m_ledger, m_store, m_slot, m_recordVouches);
    const std::vector<LedgerGame> newest = m_ledger.newest(1);
    m_newest = newest.empty() ? std::nullopt : std::optional(newest.front());
    m_newestAtFront = m_newest && newestGame && *newestGame == m_newest->game;
}

void LedgerJournal::stampClear(int slot)
{
    if (slot == m_slot)
        openLedger();
    const i64 own = slot == m_slot ? m_ledger.stamp() : 0;
    writeLedgerClearStamp(m_store, slot, std::max(savedLedgerStamp(m_store, slot), own) + 1);
}

void LedgerJournal::clearSlot(int slot)
{
    if (slot == m_slot)
        openLedger();
    else
        m_ledger.open(slot);
    m_ledger.clear(savedLedgerStamp(m_store, slot));
    if (slot != m_slot) {
        if (m_slot != 0 && !m_unopened)
            m_ledger.open(m_slot);
        return;
    }
    m_newest.reset();
    m_newestAtFront = false;
    m_opened = m_recorder.opened();
    m_revision = m_recorder.revision();
}

} // namespace velmo
