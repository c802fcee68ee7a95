// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's fast path (line masks, special-cell table, an inline generator reading a concrete
// clock) plays exactly what the plain rules give: line codes summed reel by reel, every symbol
// tried on every line, each window scanned row by row, every reseed read through the Clock port.
#include "engine/draw.h"
#include "engine/evaluation.h"
#include "engine/payout_control.h"
#include "engine/game.h"
#include "engine/paytable.h"
#include "tests/support/still_clock.h"
#include "tests/support/test_main.h"

#include <QTest>

#include <limits>

using namespace velmo;
using velmo::testing::FixedClock;

namespace {

// The window placed by scanning its rows, as a reel shows it.
void placeByRows(MachineState& s, int reel, int stop)
{
    // Records the stop and the picture's rest position, as placeReel does.
    s.reelStop[reel] = static_cast<i16>(stop);
    s.reelTop[reel] = restTop(stop);
    const i16 weight = static_cast<i16>(reelWeight(reel));
    // Rows are scanned top to bottom. The first wild found sets the reel's wild cell and ends the
    // placement, so nothing else in that window is counted as a scatter, poster or logo.
    constexpr Row kRows[] = {Row::Top, Row::Middle, Row::Bottom};
    for (Row row : kRows)
        if (stripSymbol(reel, stop + static_cast<int>(row)) == Symbol::WILD) {
            // Every line gets this reel's weight. Entry 0 is set back to 0 because lines are
            // numbered from 1.
            s.lineWildWeight.fill(weight);
            s.lineWildWeight[0] = 0;
            s.wildCell[reel] = static_cast<i16>(cellIndex(reel, row));
            return;
        }
    for (Row row : kRows) {
        const Symbol symbol = stripSymbol(reel, stop + static_cast<int>(row));
        const i16 cell = static_cast<i16>(cellIndex(reel, row));
        // A scatter counts wherever it shows, and its reel's weight is added to the signature.
        // Five scatters therefore sum all five weights, which is 51 in test_draw.
        if (symbol == Symbol::SCATTER) {
            checked::add(s.scatterCount, 1);
            checked::add(s.scatterSignature, weight);
            s.scatterCell[reel] = cell;
        } else if (symbol == Symbol::POSTER) {
            s.jackpotSymbolCell[reel] = cell;
            // A poster's cell is recorded in free spins too, but it counts toward the jackpot only
            // in a paid game.
            if (s.freeSpinMode == 0)
                checked::add(s.jackpotSymbolCount, 1);
        } else if (symbol == Symbol::LOGO) {
            s.jackpotSymbolCell[reel] = cell;
            // The logo counts only in a paid game where its coin, drawn before reel 3, came up 1.
            if (s.freeSpinMode == 0 && s.logoMorph == 1)
                checked::add(s.jackpotSymbolCount, 1);
        }
    }
}

// Every symbol tried on every played line against its line code.
void evaluateByLineCodes(MachineState& s)
{
    // A reel speed of 0 is raised to 1. Without this the state would differ from what evaluateGame
    // leaves.
    if (s.reelspeed == 0)
        s.reelspeed = 1;
    // In a series (freeSpinMode nonzero) the series total carries over. A paid game starts it from
    // 0.
    if (s.freeSpinMode == 0)
        s.freeSpinWin = 0;
    s.gameWin = 0;
    s.gambleStake = 0;
    s.lineWon.fill(0);
    s.lineMatch.fill(0);
    // Scatter pay is bet per line times lines played times the multiple. It is formed in 16 bits
    // and dropped whole on overflow. Two scatters on 25 lines at 1 pay 25. Five at 20 per line pay
    // 20 x 25 x 20 = 10000.
    if (const int multiple = scatterMultiple(s.scatterCount))
        if (const auto pay = checked::product16({s.betPerLine, s.linesPlayed, multiple}))
            checked::add(s.gameWin, *pay);
    const LineCodes codes = lineCodes(s);
    // Lines above linesPlayed, or above kLineCount, are never paid or marked.
    for (int line = 1; line <= s.linesPlayed && line <= kLineCount; ++line)
        for (int sym = 1; sym <= kLineSymbolCount; ++sym) {
            // Each symbol is tried on its own. If several match on one line, each one pays, and
            // lineMatch keeps the count of the last.
            const int match = matchCount(codes[sym][line], static_cast<Symbol>(sym));
            if (match == 0)
                continue;
            if (const auto pay = checked::product16({s.betPerLine, payMultiple(static_cast<Symbol>(sym), match)}))
                checked::add(s.gameWin, *pay);
            s.lineWon[line] = static_cast<i16>(line);
            s.lineMatch[line] = static_cast<i16>(match);
        }
    // The flag is only ever set here and never cleared, so callers clear it before each game.
    if (s.gameWin > 0)
        s.winCountStep = 1;
}

// The whole game step by step, every reseed through the Clock port.
int playByRules(MachineState& s, RandomSource& rng)
{
    // Returns how many draws the payout control voided before one stood. Each void redraws all
    // five reels from a fresh reset.
    for (int voids = 0;; ++voids) {
        resetDrawResult(s);
        for (int reel = 1; reel <= kReelCount; ++reel) {
            // The logo coin is drawn after reel 2 and before reel 3, with its own reseed. This
            // order of reseeds and picks is the sequence the fast path must consume.
            if (reel == 3) {
                rng.reseed();
                s.logoMorph = static_cast<i16>(rng.pick(2));
            }
            rng.reseed();
            placeByRows(s, reel, rng.pick(kStopCount));
        }
        evaluateByLineCodes(s);
        if (settleGame(s, rng))
            return voids;
    }
}

// The starting settings and meters of one compared run, in the order the data rows list them.
struct Setting {
    int lines, bet, machinepay, freeSpinMode;
    i32 bank, total, wager, games;
};

template <class ClockType>
void compareGames(const Setting& setting, int gameCount)
{
    MachineState fast;
    fast.linesPlayed = static_cast<i16>(setting.lines);
    fast.betPerLine = static_cast<i16>(setting.bet);
    fast.machinepay = static_cast<i16>(setting.machinepay);
    fast.freeSpinMode = static_cast<i16>(setting.freeSpinMode);
    fast.bank = setting.bank;
    fast.total = setting.total;
    fast.wager = setting.wager;
    fast.games = setting.games;
    MachineState full = fast;

    // Two clocks of one type and two generators with one seed: one reads its clock directly, the
    // other through the Clock port. Both games therefore see identical readings.
    ClockType fastClock, fullClock;
    BasicRandomSource<ClockType> fastRng(fastClock, 2024);
    RandomSource fullRng(fullClock, 2024);
    for (int game = 0; game < gameCount; ++game) {
        // The count-up flag is sticky; cleared, every game shows whether it set it.
        fast.winCountStep = full.winCountStep = 0;
        // Void counts and whole states must both agree after every game, since each void consumes
        // extra draws.
        const int fastVoids = playGame(fast, fastRng);
        const int fullVoids = playByRules(full, fullRng);
        if (fastVoids != fullVoids || !(fast == full))
            QFAIL(qPrintable(QString("game %1 differs (stops %2 %3 %4 %5 %6)")
                                 .arg(game)
                                 .arg(full.reelStop[1]).arg(full.reelStop[2]).arg(full.reelStop[3])
                                 .arg(full.reelStop[4]).arg(full.reelStop[5])));
    }
    // Four further draws confirm that both generators consumed the same number of reseeds and
    // picks.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(fastRng.uniform(), fullRng.uniform());
}

} // namespace

