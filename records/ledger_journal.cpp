// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ledger_journal.h"

#include "records/game_recorder.h"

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
    reconcileLedger(m_ledger, m_store, m_slot);
    const std::vector<LedgerGame> newest = m_ledger.newest(1);
    m_newest = newest.empty() ? std::nullopt : std::optional(newest.front());
    m_newestAtFront = false;
}

void LedgerJournal::write(std::uint64_t number)
{
    openLedger();
    retry();
    const std::vector<GameRecord>& games = m_recorder.games();
    const std::size_t fresh = std::min<std::size_t>(m_recorder.opened() - m_opened, games.size());
    std::vector<LedgerGame> writes;
    // The game that was newest at the last save point may have gone on since (its gamble,
    // jackpot or series, or a start that finished it).
    if (m_newestAtFront && m_newest && fresh < games.size()) {
        m_newest->game = games[fresh];
        writes.push_back(*m_newest);
    }
    for (std::size_t i = fresh; i-- > 0;) {
        if (games[i].cancelled)
            continue;   // its bet went back: no game was played
        const LedgerGame* previous = m_newest ? &*m_newest : nullptr;
        LedgerGame g;
        g.number = previous ? previous->number + 1 : 1;
        g.at = secondsOfPlayedAt(games[i].playedAt).value_or(previous ? previous->at : 0);
        g.session = sessionOf(previous, g.at, m_firstOfRun);
        g.invested = m_state.amountinvested;
        g.game = games[i];
        m_firstOfRun = false;
        m_newest = std::move(g);
        writes.push_back(*m_newest);
    }
    if (fresh > 0)
        m_newestAtFront = !games.front().cancelled && m_newest;
    m_opened = m_recorder.opened();
    m_revision = m_recorder.revision();
    // A write that fails costs the ledger these games, never the credit; the ledger says why.
    const auto stamp = static_cast<i64>(number);
    (void)m_ledger.write(stamp, stamp - 1, writes);
}

void LedgerJournal::follow(int slot)
{
    m_slot = slot;
    m_unopened.reset();
    if (slot == 0)
        return;   // no player: nothing to open
    const std::vector<GameRecord>& games = m_recorder.games();
    m_unopened = Unopened{games.empty() ? std::nullopt : std::optional(games.front())};
    m_newest.reset();
    m_newestAtFront = false;
    m_firstOfRun = true;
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
    reconcileLedger(m_ledger, m_store, m_slot);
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
