// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Scatters award a series of free spins that plays itself; its total waits behind takewin.
#include "engine/money.h"
#include "tests/support/table_fixture.h"
#include "tests/support/test_main.h"

#include <QTest>
#include <algorithm>

using namespace velmo;
using namespace velmo::testing;

namespace {

struct SeriesTable : TableFixture {
    SeriesTable()
    {
        s.machinepay = 1;   // no void: every arranged game stands
        insertCredit(4);
    }
    bool nextGameScatters(int n)
    {
        return arrange([n](const MachineState& g) { return n >= 3 ? g.scatterCount == n : g.scatterCount < 3; });
    }
    // Lets the timers start the next free spin, arranged to show `scatters` scatters.
    bool playFreeSpin(int scatters = 0)
    {
        const int played = s.freeSpinsPlayed;
        return nextGameScatters(scatters) && time.runUntil([&] { return s.freeSpinsPlayed > played; }, 20000);
    }
    bool awardSeries(int scatters = 3)
    {
        return nextGameScatters(scatters) && press("btnspin") && s.freeSpinMode == -1;
    }
};

} // namespace

class TestFreeSpins : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The awarding paid game: its win goes to the series total, not to bank; no meter growth.
    void threeScattersStartASeries()
    {
        SeriesTable t;
        t.s.soundonoff = -1;
        const i32 bank = t.s.bank;
        QVERIFY(t.awardSeries());
        QCOMPARE(t.s.freeSpinsAwarded, i16(11));
        QCOMPARE(t.s.freeSpinsPlayed, i16(1));
        QCOMPARE(t.s.howmanyspins, i16(1));
        QCOMPARE(t.s.bank, bank - 25);
        QCOMPARE(t.s.freeSpinWin, t.s.gameWin);
        QCOMPARE(t.s.grand, 200000);
        QVERIFY(!t.ui.visible("panfreespin"));
        QVERIFY(t.ui.visible("ctlfrees1"));
        QCOMPARE(t.ui.get({"ctlfrees1"}).left, 2000);
        QVERIFY(!t.ui.visible("spinsleft"));
        QVERIFY(!t.ui.enabled("btnoptions"));
        QVERIFY(!t.ui.enabled("doublebutton"));
        QCOMPARE(t.ui.caption("LABWIN"), std::to_string(t.s.freeSpinWin));
        QCOMPARE(std::count(t.time.pauses.begin(), t.time.pauses.end(), 2000), 1L);
        const auto clips = t.sound.clips();
        QCOMPARE(std::count(clips.begin(), clips.end(), 121), 2L);
    }

    // Ten free spins follow, played by the timers; the counter first shows 9 of 10; at the end
    // the series banner goes, the table waits for takewin, then the total reaches bank.
    void aSeriesPlaysItselfAndWaits()
    {
        SeriesTable t;
        QVERIFY(t.awardSeries());
        const i32 bank = t.s.bank;
        const i32 wagerAfterAward = t.s.wager;
        QVERIFY(t.playFreeSpin());
        QVERIFY(t.ui.visible("spinsleft"));
        QCOMPARE(t.ui.caption("spinsleft"), std::string("SPINS LEFT\n9 / 10"));
        const std::string open = "mci open " + t.sound.musicFilePath() + " type sequencer alias cancancan";
        QVERIFY(std::find(t.sound.log.begin(), t.sound.log.end(), open) != t.sound.log.end());
        QVERIFY(std::find(t.sound.log.begin(), t.sound.log.end(), "mci play cancancan ") != t.sound.log.end());
        for (int spin = 2; spin <= 10; ++spin) {
            QVERIFY(t.playFreeSpin());
            QCOMPARE(t.s.bank, bank);
            QCOMPARE(t.s.games, 1);
        }
        QCOMPARE(t.s.freeSpinMode, i16(0));
        QVERIFY(t.ui.visible("takewin"));
        QVERIFY(t.ui.visible("freespinscompleted1"));
        // The series banner goes with the series: nothing is left to show through the bar later.
        QVERIFY(!t.ui.visible("ctlfrees1"));
        QVERIFY(std::find(t.sound.log.begin(), t.sound.log.end(), "mci close cancancan") != t.sound.log.end());
        QCOMPARE(t.s.wager, wagerAfterAward - 11 * 25);
        // The table waits: nothing starts by itself.
        t.time.runFor(20000);
        QCOMPARE(t.s.freeSpinsPlayed, i16(11));
        QVERIFY(!t.ui.visible("panfreespin"));

        const i32 total = t.s.freeSpinWin;
        QVERIFY(t.press("takewin"));
        QCOMPARE(t.s.bank, bank + total);
        QCOMPARE(t.s.heldFreeSpinWin, total);
        QCOMPARE(t.s.freeSpinsAwarded, i16(0));
        QVERIFY(t.ui.visible("panfreespin"));
        QVERIFY(!t.ui.visible("takewin"));
        QVERIFY(t.ui.enabled("doublebutton"));
        QVERIFY(t.ui.enabled("btnoptions"));
    }

    void moreScattersMoreSpins_data()
    {
        QTest::addColumn<int>("scatters");
        QTest::addColumn<int>("awarded");
        QTest::newRow("four") << 4 << 16;
        QTest::newRow("five") << 5 << 21;
    }
    void moreScattersMoreSpins()
    {
        QFETCH(int, scatters);
        QFETCH(int, awarded);
        SeriesTable t;
        QVERIFY(t.awardSeries(scatters));
        QCOMPARE(int(t.s.freeSpinsAwarded), awarded);
    }

    // Three scatters in the seventh free spin add 11 more: 14 are left after that game. In the
    // last spin they keep the series going.
    void retriggers_data()
    {
        QTest::addColumn<int>("inSpin");
        QTest::addColumn<int>("left");
        QTest::newRow("seventh") << 7 << 14;
        QTest::newRow("last") << 10 << 11;
    }
    void retriggers()
    {
        QFETCH(int, inSpin);
        QFETCH(int, left);
        SeriesTable t;
        t.s.soundonoff = -1;
        QVERIFY(t.awardSeries());
        for (int spin = 1; spin < inSpin; ++spin)
            QVERIFY(t.playFreeSpin());
        const std::size_t clipsBefore = t.sound.clips().size();
        QVERIFY(t.playFreeSpin(3));
        QCOMPARE(t.s.freeSpinMode, i16(-1));
        QCOMPARE(t.s.freeSpinsAwarded - t.s.freeSpinsPlayed, left);
        QCOMPARE(t.ui.caption("spinsleft"), "SPINS LEFT\n" + std::to_string(left) + " / 21");
        QCOMPARE(t.s.howmanyspins, i16(2));
        // A retrigger replays the banner without the award clips.
        const auto clips = t.sound.clips();
        QCOMPARE(std::count(clips.begin() + static_cast<long>(clipsBefore), clips.end(), 121), 0L);
    }

    // 11 spins at 2 coins on 25 lines: wager falls by 550. Past 16 bits the adjustment is skipped.
    void wagerAdjustment_data()
    {
        QTest::addColumn<int>("awarded");
        QTest::addColumn<int>("betPerLine");
        QTest::addColumn<int>("drop");
        QTest::newRow("11 at 2 coins") << 11 << 2 << 550;
        QTest::newRow("11 at 20 coins") << 11 << 20 << 5500;
        QTest::newRow("largest that fits at 20 coins") << 65 << 20 << 32500;
        QTest::newRow("past 16 bits") << 66 << 20 << 0;
        QTest::newRow("largest that fits at 1 coin") << 1310 << 1 << 32750;
        QTest::newRow("past 16 bits at 1 coin") << 1311 << 1 << 0;
    }
    void wagerAdjustment()
    {
        QFETCH(int, awarded);
        QFETCH(int, betPerLine);
        QFETCH(int, drop);
        TableFixture t;
        t.s.wager = 100000;
        t.s.freeSpinMode = -1;
        t.s.freeSpinsAwarded = static_cast<i16>(awarded);
        t.s.freeSpinsPlayed = static_cast<i16>(awarded - 1);
        t.s.betPerLine = static_cast<i16>(betPerLine);
        t.deliver([&] { return t.table.freeSpins().step(); });
        QCOMPARE(t.s.freeSpinMode, i16(0));
        QCOMPARE(t.s.wager, 100000 - drop);
    }

    // Under autoplay the total is taken 5 s after the last spin and autoplay goes on.
    void autoplayTakesTheTotal()
    {
        SeriesTable t;
        t.store.values["halvekslot/notice/autoplay"] = "-1";
        QVERIFY(t.nextGameScatters(3));
        QVERIFY(t.press("autoplayon"));
        QCOMPARE(t.s.freeSpinMode, i16(-1));
        QVERIFY(!t.time.isRunning(TimerId::tmrautospin));
        const i32 bank = t.s.bank;
        for (int spin = 1; spin < 10; ++spin)
            QVERIFY(t.playFreeSpin());
        // The last spin: the total is taken by itself 5 s after it.
        QVERIFY(t.nextGameScatters(0));
        QVERIFY(t.time.runUntil([&] { return t.s.freeSpinsAwarded == 0; }, 20000));
        QCOMPARE(t.time.pauses.back(), 5000);
        QCOMPARE(t.s.bank, bank + t.s.heldFreeSpinWin);
        QVERIFY(t.ui.visible("panfreespin"));
        QVERIFY(t.time.isRunning(TimerId::tmrautospin));
        const int games = t.s.games;
        QVERIFY(t.time.runUntil([&] { return t.s.games > games; }, 10000));
    }

    // A total of 0 is still taken: the bar comes back and the gamble is offered.
    void takingAZeroTotal()
    {
        TableFixture t;
        t.s.bank = 300;
        t.s.freeSpinsAwarded = 11;
        t.s.freeSpinsPlayed = 11;
        t.ui.setVisible({"panfreespin"}, false);
        t.ui.setVisible({"takewin"}, true);
        QVERIFY(t.press("takewin"));
        QCOMPARE(t.s.bank, 300);
        QVERIFY(t.ui.visible("panfreespin"));
        QVERIFY(t.ui.enabled("doublebutton"));
        QCOMPARE(t.ui.caption("LABWIN"), std::string("0"));
    }

    // Two scatters pay and animate but award nothing.
    void twoScattersAnimate()
    {
        SeriesTable t;
        QVERIFY(t.arrange([](const MachineState& g) { return g.scatterCount == 2; }));
        QVERIFY(t.press("btnspin"));
        QCOMPARE(t.s.freeSpinMode, i16(0));
        QVERIFY(t.time.isRunning(TimerId::Timerscatters));
        t.time.runFor(250);
        int shown = 0;
        for (int reel = 1; reel <= 5; ++reel)
            if (const int cell = t.s.scatterCell[reel]) {
                QVERIFY(t.ui.visible("flasher", cell));
                QCOMPARE(t.ui.get({"flasher", cell}).list, std::string("ImageList1"));
                ++shown;
            }
        QCOMPARE(shown, 2);
    }

    // Closing the table during a series keeps it, spins left and total, for the next start;
    // once its spins are played, closing credits the total waiting behind takewin.
    void closingDuringASeries()
    {
        SeriesTable t;
        QVERIFY(t.awardSeries());
        QVERIFY(t.playFreeSpin());
        const MachineState running = t.s;
        QVERIFY(running.freeSpinWin > 0 && running.freeSpinsPlayed < running.freeSpinsAwarded);
        t.table.settleBeforeExit();
        QVERIFY(t.s == running);
        while (t.s.freeSpinMode == -1)
            QVERIFY(t.playFreeSpin());
        const i32 bank = t.s.bank, total = t.s.freeSpinWin;
        t.table.settleBeforeExit();
        QCOMPARE(t.s.bank, bank + total);
        t.table.settleBeforeExit();
        QCOMPARE(t.s.bank, bank + total);
    }
};

VELMO_TEST_CLASS(TestFreeSpins, None)
#include "test_free_spins.moc"
