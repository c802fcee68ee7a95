// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/simulation.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace velmo {

SimulationResult& SimulationResult::operator+=(const SimulationResult& other)
{
    games += other.games;
    wagered += other.wagered;
    won += other.won;
    winningGames += other.winningGames;
    voids += other.voids;
    freeSpinAwards += other.freeSpinAwards;
    jackpotTriggers += other.jackpotTriggers;
    return *this;
}

namespace {

SimulationResult playStream(const SimulationSettings& settings, int stream, std::int64_t games,
                            std::atomic<std::int64_t>& played)
{
    const auto done = [&](std::int64_t n) { played.fetch_add(n, std::memory_order_relaxed); };
    if (settings.seed) {
        SteppingClock clock;
        BasicRandomSource<SteppingClock> rng(clock, *settings.seed + static_cast<std::uint64_t>(stream));
        return playPaidGames(settings, games, rng, done);
    }
    CoarseClock clock;
    BasicRandomSource<CoarseClock> rng(clock, SystemClock().now() + static_cast<std::uint64_t>(stream));
    return playPaidGames(settings, games, rng, done);
}

} // namespace

SimulationResult simulate(const SimulationSettings& settings, const std::function<void(std::int64_t)>& progress)
{
    const int threads = std::max(1, settings.threads);
    std::vector<SimulationResult> results(static_cast<std::size_t>(threads));
    std::atomic<std::int64_t> played{0};
    std::mutex mutex;
    std::condition_variable finished;
    int running = threads;
    {
        std::vector<std::jthread> workers;
        for (int k = 0; k < threads; ++k) {
            const std::int64_t share = settings.games / threads + (k < settings.games % threads ? 1 : 0);
            workers.emplace_back([&, k, share] {
                results[static_cast<std::size_t>(k)] = playStream(settings, k, share, played);
                const std::lock_guard lock(mutex);
                --running;
                finished.notify_all();
            });
        }
        std::unique_lock lock(mutex);
        while (progress && !finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return running == 0; })) {
            lock.unlock();
            progress(played.load(std::memory_order_relaxed));
            lock.lock();
        }
    }
    SimulationResult total;
    for (const auto& r : results)
        total += r;
    return total;
}

} // namespace velmo
