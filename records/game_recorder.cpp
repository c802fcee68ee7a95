// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/game_recorder.h"

#include "engine/paytable.h"

namespace velmo {

JackpotMeters jackpotMetersOf(const MachineState& s) { return {s.grand, s.major, s.minor}; }

// A history stamped with a later number than the record committed was written by a save point the
// record never finished, so its `before` stands. With committed 7, number 8 gives `before`; 7
// gives `games`. Number 0, from a write outside a save point, is never greater and always counts.
const std::vector<GameRecord>& committedGames(const StoredHistory& history, std::uint64_t committed)
{
    return history.number > committed ? history.before : history.games;
}

GameRecord GameRecorder::openGame(const MachineState& s)
{
    // Cancelled games pass through here too, so they are counted as opened.
    ++m_opened;
    GameRecord game;
    if (clock)
        game.playedAt = clock();
    game.machinepay = s.machinepay;
    game.linesPlayed = s.linesPlayed;
    game.betPerLine = s.betPerLine;
    game.totalBet = s.totalBet();
    return game;
}

void GameRecorder::useSlot(int slot)
{
    if (slot == m_slot)
        return;
    // The current slot is written under its own number before m_slot changes; with no slot yet (0)
    // hasUnsaved is false and nothing is written.
    save();
    m_slot = slot;
    const StoredHistory stored = m_store ? m_store->read(slot) : StoredHistory{};
    m_games = committed ? committedGames(stored, committed(slot)) : stored.games;
    // The recall keeps at most kRecallLength games, even if the store holds more.
    if (m_games.size() > static_cast<std::size_t>(kRecallLength))
        m_games.resize(kRecallLength);
    m_written = m_games;
    changed();
    // The revision moves so readers see new games, yet what was just read counts as saved.
    m_savedRevision = m_revision;
    // A history ahead of its record is written again at the next save point, before any later
    // one can commit a number it already carries.
    if (m_games != stored.games)
        changed();
    if (m_ledger)
        m_ledger->follow(slot);
}

bool GameRecorder::write(std::uint64_t number)
{
    // A write that fails is owed: the next save point writes the history again, whole.
    if (m_store && !m_store->write(m_slot, {m_games, number, m_written}))
        return false;
    m_written = m_games;
    m_savedRevision = m_revision;
    return true;
}

void GameRecorder::save()
{
    if (hasUnsaved())
        write(0);
}

void GameRecorder::stampClear(int slot)
{
    if (m_ledger)
        m_ledger->stampClear(slot);
}

void GameRecorder::clearSlot(int slot)
{
    if (m_ledger)
        m_ledger->clearSlot(slot);
    // For any other slot only the ledger and the store are emptied; memory holds the current slot
    // alone.
    if (slot == m_slot) {
        m_games.clear();
        m_written.clear();
        changed();
        // Counted as saved because the empty history goes straight to the store below instead of
        // waiting for a save point.
        m_savedRevision = m_revision;
    }
    if (m_store)
        m_store->write(slot, {});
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
    // A free game changes no paid record of its own. It adds its window and win to the newest
    // game's series, and a new award raises `awarded`.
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

    GameRecord game = openGame(s);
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
    // Both sets of meters start equal; later hooks move only the after values through
    // refreshAfter.
    game.metersBefore = game.metersAfter = jackpotMetersOf(s);
    // Newest first: an eleventh game pushes the oldest out of the recall.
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
    // The total the machine reports replaces the running sum built up in gameStands.
    game->freeSpins->total = s.freeSpinWin;
    game->freeSpins->taken = true;
    refreshAfter(s);
    changed();
}

void GameRecorder::jackpotDecided(const MachineState& s, std::string_view prize)
{
    if (GameRecord* game = newest()) {
        // `paid` stays false until jackpotPaid sets it.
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
        game->gamble = GambleRecord{s.gambleStake, {}, std::nullopt, false};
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

void GameRecorder::gambleTaken(const MachineState& s, bool byRestart)
{
    GameRecord* game = newest();
    if (!game || !game->gamble)
        return;
    // Whatever stake stands when the gamble ends is what reached the credit.
    game->gamble->taken = s.gambleStake;
    game->gamble->endedByRestart = byRestart;
    refreshAfter(s);
    changed();
}

void GameRecorder::finishingAfterRestart()
{
    if (GameRecord* game = newest()) {
        game->finishedAfterRestart = true;
        changed();
    }
}

void GameRecorder::gameCancelled(const MachineState& s)
{
    // No stops, win or line wins are set, and the credit is the same before and after because the
    // bet never left it.
    GameRecord game = openGame(s);
    game.bankBefore = game.bankAfter = s.bank;
    game.metersBefore = game.metersAfter = jackpotMetersOf(s);
    game.cancelled = true;
    m_games.insert(m_games.begin(), std::move(game));
    if (m_games.size() > static_cast<std::size_t>(kRecallLength))
        m_games.resize(kRecallLength);
    changed();
}

} // namespace velmo
