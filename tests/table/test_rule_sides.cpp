// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Both sides of two guards, in virtual time: the gamble's captions change only while their amount
// fits 32 bits (at the top they show it, one past they keep what they showed), and a spin press
// whose release was lost starts its own game but no second one inside it, nor blocks the next.
#include "tests/support/table_fixture.h"
#include "tests/support/test_main.h"

#include <QTest>

using namespace velmo;
using namespace velmo::testing;

class TestRuleSides : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gambleCaptionsStayInside32Bits_data()
    {
        QTest::addColumn<i32>("stake");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("suit");
        const QString before = QStringLiteral("as before");
        QTest::newRow("both fit") << 536870911 << "Black/Red Win = 1073741822" << "Suit Win = 2147483644";
        QTest::newRow("the quadruple one past the top") << 536870912 << "Black/Red Win = 1073741824" << before;
        QTest::newRow("the double at the top") << 1073741823 << "Black/Red Win = 2147483646" << before;
        QTest::newRow("the double one past the top") << 1073741824 << before << before;
    }
    void gambleCaptionsStayInside32Bits()
    {
        QFETCH(i32, stake);
        QFETCH(QString, colour);
        QFETCH(QString, suit);
        TableFixture t;
        t.s.gameWin = stake;
        t.s.bank = stake;
        t.ui.setEnabled({"doublebutton"}, true);
        t.time.start(TimerId::tmrtick);
        t.ui.setCaption({"lblblackred"}, "as before");
        t.ui.setCaption({"lblsuit"}, "as before");
        QVERIFY(t.press("doublebutton"));
        QCOMPARE(t.ui.caption("risklab"), "At Risk  " + std::to_string(stake));
        QCOMPARE(QString::fromStdString(t.ui.caption("lblblackred")), colour);
        QCOMPARE(QString::fromStdString(t.ui.caption("lblsuit")), suit);
    }

    // The spin button hides itself on its press and comes back on its release; when the release
    // is lost, the show-buttons timer brings it back. A press that reaches it while its game still
    // runs starts nothing; once the game is over a press starts the next one.
    void spinPressesWhoseReleaseWasLost_data()
    {
        QTest::addColumn<bool>("secondDuringTheGame");
        QTest::addColumn<int>("games");
        QTest::newRow("the second while the reels turn") << true << 1;
        QTest::newRow("the second once the game is over") << false << 2;
    }
    void spinPressesWhoseReleaseWasLost()
    {
        QFETCH(bool, secondDuringTheGame);
        QFETCH(int, games);
        TableFixture t(5);
        t.s.machinepay = 1;
        t.insertCredit(2);
        const auto pressOnly = [&t] { return t.table.mouseDown({"btnspin"}); };   // its release never comes
        if (secondDuringTheGame)
            t.time.inputAt(t.time.now + 300, pressOnly);
        t.deliver(pressOnly);
        if (!secondDuringTheGame) {
            QVERIFY(t.time.runUntil([&] { return t.ui.usable("btnspin"); }, 1000));
            t.deliver(pressOnly);
        }
        QCOMPARE(t.s.games, games);
        QCOMPARE(t.s.wager, 25 * games);
        QCOMPARE(t.s.bank, 10000 - 25 * games + t.s.total);
        // Either way the table is then as after any game: a further press plays.
        QVERIFY(t.time.runUntil([&] { return t.ui.usable("btnspin") && t.ui.usable("autoplayon"); }, 1000));
        QVERIFY(t.press("btnspin"));
        QCOMPARE(t.s.games, games + 1);
    }
};

VELMO_TEST_CLASS(TestRuleSides, None)
#include "test_rule_sides.moc"
