// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every moment money sits outside bank, ended every way a player can end it: by leaving, by a
// crash (the next start finds only what the last save point wrote) and by input arriving at
// that moment. Afterwards the credit is what was put in, less the stakes, plus every win, each
// paid once, the record of the last games tells the newest game as it ended, and the game
// ledger holds every paid game, the newest ending at that credit. A crash inside a save point,
// between its files, leaves what a crash just before it would have left.
#include "tests/support/credit_audit.h"
#include "records/ledger_journal.h"
#include "tests/support/memory_ledger.h"
#include "records/player_record.h"
#include "records/round_record.h"
#include "records/save_point.h"
#include "tests/support/table_fixture.h"
#include "table/table_lifecycle.h"
#include "tests/support/test_main.h"

#include <QTest>

#include <functional>
#include <map>
#include <optional>
#include <vector>

using namespace velmo;

// Says what disagrees when anything does.
#define AGREES(why) \
    do { \
        const std::string text = (why); \
        QVERIFY2(text.empty(), text.c_str()); \
    } while (false)
using namespace velmo::testing;

namespace {

using i64 = std::int64_t;

enum class Moment {
    GambleStake, StakeAfterWonBet, SeriesRunning, SeriesWaiting, JackpotDecided, JackpotRinging,
    // Inside a step, right after a random draw was saved: a crash there leaves that save point.
    CardWon, CardLost, TargetDrawn, ReelsTurning,
    JackpotPaid   // just after the save point that paid a prize of the ring
};
enum class Ending { Exit, Crash, Input };

bool insideStep(Moment m) { return m >= Moment::CardWon && m <= Moment::ReelsTurning; }

// What outlives a run: the player's records, the recall's history and the game ledger.
struct Disk {
    std::map<std::string, std::string> values;   // as MemoryStore keeps them
    MemoryHistory history;
    MemoryLedger ledger;
};

// One run of the program on a store that outlives it. Every input and tick is one game step;
// when the outermost step ends the record is saved at the save point, as the program saves it,
// so that a crash keeps exactly what the last step left.
struct Run {
    explicit Run(const Disk& disk) : ledger(disk.ledger)
    {
        t.store.values = disk.values;
        t.history = disk.history;
        t.recorder.setLedger(&journal);
        t.recorder.useSlot(0);   // the fixture's own: start-up reads the slot from the disk
        t.recorder.committed = [this](int slot) { return committedNumber(t.store, slot, kRecallCommitKey); };
        t.table.context().commit = [this] { save(true); };
        t.s.machinepay = 1;   // no void: every arranged game stands
        t.time.setTickHandler([this](TimerId id) {
            return closed ? finished() : watched([this, id] { return t.table.timerTick(id); });
        });
        // The program's save point once no step is under way.
        t.time.onIdle = [this] {
            if (!closed)
                save(false);
        };
    }
    Disk disk() const { return {t.store.values, t.history, ledger}; }
    // The save point, remembering what a crash inside it (or inside a step, right after it) leaves.
    void save(bool insideStep)
    {
        Disk before = disk();
        savePoint(t.store, t.s, {&t.recorder, &journal});
        Disk after = disk();
        if (insideStep)
            lastInsideStep = after;
        if (after.values == before.values && after.history.stored == before.history.stored &&
            after.ledger.games == before.ledger.games)
            return;
        // The history and the ledger written, the player's record not yet.
        betweenHistoryAndRecord = {before.values, after.history, after.ledger};
        // The player's record written, the meters' file not yet.
        betweenRecordAndMeters = after;
        for (auto& [key, value] : before.values)
            if (key.starts_with(kMeterApp))
                betweenRecordAndMeters.values[key] = value;
        lastChange = {std::move(before), std::move(after)};
    }
    // The audit books every step of a table that opens at rest; a round resumed from the
    // store is checked by hand instead.
    void start(bool audited = true)
    {
        step([this] { return opening(); });
        if (audited)
            audit = std::make_unique<CreditAudit>(t.table, t.ui, t.time);
    }
    Task<> opening()
    {
        co_await startTable(t.table.context(), t.table.meters(), t.table.spinCycle(), t.host);
        co_await t.table.resumeRound();
    }
    void step(std::function<Task<>()> handler)
    {
        if (closed)
            return;   // nothing runs after the exit sequence, nor after a crash
        t.deliver([this, handler = std::move(handler)] { return watched(handler); });
    }
    Task<> watched(std::function<Task<>()> handler)
    {
        look();
        co_await handler();
        look();
    }
    void look()
    {
        if (audit && fault.empty())
            fault = audit->look();
    }
    bool press(std::string_view name, int index = 0)
    {
        if (!t.ui.usable(name, index))
            return false;
        step([this, name, index] { return t.pressing(name, index); });
        return true;
    }
    void key(int code)
    {
        step([this, code] { return t.keying(code); });
    }
    bool betRed()
    {
        if (audit)
            audit->betPlaced(Gamble::Bet::Red);
        return press("betred");
    }
    Task<> closing()
    {
        co_await shutdownTable(t.table.context(), t.host, [this] { t.table.settleBeforeExit(); });
        if (audit && fault.empty())
            fault = audit->lookAtExit();
    }
    void exit()
    {
        step([this] { return closing(); });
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

    // What the record of the last games says against the credit and the round as the table has
    // them now, and against what the disk holds; empty when they agree.
    std::string recordDisagrees()
    {
        const MachineState& s = t.s;
        const auto& games = t.recorder.games();
        if (games.empty())
            return "no game recorded";
        const GameRecord& g = games.front();
        if (g.bankAfter != s.bank)
            return "bankAfter " + std::to_string(g.bankAfter) + ", bank " + std::to_string(s.bank);
        if (g.metersAfter != jackpotMetersOf(s))
            return "metersAfter are not the meters";
        if (g.jackpot && !g.jackpot->paid && s.jackpotPhase == kJackpotIdle)
            return "the jackpot is not marked paid";
        if (g.freeSpins && !g.freeSpins->taken && !roundInProgress(s))
            return "the series is not marked taken";
        if (g.gamble && !g.gamble->taken && s.gambleOpen == 0 && (g.gamble->steps.empty() || g.gamble->steps.back().won))
            return "the gamble's stake is neither taken nor lost";
        const int slot = currentSlotNumber(s);
        if (committedGames(t.history.read(slot), committedNumber(t.store, slot, kRecallCommitKey)) != games)
            return "the history on disk is not the table's";
        return ledgerDisagrees();
    }

    // Every paid game is in the ledger, the newest as the recall tells it.
    std::string ledgerDisagrees()
    {
        const std::vector<LedgerGame> newest = journal.ledger().newest(1);
        if (newest.empty())
            return t.s.games == 0 ? "" : "the ledger is empty";
        if (newest.front().number != t.s.games)
            return "the ledger holds " + std::to_string(newest.front().number) + " games of " + std::to_string(t.s.games);
        const auto played = std::find_if(t.recorder.games().begin(), t.recorder.games().end(),
                                         [](const GameRecord& g) { return !g.cancelled; });
        if (played == t.recorder.games().end() || newest.front().game != *played)
            return "the ledger's newest game is not the recall's";
        return {};
    }

    TableFixture t;
    MemoryLedger ledger;
    LedgerJournal journal{t.recorder, ledger, t.store, t.s};
    std::unique_ptr<CreditAudit> audit;
    std::string fault;
    i64 jackpotsPaid = 0;
    bool closed = false;
    std::optional<Disk> lastInsideStep;
    Disk betweenHistoryAndRecord, betweenRecordAndMeters;
    std::pair<Disk, Disk> lastChange;   // the disk before and after the last save point that wrote
};

Disk freshDisk()
{
    MemoryStore disk;
    markFirstStartDone(disk);
    return {disk.values, {}, {}};
}

// Plays from a fresh table to the moment; false if it could not be reached.
bool reach(Run& run, Moment moment)
{
    TableFixture& t = run.t;
    if (!insideStep(moment) && !run.press("coinsin"))
        return false;
    switch (moment) {
    case Moment::CardWon:
    case Moment::CardLost:
        if (!reach(run, Moment::GambleStake))
            return false;
        // The card's step runs whole; the crash keeps what its draw saved before the reveal.
        return t.arrangeCard(moment == Moment::CardWon ? 1 : 2) && run.betRed() && run.lastInsideStep;
    case Moment::TargetDrawn:
        if (!reach(run, Moment::JackpotRinging))
            return false;
        // The ball stops on the minor meter.
        return t.arrangePick(16, 6) && t.time.runUntil([&] { return t.s.ballPhase == 1; }, 60000) &&
               run.lastInsideStep && t.s.ballTarget == 6;
    case Moment::ReelsTurning:
        return run.press("coinsin") && run.winningGame() && run.press("btnspin") && run.lastInsideStep;
    case Moment::JackpotPaid:
        return reach(run, Moment::JackpotDecided) &&
               t.time.runUntil([&] { return t.s.jackpotPhase == kJackpotIdle; }, 60000);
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
    case Moment::TargetDrawn:
    case Moment::ReelsTurning:
    case Moment::JackpotPaid:
        return 0;   // the prize is not paid yet; the game did not count
    case Moment::CardWon:
    case Moment::CardLost:
        return s.gambleOpen == -1 ? s.gambleStake : 0;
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
    void crashInsideSavePoint_data();
    void crashInsideSavePoint();
};

namespace {

const std::pair<const char*, Moment> kMoments[] = {
    {"gamble stake", Moment::GambleStake},
    {"stake after a won bet", Moment::StakeAfterWonBet},
    {"series running", Moment::SeriesRunning},
    {"series behind takewin", Moment::SeriesWaiting},
    {"jackpot decided", Moment::JackpotDecided},
    {"jackpot ringing", Moment::JackpotRinging},
    {"card won, during its reveal", Moment::CardWon},
    {"card lost, during its reveal", Moment::CardLost},
    {"ring's target drawn", Moment::TargetDrawn},
    {"reels turning", Moment::ReelsTurning},
};

} // namespace

void TestLedger::moneyOutsideBank_data()
{
    QTest::addColumn<Moment>("moment");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QString>("input");   // for an ending by input: the control, or "space"
    for (const auto& [name, moment] : kMoments) {
        QTest::addRow("%s, crash", name) << moment << Ending::Crash << QString();
        if (insideStep(moment))
            continue;   // no input and no exit reach the inside of a step
        QTest::addRow("%s, exit", name) << moment << Ending::Exit << QString();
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
    QVERIFY(moment == Moment::JackpotRinging || insideStep(moment) || held > 0);

    i64 bank = 0;
    Disk disk;
    // A series still owed spins outlives an exit as it outlives a crash.
    bool resumes = ending == Ending::Crash;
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
        disk = first.disk();
        if (moment == Moment::SeriesRunning) {
            QCOMPARE(s.bank, atMoment.bank);
            QCOMPARE(savedRoundSlot(first.t.store), 1);
            QCOMPARE(s.freeSpinsPlayed, atMoment.freeSpinsPlayed);
            resumes = true;
            break;
        }
        QCOMPARE(i64(s.bank), i64(atMoment.bank) + held + drawn);
        QCOMPARE(i64(s.bank), first.owed());
        QCOMPARE(i64(s.bank), first.audit->expectedBank());
        QCOMPARE(savedRoundSlot(first.t.store), 0);
        AGREES(first.recordDisagrees());
        bank = s.bank;
        break;
    }
    case Ending::Crash:
        // No exit code runs: the next start has only what the last save point wrote.
        disk = insideStep(moment) ? *first.lastInsideStep : first.disk();
        break;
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
        AGREES(first.recordDisagrees());
        first.exit();
        QVERIFY2(first.fault.empty(), first.fault.c_str());
        QCOMPARE(i64(first.t.s.bank), first.audit->expectedBank());
        bank = first.t.s.bank;
        disk = first.disk();
        break;
    }
    }

