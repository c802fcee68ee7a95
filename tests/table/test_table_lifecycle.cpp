// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the table loads slot 1 and leaves it Ready; every way of leaving saves the record.
#include "records/player_record.h"
#include "tests/support/table_fixture.h"
#include "table/table_lifecycle.h"
#include "tests/support/test_main.h"

#include <QTest>

using namespace velmo;
using namespace velmo::testing;

namespace {

// Bundles a TableFixture with a ScriptedHost whose hooks write to `log`, so each test can read
// back, in order, which window and display steps start and shutdown took. `store` is initialised
// after `t` because members initialise in declaration order, so binding it to `t.store` reads a
// fixture that already exists.
struct Lifecycle {
    // Given another run's MemoryStore, this Lifecycle reads and writes that run's records instead
    // of its own empty fixture store.
    explicit Lifecycle(MemoryStore* shared = nullptr) : store(shared ? *shared : t.store)
    {
        // The table works on the shared store, as a second run of the program would.
        hooks.onMeasureScreen = [this] { return screen; };
        // The logged entry carries the stored size, for example "display 800" or "display 0".
        hooks.onApplyDisplayMode = [this](i16 size) { log.push_back("display " + std::to_string(size)); };
        hooks.onRestoreDisplayMode = [this] { log.push_back("restore display"); };
        hooks.onMoveToTopLeft = [this] { log.push_back("top left"); };
        hooks.onShowWindow = [this] { log.push_back("show"); };
        hooks.onCloseWindow = [this] { log.push_back("close"); };
    }
    // Builds the context from the fixture's state, generator, controls, clock and sound, but with
    // the chosen store, which may differ from `t.store`.
    GameContext ctx() { return {t.s, t.rng, t.ui, t.time, t.sound, store}; }
    // Meters and SpinCycle are built fresh for each call and live only for that call; `deliver`
    // runs `startTable` on the fixture's clock until it has finished.
    void start()
    {
        GameContext c = ctx();
        Meters meters(c);
        SpinCycle cycle(c, meters, t.table);
        t.deliver([&] { return startTable(c, meters, cycle, hooks); });
    }
    void shut()
    {
        GameContext c = ctx();
        // The exit callback hands `settleBeforeExit` of the fixture's table to `shutdownTable`,
        // which decides when to call it.
        t.deliver([&] { return shutdownTable(c, hooks, [this] { t.table.settleBeforeExit(); }); });
    }

    TableFixture t;
    Store& store;
    ScriptedHost hooks;
    ScreenSize screen{1920, 1080};
    std::vector<std::string> log;
};

} // namespace

