// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Paid games played on the table's own logic without a window: the free-spin series and the
// jackpot ring run through the same code as in the program, on a virtual clock.

#include "engine/random.h"
#include "engine/simulation.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velmo {

// A source of return measured over the games: mean and standard error per paid game, per unit
// of the total bet.
struct MeasuredSource {
    std::string name;
    double sum = 0;
    double sumSquares = 0;
    double mean(std::int64_t games) const;
    double standardError(std::int64_t games) const;
};

struct FeatureSimulationResult {
    std::int64_t games = 0;
    std::int64_t wagered = 0;           // coins
    std::int64_t winningGames = 0;      // paid games with a win of their own
    std::int64_t freeSpinAwards = 0;    // awarded by paid games
    std::int64_t freeGames = 0;
    std::int64_t jackpots = 0;
    std::array<std::int64_t, 3> metersWon{};   // grand, major, minor
    std::int64_t metersPaid = 0;        // coins the meters paid out
    std::int64_t ledgerErrors = 0;      // games whose credit did not add up to their sources
    // Line pays, scatter pays, free spins, jackpot bet prizes and the grand, major and minor meters
    // (a meter's return is what it paid plus what it gained, as the sheet counts it).
    std::vector<MeasuredSource> sources;
    MeasuredSource total;
};

FeatureSimulationResult simulateFeatures(const SimulationSettings& settings, RandomSource& rng,
                                         const std::function<void(std::int64_t)>& progress = {});

} // namespace velmo
