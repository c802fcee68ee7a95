// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The card gamble: its money, captions, history row, and what must not lose the stake.
#include "tests/support/table_fixture.h"
#include "tests/support/test_main.h"

#include <QTest>

using namespace velmo;
using namespace velmo::testing;

namespace {

// A table right after a paid game won `win` coins, with the gamble offered.
struct WonTable : TableFixture {
    explicit WonTable(i32 win, i32 bankAfterWin = 10000)
    {
        s.gameWin = win;
        s.bank = bankAfterWin;
        s.total = 700;
        ui.setEnabled({"doublebutton"}, true);
        time.start(TimerId::tmrtick);   // as after every game
    }
    // A bet with the card arranged; false if the bet could not be placed.
    bool betOn(std::string_view button, int index, int card)
    {
        return arrangeCard(card) && press(button, index);
    }
};

} // namespace

class TestGamble : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void takingAtOnceChangesNothing()
    {
        WonTable t(250);
        QVERIFY(t.press("doublebutton"));
        QVERIFY(t.ui.visible("pandouble"));
        QCOMPARE(t.s.bank, 10000 - 250);
        QCOMPARE(t.ui.caption("panelbank"), std::string("9750"));
        QCOMPARE(t.ui.caption("risklab"), std::string("At Risk  250"));
        QVERIFY(!t.ui.enabled("btnspin"));
        QVERIFY(t.press("cancelbet"));
        QVERIFY(!t.ui.visible("pandouble"));
        QCOMPARE(t.s.bank, 10000);
        QCOMPARE(t.s.total, 700);
        QVERIFY(t.ui.enabled("btnspin"));
        QVERIFY(!t.ui.enabled("doublebutton"));
    }

    void winningOnRedThenTaking()
    {
        WonTable t(250);
        t.s.soundonoff = -1;
        QVERIFY(t.press("doublebutton"));
        QVERIFY(t.betOn("betred", 0, 3));   // diamonds
        QCOMPARE(t.s.gambleStake, 500);
        QCOMPARE(t.ui.caption("risklab"), std::string("At Risk  500"));
        QCOMPARE(t.ui.caption("lblblackred"), std::string("Black/Red Win = 1000"));
        QCOMPARE(t.ui.caption("lblsuit"), std::string("Suit Win = 2000"));
        QVERIFY(t.ui.visible("gamblewin"));
        QCOMPARE(t.ui.get({"gamblewin"}).top, 4800);
        QCOMPARE(t.ui.get({"piccardholder"}).picture, 3);
        QCOMPARE(t.sound.clips(), (std::vector<int>{130, 130, 114}));
        QCOMPARE(t.time.pauses, std::vector<int>(15, 50));   // the reveal
        QVERIFY(t.press("cancelbet"));
        QCOMPARE(t.s.bank, 10000 - 250 + 500);
        QCOMPARE(t.s.total, 700 + 250);
        QCOMPARE(t.ui.caption("LABWIN"), std::string("500"));
        QCOMPARE(t.ui.caption("lblwin"), std::string("$ 5"));
    }

    // Suits pay four times; a loss after wins returns nothing and keeps the first win counted.
    void lossAfterWins()
    {
        WonTable t(100);
        QVERIFY(t.press("doublebutton"));
        QVERIFY(t.betOn("suitbet", 4, 4));
        QCOMPARE(t.s.gambleStake, 400);
        QVERIFY(t.betOn("betblack", 0, 2));
        QCOMPARE(t.s.gambleStake, 800);
        QVERIFY(t.betOn("betred", 0, 4));
        QVERIFY(!t.ui.visible("pandouble"));
        QCOMPARE(t.s.bank, 10000 - 100);
        QCOMPARE(t.s.total, 700);
        QCOMPARE(t.ui.caption("LABWIN"), std::string("         No Win"));
        QCOMPARE(t.ui.caption("lblwin"), std::string(" "));
        QCOMPARE(t.ui.caption("risklab"), std::string("    No Win  "));
        QCOMPARE(t.time.pauses.back(), 3000);
        QVERIFY(t.ui.enabled("btnspin"));
    }

    // A taken free-spin total is what the gamble stakes, though the last game won nothing.
    void gamblingATakenSeriesTotal()
    {
        WonTable t(0);
        t.s.heldFreeSpinWin = 3000;
        QVERIFY(t.press("doublebutton"));
        QCOMPARE(t.s.gambleStake, 3000);
        QCOMPARE(t.s.heldFreeSpinWin, 0);
        QVERIFY(t.betOn("betblack", 0, 2));
        QVERIFY(t.press("cancelbet"));
        QCOMPARE(t.s.total, 700 + 6000);
        QCOMPARE(t.s.bank, 10000 - 3000 + 6000);
    }

    // From the sixth card the row rolls: oldest at the left, the newest at 2760.
    void historyRowPlaces_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<QList<int>>("lefts");   // of historypic 1..5
        QTest::addColumn<int>("newest");
        QTest::newRow("five") << 5 << QList<int>{500, 1100, 1700, 2300, 2900} << 5;
        QTest::newRow("six") << 6 << QList<int>{2760, 360, 960, 1560, 2160} << 1;
        QTest::newRow("seven") << 7 << QList<int>{2160, 2760, 360, 960, 1560} << 2;
        QTest::newRow("ten") << 10 << QList<int>{360, 960, 1560, 2160, 2760} << 5;
        QTest::newRow("eleven is six again") << 11 << QList<int>{2760, 360, 960, 1560, 2160} << 1;
    }
    void historyRowPlaces()
    {
        QFETCH(int, cards);
        QFETCH(QList<int>, lefts);
        QFETCH(int, newest);
        WonTable t(1, 100000);
        for (int n = 1; n <= cards; ++n) {
            if (!t.ui.visible("pandouble")) {
                t.s.gameWin = 1;
                t.ui.setEnabled({"doublebutton"}, true);
                QVERIFY(t.press("doublebutton"));
            }
            QVERIFY(t.betOn("suitbet", 2, n % 2 ? 2 : 4));   // clubs, then spades: a win, a loss
        }
        for (int i = 1; i <= 5; ++i) {
            QVERIFY(t.ui.visible("historypic", i));
            QCOMPARE(t.ui.get({"historypic", i}).left, lefts[i - 1]);
        }
        QCOMPARE(t.ui.get({"historypic", newest}).picture, cards % 2 ? 7 : 9);
    }

    // The space bar must not start a spin while the panel is open: the stake would be lost.
    void spaceBarWaitsWhileTheStakeIsAtRisk()
    {
        WonTable t(250);
        QVERIFY(t.press("doublebutton"));
        t.time.runFor(300);   // the idle tick turns key preview back on
        QVERIFY(t.ui.keysPreviewed);
        QVERIFY(t.key(kSpaceKey));
        QCOMPARE(t.s.games, 0);
        QCOMPARE(t.s.gambleStake, 250);
        QVERIFY(t.press("cancelbet"));
        QCOMPARE(t.s.bank, 10000);
    }

    // One bet at a time: a click during the reveal is ignored.
    void secondBetDuringTheRevealIsIgnored()
    {
        WonTable t(250);
        QVERIFY(t.press("doublebutton"));
        t.time.queueInput([&] { return t.pressing("betblack"); });
        QVERIFY(t.betOn("betred", 0, 1));
        QCOMPARE(t.s.gambleCardCount, i16(1));
        QCOMPARE(t.s.gambleStake, 500);
    }

    // Closing the table with the stake at risk puts it in the credit, as a take would.
    void closingWithTheStakeAtRisk()
    {
        WonTable t(250);
        QVERIFY(t.press("doublebutton"));
        QVERIFY(t.betOn("betred", 0, 1));
        t.table.settleBeforeExit();
        QCOMPARE(t.s.bank, 10000 - 250 + 500);
        QCOMPARE(t.s.total, 700 + 250);
        t.table.settleBeforeExit();   // only once
        QCOMPARE(t.s.bank, 10000 - 250 + 500);

        WonTable lost(250);
        QVERIFY(lost.press("doublebutton"));
        QVERIFY(lost.betOn("betred", 0, 2));
        lost.table.settleBeforeExit();
        QCOMPARE(lost.s.bank, 10000 - 250);
    }
};

VELMO_TEST_CLASS(TestGamble, None)
#include "test_gamble.moc"
