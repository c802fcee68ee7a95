// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every path that adds money at the top of its field: a credit that would pass 32 bits is not
// made and the field keeps its value; one that reaches the top exactly is made. Each row is one
// side of the limit.
#include "tests/support/table_fixture.h"
#include "tests/support/test_main.h"

#include <QTest>
#include <limits>

using namespace velmo;
using namespace velmo::testing;

namespace {

constexpr i32 kMax = std::numeric_limits<i32>::max();

// A table right after a paid game won `win`, the gamble offered.
struct GambleOffered : TableFixture {
    explicit GambleOffered(i32 win, i32 bank)
    {
        s.gameWin = win;
        s.bank = bank;
        ui.setEnabled({"doublebutton"}, true);
        time.start(TimerId::tmrtick);
    }
};

} // namespace

class TestMoneyLimits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // coinsin adds 5000 to bank and to the credit inserted, each on its own.
    void insertCredit_data()
    {
        QTest::addColumn<i32>("bank");
        QTest::addColumn<i32>("invested");
        QTest::addColumn<i32>("bankAfter");
        QTest::addColumn<i32>("investedAfter");
        QTest::newRow("bank reaches the top") << kMax - 5000 << 0 << kMax << 5000;
        QTest::newRow("bank would pass it") << kMax - 4999 << 0 << kMax - 4999 << 5000;
        QTest::newRow("inserted reaches the top") << 0 << kMax - 5000 << 5000 << kMax;
        QTest::newRow("inserted would pass it") << 0 << kMax - 4999 << 5000 << kMax - 4999;
    }
    void insertCredit()
    {
        QFETCH(i32, bank);
        QFETCH(i32, invested);
        TableFixture t;
        t.s.bank = bank;
        t.s.amountinvested = invested;
        QVERIFY(t.press("coinsin"));
        QTEST(t.s.bank, "bankAfter");
        QTEST(t.s.amountinvested, "investedAfter");
        QCOMPARE(t.ui.caption("panelbank"), std::to_string(t.s.bank));
    }

    // The win of a paid game reaches bank after the reels stopped.
    void winCredited_data()
    {
        QTest::addColumn<int>("overshoot");
        QTest::newRow("reaches the top") << 0;
        QTest::newRow("would pass it by a coin") << 1;
    }
    void winCredited()
    {
        QFETCH(int, overshoot);
        TableFixture t;
        t.s.machinepay = 1;   // the arranged game stands as drawn
        QVERIFY(t.arrange([](const MachineState& g) {
            // More than the bet, so that bank before the spin can stand a coin short of the top.
            return g.gameWin > g.totalBet() + 1 && g.scatterCount < 3 && g.jackpotSymbolCount < 3;
        }));
        RandomSource trial = t.rng;
        MachineState game = t.s;
        playGame(game, trial);
        const i32 bank = kMax - game.gameWin + t.s.totalBet() + overshoot;
        t.s.bank = bank;
        QVERIFY(t.press("btnspin"));
        QCOMPARE(t.s.gameWin, game.gameWin);
        QCOMPARE(t.s.bank, overshoot ? bank - t.s.totalBet() : kMax);
    }

    // Doubling or quadrupling the stake stops at the top of 32 bits: the stake stays as it was.
    void gambleStake_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("index");
        QTest::addColumn<i32>("stake");
        QTest::addColumn<i32>("stakeAfter");
        QTest::newRow("colour doubles to the top") << "betred" << 0 << 1073741823 << 2147483646;
        QTest::newRow("colour would pass it") << "betred" << 0 << 1073741824 << 1073741824;
        QTest::newRow("suit quadruples to the top") << "suitbet" << 1 << 536870911 << 2147483644;
        QTest::newRow("suit would pass it") << "suitbet" << 1 << 536870912 << 536870912;
    }
    void gambleStake()
    {
        QFETCH(QString, button);
        QFETCH(int, index);
        QFETCH(i32, stake);
        QFETCH(i32, stakeAfter);
        GambleOffered t(stake, stake);
        QVERIFY(t.press("doublebutton"));
        QCOMPARE(t.s.bank, 0);
        QVERIFY(t.arrangeCard(1));   // hearts: red and the hearts button both win
        QVERIFY(t.press(button.toStdString(), index));
        QCOMPARE(t.s.gambleStake, stakeAfter);
        QCOMPARE(t.ui.caption("risklab"), "At Risk  " + std::to_string(stakeAfter));
        QVERIFY(t.press("cancelbet"));
        QCOMPARE(t.s.bank, stakeAfter);
        QCOMPARE(t.s.total, stakeAfter - stake);
    }

    // Taking the stake adds it to bank and the gain over the win to total, each on its own.
    void gambleTake_data()
    {
        QTest::addColumn<i32>("bank");
        QTest::addColumn<i32>("total");
        QTest::addColumn<i32>("bankAfter");
        QTest::addColumn<i32>("totalAfter");
        // A win of 500 doubled on red: 1000 taken, 500 gained.
        QTest::newRow("bank reaches the top") << kMax - 1000 << 0 << kMax << 500;
        QTest::newRow("bank would pass it") << kMax - 999 << 0 << kMax - 999 << 500;
        QTest::newRow("total reaches the top") << 0 << kMax - 500 << 1000 << kMax;
        QTest::newRow("total would pass it") << 0 << kMax - 499 << 1000 << kMax - 499;
    }
    void gambleTake()
    {
        QFETCH(i32, bank);
        QFETCH(i32, total);
        GambleOffered t(500, 500);
        t.s.total = total;
        QVERIFY(t.press("doublebutton"));
        QVERIFY(t.arrangeCard(3));
        QVERIFY(t.press("betred"));
        QCOMPARE(t.s.gambleStake, 1000);
        t.s.bank = bank;
        QVERIFY(t.press("cancelbet"));
        QTEST(t.s.bank, "bankAfter");
        QTEST(t.s.total, "totalAfter");
    }

    // A jackpot prize goes to bank, and a meter prize to the jackpot statistic as well.
    void jackpotPaid_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<i32>("bank");
        QTest::addColumn<i32>("jackpotbank");
        QTest::addColumn<i32>("bankAfter");
        QTest::addColumn<i32>("jackpotbankAfter");
        // 10 coins on 25 lines: position 2 pays ten times the bet (2500), position 4 the grand.
        QTest::newRow("bet prize reaches the top") << 2 << kMax - 2500 << 0 << kMax << 0;
        QTest::newRow("bet prize would pass it") << 2 << kMax - 2499 << 0 << kMax - 2499 << 0;
        QTest::newRow("grand reaches the top of bank") << 4 << kMax - 300000 << 0 << kMax << 300000;
        QTest::newRow("grand would pass it") << 4 << kMax - 299999 << 0 << kMax - 299999 << 300000;
        QTest::newRow("grand reaches the top of the statistic") << 4 << 0 << kMax - 300000 << 300000 << kMax;
        QTest::newRow("grand would pass the statistic") << 4 << 0 << kMax - 299999 << 300000 << kMax - 299999;
    }
    void jackpotPaid()
    {
        QFETCH(int, target);
        QFETCH(i32, bank);
        QFETCH(i32, jackpotbank);
        TableFixture t;
        t.s.betPerLine = 10;
        t.s.grand = 300000;
        t.s.bank = bank;
        t.s.jackpotbank = jackpotbank;
        t.deliver([&] { return t.table.jackpot().start(); });
        t.s.ballPhase = 1;
        t.s.ballPosition = static_cast<i16>(target - 1);
        t.s.ballTarget = static_cast<i16>(target);
        t.table.jackpot().choose();
        for (int tick = 1; tick <= 60; ++tick)
            t.deliver([&] { return t.table.jackpot().show(); });
        QVERIFY(!t.table.jackpot().isUnderWay());
        QTEST(t.s.bank, "bankAfter");
        QTEST(t.s.jackpotbank, "jackpotbankAfter");
    }

    // The total of a free-spin series reaches bank when it is taken.
    void freeSpinTotalTaken_data()
    {
        QTest::addColumn<i32>("bank");
        QTest::addColumn<i32>("bankAfter");
        QTest::newRow("reaches the top") << kMax - 3000 << kMax;
        QTest::newRow("would pass it") << kMax - 2999 << kMax - 2999;
    }
    void freeSpinTotalTaken()
    {
        QFETCH(i32, bank);
        TableFixture t;
        t.s.bank = bank;
        t.s.freeSpinsAwarded = 11;
        t.s.freeSpinsPlayed = 11;
        t.s.freeSpinWin = 3000;
        t.ui.setVisible({"panfreespin"}, false);
        t.ui.setVisible({"takewin"}, true);
        t.ui.setEnabled({"takewin"}, true);
        QVERIFY(t.press("takewin"));
        QTEST(t.s.bank, "bankAfter");
        QCOMPARE(t.s.heldFreeSpinWin, 3000);
    }
};

VELMO_TEST_CLASS(TestMoneyLimits, None)
#include "test_money_limits.moc"