class TestTableLifecycle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // First run on an empty store: the hint, the repaired options, the floors, slot 1 saved whole.
    void firstRunOnAnEmptyStore()
    {
        // The options and jackpot meters are set to zero before starting, so the checks below show
        // that start raises them to their floors.
        Lifecycle run;
        run.t.s.machinepay = 0;
        run.t.s.reelspeed = 0;
        run.t.s.grand = run.t.s.major = run.t.s.minor = 0;
        run.start();
        // Exactly one message is shown, and it is the full-screen hint.
        QCOMPARE(run.t.ui.messages.size(), std::size_t(1));
        QVERIFY(run.t.ui.messages[0].text.find("FULL SCREEN") != std::string::npos);
        QCOMPARE(run.t.ui.messages[0].title, std::string("Slots_Velmo"));
        QCOMPARE(run.t.s.bank, 0);
        // `machinepay` goes from 0 to 4 and `reelspeed` from 0 to 1.
        QCOMPARE(run.t.s.machinepay, i16(4));
        QCOMPARE(run.t.s.reelspeed, i16(1));
        // The meters are shown in dollars but stored in cents: a grand of $ 2000 is saved as
        // 200000 and a minor of $ 20 as 2000.
        QCOMPARE(run.t.ui.caption("lblgrand"), std::string("$ 2000"));
        QCOMPARE(run.t.ui.caption("lblmajor"), std::string("$ 200"));
        QCOMPARE(run.t.ui.caption("lblminor"), std::string("$ 20"));
        // The caption is the label, padded with spaces, followed by the player name, which is
        // empty here.
        QCOMPARE(run.t.ui.windowCaption, std::string("Current Player       "));
        QCOMPARE(run.t.ui.caption("lbllines"), std::string("25"));
        QCOMPARE(run.t.ui.caption("lblbet"), std::string("1"));
        QVERIFY(!run.t.ui.enabled("lin", 7));
        QVERIFY(run.t.ui.enabled("lin", 26));
        // On the default 1920x1080 screen with nothing stored, the display size is 0, then the
        // window moves top left, then it is shown.
        QCOMPARE(run.log, (std::vector<std::string>{"display 0", "top left", "show"}));
        QCOMPARE(run.t.sound.log, (std::vector<std::string>{"load", "write music"}));   // sound off: no ready clip

        run.shut();
        // QVERIFY2 names the key that is missing, so a failure shows which field the save left
        // out.
        for (auto key : {"sizescreen", "howmanyspins", "soundonoff", "machinepay", "winroll", "reelspeed",
                         "amountinvested", "wager", "total", "bank", "games", "currentplayer", "grandwon",
                         "majorwon", "minorwon", "jackpotbank"})
            QVERIFY2(run.t.store.values.count(std::string("halvekslot/player1/") + key), key);
        QCOMPARE(run.t.store.values["halvekslot/player1/machinepay"], std::string("4"));
        QCOMPARE(run.t.store.values["allslot/player1/grand"], std::string("200000"));
        QCOMPARE(run.t.store.values["allslot/player1/minor"], std::string("2000"));

        // A later start shows no hint.
        Lifecycle again(&run.t.store);
        again.start();
        QVERIFY(again.t.ui.messages.empty());
    }

    // The exit: music closed and removed before the click, which sounds even with sound off;
    // the record saved; the display restored; the timers stopped; the window closed last.
    void exitSequence()
    {
        Lifecycle run;
        run.start();
        // The start's sounds are cleared so that only the exit's sounds are compared.
        run.t.sound.log.clear();
        // The three timers are started so that the check below can show shutdown stopped them.
        for (TimerId t : {TimerId::tmrlineflash, TimerId::tmrautospin, TimerId::Timerwincounter})
            run.t.time.start(t);
        run.t.s.bank = 123456;
        // A negative total is saved with its sign, as "-250".
        run.t.s.total = -250;
        run.shut();
        QCOMPARE(run.t.sound.log, (std::vector<std::string>{"mci close cancancan", "remove music", "play 130"}));
        QCOMPARE(run.t.store.values["halvekslot/player1/bank"], std::string("123456"));
        QCOMPARE(run.t.store.values["halvekslot/player1/total"], std::string("-250"));
        QCOMPARE(run.log.back(), std::string("close"));
        QCOMPARE(run.log[run.log.size() - 2], std::string("restore display"));
        for (TimerId t : {TimerId::tmrlineflash, TimerId::tmrautospin, TimerId::Timerwincounter})
            QVERIFY(!run.t.time.isRunning(t));
    }

    // Slot 4 current at exit writes slot 4; the next start shows slot 1 again.
    void slotFourAtExit()
    {
        Lifecycle run;
        // Seeding slot 1 before start shows that the bank and the player name are loaded from it.
        run.t.store.values["halvekslot/player1/bank"] = "777";
        run.t.store.values["halvekslot/player1/currentplayer"] = "Ann";
        run.start();
        QCOMPARE(run.t.s.bank, 777);
        QCOMPARE(run.t.ui.windowCaption, std::string("Current Player       Ann"));
        // Switching to slot 4 before exit sends the save to player4; player1 still holds the 777
        // it started with.
        run.t.s.playerSlot = "4";
        run.t.s.bank = 4444;
        run.t.s.currentplayer = "Dee";
        run.shut();
        QCOMPARE(run.t.store.values["halvekslot/player4/bank"], std::string("4444"));
        QCOMPARE(run.t.store.values["halvekslot/player1/bank"], std::string("777"));

        Lifecycle next(&run.t.store);
        // A new start always opens on slot 1, whatever slot was current at the last exit.
        next.start();
        QCOMPARE(next.t.s.playerSlot, std::string("1"));
        QCOMPARE(next.t.s.bank, 777);
    }

    void storedDisplayModeAndScreen_data()
    {
        QTest::addColumn<int>("sizescreen");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QStringList>("log");
        // The stored size 800 or 600 on a 1024x768 screen is applied, and then the window moves
        // top left; on an 800-wide screen size 0 is used and the move is left out.
        QTest::newRow("large size") << 800 << 1024 << 768 << QStringList{"display 800", "top left", "show"};
        QTest::newRow("original size") << 600 << 1024 << 768 << QStringList{"display 600", "top left", "show"};
        QTest::newRow("on an 800 wide screen") << 0 << 800 << 1024 << QStringList{"display 0", "show"};
    }
    void storedDisplayModeAndScreen()
    {
        QFETCH(int, sizescreen);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QStringList, log);
        Lifecycle run;
        run.t.store.values["halvekslot/player1/sizescreen"] = std::to_string(sizescreen);
        // This must be set before `start`, because the screen hook reads it during start.
        run.screen = {width, height};
        run.start();
        QStringList actual;
        // The log is copied into a QStringList so it can be compared against the data column's
        // type.
        for (const auto& entry : run.log)
            actual << QString::fromStdString(entry);
        QCOMPARE(actual, log);
    }

    // Leaving with the gamble open puts the stake in bank before the save.
    void exitCreditsTheStakeAtRisk()
    {
        Lifecycle run;
        run.start();
        run.t.s.bank = 1000;
        run.t.s.gameWin = 300;
        // Crediting the win brings bank to 1300; the gamble below takes the 300 back out as its
        // stake, leaving 1000.
        run.t.s.bank += 300;
        run.t.ui.setEnabled({"doublebutton"}, true);
        QVERIFY(run.t.press("doublebutton"));
        QCOMPARE(run.t.s.bank, 1000);
        run.shut();
        // The save shows 1300, so the stake at risk was returned to bank before the record was
        // written.
        QCOMPARE(run.t.store.values["halvekslot/player1/bank"], std::string("1300"));
    }
};

VELMO_TEST_CLASS(TestTableLifecycle, None)
#include "test_table_lifecycle.moc"
