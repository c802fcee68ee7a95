// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The table on the real window, offscreen. Targets: start to a painted table and the resident
// memory at rest each at most 1.5 x those of an empty Qt window of the table's size started in
// the same run (BM_StartToPainted: painted_x_empty, rss_x_empty); a frame of the reels costs at
// 2x and full screen about what it costs at 1x (BM_ReelFrame); a whole spin takes at most
// 1.05 x the sum of its frame pauses at every scale (BM_Spin); the winning-line display ticks
// every 250 ms and the win counter steps every 50 ms between its pauses (BM_LinesAndCounter).
// Run: build/bench/velmo-bench-render
#include "engine/draw.h"
#include "table/reel_animation.h"
#include "records/player_record.h"
#include "bench/probe_report.h"
#include "ui/table_program.h"
#include "bench/widgets_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

using velmo::ReelStep;

// The scales measured, in thousandths: the table's own size, twice it, and full screen on a
// 1920 x 1080 desktop (the largest scale that fits).
constexpr int kFullScreen1080 = 1800;
static_assert(kFullScreen1080 == int(1080 * 1000 / 600));
void scaleArgs(benchmark::internal::Benchmark* b)
{
    b->ArgName("scale_permille");
    for (int scale : {1000, 2000, kFullScreen1080})
        b->Arg(scale);
}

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
    auto program = velmo::scratchTable(storeDir.path());
    program->open();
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

velmo::Task<> playAndMark(velmo::TableProgram& program, std::vector<ReelStep> steps, bool& done)
{
    co_await velmo::playReelAnimation(program.table().context(), program.table().meters(), std::move(steps));
    done = true;
}

// Plays the animation on the program's clock, as a spin does, and returns when it is over.
void playThrough(velmo::TableProgram& program, const std::vector<ReelStep>& steps)
{
    bool done = false;
    program.time().input([&] { return playAndMark(program, steps, done); });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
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
    program->window().setTableScale(double(state.range(0)) / 1000.0);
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
BENCHMARK(BM_ReelFrame)->Apply(scaleArgs)->Unit(benchmark::kMicrosecond);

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
    program->window().setTableScale(double(state.range(1)) / 1000.0);
    program->window().show();
    QCoreApplication::processEvents();
    velmo::MachineState& s = program->state();
    s.reelspeed = static_cast<velmo::i16>(state.range(0));
    const auto steps = velmo::reelAnimation(s);
    double nominal = 0;
    for (const ReelStep& step : steps)
        if (step.kind == ReelStep::Pause)
            nominal += step.value;

    std::vector<double> ratios;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        playThrough(*program, steps);
        const auto end = std::chrono::steady_clock::now();
        const double wall = std::chrono::duration<double, std::milli>(end - begin).count();
        ratios.push_back(wall / nominal);
        state.SetIterationTime(wall / 1000.0);
    }
    state.counters["nominal_ms"] = nominal;
    state.counters["min_ratio"] = percentile(ratios, 0);
    state.counters["median_ratio"] = percentile(ratios, 0.5);
    state.counters["worst_ratio"] = percentile(ratios, 1);
}
BENCHMARK(BM_Spin)->ArgNames({"reelspeed", "scale_permille"})
    ->ArgsProduct({{1}, {1000, 2000, kFullScreen1080}})
    ->ArgsProduct({{2, 4, 8, 10}, {1000}})
    ->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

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
        playThrough(*program, pauses);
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

// One start of a probe program: how long until its window was painted, and its resident memory
// at rest a second later.
struct ProbeStart {
    double paintedMs = -1;
    double restingMB = -1;
};

std::optional<ProbeStart> startProbe(const QString& program)
{
    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    probe.start(program, {});
    QByteArray out;
    ProbeStart start;
    while (!out.contains("rss_kb") && probe.waitForReadyRead(10000)) {
        out += probe.readAll();
        if (start.paintedMs < 0 && out.contains("painted"))
            start.paintedMs = double(clock.nsecsElapsed()) / 1e6;
    }
    probe.waitForFinished(10000);
    out += probe.readAll();
    const qsizetype at = out.indexOf("rss_kb ");
    if (start.paintedMs < 0 || at < 0)
        return std::nullopt;
    start.restingMB = out.mid(at + 7).trimmed().split('\n').value(0).toDouble() / 1024.0;
    return start;
}

