// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The PAR sheet: small facts checked by hand, the fast count against the game's own evaluation
// of every stop combination, and the sheet against the simulators.
#include "engine/draw.h"
#include "engine/evaluation.h"
#include "table/feature_simulation.h"
#include "table/par_sheet.h"
#include "engine/paytable.h"
#include "engine/simulation.h"
#include "tests/support/test_main.h"

#include <QTest>

#include <cmath>

using namespace velmo;

namespace {

constexpr double kDraws = 2.0 * 22 * 22 * 22 * 22 * 22;   // stop combinations times the coin

std::uint64_t countAtLeast(const DrawCounts& counts, int win)
{
    std::uint64_t n = 0;
    for (const auto& byJackpot : counts.counts)
        for (const auto& byWin : byJackpot)
            for (std::size_t w = static_cast<std::size_t>(win); w < byWin.size(); ++w)
                n += byWin[w];
    return n;
}

double binomial(int n, int k, double p)
{
    double c = 1;
    for (int i = 0; i < k; ++i)
        c = c * (n - i) / (i + 1);
    return c * std::pow(p, k) * std::pow(1 - p, n - k);
}

// Within four standard errors, and say by how much when not.
void near(double measured, double exact, double standardError, const char* what)
{
    const double z = standardError > 0 ? (measured - exact) / standardError : (measured == exact ? 0 : 1e9);
    if (std::abs(z) > 4)
        QFAIL(qPrintable(QStringLiteral("%1: measured %2, sheet %3, %4 standard errors apart")
                             .arg(what).arg(measured, 0, 'g', 8).arg(exact, 0, 'g', 8).arg(z, 0, 'f', 2)));
}

} // namespace

class TestParSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void handCheckedFacts_data()
    {
        QTest::addColumn<double>("computed");
        QTest::addColumn<double>("expected");

        // Line 1 is the middle row. SYM1 or a wild reel there: reel 1 at stop 21; reel 2 at 20,
        // wild at 1, 2; reel 3 at 16, wild at 10, 11, 12; reel 4 at 17, wild at 9, 10, 11;
        // reel 5 at 7 and 18. Only five SYM1 pay 1500 or more on one line.
        const DrawCounts oneLine = countDraws(1);
        QTest::newRow("five SYM1 on line 1") << double(countAtLeast(oneLine, 1500)) / kDraws
                                             << 1.0 * 3 * 4 * 4 * 2 / std::pow(22.0, 5);

        // Without voids the payout control changes nothing: posters on reels 1 and 2 and the
        // logo on reel 3 each stand in three of 22 windows, and the coin must show 1.
        const ParSheet loose = parSheet({1, 25, 1});
        QTest::newRow("jackpot start") << loose.jackpots.triggerRate << std::pow(3.0 / 22, 3) / 2;
        // Every reel shows its one scatter in three of 22 windows.
        QTest::newRow("three scatters") << loose.freeSpins.awardChance[0] << binomial(5, 3, 3.0 / 22);
        QTest::newRow("five scatters") << loose.freeSpins.awardChance[2] << std::pow(3.0 / 22, 5);
        QTest::newRow("no voids at machinepay 1") << loose.base.voidChance << 0.0;
        QTest::newRow("free spins after 3 scatters") << double(loose.freeSpins.spins[0]) << 10.0;
        QTest::newRow("free spins after 5 scatters") << double(loose.freeSpins.spins[2]) << 20.0;

        const auto& ring = loose.jackpots.prizeChance;   // 10x, 20x, 30x, grand, major, minor
        QTest::newRow("ring grand") << ring[3] << 1.0 / 16;
        QTest::newRow("ring major") << ring[4] << 1.0 / 16;
        QTest::newRow("ring minor") << ring[5] << 2.0 / 16;
        QTest::newRow("ring 30x") << ring[2] << 2.0 / 16;
        QTest::newRow("ring 20x") << ring[1] << 4.0 / 16;
        QTest::newRow("ring 10x") << ring[0] << 6.0 / 16;

        // The card comes from a draw of 53 bits rounded to single precision, where 0.25 - 2^-27,
        // 0.5 - 2^-26 and 0.75 - 2^-25 already round up to the next card and a draw rounding
        // to 1 stays a spade: red (hearts, diamonds) falls 3 * 2^-27 short of a half.
        const GambleOdds gamble = gambleOdds();
        QTest::newRow("red") << gamble.red << 1 - 3 * std::ldexp(1.0, -26);
        QTest::newRow("black") << gamble.black << 1 + 3 * std::ldexp(1.0, -26);
        QTest::newRow("hearts") << gamble.suit[0] << 1 - std::ldexp(1.0, -25);
        QTest::newRow("diamonds") << gamble.suit[2] << 1 - std::ldexp(1.0, -24);
        QTest::newRow("spades") << gamble.suit[3] << 1 + std::ldexp(1.0, -23);

        // Growth does not depend on the bet: at 1 line and 1 coin the grand meter alone returns
        // its 50 coins a game on a bet of one coin.
        const ParSheet single = parSheet({4, 1, 1});
        const double grand = 50 * (1 - single.freeSpins.awardRate) + 200000 * single.jackpots.meters[0].hitRate;
        QTest::newRow("grand meter at 1 x 1") << single.jackpots.meters[0].returnPerGame << grand;
    }
    void handCheckedFacts()
    {
        QFETCH(double, computed);
        QFETCH(double, expected);
        QVERIFY2(std::abs(computed - expected) <= 1e-12 * std::max(1.0, std::abs(expected)),
                 qPrintable(QStringLiteral("%1, expected %2").arg(computed, 0, 'g', 17).arg(expected, 0, 'g', 17)));
    }

    // The fast count against the game's own draw and evaluation of every stop combination.
    void countMatchesTheGame()
    {
        const int lines = 25;
        const DrawCounts fast = countDraws(lines);
        std::array<std::array<std::vector<std::uint32_t>, 2>, 6> slow;
        for (auto& byJackpot : slow)
            for (auto& byWin : byJackpot)
                byWin.assign(fast.counts[0][0].size(), 0);

        MachineState prefix[2], full;
        for (auto& s : prefix)
            s.linesPlayed = lines;
        for (int s1 = 1; s1 <= kStopCount; ++s1)
            for (int s2 = 1; s2 <= kStopCount; ++s2)
                for (int s3 = 1; s3 <= kStopCount; ++s3) {
                    for (int coin = 0; coin < 2; ++coin) {
                        resetDrawResult(prefix[coin]);
                        prefix[coin].logoMorph = static_cast<i16>(coin + 1);
                        placeReel(prefix[coin], 1, s1);
                        placeReel(prefix[coin], 2, s2);
                        placeReel(prefix[coin], 3, s3);
                    }
                    for (int s4 = 1; s4 <= kStopCount; ++s4)
                        for (int s5 = 1; s5 <= kStopCount; ++s5) {
                            full = prefix[0];
                            placeReel(full, 4, s4);
                            placeReel(full, 5, s5);
                            evaluateGame(full);
                            const int extra = full.jackpotSymbolCount - prefix[0].jackpotSymbolCount;
                            const auto win = static_cast<std::size_t>(full.gameWin);
                            if (win >= slow[0][0].size())
                                QFAIL("a win beyond the largest the count allows");
                            ++slow[full.scatterCount][startsJackpot(full.jackpotSymbolCount)][win];
                            ++slow[full.scatterCount][startsJackpot(prefix[1].jackpotSymbolCount + extra)][win];
                        }
                }
        QCOMPARE(fast.counts, slow);
    }

    void freeGamesCountNoJackpot()
    {
        const DrawCounts paid = countDraws(10);
        const DrawCounts free = freeSpinDraws(paid);
        QCOMPARE(free.counts, countDraws(10, true).counts);
        for (const auto& byJackpot : free.counts)
            for (std::uint32_t n : byJackpot[1])
                QCOMPARE(n, 0u);
    }

    void agreesWithTheSimulators_data()
    {
        QTest::addColumn<int>("machinepay");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("bet");
        for (int machinepay : {4, 3, 1}) {
            QTest::addRow("machinepay %d, 25 x 1", machinepay) << machinepay << 25 << 1;
            QTest::addRow("machinepay %d, 10 x 5", machinepay) << machinepay << 10 << 5;
        }
    }
    void agreesWithTheSimulators()
    {
        QFETCH(int, machinepay);
        QFETCH(int, lines);
        QFETCH(int, bet);
        static ParSheets sheets;
        const ParSheet& sheet = sheets.sheet({machinepay, lines, bet});
        SteppingClock clock;
        RandomSource rng(clock, 20261213);

        // The base game through the real draw loop.
        SimulationSettings settings;
        settings.games = 400'000;
        settings.lines = lines;
        settings.betPerLine = bet;
        settings.machinepay = machinepay;
        const SimulationResult base = playPaidGames(settings, settings.games, rng, [](std::int64_t) {});
        const double n = static_cast<double>(base.games);
        const auto rate = [n](double p) { return std::sqrt(p * (1 - p) / n); };
        near(double(base.won) / double(base.wagered), sheet.base.totalReturn(), sheet.base.standardDeviation / std::sqrt(n),
             "base return");
        near(base.winningGames / n, sheet.base.hitRate, rate(sheet.base.hitRate), "hit rate");
        const double stand = sheet.base.standChance;
        near(base.voids / n, sheet.base.redrawsPerGame, std::sqrt((1 - stand) / (stand * stand) / n), "redraws");
        near(base.freeSpinAwards / n, sheet.freeSpins.awardRate, rate(sheet.freeSpins.awardRate), "free-spin awards");
        near(base.jackpotTriggers / n, sheet.jackpots.triggerRate, rate(sheet.jackpots.triggerRate), "jackpot starts");

        // The features played on the table's own logic. A meter's return and the bet prizes
        // hang on rare hits: their spread comes from the sheet's hit rates, not from the few
        // hits a run sees.
        settings.games = 60'000;
        const FeatureSimulationResult played = simulateFeatures(settings, rng);
        QCOMPARE(played.ledgerErrors, 0);
        QCOMPARE(played.sources.size(), sheet.sources.size());
        const double games = static_cast<double>(played.games);
        const double totalBet = sheet.settings.totalBet();
        const JackpotOdds& jp = sheet.jackpots;
        const double grows = 1 - sheet.freeSpins.awardRate;
        double prizeSquare = 0;
        for (std::size_t i = 0; i < 3; ++i)
            prizeSquare += jp.prizeChance[i] * std::pow(10.0 * (i + 1), 2);
        std::vector<double> spread(sheet.sources.size(), 0);
        spread[3] = std::sqrt((jp.triggerRate * prizeSquare - jp.betPrizeReturn * jp.betPrizeReturn) / games);
        for (std::size_t m = 0; m < 3; ++m) {
            const MeterOdds& meter = jp.meters[m];
            const double g = meter.growth / totalBet, f = meter.floor / totalBet, h = meter.hitRate;
            spread[4 + m] = std::sqrt((g * g * grows * (1 - grows) + f * f * h * (1 - h) + 2 * g * f * h * (1 - grows)) / games);
        }
        double totalSpread = 0;
        for (std::size_t i = 0; i < sheet.sources.size(); ++i) {
            const MeasuredSource& m = played.sources[i];
            QCOMPARE(m.name, sheet.sources[i].name);
            const double se = std::max(spread[i], m.standardError(played.games));
            totalSpread += se * se;
            near(m.mean(played.games), sheet.sources[i].ret, se, m.name.c_str());
        }
        near(played.total.mean(played.games), sheet.totalReturn,
             std::max(std::sqrt(totalSpread), played.total.standardError(played.games)), "total");
        // With the meters apart: the other sources' return, and a spread between the base
        // game's and the whole game's.
        double others = 0;
        for (std::size_t i = 0; i < 4; ++i)
            others += sheet.sources[i].ret;
        QVERIFY(std::abs(sheet.returnWithoutMeters - others) < 1e-12);
        QVERIFY(sheet.standardDeviationWithoutMeters > sheet.base.standardDeviation);
        QVERIFY(sheet.standardDeviationWithoutMeters < sheet.standardDeviation);
        near(played.freeSpinAwards / games, sheet.freeSpins.awardRate, std::sqrt(sheet.freeSpins.awardRate / games),
             "awards with features");
        near(played.jackpots / games, jp.triggerRate, std::sqrt(jp.triggerRate / games), "jackpots with features");

        // A series' length: n spins to start with, each free game adding R more, has the spread
        // of a branching process: Var = E[n] Var(R) / (1 - E[R])^3 + Var(n) / (1 - E[R])^2.
        const FreeSpinOdds& fs = sheet.freeSpins;
        double r = 0, r2 = 0;
        for (int sc = 0; sc <= kReelCount; ++sc)
            for (const StandingClass& c : fs.freeGame.classes[sc]) {
                r += c.chance * freeSpinsAward(sc);
                r2 += c.chance * std::pow(freeSpinsAward(sc), 2);
            }
        double spins = 0, spins2 = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            spins += fs.awardChance[i] / fs.awardRate * fs.spins[i];
            spins2 += fs.awardChance[i] / fs.awardRate * fs.spins[i] * fs.spins[i];
        }
        const double lengthVariance =
            spins * (r2 - r * r) / std::pow(1 - r, 3) + (spins2 - spins * spins) / std::pow(1 - r, 2);
        QVERIFY(played.freeSpinAwards > 20);
        near(double(played.freeGames) / played.freeSpinAwards, fs.freeGamesPerSeries,
             std::sqrt(lengthVariance / played.freeSpinAwards), "free games per series");
    }
};

VELMO_TEST_CLASS(TestParSheet, Core)
#include "test_par_sheet.moc"
