// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Line wins, scatter pay and the booking of a game, with the payout control that voids big wins.
#include "engine/draw.h"
#include "engine/evaluation.h"
#include "engine/payout_control.h"
#include "engine/game.h"
#include "tests/support/test_main.h"

#include <QTest>

using namespace velmo;

namespace {

struct CountingClock : Clock {
    std::uint64_t now() override { return ++ticks; }
    std::uint64_t ticks = 0;
};

void place(MachineState& s, const QList<int>& stops)
{
    resetDrawResult(s);
    s.logoMorph = 1;
    for (int reel = 1; reel <= kReelCount; ++reel)
        placeReel(s, reel, stops[reel - 1]);
}

} // namespace

class TestEvaluation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lineWins_data()
    {
        QTest::addColumn<QList<int>>("stops");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("bet");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("match");
        QTest::addColumn<int>("gameWin");
        // Reels 1-3 SYM1, reel 4 SYM6, reel 5 SYM1: code 41 is three of a kind.
        QTest::newRow("code 41 pays three") << QList<int>{21, 20, 16, 4, 18} << 1 << 1 << 1 << 3 << 300;
        QTest::newRow("five SYM1 at 20") << QList<int>{21, 20, 16, 17, 18} << 1 << 20 << 1 << 5 << 30000;
        QTest::newRow("two SYM10 pay two") << QList<int>{4, 16, 1, 1, 1} << 1 << 1 << 1 << 2 << 2;
        QTest::newRow("two SYM9 pay nothing") << QList<int>{1, 5, 1, 1, 1} << 1 << 1 << 1 << 0 << 0;
        QTest::newRow("SYM7 with wild reels 2 and 3") << QList<int>{2, 1, 11, 21, 1} << 1 << 1 << 1 << 3 << 15;
        QTest::newRow("wild reel 2 after SYM10") << QList<int>{4, 1, 1, 1, 1} << 1 << 1 << 1 << 2 << 2;
        QTest::newRow("line 2 wins when played") << QList<int>{22, 21, 17, 1, 1} << 5 << 1 << 2 << 3 << 300;
        QTest::newRow("line 2 above lines played") << QList<int>{22, 21, 17, 1, 1} << 1 << 1 << 2 << 0 << 0;
        QTest::newRow("two scatters pay the total bet") << QList<int>{12, 9, 1, 1, 1} << 25 << 1 << 1 << 0 << 25;
        QTest::newRow("five scatters pay twenty") << QList<int>{12, 9, 6, 7, 9} << 25 << 20 << 1 << 0 << 10000;
    }
    void lineWins()
    {
        QFETCH(QList<int>, stops);
        QFETCH(int, lines);
        QFETCH(int, bet);
        QFETCH(int, line);
        QFETCH(int, match);
        QFETCH(int, gameWin);
        MachineState s;
        s.linesPlayed = static_cast<i16>(lines);
        s.betPerLine = static_cast<i16>(bet);
        s.winCountStep = 0;
        place(s, stops);
        evaluateGame(s);
        QCOMPARE(s.gameWin, gameWin);
        QCOMPARE(s.lineMatch[line], i16(match));
        QCOMPARE(s.lineWon[line], i16(match ? line : 0));
        QCOMPARE(s.winCountStep, i16(gameWin > 0 ? 1 : 0));
        for (int l = s.linesPlayed + 1; l <= kLineCount; ++l)
            QCOMPARE(s.lineWon[l], i16(0));
    }

    // Evaluation clears what a gamble or series left behind only where it should.
    void evaluationClearsStakeAndPaidTotal()
    {
        MachineState s;
        s.gambleStake = 99;
        s.freeSpinWin = 500;
        place(s, {1, 5, 1, 1, 1});
        evaluateGame(s);
        QCOMPARE(s.gambleStake, 0);
        QCOMPARE(s.freeSpinWin, 0);
        s.freeSpinMode = -1;
        s.freeSpinWin = 500;
        evaluateGame(s);
        QCOMPARE(s.freeSpinWin, 500);
    }

    // A paid game moves bet and win into the books; a free spin only its win.
    void bookingOfPaidAndFreeGames()
    {
        CountingClock clock;
        RandomSource rng(clock, 1);
        MachineState s;
        s.machinepay = 1;
        s.bank = 25;
        s.linesPlayed = 25;
        place(s, {12, 9, 1, 1, 1});    // two scatters: 25 coins, never voided
        evaluateGame(s);
        QVERIFY(settleGame(s, rng));
        QCOMPARE(s.bank, 0);            // the win reaches bank only after the reels stop
        QCOMPARE(s.wager, 25);
        QCOMPARE(s.games, 1);
        QCOMPARE(s.total, 25);

        s.freeSpinMode = -1;
        evaluateGame(s);
        QVERIFY(settleGame(s, rng));
        QCOMPARE(s.bank, 0);
        QCOMPARE(s.wager, 25);
        QCOMPARE(s.games, 1);
        QCOMPARE(s.total, 50);
    }

    // A voided draw leaves the books exactly as before it, paid or free, also where the overflow
    // rule skipped one of the bookings it undoes.
    void voidUndoesTheBooking_data()
    {
        QTest::addColumn<bool>("freeSpin");
        QTest::addColumn<i32>("total");
        QTest::addColumn<i32>("wager");
        QTest::addColumn<i32>("games");
        constexpr i32 kMax = INT32_MAX;
        QTest::newRow("paid") << false << 80 << 70 << 9;
        QTest::newRow("free spin") << true << 80 << 70 << 9;
        QTest::newRow("total at the limit") << false << kMax - 10 << 70 << 9;
        QTest::newRow("total at the limit, free spin") << true << kMax - 10 << 70 << 9;
        QTest::newRow("wager at the limit") << false << 80 << kMax - 5 << 9;
        QTest::newRow("games at the limit") << false << 80 << 70 << kMax;
    }
    void voidUndoesTheBooking()
    {
        QFETCH(bool, freeSpin);
        QFETCH(i32, total);
        QFETCH(i32, wager);
        QFETCH(i32, games);
        CountingClock clock;
        RandomSource rng(clock, 3);
        int voids = 0;
        for (int attempt = 0; attempt < 200; ++attempt) {
            MachineState s;
            s.freeSpinMode = freeSpin ? -1 : 0;
            s.machinepay = 4;
            s.bank = 1000;
            s.wager = wager;
            s.total = total;
            s.games = games;
            s.linesPlayed = 1;
            s.betPerLine = 20;
            place(s, {21, 20, 16, 17, 18});
            evaluateGame(s);
            QVERIFY(s.gameWin > 40);   // large enough to be voided
            if (!settleGame(s, rng)) {
                ++voids;
                QCOMPARE(s.bank, 1000);
                QCOMPARE(s.wager, wager);
                QCOMPARE(s.total, total);
                QCOMPARE(s.games, games);
                QCOMPARE(s.gameWin, 0);
                QCOMPARE(s.scatterCount, i16(0));
            }
        }
        QVERIFY(voids > 100);
    }

    // The whole loop books only the draw that stands.
    void playedGameBooksOnlyTheStandingDraw()
    {
        CountingClock clock;
        RandomSource rng(clock, 11);
        MachineState s;
        s.machinepay = 4;
        s.bank = 1'000'000;
        std::int64_t won = 0;
        for (int game = 1; game <= 2000; ++game) {
            playGame(s, rng);
            won += s.gameWin;
            QCOMPARE(s.games, game);
            QCOMPARE(s.wager, game * 25);
            QCOMPARE(s.total, won);
            QCOMPARE(s.bank, 1'000'000 - game * 25);
        }
    }

    // With bank equal to the total bet the game is allowed and bank is 0 while the reels spin.
    void bankEqualToTheBet()
    {
        CountingClock clock;
        RandomSource rng(clock, 5);
        MachineState s;
        s.machinepay = 1;
        s.bank = 500;
        s.linesPlayed = 25;
        s.betPerLine = 20;
        QCOMPARE(s.totalBet(), i16(500));
        playGame(s, rng);
        QCOMPARE(s.bank, 0);
    }
};

VELMO_TEST_CLASS(TestEvaluation, None)
#include "test_evaluation.moc"
