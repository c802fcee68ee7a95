// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The limits of the money rules, each from both sides: the payout control's void limit, the
// bookings of a game and the jackpot meters' growth near the top of their 32 bits.
#include "engine/draw.h"
#include "engine/evaluation.h"
#include "engine/payout_control.h"
#include "tests/support/test_main.h"

#include <QTest>
#include <limits>

using namespace velmo;

namespace {

constexpr i32 kMax = std::numeric_limits<i32>::max();

// A payout draw that always gives the largest value: with machinepay above 1 every win the
// control may void is voided, and with machinepay 1 every game stands.
struct HighestDraw {
    void reseed() {}
    int pick(int n) { return n; }
};

} // namespace

class TestRuleBoundaries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A win of exactly twice the total bet always stands; one coin more is the control's to void.
    void voidLimit_data()
    {
        QTest::addColumn<int>("betPerLine");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("machinepay");
        QTest::addColumn<i32>("gameWin");
        QTest::addColumn<bool>("stands");
        QTest::newRow("25 lines at 1, twice the bet") << 1 << 25 << 4 << 50 << true;
        QTest::newRow("25 lines at 1, one coin more") << 1 << 25 << 4 << 51 << false;
        QTest::newRow("1 line at 20, twice the bet") << 20 << 1 << 4 << 40 << true;
        QTest::newRow("1 line at 20, one coin more") << 20 << 1 << 4 << 41 << false;
        QTest::newRow("25 lines at 20, twice the bet") << 20 << 25 << 3 << 1000 << true;
        QTest::newRow("25 lines at 20, one coin more") << 20 << 25 << 3 << 1001 << false;
        QTest::newRow("no win") << 5 << 10 << 4 << 0 << true;
        QTest::newRow("dream machine, the largest line win") << 20 << 1 << 1 << 30000 << true;
    }
    void voidLimit()
    {
        QFETCH(int, betPerLine);
        QFETCH(int, lines);
        QFETCH(int, machinepay);
        QFETCH(i32, gameWin);
        QFETCH(bool, stands);
        MachineState s;
        s.betPerLine = static_cast<i16>(betPerLine);
        s.linesPlayed = static_cast<i16>(lines);
        s.machinepay = static_cast<i16>(machinepay);
        s.bank = 10000;
        s.gameWin = gameWin;
        HighestDraw rng;
        QCOMPARE(settleGame(s, rng), stands);
        QCOMPARE(s.gameWin, stands ? gameWin : 0);
        QCOMPARE(s.bank, stands ? 10000 - betPerLine * lines : 10000);
        QCOMPARE(s.total, stands ? gameWin : 0);
    }

    // A drawn window that wins exactly twice the total bet: two SYM10 on line 1, alone in play.
    void drawnWinOfTwiceTheBetStands()
    {
        MachineState s;
        s.linesPlayed = 1;
        s.betPerLine = 10;
        s.machinepay = 4;
        s.bank = 10000;
        resetDrawResult(s);
        const int stops[5] = {4, 16, 1, 1, 1};   // SYM10, SYM10, SYM6 across the middle
        for (int reel = 1; reel <= 5; ++reel)
            placeReel(s, reel, stops[reel - 1]);
        evaluateGame(s);
        QCOMPARE(s.gameWin, 20);
        QCOMPARE(s.lineMatch[1], i16(2));
        HighestDraw rng;
        QVERIFY(settleGame(s, rng));
        QCOMPARE(s.bank, 10000 - 10);
    }

    // A booking that would pass the top of its 32 bits is skipped; one that reaches it is made.
    void bookingNearTheTop_data()
    {
        QTest::addColumn<i32>("total");
        QTest::addColumn<i32>("wager");
        QTest::addColumn<i32>("games");
        QTest::addColumn<i32>("totalAfter");
        QTest::addColumn<i32>("wagerAfter");
        QTest::addColumn<i32>("gamesAfter");
        // A win of 300 on a bet of 500 (25 lines at 20).
        QTest::newRow("total reaches the top") << kMax - 300 << 0 << 0 << kMax << 500 << 1;
        QTest::newRow("total would pass it") << kMax - 299 << 0 << 0 << kMax - 299 << 500 << 1;
        QTest::newRow("wager reaches the top") << 0 << kMax - 500 << 0 << 300 << kMax << 1;
        QTest::newRow("wager would pass it") << 0 << kMax - 499 << 0 << 300 << kMax - 499 << 1;
        QTest::newRow("games reach the top") << 0 << 0 << kMax - 1 << 300 << 500 << kMax;
        QTest::newRow("games would pass it") << 0 << 0 << kMax << 300 << 500 << kMax;
    }
    void bookingNearTheTop()
    {
        QFETCH(i32, total);
        QFETCH(i32, wager);
        QFETCH(i32, games);
        MachineState s;
        s.betPerLine = 20;
        s.linesPlayed = 25;
        s.machinepay = 1;
        s.bank = 600;
        s.total = total;
        s.wager = wager;
        s.games = games;
        s.gameWin = 300;
        HighestDraw rng;
        QVERIFY(settleGame(s, rng));
        QTEST(s.total, "totalAfter");
        QTEST(s.wager, "wagerAfter");
        QTEST(s.games, "gamesAfter");
        QCOMPARE(s.bank, 100);
    }

    // Below its floor a meter rises to it, at start-up and after a paid game; from the floor on
    // a game grows it by 50, 30 and 20 coins, as long as the growth stays within 32 bits.
    void jackpotMeters_data()
    {
        QTest::addColumn<bool>("startUp");
        QTest::addColumn<i32>("grand");
        QTest::addColumn<i32>("major");
        QTest::addColumn<i32>("minor");
        QTest::addColumn<i32>("grandAfter");
        QTest::addColumn<i32>("majorAfter");
        QTest::addColumn<i32>("minorAfter");
        QTest::newRow("absent, after a game") << false << 0 << 0 << 0 << 200000 << 20000 << 2000;
        QTest::newRow("a coin below the floors") << false << 199999 << 19999 << 1999 << 200000 << 20000 << 2000;
        QTest::newRow("at the floors") << false << 200000 << 20000 << 2000 << 200050 << 20030 << 2020;
        QTest::newRow("growth reaches the top") << false << kMax - 50 << kMax - 30 << kMax - 20 << kMax << kMax << kMax;
        QTest::newRow("growth would pass the top")
            << false << kMax - 49 << kMax - 29 << kMax - 19 << kMax - 49 << kMax - 29 << kMax - 19;
        QTest::newRow("start-up, below") << true << -5 << 19999 << 1999 << 200000 << 20000 << 2000;
        QTest::newRow("start-up, at") << true << 200000 << 20000 << 2000 << 200000 << 20000 << 2000;
        QTest::newRow("start-up, above") << true << 200001 << 20001 << 2001 << 200001 << 20001 << 2001;
    }
    void jackpotMeters()
    {
        QFETCH(bool, startUp);
        QFETCH(i32, grand);
        QFETCH(i32, major);
        QFETCH(i32, minor);
        MachineState s;
        s.grand = grand;
        s.major = major;
        s.minor = minor;
        if (startUp)
            raiseMetersToFloors(s);
        else
            growJackpotMeters(s);
        QTEST(s.grand, "grandAfter");
        QTEST(s.major, "majorAfter");
        QTEST(s.minor, "minorAfter");
    }
};

VELMO_TEST_CLASS(TestRuleBoundaries, None)
#include "test_rule_boundaries.moc"
