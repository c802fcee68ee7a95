// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game ledger of a player with a million games: appending the next game at a save point,
// and opening the session window on it. Run: build/bench/velmo-bench-ledger
// The ledger is built once in a temporary folder (sessions of 500 games, each a day apart).

#include "records/ledger_file.h"
#include "ui/session_window.h"
#include "bench/widgets_main.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace velmo;

namespace {

constexpr i64 kGames = 1'000'000;
constexpr i64 kSessionGames = 500;

LedgerGame gameNumber(i64 number)
{
    LedgerGame g;
    g.number = number;
    g.session = (number - 1) / kSessionGames + 1;
    g.at = 1'800'000'000 + g.session * 86'400 + (number - 1) % kSessionGames * 5;
    GameRecord& r = g.game;
    r.playedAt = "2027-01-15T08:00:00+01:00";
    r.machinepay = 4;
    r.linesPlayed = 25;
    r.betPerLine = 1;
    r.totalBet = 25;
    r.stops = {3, 7, 11, 2, 19};
    r.logoMorph = 2;
    if (number % 4 == 0) {
        r.lineWins = {{3, Symbol::SYM4, 3, 40}};
        r.gameWin = 40;
    }
    r.bankBefore = 100'000;
    r.bankAfter = 100'000 - 25 + r.gameWin;
    r.metersBefore = r.metersAfter = {200'000, 50'000, 10'000};
    return g;
}

struct MillionGames {
    QTemporaryDir dir;
    std::unique_ptr<LedgerFile> ledger;
    i64 stamp = 0;
    i64 next = 1;

    MillionGames()
    {
        ledger = std::make_unique<LedgerFile>(dir.path());
        ledger->open(1);
        // Filled in large writes: how the ledger came to hold them does not matter here.
        std::vector<LedgerGame> batch;
        for (; next <= kGames; ++next) {
            batch.push_back(gameNumber(next));
            if (batch.size() == 20'000) {
                ++stamp;
                ledger->write(stamp, stamp - 1, batch);
                batch.clear();
            }
        }
    }
};

MillionGames& millionGames()
{
    static MillionGames games;
    return games;
}

void BM_AppendGame(benchmark::State& state)
{
    MillionGames& m = millionGames();
    for (auto _ : state) {
        // A save point of a new game: the row, its undo entry, the stamp, one commit.
        if (!m.ledger->write(m.stamp + 1, m.stamp, {gameNumber(m.next)}))
            state.SkipWithError("the write failed");
        ++m.stamp;
        ++m.next;
    }
}
BENCHMARK(BM_AppendGame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(false);

void BM_OpenSessionWindow(benchmark::State& state)
{
    MillionGames& m = millionGames();
    sessionParSheets().sheet({4, 25, 1});   // worked out once per run, as the ODDS page does
    for (auto _ : state) {
        SessionWindow w(*m.ledger, 1.0);
        w.show();
        QApplication::processEvents();
        w.grab();   // painted, charts and all
        benchmark::DoNotOptimize(w.sessions().size());
    }
}
BENCHMARK(BM_OpenSessionWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

} // namespace

int main(int argc, char** argv)
{
    return velmo::bench::runWithWindows(argc, argv);
}
