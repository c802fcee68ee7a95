// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every moment money sits outside bank, ended every way a player can end it: by leaving, by a
// crash (the next start finds only what the last save point wrote) and by input arriving at
// that moment. Afterwards the credit is what was put in, less the stakes, plus every win, each
// paid once.
#include "credit_audit.h"
#include "player_record.h"
#include "round_record.h"
#include "table_fixture.h"
#include "table_lifecycle.h"
#include "test_main.h"

#include <QTest>

#include <functional>

using namespace velmo;
using namespace velmo::testing;

namespace {

using i64 = std::int64_t;

enum class Moment { GambleStake, StakeAfterWonBet, SeriesRunning, SeriesWaiting, JackpotDecided, JackpotRinging };
enum class Ending { Exit, Crash, Input };

// One run of the program on a store that outlives it. Every input and tick is one game step;
// when the outermost step ends the record is saved, as the program saves it, so that a crash
// keeps exactly what the last step left.
struct Run {
    explicit Run(const MemoryStore& disk)
    {
        t.store = disk;
        t.s.machinepay = 1;   // no void: every arranged game stands
        t.time.onTick = [this](TimerId id) { step([this, id] { t.table.timerTick(id); }); };
    }
    // The audit books every step of a table that opens at rest; a round resumed from the
    // store is checked by hand instead.
    void start(bool audited = true)
    {
        step([this] {
            startTable(t.table.context(), t.table.meters(), t.table.spinCycle(), t.host);
            t.table.resumeRound();
        });
        if (audited)
            audit = std::make_unique<CreditAudit>(t.table, t.ui, t.time);
    }
    void step(const std::function<void()>& handler)
    {
        if (closed)
            return;   // nothing runs after the exit sequence, nor after a crash
        ++depth;
        look();
        handler();
        look();
        if (--depth == 0)
            saveRecord(t.store, t.s, currentSlotNumber(t.s), true);
    }
    void look()
    {
        if (audit && fault.empty())
            fault = audit->look();
    }
    bool press(std::string_view name, int index = 0)
    {
        bool pressed = false;
        step([&] { pressed = t.press(name, index); });
        return pressed;
    }
    void key(int code)
    {
        step([&] { t.key(code); });
    }
    bool betRed()
    {
        if (audit)
            audit->betPlaced(Gamble::Bet::Red);
        return press("betred");
    }
    void exit()
    {
        step([this] {
            shutdownTable(t.table.context(), t.host, [this] { t.table.settleBeforeExit(); });
            if (audit && fault.empty())
                fault = audit->lookAtExit();
        });
        closed = true;
    }

    bool nextGame(int scatters)
    {
        return t.arrange([scatters](const MachineState& g) {
            return scatters >= 3 ? g.scatterCount == scatters : g.scatterCount < 3 && g.jackpotSymbolCount < 3;
        });
    }
    bool winningGame()
    {
        return t.arrange([](const MachineState& g) { return g.gameWin > 0 && g.scatterCount < 3 && g.jackpotSymbolCount < 3; });
    }
    bool playFreeSpin()
    {
        const int played = t.s.freeSpinsPlayed;
        return nextGame(0) && t.time.runUntil([&] { return t.s.freeSpinsPlayed > played; }, 20000);
    }

    // Plays on as a careful player would until a spin could start with nothing outside bank:
    // takes a series or a stake, stops autoplay, lets a jackpot finish.
    bool settle()
    {
        for (int step = 0; step < 1200; ++step) {
            const bool autoplayHolds = t.s.autoplayMode == 10 || t.s.autoplayToggle == 1;
            if (t.ui.usable("btnspin") && !t.table.spinCycle().gameInProgress() && !autoplayHolds &&
                !roundInProgress(t.s))
                return true;
            if (t.s.freeSpinMode == -1 && !autoplayHolds && !nextGame(0))
                return false;   // the series' spins play on without a retrigger
            if (!press("takewin") && !press("cancelbet") && !(autoplayHolds && press("autoplayon")) &&
                !(t.s.bank < t.s.totalBet() && press("coinsin")))
                t.time.runFor(500);
        }
        return false;
    }

    // Every coin put in, less 25 for each paid game at one coin a line, plus every win booked
    // and every jackpot paid.
    i64 owed() const { return i64(t.s.amountinvested) - 25 * i64(t.s.games) + t.s.total + jackpotsPaid; }

