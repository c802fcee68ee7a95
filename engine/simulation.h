// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/game.h"
#include "engine/machine_state.h"
#include "engine/random.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace velmo {

struct SimulationSettings {
    std::int64_t games = 0;
    int lines = 25;
    int betPerLine = 1;
    int machinepay = 4;
    // Seeded runs read a stepping clock and replay exactly; without a seed, the clock seeds.
    std::optional<std::uint64_t> seed;
    // Stream k plays its share of the games from seed + k: each replays on its own as a
    // one-thread run of that many games from that seed.
    int threads = 1;
};

struct SimulationResult {
    std::int64_t games = 0;
    std::int64_t wagered = 0;
    std::int64_t won = 0;
    std::int64_t winningGames = 0;
    std::int64_t voids = 0;
    std::int64_t freeSpinAwards = 0;
    std::int64_t jackpotTriggers = 0;

    SimulationResult& operator+=(const SimulationResult& other);
};

// Plays `games` paid games through the real draw loop (voids and redraws included) with the
// given generator. Features are counted, not played. `done` is called now and then with the
// games played since the last call.
template <class Rng, class Done>
SimulationResult playPaidGames(const SimulationSettings& settings, std::int64_t games, Rng& rng, Done&& done)
{
    MachineState s;
    s.linesPlayed = static_cast<i16>(settings.lines);
    s.betPerLine = static_cast<i16>(settings.betPerLine);
    s.machinepay = static_cast<i16>(settings.machinepay);
    s.reelspeed = 1;

    SimulationResult r;
    const std::int64_t bet = s.totalBet();
    constexpr std::int64_t kReportEvery = 1 << 16;
    for (std::int64_t game = 0; game < games; ++game) {
        // The simulation keeps its own totals; the record's 32-bit fields would overflow.
        s.bank = 1'000'000;
        s.total = s.wager = s.games = 0;
        r.voids += playGame(s, rng);
        r.won += s.gameWin;
        r.winningGames += s.gameWin > 0;
        r.freeSpinAwards += s.scatterCount >= 3;
        r.jackpotTriggers += s.jackpotSymbolCount > 2;
        if ((game + 1) % kReportEvery == 0)
            done(kReportEvery);
    }
    done(games % kReportEvery);
    r.games = games;
    r.wagered = games * bet;
    return r;
}

// The whole run, spread over settings.threads streams. `progress` is called from the calling
// thread about ten times a second with the games played so far.
SimulationResult simulate(const SimulationSettings& settings,
                          const std::function<void(std::int64_t)>& progress = {});

} // namespace velmo
