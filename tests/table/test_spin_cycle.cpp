// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player's controls and the cycle of a game, run in virtual time.
#include "engine/money.h"
#include "tests/support/table_fixture.h"
#include "tests/support/test_main.h"

#include <QTest>

using namespace velmo;
using namespace velmo::testing;

class TestSpinCycle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Inserting credit adds 5000 coins to bank and to the coins inserted, after its click; the
    // click is the last request, so nothing cuts it off.
    void insertingCredit()
    {
        TableFixture t;
        t.s.soundonoff = -1;
        QVERIFY(t.press("coinsin"));
        QCOMPARE(t.s.bank, 5000);
        QCOMPARE(t.s.amountinvested, 5000);
        QCOMPARE(t.ui.caption("panelbank"), std::string("5000"));
        QCOMPARE(t.ui.caption("Lblcredit"), std::string("$ 50"));
        QCOMPARE(t.sound.log, (std::vector<std::string>{"stop", "play 130"}));
        QCOMPARE(t.time.pauses, std::vector<int>{200});
        QVERIFY(t.ui.visible("coinsin"));   // shown again on release
    }

    // A paid game: the bet leaves bank at the start, the win arrives after the reels stop.
    void paidGameMovesTheMoney()
    {
        TableFixture t(3);
        t.insertCredit();
        QVERIFY(t.spinUntil([&] { return t.s.gameWin > 0; }));
        const i32 bankBefore = t.s.bank;
        const int games = t.s.games;
        QVERIFY(t.press("btnspin"));
        QCOMPARE(t.s.games, games + 1);
        QCOMPARE(t.s.bank, bankBefore - 25 + t.s.gameWin);
        if (t.s.gameWin == 0) {
            QCOMPARE(t.ui.caption("LABWIN"), std::string("No Win"));
            QCOMPARE(t.ui.caption("lblwin"), std::string());
        } else {
            QCOMPARE(t.ui.caption("LABWIN"), std::string("               Good Luck"));
            QVERIFY(t.time.isRunning(TimerId::Timerwincounter));
        }
        QCOMPARE(t.s.grand, 200000 + 50 * t.s.games);
    }

    // The only refusal: too little credit, whichever way the spin was asked for.
    void noCreditRefusal_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("spin button") << "btnspin";
        QTest::newRow("space bar") << "space";
        QTest::newRow("autoplay") << "autoplayon";
    }
    void noCreditRefusal()
    {
        QFETCH(QString, way);
        TableFixture t;
        t.s.soundonoff = -1;
        t.s.bank = 24;
        t.store.values["halvekslot/notice/autoplay"] = "-1";
        if (way == "space")
            QVERIFY(t.key(kSpaceKey));
        else
            QVERIFY(t.press(way.toStdString()));
        QCOMPARE(t.s.bank, 24);
        QCOMPARE(t.s.games, 0);
        QCOMPARE(t.s.wager, 0);
        QVERIFY(t.ui.visible("pannomoney"));
        QCOMPARE(t.sound.clips().back(), 103);
        QCOMPARE(t.s.autoplayMode, i16(0));
        // Autoplay runs out of credit with the spin button left disabled until it is switched off.
        QCOMPARE(t.ui.enabled("btnspin"), way != "autoplayon");
        QVERIFY(t.ui.enabled("coinsin"));
        QVERIFY(t.ui.enabled("payline"));
        if (way == "space")
            QVERIFY(t.ui.focusCount > 0);
    }

    void linesAndBetCycle()
    {
        TableFixture t;
        const int lines[] = {1, 5, 10, 15, 25, 1};
        for (int press = 0; press < 6; ++press) {
            QVERIFY(t.press("payline"));
            QCOMPARE(int(t.s.linesPlayed), lines[press]);
        }
        const int bets[] = {2, 3, 5, 10, 20, 1, 2};
        for (int press = 0; press < 7; ++press) {
            QVERIFY(t.press("btnbet"));
            QCOMPARE(int(t.s.betPerLine), bets[press]);
        }
        QCOMPARE(t.ui.caption("lblbet"), std::string("2"));
        QCOMPARE(t.ui.caption("lbllines"), std::string("1"));
        QCOMPARE(t.ui.caption("lbllast"), std::string("2"));
        QCOMPARE(t.ui.caption("lbltotallast"), std::string("$ 0.02"));
        // One line played: badge 1 lit, the others unlit, the right-hand badge of line 1 lit.
        QCOMPARE(t.ui.get({"lin", 1}).picture, 1);
        QCOMPARE(t.ui.get({"lin", 2}).picture, 27);
        QCOMPARE(t.ui.get({"lin", 25}).picture, 50);
        QCOMPARE(t.ui.get({"lin", 26}).picture, 1);
    }

    // The gamble is offered after a win, never after a loss or in autoplay.
    void gambleOfferedOnlyAfterAWinWithoutAutoplay()
    {
        TableFixture t(5);
        t.insertCredit(2);
        QVERIFY(t.spinUntil([&] { return t.s.gameWin > 0; }));
        QVERIFY(t.ui.enabled("doublebutton"));
        QVERIFY(t.spinUntil([&] { return t.s.gameWin == 0; }));
        QVERIFY(!t.ui.enabled("doublebutton"));

        t.store.values["halvekslot/notice/autoplay"] = "-1";
        QVERIFY(t.press("autoplayon"));
        for (int game = 0; game < 30; ++game) {
            const int games = t.s.games;
            QVERIFY(t.time.runUntil([&] { return t.s.games > games; }, 5000));
            QVERIFY(!t.ui.enabled("doublebutton"));
        }
    }

    // After a loss the next autoplay spin comes at the next autoplay tick; after a win once
    // 8 idle ticks have passed since the reels stopped. The winning-line display pauses between
    // its ticks and holds the idle ticks back meanwhile, so a win waits a few autoplay ticks.
    void autoplayPace()
    {
        TableFixture t(9);
        t.insertCredit(4);
        QVERIFY(t.press("autoplayon"));
        QCOMPARE(t.ui.messages.size(), std::size_t(1));
        QCOMPARE(t.ui.messages[0].title, std::string("Slots_Velmo"));
        QVERIFY(t.ui.messages[0].text.find("This message will not appear again") != std::string::npos);
        QCOMPARE(t.store.values["halvekslot/notice/autoplay"], std::string("-1"));
        QVERIFY(!t.ui.enabled("btnspin"));
        QVERIFY(!t.ui.enabled("btnopenmenu"));

        // When each game was started by an autoplay tick, and when its reels stopped.
        std::vector<std::int64_t> started, stopped;
        std::vector<bool> won;
        const auto tick = t.time.tickHandler();
        t.time.setTickHandler([&, tick](TimerId id) {
            const int games = t.s.games;
            const std::int64_t at = t.time.now;
            return followedBy(tick(id), [&, id, games, at] {
                if (id == TimerId::tmrautospin && t.s.games > games) {
                    started.push_back(at);
                    stopped.push_back(t.time.startedAt(TimerId::tmrtick));
                    won.push_back(t.s.gameWin > 0);
                }
            });
        });
        QVERIFY(t.time.runUntil([&] { return started.size() > 40; }, 120000));
        bool sawWin = false, sawLoss = false;
        for (std::size_t game = 0; game + 1 < started.size(); ++game) {
            const std::int64_t gap = started[game + 1] - stopped[game];
            if (won[game]) {
                sawWin = true;
                QVERIFY2(gap >= 800 && gap <= 4 * 800, qPrintable(QString::number(gap)));
            } else {
                sawLoss = true;
                QVERIFY2(gap <= 800, qPrintable(QString::number(gap)));
            }
        }
        QVERIFY(sawWin && sawLoss);

        // A second switch-on shows no notice again; switching off gives the controls back.
        QVERIFY(t.press("autoplayon"));
        QCOMPARE(t.s.autoplayMode, i16(0));
        QVERIFY(t.ui.enabled("btnspin"));
        QVERIFY(t.ui.enabled("btnopenmenu"));
        QVERIFY(!t.time.isRunning(TimerId::tmrautospin));
        QVERIFY(t.press("autoplayon"));
        QCOMPARE(t.ui.messages.size(), std::size_t(1));
    }

    void spaceBar()
    {
        TableFixture t(2);
        t.insertCredit();
        QVERIFY(t.key(kSpaceKey));
        QCOMPARE(t.s.games, 1);

        // A second press arriving while the space-started spin runs is dropped.
        t.time.queueInput([&] { return t.keying(kSpaceKey); });
        QVERIFY(t.key(kSpaceKey));
        QCOMPARE(t.s.games, 2);
        QCOMPARE(t.s.spaceKeyGuard, i16(0));

        // Another key leaves the space bar working.
        QVERIFY(t.key(key::Other));
        QVERIFY(t.key(kSpaceKey));
        QCOMPARE(t.s.games, 3);

        // In autoplay the space bar does nothing of its own.
        t.store.values["halvekslot/notice/autoplay"] = "-1";
        QVERIFY(t.press("autoplayon"));
        const int games = t.s.games;
        QVERIFY(t.key(kSpaceKey));
        QCOMPARE(t.s.games, games);
    }

    void winSounds_data()
    {
        QTest::addColumn<int>("win");
        QTest::addColumn<int>("clip");
        QTest::newRow("no win") << 0 << 0;
        QTest::newRow("1") << 1 << 105;
        QTest::newRow("10") << 10 << 105;
        QTest::newRow("11") << 11 << 112;
        QTest::newRow("25") << 25 << 117;
        QTest::newRow("40") << 40 << 114;
        QTest::newRow("100") << 100 << 117;
        QTest::newRow("300") << 300 << 117;
        QTest::newRow("750") << 750 << 123;
        QTest::newRow("1000") << 1000 << 126;
        QTest::newRow("1001") << 1001 << 124;
    }
    void winSounds()
    {
        QFETCH(int, win);
        QFETCH(int, clip);
        QCOMPARE(static_cast<int>(winSound(win)), clip);
    }

    // The menu opens under the pointer (not in a series) and closes over the bare table.
    void menuPanelFollowsThePointer()
    {
        TableFixture t;
        t.table.pointerMove({"btnopenmenu"});
        QVERIFY(t.ui.visible("menupic"));
        t.table.pointerMove({"Picture3"});
        QVERIFY(t.ui.visible("menupic"));
        t.table.pointerMove({});
        QVERIFY(!t.ui.visible("menupic"));
        t.s.freeSpinMode = -1;
        t.table.pointerMove({"btnopenmenu"});
        QVERIFY(!t.ui.visible("menupic"));
    }

    // The options button does nothing in autoplay, in a series or with the gamble open.
    void optionsGuard_data()
    {
        QTest::addColumn<int>("autoplay");
        QTest::addColumn<int>("freeSpin");
        QTest::addColumn<bool>("gambleOpen");
        QTest::addColumn<bool>("opens");
        QTest::newRow("ready") << 0 << 0 << false << true;
        QTest::newRow("autoplay") << 10 << 0 << false << false;
        QTest::newRow("free spins") << 0 << -1 << false << false;
        QTest::newRow("gamble open") << 0 << 0 << true << false;
    }
    void optionsGuard()
    {
        QFETCH(int, autoplay);
        QFETCH(int, freeSpin);
        QFETCH(bool, gambleOpen);
        QFETCH(bool, opens);
        TableFixture t;
        t.s.soundonoff = -1;
        t.s.autoplayMode = static_cast<i16>(autoplay);
        t.s.freeSpinMode = static_cast<i16>(freeSpin);
        t.ui.setVisible({"pandouble"}, gambleOpen);
        t.ui.setEnabled({"doublebutton"}, true);
        int opened = 0;
        t.host.onOpenOptions = [&] { ++opened; };
        t.deliver([&] { return t.table.click({"btnoptions"}); });
        QCOMPARE(opened, opens ? 1 : 0);
        QCOMPARE(t.sound.clips().empty(), !opens);
        QCOMPARE(t.ui.enabled("doublebutton"), !opens);
        QCOMPARE(t.ui.windowEnabled, !opens);
    }

    // Pressed picture buttons come back within one tick of tmrshowbuttons.
    void pressedButtonsComeBack()
    {
        TableFixture t;
        t.ui.setVisible({"btnspin"}, false);
        t.ui.setVisible({"btnoptions"}, false);
        t.time.runFor(200);
        QVERIFY(t.ui.visible("btnspin"));
        QVERIFY(t.ui.visible("btnoptions"));
    }
};

VELMO_TEST_CLASS(TestSpinCycle, None)
#include "test_spin_cycle.moc"
