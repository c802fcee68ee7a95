// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A copy of the game killed in the middle of a round comes back to it: the saved record holds
// the round beside the credit, and the next start resumes or pays it.
#include "records/player_record.h"
#include "records/round_record.h"
#include "tests/support/table_fixture.h"
#include "table/table_lifecycle.h"
#include "tests/support/test_main.h"

#include <QTest>

#include <algorithm>

using namespace velmo;
using namespace velmo::testing;

namespace {

using i64 = std::int64_t;

// One run of the program on a store that outlives it.
struct Run {
    explicit Run(const MemoryStore& disk)
    {
        t.store = disk;
        t.s.machinepay = 1;   // no void: every arranged game stands
    }
    void start()
    {
        t.deliver([&] { return startTable(t.table.context(), t.table.meters(), t.table.spinCycle(), t.host); });
        t.deliver([&] { return t.table.resumeRound(); });
    }
    // What the program saves at the end of every step; a kill then keeps this much.
    MemoryStore save()
    {
        saveRecord(t.store, t.s, currentSlotNumber(t.s), true);
        return t.store;
    }
    void shut()
    {
        t.deliver([this] { return shutdownTable(t.table.context(), t.host, [this] { t.table.settleBeforeExit(); }); });
    }

    bool nextGame(int scatters)
    {
        return t.arrange([scatters](const MachineState& g) {
            return scatters >= 3 ? g.scatterCount == scatters : g.scatterCount < 3 && g.jackpotSymbolCount < 3;
        });
    }
    bool playFreeSpin()
    {
        const int played = t.s.freeSpinsPlayed;
        return nextGame(0) && t.time.runUntil([&] { return t.s.freeSpinsPlayed > played; }, 20000);
    }
    bool jackpotGame()
    {
        return t.arrange([](const MachineState& g) { return g.jackpotSymbolCount > 2; }) && t.press("btnspin");
    }

    // Every coin the player put in, less the bets, plus every win credited.
    i64 owed() const { return i64(t.s.amountinvested) - i64(t.s.games) * 25 + t.s.total + jackpotsPaid; }

    TableFixture t;
    i64 jackpotsPaid = 0;
};

MemoryStore freshDisk()
{
    MemoryStore disk;
    markFirstStartDone(disk);
    return disk;
}

} // namespace

class TestRoundRecovery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void seriesResumesWhereItStood_data();
    void seriesResumesWhereItStood();
    void totalWaitingBehindTakewinWaitsAgain();
    void jackpotRingsAgainOrIsPaid_data();
    void jackpotRingsAgainOrIsPaid();
    void closeDuringTheRingPaysThePrize();
    void gambleStakeGoesBackToTheCredit();
    void roundOpensTheSlotItWasPlayedIn();
    void exitSaveClearsTheRound();
};

// Killed after some spins of a ten-spin series: the restart shows the series with its spins
// left, its total and its bet, and plays them on; the total then reaches the credit once.
void TestRoundRecovery::seriesResumesWhereItStood_data()
{
    QTest::addColumn<int>("spinsBeforeKill");
    QTest::newRow("right after the award") << 0;
    QTest::newRow("after four spins") << 4;
    QTest::newRow("before the last spin") << 9;
}

void TestRoundRecovery::seriesResumesWhereItStood()
{
    QFETCH(int, spinsBeforeKill);
    Run first(freshDisk());
    first.start();
    first.t.press("btnbet");   // 2 coins a line
    first.t.insertCredit(2);
    QVERIFY(first.nextGame(3));
    QVERIFY(first.t.press("btnspin"));
    QCOMPARE(first.t.s.freeSpinMode, i16(-1));
    for (int spin = 0; spin < spinsBeforeKill; ++spin)
        QVERIFY(first.playFreeSpin());
    const MachineState killed = first.t.s;
    const MemoryStore disk = first.save();

    Run second(disk);
    second.start();
    const MachineState& s = second.t.s;
    QCOMPARE(s.bank, killed.bank);
    QCOMPARE(s.freeSpinMode, i16(-1));
    QCOMPARE(s.freeSpinsAwarded, killed.freeSpinsAwarded);
    QCOMPARE(s.freeSpinsPlayed, killed.freeSpinsPlayed);
    QCOMPARE(s.freeSpinWin, killed.freeSpinWin);
    QCOMPARE(s.betPerLine, i16(2));
    QCOMPARE(second.t.ui.caption("lbltotallast"), std::string("$ 0.5"));
    QCOMPARE(second.t.ui.caption("LABWIN"), std::to_string(killed.freeSpinWin));
    QCOMPARE(second.t.ui.caption("spinsleft"), "SPINS LEFT\n" + std::to_string(11 - 1 - spinsBeforeKill) + " / 10");
    QVERIFY(second.t.ui.visible("ctlfrees1"));
    QVERIFY(!second.t.ui.visible("panfreespin"));
    QVERIFY(!second.t.ui.usable("btnspin") && !second.t.ui.usable("btnoptions"));

    // The spins left play by themselves, with the tune.
    for (int spin = spinsBeforeKill; spin < 10; ++spin)
        QVERIFY(second.playFreeSpin());
    QCOMPARE(s.freeSpinsPlayed, s.freeSpinsAwarded);
    QVERIFY(second.t.sound.log.end() != std::find(second.t.sound.log.begin(), second.t.sound.log.end(),
                                                  "mci play cancancan "));
    QVERIFY(second.t.press("takewin"));
    QCOMPARE(i64(s.bank), i64(s.amountinvested) - 50 + s.total);
    QCOMPARE(s.games, 1);
    QVERIFY(second.t.time.runUntil([&] { return second.t.ui.usable("btnspin"); }, 2000));
}