// Start to a painted table and its resident memory at rest, against an empty Qt window of the
// table's size started the same way, in turns: a fresh process each run (on a scratch store,
// sound through SDL's dummy driver unless told otherwise). Under Xvfb, QT_QPA_PLATFORM=xcb
// measures a real X display.
void BM_StartToPainted(benchmark::State& state)
{
    std::vector<double> millis, megabytes, emptyMillis, emptyMegabytes;
    for (auto _ : state) {
        const auto empty = startProbe(QStringLiteral(VELMO_EMPTY_WINDOW_PROBE));
        const auto table = startProbe(QStringLiteral(VELMO_STARTUP_PROBE));
        if (!empty || !table) {
            state.SkipWithError(empty ? "the probe never painted the table" : "the empty window was never painted");
            break;
        }
        millis.push_back(table->paintedMs);
        megabytes.push_back(table->restingMB);
        emptyMillis.push_back(empty->paintedMs);
        emptyMegabytes.push_back(empty->restingMB);
        state.SetIterationTime(table->paintedMs / 1000.0);
    }
    if (millis.empty())
        return;
    state.counters["min_ms"] = percentile(millis, 0);
    state.counters["median_ms"] = percentile(millis, 0.5);
    state.counters["min_rss_MB"] = percentile(megabytes, 0);
    state.counters["median_rss_MB"] = percentile(megabytes, 0.5);
    state.counters["empty_min_ms"] = percentile(emptyMillis, 0);
    state.counters["empty_median_ms"] = percentile(emptyMillis, 0.5);
    state.counters["empty_min_rss_MB"] = percentile(emptyMegabytes, 0);
    state.counters["empty_median_rss_MB"] = percentile(emptyMegabytes, 0.5);
    state.counters["painted_x_empty"] = percentile(millis, 0.5) / percentile(emptyMillis, 0.5);
    state.counters["rss_x_empty"] = percentile(megabytes, 0.5) / percentile(emptyMegabytes, 0.5);
}
BENCHMARK(BM_StartToPainted)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

// The winning-line display and the win counter together on the real window's timers: a line
// tick every 250 ms (100 ms interval + 150 ms pause, so a line shows 1.25 s), and counter steps
// every 50 ms between the pauses, about three per line tick.
void BM_LinesAndCounter(benchmark::State& state)
{
    auto program = openTable();
    velmo::MachineState& s = program->state();
    velmo::WindowTime& time = program->time();
    std::vector<double> lineGaps, stepGaps, stepsPerTick;
    for (auto _ : state) {
        s.lineWon[7] = 7;
        s.lineMatch[7] = 3;
        s.blinkPhase = 26;
        s.gameWin = 50000;   // still counting when the measurement ends
        s.winroll = 1;
        s.winCounted = 0;
        s.winCountStep = 1;
        QElapsedTimer clock;
        clock.start();
        double lastLine = -1, lastStep = -1;
        bool afterPause = false;
        int steps = 0;
        time.setTickHandler([&](velmo::TimerId t) {
            const double now = double(clock.nsecsElapsed()) / 1e6;
            if (t == velmo::TimerId::tmrlineflash) {
                if (lastLine >= 0) {
                    lineGaps.push_back(now - lastLine);
                    stepsPerTick.push_back(steps);
                }
                lastLine = now;
                steps = 0;
                afterPause = true;
            } else if (t == velmo::TimerId::Timerwincounter) {
                // The step owed from a pause comes at its end; the others keep the counter's pace.
                if (lastStep >= 0 && !afterPause)
                    stepGaps.push_back(now - lastStep);
                lastStep = now;
                afterPause = false;
                ++steps;
            }
            return program->table().timerTick(t);
        });
        time.start(velmo::TimerId::tmrlineflash);
        time.start(velmo::TimerId::Timerwincounter);
        while (clock.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        time.stop(velmo::TimerId::tmrlineflash);
        time.stop(velmo::TimerId::Timerwincounter);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    time.setTickHandler({});
    state.counters["line_tick_min_ms"] = percentile(lineGaps, 0);
    state.counters["line_tick_median_ms"] = percentile(lineGaps, 0.5);
    state.counters["step_min_ms"] = percentile(stepGaps, 0);
    state.counters["step_median_ms"] = percentile(stepGaps, 0.5);
    state.counters["steps_per_line_tick_median"] = percentile(stepsPerTick, 0.5);
}
BENCHMARK(BM_LinesAndCounter)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return velmo::bench::runWithWindows(argc, argv);
}
