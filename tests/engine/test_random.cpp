// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The draw is fair, stays independent between reseeds in one clock tick, and the payout control
// voids big wins at the rate the payout setting asks for. Fixed seeds keep these checks exact.
#include "engine/draw.h"
#include "engine/evaluation.h"
#include "engine/payout_control.h"
#include "engine/game.h"
#include "engine/simulation.h"
#include "tests/support/still_clock.h"
#include "tests/support/test_main.h"

#include <QTest>
#include <array>
#include <cmath>
#include <set>

using namespace velmo;
using velmo::testing::FixedClock;

namespace {

double chiSquare(const std::vector<int>& counts, double expected)
{
    double chi = 0;
    for (int c : counts)
        chi += (c - expected) * (c - expected) / expected;
    return chi;
}

} // namespace

class TestRandom : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // 21 degrees of freedom: 46.8 is the 0.1% critical value.
    void stopsAreUniform()
    {
        SteppingClock clock;
        RandomSource rng(clock, 2024);
        MachineState s;
        std::vector<int> counts(kStopCount, 0);
        const int draws = 22000 * 10;
        for (int i = 0; i < draws / kReelCount; ++i) {
            resetDrawResult(s);
            for (int reel = 1; reel <= kReelCount; ++reel) {
                drawReel(s, rng, reel);
                ++counts[s.reelStop[reel] - 1];
            }
        }
        QVERIFY2(chiSquare(counts, draws / double(kStopCount)) < 46.8, "stops are not uniform");
    }

    // A clock that never moves must not make reseeds restart or repeat the sequence.
    void reseedsInOneTickStayIndependent()
    {
        FixedClock<1234567> clock;
        RandomSource rng(clock, 99);
        const int n = 110000;
        std::vector<int> stops(n);
        std::set<double> firstDraws;
        for (int i = 0; i < n; ++i) {
            rng.reseed();
            const double r = rng.uniform();
            firstDraws.insert(r);
            stops[i] = static_cast<int>(std::floor(22 * r)) + 1;
        }
        QCOMPARE(firstDraws.size(), std::size_t(n));

        std::vector<int> counts(kStopCount, 0);
        for (int stop : stops)
            ++counts[stop - 1];
        QVERIFY(chiSquare(counts, n / double(kStopCount)) < 46.8);

        // Consecutive draws, as of reels 1 and 2 of one game, are uncorrelated.
        std::vector<int> pairs(kStopCount * kStopCount, 0);
        for (int i = 0; i + 1 < n; i += 2)
            ++pairs[(stops[i] - 1) * kStopCount + stops[i + 1] - 1];
        // 483 degrees of freedom: 594 is well past the 0.1% point.
        QVERIFY(chiSquare(pairs, (n / 2) / double(kStopCount * kStopCount)) < 594);
    }

    // Same seed and same clock readings replay the same game: what tools and tests rely on.
    void seededGeneratorReplays()
    {
        SteppingClock a, b;
        RandomSource ra(a, 5), rb(b, 5);
        for (int i = 0; i < 100; ++i) {
            ra.reseed();
            rb.reseed();
            QCOMPARE(ra.pick(22), rb.pick(22));
        }
    }

    // The first games of one seed, written out: any change to the generator, the order of its
    // reseeds and picks, or the draw shows here first.
    void aSeededRunIsPinned()
    {
        SteppingClock clock;
        RandomSource rng(clock, 20261213);
        MachineState s;
        s.linesPlayed = 25;
        s.betPerLine = 1;
        s.machinepay = 4;
        s.bank = 1'000'000;
        // Five stops, the logo's coin, the win and the voids before the game stood.
        static constexpr std::array<std::array<int, 8>, 16> kExpected{{
            {20, 4, 3, 3, 4, 1, 0, 0},    {17, 7, 4, 21, 10, 1, 25, 0}, {21, 17, 4, 1, 2, 2, 0, 1},
            {9, 5, 9, 1, 6, 1, 0, 0},     {11, 13, 18, 14, 19, 2, 0, 0}, {3, 22, 13, 3, 1, 1, 0, 0},
            {6, 13, 19, 20, 15, 2, 0, 1}, {16, 9, 18, 3, 17, 2, 0, 0},  {8, 9, 9, 13, 20, 2, 0, 0},
            {9, 16, 3, 10, 3, 2, 0, 0},   {15, 9, 14, 15, 8, 1, 25, 0}, {21, 12, 17, 6, 21, 2, 0, 0},
            {22, 22, 16, 1, 17, 1, 0, 0}, {17, 8, 18, 11, 14, 1, 0, 1}, {12, 4, 4, 20, 11, 1, 25, 0},
            {6, 17, 16, 10, 4, 1, 0, 0},
        }};
        for (const auto& want : kExpected) {
            const int voids = playGame(s, rng);
            const std::array<int, 8> got{s.reelStop[1], s.reelStop[2], s.reelStop[3], s.reelStop[4], s.reelStop[5],
                                         s.logoMorph,   s.gameWin,     voids};
            QCOMPARE(got, want);
        }
    }

    // A win above twice the bet stands with chance 1/machinepay.
    void payoutControlVoidsBigWins_data()
    {
        QTest::addColumn<int>("machinepay");
        QTest::addColumn<double>("voidRate");
        QTest::newRow("realistic") << 4 << 0.75;
        QTest::newRow("loose") << 3 << 2.0 / 3.0;
        QTest::newRow("dream machine") << 1 << 0.0;
    }
    void payoutControlVoidsBigWins()
    {
        QFETCH(int, machinepay);
        QFETCH(double, voidRate);
        SteppingClock clock;
        RandomSource rng(clock, 77);
        const int trials = 40000;
        int voids = 0;
        for (int i = 0; i < trials; ++i) {
            MachineState s;
            s.machinepay = static_cast<i16>(machinepay);
            s.linesPlayed = 1;
            s.betPerLine = 20;
            s.bank = 1000;
            resetDrawResult(s);
            for (int reel = 1; reel <= kReelCount; ++reel)
                placeReel(s, reel, std::array{21, 20, 16, 17, 18}[reel - 1]);
            evaluateGame(s);
            voids += settleGame(s, rng) ? 0 : 1;
        }
        // Five standard deviations of a binomial count.
        const double sd = std::sqrt(trials * voidRate * (1 - voidRate));
        QVERIFY2(std::abs(voids - trials * voidRate) <= 5 * sd + 0.5, qPrintable(QString::number(voids)));
    }

    // Small wins never void: two scatters on 25 lines pay 25, not above 50.
    void smallWinsAlwaysStand()
    {
        SteppingClock clock;
        RandomSource rng(clock, 8);
        for (int i = 0; i < 1000; ++i) {
            MachineState s;
            s.machinepay = 4;
            resetDrawResult(s);
            for (int reel = 1; reel <= kReelCount; ++reel)
                placeReel(s, reel, std::array{12, 9, 1, 1, 1}[reel - 1]);
            evaluateGame(s);
            QVERIFY(settleGame(s, rng));
        }
    }
};

VELMO_TEST_CLASS(TestRandom, None)
#include "test_random.moc"