// A series over with its total behind takewin comes back the same way.
void TestRoundRecovery::totalWaitingBehindTakewinWaitsAgain()
{
    Run first(freshDisk());
    first.start();
    first.t.insertCredit();
    QVERIFY(first.nextGame(3));
    QVERIFY(first.t.press("btnspin"));
    for (int spin = 0; spin < 10; ++spin)
        QVERIFY(first.playFreeSpin());
    QVERIFY(first.t.ui.usable("takewin"));
    const MemoryStore disk = first.save();

    Run second(disk);
    second.start();
    QCOMPARE(second.t.s.freeSpinWin, first.t.s.freeSpinWin);
    QVERIFY(second.t.ui.usable("takewin"));
    QVERIFY(!second.t.ui.usable("btnspin"));
    QCOMPARE(second.t.ui.caption("LABWIN"), std::to_string(first.t.s.freeSpinWin));
    QVERIFY(second.t.press("takewin"));
    QCOMPARE(i64(second.t.s.bank), second.owed());
}

// Killed while the bell rings or the ball runs, the restart rings again and pays the prize it
// decides; killed after the decision, the restart pays the decided prize and resets its meter.
void TestRoundRecovery::jackpotRingsAgainOrIsPaid_data()
{
    QTest::addColumn<int>("phase");
    QTest::newRow("ringing") << int(kJackpotRinging);
    QTest::newRow("decided") << int(kJackpotDecided);
}

void TestRoundRecovery::jackpotRingsAgainOrIsPaid()
{
    QFETCH(int, phase);
    Run first(freshDisk());
    first.start();
    first.t.insertCredit();
    QVERIFY(first.jackpotGame());
    QCOMPARE(first.t.s.jackpotPhase, i16(kJackpotRinging));
    if (phase == kJackpotDecided) {
        // The ball stops on the minor meter.
        QVERIFY(first.t.arrangePick(16, 6));
        QVERIFY(first.t.time.runUntil([&] { return first.t.s.jackpotPhase == kJackpotDecided; }, 60000));
        QCOMPARE(first.t.s.jackpotAward, first.t.s.minor);
        QCOMPARE(first.t.s.minorwon, i16(1));
    }
    const MachineState killed = first.t.s;
    const MemoryStore disk = first.save();

    Run second(disk);
    second.start();
    const MachineState& s = second.t.s;
    QCOMPARE(s.minorwon, killed.minorwon);
    if (phase == kJackpotDecided) {
        QCOMPARE(s.jackpotPhase, i16(kJackpotIdle));
        QCOMPARE(s.bank, killed.bank + killed.jackpotAward);
        QCOMPARE(s.jackpotbank, killed.jackpotAward);
        QCOMPARE(s.minor, kMinorFloor);
        QCOMPARE(second.t.ui.caption("panelbank"), std::to_string(s.bank));
        second.jackpotsPaid = killed.jackpotAward;
    } else {
        QCOMPARE(s.jackpotPhase, i16(kJackpotRinging));
        QVERIFY(second.t.time.runUntil([&] { return s.jackpotPhase == kJackpotIdle; }, 120000));
        QVERIFY(s.jackpotAward > 0);
        QCOMPARE(s.bank, killed.bank + s.jackpotAward);
        second.jackpotsPaid = s.jackpotAward;
    }
    QCOMPARE(i64(s.bank), second.owed());
    QVERIFY(second.t.time.runUntil([&] { return second.t.ui.usable("btnspin"); }, 20000));
}