    if (resumes) {
        MemoryStore readable;
        readable.values = disk.values;
        const i64 savedBank = std::stoll(readable.read("halvekslot", "player1", "bank"));
        if (!insideStep(moment) && moment != Moment::SeriesRunning)
            QCOMPARE(savedBank, i64(atMoment.bank));
        Run second(disk);
        second.start(false);
        MachineState& s = second.t.s;
        // A prize decided before the crash is paid at the start; the gamble's stake goes back;
        // a card drawn before it stands, won or lost.
        if (moment == Moment::JackpotDecided)
            second.jackpotsPaid = atMoment.jackpotAward;
        if (moment == Moment::GambleStake || moment == Moment::StakeAfterWonBet || moment == Moment::JackpotDecided ||
            moment == Moment::CardWon || moment == Moment::CardLost)
            QCOMPARE(i64(s.bank), i64(atMoment.bank) + held);
        if (moment == Moment::CardWon)
            QCOMPARE(i64(held), 2 * i64(first.t.recorder.games().front().gamble->stake));
        // A game whose reels were turning did not count: its bet is back and the player is told.
        if (moment == Moment::ReelsTurning) {
            QCOMPARE(s.games, atMoment.games - 1);
            QCOMPARE(i64(s.bank), i64(atMoment.bank) - atMoment.gameWin + atMoment.totalBet());
            QCOMPARE(second.t.host.notices, std::vector<std::string>{std::string(kCancelledGameNotice)});
            QVERIFY(second.t.recorder.games().front().cancelled);
        } else {
            QVERIFY(second.t.host.notices.empty());
        }
        {
            // A second crash right after the recovery's own save pays nothing again.
            Run again(second.disk());
            again.start(false);
            QCOMPARE(again.t.s.bank, s.bank);
            QCOMPARE(again.t.s.freeSpinWin, s.freeSpinWin);
            QCOMPARE(again.t.s.jackpotPhase, s.jackpotPhase);
            QCOMPARE(again.t.recorder.games(), second.t.recorder.games());
        }
        // The round goes on where it stood; it is played out and its money taken.
        const i64 bankAtStart = s.bank;
        i64 laterWins = 0, seriesWinBefore = s.freeSpinWin;
        if (moment == Moment::JackpotRinging || moment == Moment::TargetDrawn) {
            QCOMPARE(s.jackpotPhase, i16(kJackpotRinging));
            QVERIFY(second.t.time.runUntil([&] { return s.jackpotPhase == kJackpotIdle; }, 120000));
            QVERIFY(s.jackpotAward > 0);
            second.jackpotsPaid = laterWins = s.jackpotAward;
            // The ball ends where it was drawn to stop before the crash.
            if (moment == Moment::TargetDrawn) {
                QCOMPARE(s.ballTarget, i16(6));
                QCOMPARE(second.t.recorder.games().front().jackpot->prize, std::string("minor"));
            }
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
        QCOMPARE(i64(s.bank), bankAtStart + laterWins + (moment == Moment::SeriesRunning || moment == Moment::SeriesWaiting ? held : 0));
        // A lost card takes its stake back out of the statistic's wins only in the credit.
        const i64 lost = moment == Moment::CardLost ? first.t.recorder.games().front().gamble->stake : 0;
        QCOMPARE(i64(s.bank), second.owed() - lost);
        // The newest game tells how it ended, as the credit has it.
        AGREES(second.recordDisagrees());
        const GameRecord& newest = second.t.recorder.games().front();
        QCOMPARE(newest.finishedAfterRestart, moment != Moment::ReelsTurning && moment != Moment::CardLost);
        if (moment == Moment::GambleStake || moment == Moment::StakeAfterWonBet || moment == Moment::CardWon) {
            QVERIFY(newest.gamble->endedByRestart);
            QCOMPARE(i64(newest.gamble->taken.value_or(-1)), held);
        }
        if (moment == Moment::CardLost)
            QVERIFY(!newest.gamble->taken && !newest.gamble->steps.back().won);
        second.exit();
        bank = s.bank;
        disk = second.disk();
    }

    // Whatever ended the moment, the next start finds the credit as it was left and pays
    // nothing again.
    Run later(disk);
    later.start();
    QCOMPARE(i64(later.t.s.bank), bank);
    AGREES(later.ledgerDisagrees());
    QVERIFY(!roundInProgress(later.t.s));
    QVERIFY(later.t.time.runUntil([&] { return later.t.ui.usable("btnspin"); }, 20000));
    QCOMPARE(i64(later.t.s.bank), bank);
    AGREES(later.recordDisagrees());
}

void TestLedger::crashInsideSavePoint_data()
{
    QTest::addColumn<Moment>("moment");
    QTest::addColumn<bool>("meters");   // between the record and the meters' file, else before the record
    auto moments = std::vector(std::begin(kMoments), std::end(kMoments));
    moments.push_back({"jackpot paid", Moment::JackpotPaid});
    for (const auto& [name, moment] : moments) {
        QTest::addRow("%s, history written", name) << moment << false;
        QTest::addRow("%s, record written", name) << moment << true;
    }
}

// Killed inside the last save point that wrote: after the history's file and before the player's
// record, the next start is the one that the save point before it left; after the player's
// record and before the meters' file, the one that the whole save point left.
void TestLedger::crashInsideSavePoint()
{
    QFETCH(Moment, moment);
    QFETCH(bool, meters);
    Run first(freshDisk());
    first.start();
    QVERIFY(reach(first, moment));
    const auto& [before, after] = first.lastChange;
    QVERIFY(!before.values.empty());

    Run crashed(meters ? first.betweenRecordAndMeters : first.betweenHistoryAndRecord);
    crashed.start(false);
    Run clean(meters ? after : before);
    clean.start(false);
    QVERIFY(crashed.t.s == clean.t.s);
    QCOMPARE(crashed.t.recorder.games(), clean.t.recorder.games());
    // The ledger is made to agree with the record when it is first opened.
    crashed.journal.openLedger();
    clean.journal.openLedger();
    QCOMPARE(crashed.ledger.games, clean.ledger.games);
    // The meter that paid the prize starts again from its floor, once.
    if (moment == Moment::JackpotPaid)
        QCOMPARE(crashed.t.s.minor, kMinorFloor);

    QVERIFY(crashed.settle());
    AGREES(crashed.recordDisagrees());
}

VELMO_TEST_CLASS(TestLedger, Core)
#include "test_ledger.moc"
