// The reels on the real window: a frame must paint in under 1 ms at the table's own size, and a
// whole spin may take at most 1.10 × the sum of its frame pauses at every speed.
// Run: build/bench/velmo-bench-render
#include "draw.h"
#include "reel_animation.h"
#include "player_record.h"
#include "scratch_table.h"
#include "table_program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using velmo::ReelStep;

// Counts the paints of the reels' viewport, so a frame is timed until it is on the backing store.
class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// A table with credit whose reels stand at the stops of a game that won. Its settings store is
// a scratch folder, so the player's own record is left alone.
std::unique_ptr<velmo::TableProgram> openTable()
{
    static QTemporaryDir storeDir;
    auto program = velmo::testing::openScratchTable(storeDir);
    velmo::MachineState& s = program->state();
    s.bank = 5000;
    s.soundonoff = 0;
    const int stops[] = {21, 20, 16, 17, 18};
    velmo::resetDrawResult(s);
    for (int reel = 1; reel <= velmo::kReelCount; ++reel)
        velmo::placeReel(s, reel, stops[reel - 1]);
    QCoreApplication::processEvents();
    return program;
}

// The strip moves of every frame of a spin, frame by frame.
std::vector<std::vector<ReelStep>> spinFrames(const velmo::MachineState& s)
{
    std::vector<std::vector<ReelStep>> frames(1);
    for (const ReelStep& step : velmo::reelAnimation(s)) {
        if (step.kind == ReelStep::Move)
            frames.back().push_back(step);
        else if (step.kind == ReelStep::Pause && !frames.back().empty())
            frames.emplace_back();
    }
    if (frames.back().empty())
        frames.pop_back();
    return frames;
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * double(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

void reportSpread(benchmark::State& state, const std::vector<double>& micros)
{
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
}

// One frame as the window shows it: the five strips move, and the changed part of the view is
// painted through the ordinary update path.
void BM_ReelFrame(benchmark::State& state)
{
    auto program = openTable();
    program->window().setTableScale(double(state.range(0)) / 100.0);
    QWidget* viewport = program->window().view()->viewport();
    PaintCounter counter;
    viewport->installEventFilter(&counter);
    const auto frames = spinFrames(program->state());
    static constexpr std::string_view kStrips[] = {"", "reel1", "reel2", "reel3", "reel4", "reel5"};

    std::vector<double> micros;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        for (const ReelStep& move : frames[next])
            program->controls().move({kStrips[move.reel]}, 0, move.value);
        const int before = counter.paints;
        QElapsedTimer guard;
        guard.start();
        while (counter.paints == before && guard.elapsed() < 1000)
            QCoreApplication::processEvents();
        if (counter.paints == before) {
            state.SkipWithError("a frame was never painted");
            break;
        }
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
        next = (next + 1) % frames.size();
    }
    viewport->removeEventFilter(&counter);
    reportSpread(state, micros);
}
BENCHMARK(BM_ReelFrame)->Arg(100)->Arg(200)->ArgName("scale%")->Unit(benchmark::kMicrosecond);

// The whole table repainted, as after an expose: the worst a frame could cost.
void BM_FullRepaint(benchmark::State& state)
{
    auto program = openTable();
    QWidget* viewport = program->window().view()->viewport();
    std::vector<double> micros;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        viewport->repaint();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
    }
    reportSpread(state, micros);
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

// A whole spin played through the window's ports, against the sum of its frame pauses.
void BM_Spin(benchmark::State& state)
{
    auto program = openTable();
    velmo::MachineState& s = program->state();
    s.reelspeed = static_cast<velmo::i16>(state.range(0));
    const auto steps = velmo::reelAnimation(s);
    double nominal = 0;
    for (const ReelStep& step : steps)
        if (step.kind == ReelStep::Pause)
            nominal += step.value;

    double worst = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        velmo::playReelAnimation(program->table().context(), program->table().meters(), steps);
        const auto end = std::chrono::steady_clock::now();
        const double wall = std::chrono::duration<double, std::milli>(end - begin).count();
        worst = std::max(worst, wall);
        state.SetIterationTime(wall / 1000.0);
    }
    state.counters["nominal_ms"] = nominal;
    state.counters["worst_ms"] = worst;
    state.counters["worst_ratio"] = worst / nominal;
}
BENCHMARK(BM_Spin)->ArgName("reelspeed")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(10)->Iterations(5)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same spin's pauses with nothing moving: what the waits alone cost, so BM_Spin's excess
// can be told apart from painting.
void BM_SpinPausesAlone(benchmark::State& state)
{
    auto program = openTable();
    velmo::MachineState& s = program->state();
    s.reelspeed = static_cast<velmo::i16>(state.range(0));
    std::vector<ReelStep> pauses;
    double nominal = 0;
    for (const ReelStep& step : velmo::reelAnimation(s))
        if (step.kind == ReelStep::Pause) {
            pauses.push_back(step);
            nominal += step.value;
        }
    double worst = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        velmo::playReelAnimation(program->table().context(), program->table().meters(), pauses);
        const auto end = std::chrono::steady_clock::now();
        const double wall = std::chrono::duration<double, std::milli>(end - begin).count();
        worst = std::max(worst, wall);
        state.SetIterationTime(wall / 1000.0);
    }
    state.counters["nominal_ms"] = nominal;
    state.counters["worst_ratio"] = worst / nominal;
}
BENCHMARK(BM_SpinPausesAlone)->ArgName("reelspeed")->Arg(1)->Arg(10)->Iterations(3)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
