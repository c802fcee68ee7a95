#pragma once

#include "machine_state.h"
#include "random.h"

#include <cstdint>
#include <functional>

namespace velmo {

struct SimulationSettings {
    std::int64_t games = 0;
    int lines = 25;
    int betPerLine = 1;
    int machinepay = 4;
};

struct SimulationResult {
    std::int64_t games = 0;
    std::int64_t wagered = 0;
    std::int64_t won = 0;
    std::int64_t winningGames = 0;
    std::int64_t voids = 0;
    std::int64_t freeSpinAwards = 0;
    std::int64_t jackpotTriggers = 0;
};

// Plays paid games through the real draw loop (voids and redraws included). Features are
// counted, not played. `progress` is called now and then with the games done so far.
SimulationResult simulate(const SimulationSettings& settings, RandomSource& rng,
                          const std::function<void(std::int64_t)>& progress = {});

} // namespace velmo
