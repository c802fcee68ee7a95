#pragma once

#include "machine_state.h"
#include "random.h"

#include <cstdint>
#include <functional>

namespace velmo {

// A clock that moves one tick per reading: a seeded run then replays exactly.
class SteppingClock final : public Clock {
public:
    explicit SteppingClock(std::uint64_t start = 0) : m_now(start) {}
    std::uint64_t now() override { return ++m_now; }

private:
    std::uint64_t m_now;
};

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