// Registers Setting as a Qt metatype so it can serve as a test data column and be fetched.
Q_DECLARE_METATYPE(Setting)

class TestFastPath : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // All 22^5 windows, evaluated from the masks and by line codes; a row for each stop of the
    // first reel keeps every row short on a loaded machine.
    void everyWindowEvaluatesAsByLineCodes_data()
    {
        QTest::addColumn<int>("a");
        // One row per first-reel stop. Each row covers 22^4 = 234256 windows of the other four
        // reels.
        for (int a = 1; a <= kStopCount; ++a)
            QTest::addRow("first reel at %d", a) << a;
    }
    void everyWindowEvaluatesAsByLineCodes()
    {
        QFETCH(int, a);
        MachineState s;
        s.logoMorph = 1;
        for (int b = 1; b <= kStopCount; ++b)
            for (int c = 1; c <= kStopCount; ++c)
                for (int d = 1; d <= kStopCount; ++d)
                    for (int e = 1; e <= kStopCount; ++e) {
                        const int stops[] = {a, b, c, d, e};
                        resetDrawResult(s);
                        // resetDrawResult sets the logo coin to 0, so it is set back to 1 for
                        // every window.
                        s.logoMorph = 1;
                        for (int reel = 1; reel <= kReelCount; ++reel)
                            placeReel(s, reel, stops[reel - 1]);
                        // The copy keeps the bet and lines of s. Only its draw result is reset and
                        // rebuilt by the row scan.
                        MachineState byRows = s;
                        resetDrawResult(byRows);
                        byRows.logoMorph = 1;
                        for (int reel = 1; reel <= kReelCount; ++reel)
                            placeByRows(byRows, reel, stops[reel - 1]);
                        evaluateGame(s);
                        evaluateByLineCodes(byRows);
                        if (!(s == byRows))
                            QFAIL(qPrintable(QString("stops %1 %2 %3 %4 %5").arg(a).arg(b).arg(c).arg(d).arg(e)));
                    }
    }

    void gamesPlayAsByTheRules_data()
    {
        QTest::addColumn<Setting>("setting");
        QTest::addColumn<bool>("fixedClock");
        QTest::addColumn<int>("games");
        constexpr i32 kMax = std::numeric_limits<i32>::max(), kMin = std::numeric_limits<i32>::min();
        QTest::newRow("25 lines, realistic") << Setting{25, 1, 4, 0, 0, 0, 0, 0} << false << 300000;
        QTest::newRow("1 line at 20, loose") << Setting{1, 20, 3, 0, 0, 0, 0, 0} << false << 100000;
        QTest::newRow("5 lines at 3, dream") << Setting{5, 3, 1, 0, 0, 0, 0, 0} << false << 100000;
        QTest::newRow("10 lines at 10") << Setting{10, 10, 4, 0, 0, 0, 0, 0} << false << 100000;
        QTest::newRow("15 lines at 5, free spins") << Setting{15, 5, 4, -1, 0, 0, 0, 0} << false << 100000;
        // kMin + 700 less one 500-coin bet leaves kMin + 200, so the next bet would take bank out
        // of the i32 range.
        QTest::newRow("bank at its floor") << Setting{25, 20, 4, 0, kMin + 700, 0, 0, 0} << false << 100000;
        // Wager kMax - 600 can take one 500-coin bet, reaching kMax - 100, and no second. Games
        // reaches kMax after one game.
        QTest::newRow("totals at their ceiling")
            << Setting{25, 20, 3, 0, 0, kMax - 20000, kMax - 600, kMax - 1} << false << 100000;
        QTest::newRow("negative bet, voids that won nothing") << Setting{25, -1, 4, 0, 0, 0, 0, 0} << false << 50000;
        // A clock that never moves feeds every reseed the same reading.
        QTest::newRow("clock standing still") << Setting{25, 2, 4, 0, 0, 0, 0, 0} << true << 100000;
    }
    void gamesPlayAsByTheRules()
    {
        QFETCH(Setting, setting);
        QFETCH(bool, fixedClock);
        QFETCH(int, games);
        if (fixedClock)
            compareGames<FixedClock<987654321>>(setting, games);
        else
            compareGames<SteppingClock>(setting, games);
    }
};


VELMO_TEST_CLASS(TestFastPath, None)
#include "test_fast_path.moc"
