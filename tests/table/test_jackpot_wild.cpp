// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The expanding wild's overlays and the progressive jackpot's ring, prize and pay.
#include "table/jackpot.h"
#include "engine/money.h"
#include "tests/support/table_fixture.h"
#include "tests/support/test_main.h"

#include <QTest>

using namespace velmo;
using namespace velmo::testing;

namespace {

// A table whose last game won, with wilds where the test puts them.
void wildGame(TableFixture& t, std::initializer_list<std::pair<int, int>> wilds, int threeKind)
{
    t.s.gameWin = 10;
    for (auto [reel, cell] : wilds)
        t.s.wildCell[reel] = static_cast<i16>(cell);
    t.s.threeKindLine = static_cast<i16>(threeKind);
}

// Drives the ball from a given start through the fast phase, counting its steps.
int fastPhaseSteps(TableFixture& t, int start)
{
    t.deliver([&] { return t.table.jackpot().start(); });
    t.s.ballPosition = static_cast<i16>(start);
    int steps = 0;
    while (t.s.ballPhase != 1) {
        const i16 before = t.s.ballPosition;
        t.table.jackpot().choose();
        steps += t.s.ballPhase == 1 ? 16 - before : 1;
    }
    return steps;
}

} // namespace

class TestJackpotWild : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wildOverlays_data()
    {
        QTest::addColumn<int>("reel");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("threeKind");
        QTest::addColumn<QString>("overlay");
        QTest::addColumn<bool>("shown");
        QTest::newRow("reel 2, any win") << 2 << 5 << 0 << "wildimage1" << true;
        QTest::newRow("reel 3, any win") << 3 << 8 << 0 << "wildimage3" << true;
        QTest::newRow("reel 4, two of a kind only") << 4 << 11 << 0 << "wildimage2" << false;
        QTest::newRow("reel 4, three of a kind") << 4 << 11 << 1 << "wildimage2" << true;
    }
    void wildOverlays()
    {
        QFETCH(int, reel);
        QFETCH(int, cell);
        QFETCH(int, threeKind);
        QFETCH(QString, overlay);
        QFETCH(bool, shown);
        TableFixture t;
        wildGame(t, {{reel, cell}}, threeKind);
        t.time.start(TimerId::timerwild);
        t.time.runFor(50);
        QVERIFY(t.time.isRunning(TimerId::timerwild));
        QCOMPARE(t.ui.visible(overlay.toStdString()), shown);
    }

    // Pictures 1..5 once per table, then 6..27 cycling, continued by the next animation.
    void wildFramesContinue()
    {
        TableFixture t;
        wildGame(t, {{2, 4}, {3, 9}, {4, 12}}, 1);
        QList<int> frames;
        for (int tick = 0; tick < 30; ++tick) {
            t.deliver([&] { return t.table.timerTick(TimerId::timerwild); });
            frames << t.ui.get({"wildimage1"}).picture;
            QCOMPARE(t.ui.get({"wildimage2"}).picture, frames.back());
            QCOMPARE(t.ui.get({"wildimage3"}).picture, frames.back());
        }
        QCOMPARE(frames.mid(0, 6), (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(frames.mid(26, 4), (QList<int>{27, 6, 7, 8}));
        // The win is taken away: the overlays freeze and the timer stops.
        t.s.gameWin = 0;
        t.time.start(TimerId::timerwild);
        t.deliver([&] { return t.table.timerTick(TimerId::timerwild); });
        QVERIFY(!t.time.isRunning(TimerId::timerwild));
        QVERIFY(t.ui.visible("wildimage1"));
        t.s.gameWin = 5;
        t.deliver([&] { return t.table.timerTick(TimerId::timerwild); });
        QCOMPARE(t.ui.get({"wildimage1"}).picture, 9);
    }

    // A wild reel in a game paid by scatters alone starts no animation.
    void noLineWinNoWild()
    {
        TableFixture t;
        t.s.machinepay = 1;
        t.insertCredit();
        QVERIFY(t.arrange([](const MachineState& g) {
            return g.wildCell[2] + g.wildCell[3] + g.wildCell[4] > 0 && g.gameWin > 0 && g.scatterCount == 2 &&
                   [&] { for (int l = 1; l <= 25; ++l) if (g.lineMatch[l]) return false; return true; }();
        }));
        QVERIFY(t.press("btnspin"));
        QVERIFY(!t.time.isRunning(TimerId::timerwild));
    }

    // A start at 16 runs one lap; a start at 1 fifteen steps and one more lap.
    void fastPhase_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("steps");
        QTest::newRow("from 16") << 16 << 16;
        QTest::newRow("from 1") << 1 << 31;
    }
    void fastPhase()
    {
        QFETCH(int, start);
        QFETCH(int, steps);
        TableFixture t;
        QCOMPARE(fastPhaseSteps(t, start), steps);
    }

    // Target 1 is reached in the tick that ends the fast phase; target 16 after waits of
    // 100, 200, ... 1500 ms.
    void slowingPhase_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("waited");
        QTest::newRow("target 1") << 1 << 0;
        QTest::newRow("target 16") << 16 << 12000;
    }
    void slowingPhase()
    {
        QFETCH(int, target);
        QFETCH(int, waited);
        TableFixture t;
        t.deliver([&] { return t.table.jackpot().start(); });
        t.s.ballPosition = 16;
        t.time.setInterval(TimerId::tmrdecidejackpot, 100);
        t.time.start(TimerId::tmrdecidejackpot);
        t.time.runUntil([&] { return t.s.ballLaps == 1 && t.s.ballPosition == 16; }, 5000);
        QVERIFY(t.arrangePick(16, target));
        t.time.runUntil([&] { return t.s.ballPhase == 1; }, 1000);
        const std::int64_t slowingFrom = t.time.now;
        QCOMPARE(t.s.ballTarget, i16(target));
        QVERIFY(t.time.runUntil([&] { return t.time.isRunning(TimerId::tmrshowjackpot); }, 20000));
        QCOMPARE(t.time.now - slowingFrom, waited);
        const auto place = Jackpot::ringPlace(target);
        QCOMPARE(t.ui.get({"jackpotball11"}).left, place.left);
        QCOMPARE(t.ui.get({"jackpotball11"}).top, place.top);
    }

    // Every place of the ring at 10 coins on 25 lines (a bet of 250).
    void prizes_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("award");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("picture");   // first picture of jackpotwin, 0 for a bet multiple
        const int prizes[17] = {0, 5000, 2500, 5000, 0, 2500, 0, 2500, 7500, 5000, 2500, 0, 2500, 0, 2500, 5000, 7500};
        for (int target = 1; target <= 16; ++target) {
            const int p = prizes[target];
            const QString caption = p ? QString("BET X %1  = %2").arg(p / 250).arg(p) : QString();
            int picture = 0, award = p;
            if (target == 4) { picture = 9; award = 300000; }
            if (target == 6 || target == 11) { picture = 1; award = 4000; }
            if (target == 13) { picture = 5; award = 30000; }
            QTest::addRow("position %d", target) << target << award << caption << picture;
        }
    }
    void prizes()
    {
        QFETCH(int, target);
        QFETCH(int, award);
        QFETCH(QString, caption);
        QFETCH(int, picture);
        TableFixture t;
        t.s.betPerLine = 10;
        t.s.bank = 1000;
        t.s.grand = 300000;
        t.s.major = 30000;
        t.s.minor = 4000;
        t.deliver([&] { return t.table.jackpot().start(); });
        t.s.ballPhase = 1;
        t.s.ballPosition = static_cast<i16>(target - 1);
        t.s.ballTarget = static_cast<i16>(target);
        t.table.jackpot().choose();
        QCOMPARE(t.s.jackpotAward, award);
        QVERIFY(t.time.isRunning(TimerId::tmrshowjackpot));
        t.deliver([&] { return t.table.jackpot().show(); });
        if (picture) {
            QVERIFY(t.ui.visible("jackpotpicture"));
            QCOMPARE(t.ui.get({"jackpotpicture"}).picture, picture);
        } else {
            QVERIFY(t.ui.visible("lbljackpotwon"));
            QCOMPARE(QString::fromStdString(t.ui.caption("lbljackpotwon")), caption);
        }
        QCOMPARE(t.ui.caption("LABWIN"), std::to_string(award));
        for (int tick = 2; tick <= 60; ++tick)
            t.deliver([&] { return t.table.jackpot().show(); });
        QVERIFY(!t.time.isRunning(TimerId::tmrshowjackpot));
        QVERIFY(!t.ui.visible("jackpotframe"));
        QCOMPARE(t.s.bank, 1000 + award);
        QCOMPARE(t.s.jackpotbank, picture ? award : 0);
        QCOMPARE(t.s.grandwon, i16(target == 4));
        QCOMPARE(t.s.majorwon, i16(target == 13));
        QCOMPARE(t.s.minorwon, i16(target == 6 || target == 11));
        QCOMPARE(t.s.grand, target == 4 ? 200000 : 300000);
        QCOMPARE(t.s.major, target == 13 ? 20000 : 30000);
        QCOMPARE(t.s.minor, target == 6 || target == 11 ? 2000 : 4000);
        QCOMPARE(t.ui.caption("lblgrand"), moneyText(t.s.grand));
        QVERIFY(t.ui.visible("panfreespin"));
    }

    // A bet multiple that equals the minor meter is shown, booked and reset as the minor.
    void betMultipleEqualToTheMinorMeter()
    {
        TableFixture t;
        t.s.betPerLine = 10;
        t.s.minor = 2500;
        t.deliver([&] { return t.table.jackpot().start(); });
        t.s.ballPhase = 1;
        t.s.ballPosition = 1;
        t.s.ballTarget = 2;   // ten times the bet: 2500
        t.table.jackpot().choose();
        for (int tick = 1; tick <= 60; ++tick)
            t.deliver([&] { return t.table.jackpot().show(); });
        QCOMPARE(t.ui.get({"jackpotpicture"}).list, std::string("jackpotwin"));
        QCOMPARE(t.s.jackpotbank, 2500);
        QCOMPARE(t.s.minor, 2000);
        QCOMPARE(t.s.minorwon, i16(0));
    }

    // A real jackpot game: the posters ring, the screen slides down empty, the ball runs, the
    // prize shows and is paid. The winning lines of the same game are shown meanwhile, and their pauses must not hold the ring.
    void aJackpotGame_data()
    {
        QTest::addColumn<bool>("lineWin");
        QTest::newRow("no line win") << false;
        QTest::newRow("winning lines shown during the ring") << true;
    }
    void aJackpotGame()
    {
        QFETCH(bool, lineWin);
        TableFixture t;
        t.s.soundonoff = -1;
        t.s.machinepay = 1;
        t.insertCredit();
        QVERIFY(t.arrange([&](const MachineState& g) { return g.jackpotSymbolCount == 3 && (g.gameWin > 0) == lineWin; }));
        QVERIFY(t.press("btnspin"));
        QVERIFY(t.time.isRunning(TimerId::tmrbell));
        QCOMPARE(t.ui.get({"flasher", t.s.jackpotSymbolCell[3]}).list, std::string("morphing"));
        QVERIFY(!t.ui.enabled("btnoptions"));
        t.time.runFor(300);
        QVERIFY(!t.ui.visible("panfreespin"));
        // No prize shows on the screen until the ball has stopped on one.
        bool prizeShownEarly = false;
        const auto prizeShown = [&] { return t.ui.visible("jackpotpicture") || t.ui.visible("lbljackpotwon"); };
        QVERIFY(t.time.runUntil([&] {
            prizeShownEarly |= t.ui.visible("jackpotframe") && prizeShown();
            return t.time.isRunning(TimerId::tmrdecidejackpot);
        }, 10000));
        QVERIFY(t.ui.visible("jackpotframe"));
        QCOMPARE(t.ui.get({"jackpotframe"}).top, 700);
        const i32 bank = t.s.bank;
        QVERIFY(t.time.runUntil([&] {
            prizeShownEarly |= prizeShown();
            return t.time.isRunning(TimerId::tmrshowjackpot);
        }, 30000));
        QVERIFY(!prizeShownEarly);
        // The screen's first tick; a line shown meanwhile holds it for its pause.
        QVERIFY(t.time.runUntil(prizeShown, 400));
        // 60 ticks of 100 ms, stretched to 250 ms each by the pauses of the lines shown meanwhile.
        QVERIFY(t.time.runUntil([&] { return !t.time.isRunning(TimerId::tmrshowjackpot); }, 16000));
        QCOMPARE(t.s.bank, bank + t.s.jackpotAward);
        QVERIFY(t.ui.visible("panfreespin"));
        QVERIFY(t.ui.enabled("btnoptions"));
        const auto clips = t.sound.clips();
        QVERIFY(std::find(clips.begin(), clips.end(), 138) != clips.end());
        QVERIFY(std::find(clips.begin(), clips.end(), 125) != clips.end());
        QVERIFY(std::find(t.sound.log.begin(), t.sound.log.end(), "repeat 123") != t.sound.log.end());
    }

    // Closing after the prize is decided but before it is paid pays it, once.
    void closingWithThePrizeDecided()
    {
        TableFixture t;
        t.s.bank = 100;
        t.s.grand = 250000;
        t.deliver([&] { return t.table.jackpot().start(); });
        t.s.ballPhase = 1;
        t.s.ballPosition = 3;
        t.s.ballTarget = 4;
        t.table.jackpot().choose();
        t.table.settleBeforeExit();
        QCOMPARE(t.s.bank, 250100);
        QCOMPARE(t.s.jackpotbank, 250000);
        QCOMPARE(t.s.grand, 200000);
        for (int tick = 1; tick <= 60; ++tick)
            t.deliver([&] { return t.table.jackpot().show(); });
        QCOMPARE(t.s.bank, 250100);
    }
};

VELMO_TEST_CLASS(TestJackpotWild, None)
#include "test_jackpot_wild.moc"
