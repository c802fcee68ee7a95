// Engine throughput: designers wait on simulate; target at least 5 million games per second.
#include "game.h"
#include "simulation.h"

#include <benchmark/benchmark.h>

using namespace velmo;

// One whole paid game: reset, five draws, evaluation, settlement (voids redrawn).
static void BM_PaidGame(benchmark::State& state)
{
    SteppingClock clock;
    RandomSource rng(clock, 1);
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
BENCHMARK(BM_PaidGame);

static void BM_Simulate(benchmark::State& state)
{
    SteppingClock clock;
    RandomSource rng(clock, 1);
    SimulationSettings settings;
    settings.games = state.range(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(simulate(settings, rng).won);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Simulate)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The real program reseeds from the system clock before every draw.
static void BM_PaidGameSystemClock(benchmark::State& state)
{
    SystemClock clock;
    RandomSource rng(clock, 1);
    MachineState s;
    s.machinepay = 4;
    for (auto _ : state) {
        s.bank = 1'000'000;
        playGame(s, rng);
        benchmark::DoNotOptimize(s.gameWin);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PaidGameSystemClock);

BENCHMARK_MAIN();