    TableFixture t;
    std::unique_ptr<CreditAudit> audit;
    std::string fault;
    i64 jackpotsPaid = 0;
    int depth = 0;
    bool closed = false;
};

MemoryStore freshDisk()
{
    MemoryStore disk;
    markFirstStartDone(disk);
    return disk;
}

// Plays from a fresh table to the moment; false if it could not be reached.
bool reach(Run& run, Moment moment)
{
    TableFixture& t = run.t;
    if (!run.press("coinsin"))
        return false;
    switch (moment) {
    case Moment::GambleStake:
    case Moment::StakeAfterWonBet:
        if (!run.winningGame() || !run.press("btnspin"))
            return false;
        t.time.runFor(3000);
        if (!run.press("doublebutton") || t.s.gambleOpen != -1)
            return false;
        if (moment == Moment::StakeAfterWonBet) {
            const i32 stake = t.s.gambleStake;
            if (!t.arrangeCard(1) || !run.betRed() || t.s.gambleStake != 2 * stake)
                return false;
        }
        return t.ui.usable("cancelbet");
    case Moment::SeriesRunning:
    case Moment::SeriesWaiting:
        if (!run.nextGame(3) || !run.press("btnspin") || t.s.freeSpinMode != -1)
            return false;
        for (int spin = 0; spin < (moment == Moment::SeriesRunning ? 4 : 10); ++spin)
            if (!run.playFreeSpin())
                return false;
        return moment == Moment::SeriesRunning ? t.s.freeSpinMode == -1 : t.ui.usable("takewin");
    case Moment::JackpotDecided:
    case Moment::JackpotRinging:
        if (!t.arrange([](const MachineState& g) { return g.jackpotSymbolCount > 2; }) || !run.press("btnspin"))
            return false;
        if (moment == Moment::JackpotRinging) {
            t.time.runFor(1000);   // the bell rings
            return t.s.jackpotPhase == kJackpotRinging;
        }
        // The ball stops on the minor meter.
        return t.arrangePick(16, 6) &&
               t.time.runUntil([&] { return t.s.jackpotPhase == kJackpotDecided; }, 60000);
    }
    return false;
}

// What the moment holds outside bank, as far as it is known yet.
i64 outside(const MachineState& s, Moment moment)
{
    switch (moment) {
    case Moment::GambleStake:
    case Moment::StakeAfterWonBet:
        return s.gambleStake;
    case Moment::SeriesRunning:
    case Moment::SeriesWaiting:
        return s.freeSpinWin;
    case Moment::JackpotDecided:
        return s.jackpotAward;
    case Moment::JackpotRinging:
        return 0;   // the prize is not drawn yet
    }
    return 0;
}

} // namespace

Q_DECLARE_METATYPE(Moment)
Q_DECLARE_METATYPE(Ending)

class TestLedger : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void moneyOutsideBank_data();
    void moneyOutsideBank();
};

void TestLedger::moneyOutsideBank_data()
{
    QTest::addColumn<Moment>("moment");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QString>("input");   // for an ending by input: the control, or "space"
    const std::pair<const char*, Moment> moments[] = {
        {"gamble stake", Moment::GambleStake},
        {"stake after a won bet", Moment::StakeAfterWonBet},
        {"series running", Moment::SeriesRunning},
        {"series behind takewin", Moment::SeriesWaiting},
        {"jackpot decided", Moment::JackpotDecided},
        {"jackpot ringing", Moment::JackpotRinging},
    };
    for (const auto& [name, moment] : moments) {
        QTest::addRow("%s, exit", name) << moment << Ending::Exit << QString();
        QTest::addRow("%s, crash", name) << moment << Ending::Crash << QString();
        for (const char* input : {"btnspin", "take", "doublebutton", "betred", "btnbet", "autoplayon", "space"})
            QTest::addRow("%s, %s", name, input) << moment << Ending::Input << QString(input);
    }
}