// A close request while the ball still runs does not forfeit the prize: the ball's stop is
// drawn at once and the prize is paid before the save.
void TestRoundRecovery::closeDuringTheRingPaysThePrize()
{
    Run run(freshDisk());
    run.start();
    run.t.insertCredit();
    QVERIFY(run.jackpotGame());
    const i32 bank = run.t.s.bank;
    run.t.time.runFor(1000);   // the bell rings
    run.shut();
    const MachineState& s = run.t.s;
    QCOMPARE(s.jackpotPhase, i16(kJackpotIdle));
    QVERIFY(s.ballTarget >= 1 && s.ballTarget <= 16);
    QVERIFY(s.jackpotAward > 0);
    QCOMPARE(s.bank, bank + s.jackpotAward);
    QCOMPARE(run.t.store.read("halvekslot", "player1", "bank"), std::to_string(s.bank));
    QCOMPARE(savedRoundSlot(run.t.store), 0);
}

// A stake out of bank for the gamble when the copy was killed is credited at the next start,
// as a take would have credited it.
void TestRoundRecovery::gambleStakeGoesBackToTheCredit()
{
    Run first(freshDisk());
    first.start();
    first.t.insertCredit();
    QVERIFY(first.t.arrange([](const MachineState& g) { return g.gameWin > 0 && g.scatterCount < 3 && g.jackpotSymbolCount < 3; }));
    QVERIFY(first.t.press("btnspin"));
    first.t.time.runFor(3000);
    QVERIFY(first.t.press("doublebutton"));
    QCOMPARE(first.t.s.gambleOpen, i16(-1));
    const MachineState killed = first.t.s;
    QCOMPARE(killed.bank, 5000 - 25);   // the win is out, at risk
    const MemoryStore disk = first.save();

    Run second(disk);
    second.start();
    QCOMPARE(second.t.s.bank, 5000 - 25 + killed.gambleStake);
    QCOMPARE(second.t.s.gambleOpen, i16(0));
    QCOMPARE(i64(second.t.s.bank), second.owed());
    QCOMPARE(second.t.ui.caption("panelbank"), std::to_string(second.t.s.bank));
    QVERIFY(!second.t.ui.visible("pandouble"));
}

// Start-up opens slot 1, except on a round in progress: its money belongs to the slot it was
// played in, which opens instead.
void TestRoundRecovery::roundOpensTheSlotItWasPlayedIn()
{
    MemoryStore disk = freshDisk();
    MachineState other;
    other.bank = 777;
    other.currentplayer = "Ann";
    saveRecord(disk, other, 1, true);
    MachineState fourth;
    fourth.playerSlot = "4";
    fourth.bank = 100;
    fourth.currentplayer = "Zoe";
    fourth.freeSpinMode = -1;
    fourth.freeSpinsAwarded = 11;
    fourth.freeSpinsPlayed = 3;
    fourth.freeSpinWin = 40;
    saveRecord(disk, fourth, 4, true);

    Run run(disk);
    run.start();
    QCOMPARE(run.t.s.playerSlot, std::string("4"));
    QCOMPARE(run.t.s.currentplayer, std::string("Zoe"));
    QCOMPARE(run.t.s.bank, 100);
    QCOMPARE(run.t.s.freeSpinsPlayed, i16(3));
    QCOMPARE(run.t.ui.windowCaption, std::string("Current Player       Zoe"));
}

// The exit pays what the round holds and saves it with no round left, in one save: a later
// start neither replays nor pays it again.
void TestRoundRecovery::exitSaveClearsTheRound()
{
    Run first(freshDisk());
    first.start();
    first.t.insertCredit();
    QVERIFY(first.nextGame(3));
    QVERIFY(first.t.press("btnspin"));
    // A series still owed spins would stay saved for the next start: its spins are played out.
    while (first.t.s.freeSpinMode == -1)
        QVERIFY(first.playFreeSpin());
    first.save();
    first.shut();
    const i32 bank = first.t.s.bank;
    QCOMPARE(i64(bank), first.owed());

    Run second(first.t.store);
    second.start();
    QCOMPARE(second.t.s.bank, bank);
    QCOMPARE(second.t.s.freeSpinMode, i16(0));
    QCOMPARE(second.t.s.freeSpinsAwarded, i16(0));
    QVERIFY(second.t.time.runUntil([&] { return second.t.ui.usable("btnspin"); }, 2000));
}

VELMO_TEST_CLASS(TestRoundRecovery, Core)
#include "test_round_recovery.moc"
