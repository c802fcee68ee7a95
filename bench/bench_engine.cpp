// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Engine throughput: designers wait on simulate. Targets, one core: at least 15 M paid games per
// second with the stepping clock of a seeded run, at least 10 M with the coarse clock of an
// unseeded one; simulate --threads 2 close to twice one thread.
#include "engine/game.h"
#include "table/par_sheet.h"
#include "engine/simulation.h"

#include <benchmark/benchmark.h>

using namespace velmo;

// One whole paid game: reset, five draws, evaluation, settlement (voids redrawn). The stepping
// clock is a seeded run's, the coarse clock an unseeded run's; the window's generator reads the
// system clock through the Clock port (RandomSource).
template <class ClockType, class Rng = BasicRandomSource<ClockType>>
static void BM_PaidGame(benchmark::State& state)
{
    ClockType clock;
    Rng rng(clock, 1);
    MachineState s;
    s.machinepay = 4;
    for (auto _ : state) {
        s.bank = 1'000'000;
        s.games = s.wager = s.total = 0;
        playGame(s, rng);
        benchmark::DoNotOptimize(s.gameWin);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PaidGame<SteppingClock>);
BENCHMARK(BM_PaidGame<CoarseClock>);
BENCHMARK(BM_PaidGame<SystemClock, RandomSource>);

static void BM_Simulate(benchmark::State& state)
{
    SimulationSettings settings;
    settings.games = state.range(0);
    settings.seed = 1;
    settings.threads = static_cast<int>(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(simulate(settings).won);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Simulate)->Args({4'000'000, 1})->Args({4'000'000, 2})->Unit(benchmark::kMillisecond)->UseRealTime();

// One setting's whole PAR sheet with every draw counted afresh: target at most 0.1 s on one core.
static void BM_ParSheet(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(parSheet({4, 25, 1}).totalReturn);
}
BENCHMARK(BM_ParSheet)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