void TestLedger::moneyOutsideBank()
{
    QFETCH(Moment, moment);
    QFETCH(Ending, ending);
    QFETCH(QString, input);

    Run first(freshDisk());
    first.start();
    QVERIFY(reach(first, moment));
    QVERIFY2(first.fault.empty(), first.fault.c_str());
    const MachineState atMoment = first.t.s;
    const i64 held = outside(atMoment, moment);
    QVERIFY(moment == Moment::JackpotRinging || held > 0);

    i64 bank = 0;
    MemoryStore disk;
    switch (ending) {
    case Ending::Exit: {
        first.exit();
        QVERIFY2(first.fault.empty(), first.fault.c_str());
        const MachineState& s = first.t.s;
        i64 drawn = 0;
        if (moment == Moment::JackpotRinging) {
            QVERIFY(s.jackpotAward > 0);   // the ball's stop is drawn at once and paid
            drawn = s.jackpotAward;
        }
        if (moment == Moment::JackpotDecided || moment == Moment::JackpotRinging)
            first.jackpotsPaid = s.jackpotAward;
        // A running series forfeits its spins left, not what it has won.
        QCOMPARE(i64(s.bank), i64(atMoment.bank) + held + drawn);
        QCOMPARE(i64(s.bank), first.owed());
        QCOMPARE(i64(s.bank), first.audit->expectedBank());
        QCOMPARE(savedRoundSlot(first.t.store), 0);
        bank = s.bank;
        disk = first.t.store;
        break;
    }
    case Ending::Crash: {
        // No exit code runs: the next start has only what the last save point wrote.
        disk = first.t.store;
        QCOMPARE(disk.read("halvekslot", "player1", "bank"), std::to_string(atMoment.bank));
        Run second(disk);
        second.start(false);
        MachineState& s = second.t.s;
        // A prize decided before the crash is paid at the start; the gamble's stake goes back.
        if (moment == Moment::JackpotDecided)
            second.jackpotsPaid = atMoment.jackpotAward;
        if (moment != Moment::JackpotRinging && moment != Moment::SeriesRunning && moment != Moment::SeriesWaiting)
            QCOMPARE(i64(s.bank), i64(atMoment.bank) + held);
        {
            // A second crash right after the recovery's own save pays nothing again.
            Run again(second.t.store);
            again.start(false);
            QCOMPARE(again.t.s.bank, s.bank);
            QCOMPARE(again.t.s.freeSpinWin, s.freeSpinWin);
            QCOMPARE(again.t.s.jackpotPhase, s.jackpotPhase);
        }
        // The round goes on where it stood; it is played out and its money taken.
        i64 laterWins = 0, seriesWinBefore = s.freeSpinWin;
        if (moment == Moment::JackpotRinging) {
            QCOMPARE(s.jackpotPhase, i16(kJackpotRinging));
            QVERIFY(second.t.time.runUntil([&] { return s.jackpotPhase == kJackpotIdle; }, 120000));
            QVERIFY(s.jackpotAward > 0);
            second.jackpotsPaid = laterWins = s.jackpotAward;
        }
        if (moment == Moment::SeriesRunning || moment == Moment::SeriesWaiting) {
            QCOMPARE(i64(s.freeSpinWin), held);
            QCOMPARE(s.bank, atMoment.bank);
            while (s.freeSpinMode == -1)
                QVERIFY(second.playFreeSpin());
            laterWins = s.freeSpinWin - seriesWinBefore;
            QVERIFY(second.press("takewin"));
        }
        QVERIFY(second.settle());
        QCOMPARE(i64(s.bank), i64(atMoment.bank) + held + laterWins);
        QCOMPARE(i64(s.bank), second.owed());
        second.exit();
        QCOMPARE(i64(s.bank), i64(atMoment.bank) + held + laterWins);
        bank = s.bank;
        disk = second.t.store;
        break;
    }
    case Ending::Input: {
        if (input == "space")
            first.key(kSpaceKey);
        else if (input == "take")
            (void)(first.press("takewin") || first.press("cancelbet"));
        else if (input == "betred")
            first.betRed();
        else
            first.press(input.toStdString());
        QVERIFY(first.settle());
        QVERIFY2(first.fault.empty(), first.fault.c_str());
        QCOMPARE(first.audit->compare(), std::string());
        QCOMPARE(i64(first.t.s.bank), first.audit->expectedBank());
        first.exit();
        QVERIFY2(first.fault.empty(), first.fault.c_str());
        QCOMPARE(i64(first.t.s.bank), first.audit->expectedBank());
        bank = first.t.s.bank;
        disk = first.t.store;
        break;
    }
    }

    // Whatever ended the moment, the next start finds the credit as it was left and pays
    // nothing again.
    Run later(disk);
    later.start();
    QCOMPARE(i64(later.t.s.bank), bank);
    QVERIFY(!roundInProgress(later.t.s));
    QVERIFY(later.t.time.runUntil([&] { return later.t.ui.usable("btnspin"); }, 20000));
    QCOMPARE(i64(later.t.s.bank), bank);
}

VELMO_TEST_CLASS(TestLedger, Core)
#include "test_ledger.moc"
