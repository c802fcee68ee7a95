// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_recorder.h"

#include "paytable.h"

namespace velmo {

JackpotMeters jackpotMetersOf(const MachineState& s) { return {s.grand, s.major, s.minor}; }

void GameRecorder::useSlot(int slot)
{
    if (slot == m_slot)
        return;
    save();
    m_slot = slot;
    m_games = m_store ? m_store->load(slot) : std::vector<GameRecord>{};
    if (m_games.size() > static_cast<std::size_t>(kRecallLength))
        m_games.resize(kRecallLength);
    changed();
    m_savedRevision = m_revision;
}

void GameRecorder::save()
{
    if (m_slot == 0 || m_revision == m_savedRevision)
        return;
    if (m_store)
        m_store->save(m_slot, m_games);
    m_savedRevision = m_revision;
}

void GameRecorder::clearSlot(int slot)
{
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
