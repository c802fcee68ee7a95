// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// velmo-sim simulate: many paid games through the real draw loop, summed; with --features the
// series and the jackpot ring are played on the table's own logic and each source measured.

#include "tools/sim/command.h"
#include "table/feature_simulation.h"
#include "tools/sim/json.h"
#include "engine/simulation.h"

#include <chrono>
#include <cstdio>
#include <iostream>

#include <unistd.h>

namespace velmo::sim::simulate_command {

constexpr int kMaxThreads = 256;

// One line on a terminal's stderr, rewritten in place, once a run has taken a second; nothing
// when stderr goes to a file or a pipe.
class ProgressMeter {
public:
    explicit ProgressMeter(std::int64_t games) : m_games(games), m_enabled(isatty(STDERR_FILENO) == 1) {}

    void show(std::int64_t done)
    {
        const auto elapsed = std::chrono::steady_clock::now() - m_start;
        if (!m_enabled || elapsed < std::chrono::seconds(1))
            return;
        const double seconds = std::chrono::duration<double>(elapsed).count();
        const double rate = static_cast<double>(done) / seconds;
        const double left = rate > 0 ? static_cast<double>(m_games - done) / rate : 0;
        char line[160];
        std::snprintf(line, sizeof line, "\rvelmo-sim: %3d%%  %lld of %lld games  %.1f M/s  %.0f s left ",
                      static_cast<int>(100 * done / m_games), static_cast<long long>(done),
                      static_cast<long long>(m_games), rate / 1e6, left);
        std::cerr << line << std::flush;
        m_shown = true;
    }

    void clear()
    {
        if (m_shown)
            std::cerr << "\r\033[K" << std::flush;
    }

private:
    std::int64_t m_games;
    bool m_enabled;
    bool m_shown = false;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

void defineOptions(QCommandLineParser& parser)
{
    parser.addOptions({
        {"games", "Paid games to play (required).", "N"},
        {"lines", "Lines played: 1, 5, 10, 15 or 25 (default 25).", "N"},
        {"bet", "Bet per line: 1, 2, 3, 5, 10 or 20 (default 1).", "N"},
        {"machinepay", "Payout setting: 4, 3 or 1 (default 4).", "N"},
        {"seed", "Seed for a run that replays exactly (default: the clock).", "S"},
        {"threads", "Streams played in parallel (default 1); stream k plays its share from seed S+k.", "N"},
        {"features", "Plays the free-spin series and the jackpot ring on the table's own logic too, "
                     "and measures each source of return."},
    });
}

QJsonObject measured(const MeasuredSource& m, std::int64_t games, double total)
{
    return {{"name", json::string(m.name)},
            {"return", m.mean(games)},
            {"standardError", m.standardError(games)},
            {"share", total > 0 ? m.mean(games) / total : 0}};
}

int printFeatureSimulation(const SimulationSettings& settings)
{
    // A seeded run reads a stepping clock so that it replays exactly; otherwise the real one.
    SystemClock systemClock;
    SteppingClock steppingClock;
    Clock& clock = settings.seed ? static_cast<Clock&>(steppingClock) : systemClock;
    RandomSource rng(clock, settings.seed.value_or(systemClock.now()));
    ProgressMeter meter(settings.games);
    const auto r = simulateFeatures(settings, rng, [&](std::int64_t done) { meter.show(done); });
    meter.clear();
    const double games = static_cast<double>(r.games);
    const double total = r.total.mean(r.games);
    QJsonArray sources;
    for (const auto& m : r.sources)
        sources.append(measured(m, r.games, total));
    const QJsonObject out{{"games", qint64(r.games)},
                          {"wagered", qint64(r.wagered)},
                          {"rtp", total},
                          {"rtpStandardError", r.total.standardError(r.games)},
                          {"sources", sources},
                          {"hitRate", static_cast<double>(r.winningGames) / games},
                          {"freeSpinAwards", qint64(r.freeSpinAwards)},
                          {"freeGames", qint64(r.freeGames)},
                          {"jackpotTriggers", qint64(r.jackpots)},
                          {"grandWon", qint64(r.metersWon[0])},
                          {"majorWon", qint64(r.metersWon[1])},
                          {"minorWon", qint64(r.metersWon[2])},
                          {"metersPaid", qint64(r.metersPaid)},
                          {"ledgerErrors", qint64(r.ledgerErrors)}};
    std::cout << json::text(out) << '\n';
    return 0;
}

int run(const QCommandLineParser& options)
{
    if (!options.isSet("games"))
        throw UsageError("simulate needs --games N");
    SimulationSettings settings;
    settings.games = wholeNumber(options, "games");
    if (settings.games < 1)
        throw UsageError("--games must be at least 1");
    if (options.isSet("lines"))
        settings.lines = choice(options, "lines", {1, 5, 10, 15, 25});
    if (options.isSet("bet"))
        settings.betPerLine = choice(options, "bet", {1, 2, 3, 5, 10, 20});
    if (options.isSet("machinepay"))
        settings.machinepay = choice(options, "machinepay", {4, 3, 1});

    if (options.isSet("seed"))
        settings.seed = static_cast<std::uint64_t>(wholeNumber(options, "seed"));
    if (options.isSet("threads")) {
        const auto threads = wholeNumber(options, "threads");
        if (threads < 1 || threads > kMaxThreads)
            throw UsageError("--threads must be 1.." + std::to_string(kMaxThreads) + ", got " +
                             options.value("threads").toStdString());
        settings.threads = static_cast<int>(threads);
    }

    if (options.isSet("features")) {
        if (settings.threads != 1)
            throw UsageError("--features plays one stream; leave out --threads");
        return printFeatureSimulation(settings);
    }
    ProgressMeter meter(settings.games);
    const auto r = simulate(settings, [&](std::int64_t done) { meter.show(done); });
    meter.clear();
    const double games = static_cast<double>(r.games);
    const QJsonObject out{{"games", qint64(r.games)},
                          {"wagered", qint64(r.wagered)},
                          {"won", qint64(r.won)},
                          {"rtp", static_cast<double>(r.won) / static_cast<double>(r.wagered)},
                          {"hitRate", static_cast<double>(r.winningGames) / games},
                          {"voidsPerGame", static_cast<double>(r.voids) / games},
                          {"freeSpinAwards", qint64(r.freeSpinAwards)},
                          {"jackpotTriggers", qint64(r.jackpotTriggers)}};
    std::cout << json::text(out) << '\n';
    return 0;
}

const Registration registered{{"simulate", "Plays many paid games and sums them up.", defineOptions, run}};

} // namespace velmo::sim::simulate_command
