// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_recorder.h"

#include "paytable.h"

#include <algorithm>

namespace velmo {

JackpotMeters jackpotMetersOf(const MachineState& s) { return {s.grand, s.major, s.minor}; }

void GameRecorder::useSlot(int slot)
{
    if (slot == m_slot)
        return;
    save();
    m_slot = slot;
    m_ledgerNewest.reset();
    m_newestInLedger = false;
    m_games.clear();
    if (m_ledger && slot != 0) {
        m_ledger->open(slot);
        m_stamp = m_confirmed = reconcileLedger(*m_ledger, *m_ledgerStore, slot);
        m_firstOfRun = true;
        // The ledger agrees with the credit; the history file may lag it after a kill.
        std::vector<LedgerGame> newest = m_ledger->newest(kRecallLength);
        if (!newest.empty()) {
            m_ledgerNewest = newest.front();
            m_newestInLedger = true;
            for (LedgerGame& g : newest)
                m_games.push_back(std::move(g.game));
        }
    }
    if (m_games.empty() && m_store)
        m_games = m_store->load(slot);
    if (m_games.size() > static_cast<std::size_t>(kRecallLength))
        m_games.resize(kRecallLength);
    changed();
    m_savedRevision = m_revision;
    m_ledgerRevision = m_revision;
    m_ledgerOpened = m_opened;
}

void GameRecorder::setLedger(GameLedger* ledger, Store* store)
{
    m_ledger = store ? ledger : nullptr;
    m_ledgerStore = store;
}

bool GameRecorder::ledgerBehind() const
{
    return m_ledger && m_slot != 0 &&
           (m_opened != m_ledgerOpened || (m_newestInLedger && m_revision != m_ledgerRevision));
}

void GameRecorder::writeLedger(const MachineState& s)
{
    if (!ledgerBehind())
        return;
    const std::size_t fresh = std::min<std::size_t>(m_opened - m_ledgerOpened, m_games.size());
    std::vector<LedgerGame> writes;
    // The game that was newest at the last save point may have gone on since (its gamble,
    // jackpot or series).
    if (m_newestInLedger && m_ledgerNewest && fresh < m_games.size()) {
        m_ledgerNewest->game = m_games[fresh];
        writes.push_back(*m_ledgerNewest);
    }
    for (std::size_t i = fresh; i-- > 0;) {
        const LedgerGame* previous = m_ledgerNewest ? &*m_ledgerNewest : nullptr;
        LedgerGame g;
        g.number = previous ? previous->number + 1 : 1;
        g.at = secondsOfPlayedAt(m_games[i].playedAt).value_or(previous ? previous->at : 0);
        g.session = sessionOf(previous, g.at, m_firstOfRun);
        g.invested = s.amountinvested;
        g.game = m_games[i];
        m_firstOfRun = false;
        m_ledgerNewest = std::move(g);
        writes.push_back(*m_ledgerNewest);
    }
    m_newestInLedger = m_newestInLedger || fresh > 0;
    m_ledgerOpened = m_opened;
    m_ledgerRevision = m_revision;
    // A write that fails costs the ledger these games, never the credit: the record keeps the
    // stamp of the last write that held.
    if (m_ledger->write(m_stamp + 1, m_confirmed, writes))
        writeLedgerStamp(*m_ledgerStore, m_slot, ++m_stamp);
}

void GameRecorder::save()
{
    if (m_slot == 0 || m_revision == m_savedRevision)
        return;
    if (m_store)
        m_store->save(m_slot, m_games);
    m_savedRevision = m_revision;
}

void GameRecorder::stampClear(int slot)
{
    if (!m_ledger)
        return;
    const i64 stamp = std::max(savedLedgerStamp(*m_ledgerStore, slot), slot == m_slot ? m_stamp : 0) + 1;
    writeLedgerClearStamp(*m_ledgerStore, slot, stamp);
}

void GameRecorder::clearSlot(int slot)
{
    if (m_ledger) {
        if (slot != m_slot)
            m_ledger->open(slot);
        m_ledger->clear(savedLedgerStamp(*m_ledgerStore, slot));
        if (slot == m_slot) {
            m_stamp = m_confirmed = m_ledger->stamp();
            m_ledgerNewest.reset();
            m_newestInLedger = false;
        } else if (m_slot != 0) {
            m_ledger->open(m_slot);
        }
    }
    if (slot == m_slot) {
        m_games.clear();
        changed();
        m_savedRevision = m_revision;
    }
    if (m_store)
        m_store->save(slot, {});
}

void GameRecorder::refreshAfter(const MachineState& s)
{
    if (GameRecord* game = newest()) {
        game->bankAfter = s.bank;
        game->metersAfter = jackpotMetersOf(s);
    }
}

void GameRecorder::gameStands(const MachineState& s, int voids)
{
    if (s.freeSpinMode == -1) {
        GameRecord* game = newest();
        if (!game || !game->freeSpins)
            return;   // a series whose paid game is not on record
        FreeSpinRecord& series = *game->freeSpins;
        series.games.push_back({{s.reelStop[1], s.reelStop[2], s.reelStop[3], s.reelStop[4], s.reelStop[5]},
                                s.logoMorph, static_cast<i16>(voids), s.gameWin});
        series.total += s.gameWin;
        series.awarded = static_cast<i16>(series.awarded + freeSpinsAward(s.scatterCount));
        changed();
        return;
    }

    ++m_opened;
    GameRecord game;
    if (clock)
        game.playedAt = clock();
    game.machinepay = s.machinepay;
    game.linesPlayed = s.linesPlayed;
    game.betPerLine = s.betPerLine;
    game.totalBet = s.totalBet();
    game.stops = {s.reelStop[1], s.reelStop[2], s.reelStop[3], s.reelStop[4], s.reelStop[5]};
    game.logoMorph = s.logoMorph;
    game.voids = static_cast<i16>(voids);
    game.lineWins = lineWinsOf(s);
    game.scatters = s.scatterCount;
    game.scatterPay = game.totalBet * scatterMultiple(s.scatterCount);
    game.gameWin = s.gameWin;
    if (const int award = freeSpinsAward(s.scatterCount))
        game.freeSpins = FreeSpinRecord{static_cast<i16>(award - 1), {}, s.gameWin, false};
    // The bet left the credit when the game was booked.
    game.bankBefore = s.bank + game.totalBet;
    game.bankAfter = s.bank;
    game.metersBefore = game.metersAfter = jackpotMetersOf(s);
    m_games.insert(m_games.begin(), std::move(game));
    if (m_games.size() > static_cast<std::size_t>(kRecallLength))
        m_games.resize(kRecallLength);
    changed();
}

void GameRecorder::gameFinished(const MachineState& s)
{
    refreshAfter(s);
    changed();
}

void GameRecorder::freeSpinsTaken(const MachineState& s)
{
    GameRecord* game = newest();
    if (!game || !game->freeSpins)
        return;
    game->freeSpins->total = s.freeSpinWin;
    game->freeSpins->taken = true;
    refreshAfter(s);
    changed();
}

void GameRecorder::jackpotDecided(const MachineState& s, std::string_view prize)
{
    if (GameRecord* game = newest()) {
        game->jackpot = JackpotRecord{s.ballTarget, std::string(prize), s.jackpotAward, false};
        changed();
    }
}

void GameRecorder::jackpotPaid(const MachineState& s)
{
    GameRecord* game = newest();
    if (!game || !game->jackpot)
        return;
    game->jackpot->paid = true;
    refreshAfter(s);
    changed();
}

void GameRecorder::gambleOpened(const MachineState& s)
{
    if (GameRecord* game = newest()) {
        game->gamble = GambleRecord{s.gambleStake, {}, std::nullopt};
        refreshAfter(s);
        changed();
    }
}

void GameRecorder::gambleCard(const MachineState& s, std::string_view choice, i32 stake, int card, bool won)
{
    GameRecord* game = newest();
    if (!game || !game->gamble)
        return;
    game->gamble->steps.push_back({stake, std::string(choice), static_cast<i16>(card), won});
    refreshAfter(s);
    changed();
}

void GameRecorder::gambleTaken(const MachineState& s)
{
    GameRecord* game = newest();
    if (!game || !game->gamble)
        return;
    game->gamble->taken = s.gambleStake;
    refreshAfter(s);
    changed();
}

} // namespace velmo
