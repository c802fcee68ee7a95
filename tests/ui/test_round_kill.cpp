// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real table killed with SIGKILL in the middle of a round, or asked to close, then started
// again on the same settings folder: the round goes on (or is paid) as it was drawn, the credit
// agrees with the statistics, and the newest game of the recall tells how it ended.
#include "ui/control_item.h"
#include "records/history_file.h"
#include "records/instance_lock.h"
#include "table/jackpot.h"
#include "records/ledger_file.h"
#include "records/player_record.h"
#include "tests/support/saved_game.h"
#include "tests/support/still_clock.h"
#include "ui/table_program.h"
#include "tests/support/test_main.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>

using velmo::testing::SavedGame;

namespace {

// The newest game of the recall against the credit and meters of the table; empty when they agree.
QString newestDisagrees(velmo::TableProgram& program)
{
    const velmo::MachineState& s = program.state();
    const auto& games = program.recorder().games();
    if (games.empty())
        return QStringLiteral("no game recorded");
    const velmo::GameRecord& g = games.front();
    if (g.bankAfter != s.bank)
        return QStringLiteral("bankAfter %1, bank %2").arg(g.bankAfter).arg(s.bank);
    if (g.metersAfter != velmo::jackpotMetersOf(s))
        return QStringLiteral("metersAfter are not the meters");
    if (g.jackpot && !g.jackpot->paid)
        return QStringLiteral("jackpot not paid");
    // The ledger, written at the same save point, tells the same game.
    const std::vector<velmo::LedgerGame> kept = program.ledger().newest(1);
    if (kept.empty() || kept.front().number != s.games || kept.front().game != g)
        return QStringLiteral("the ledger's newest game is not the recall's");
    return {};
}

} // namespace

class RoundKillTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killDuringSeries_data();
    void killDuringSeries();
    void killDuringJackpot_data();
    void killDuringJackpot();
    void killBetweenLockWrites();
    void killAfterTargetDrawn();
    void killDuringCardReveal();
    void killBetweenTheTwoFiles();
    void closeDuringSeries_data();
    void closeDuringSeries();

private:
    // Starts the driver on the folder and waits until it says it has reached `scenario`.
    bool startDriver(QProcess& driver, const QString& scenario)
    {
        driver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        driver.start(QStringLiteral(VELMO_ROUND_DRIVER), {m_dir->path(), scenario});
        return driver.waitForReadyRead(60000) && driver.readLine().trimmed() == scenario.toUtf8();
    }

    // Starts the driver on a fresh folder and kills it once the saved game satisfies `until`.
    template <class Until>
    bool runAndKill(const QString& scenario, Until until)
    {
        {
            velmo::SettingsStore store(m_dir->path());
            velmo::markFirstStartDone(store);
        }
        QProcess driver;
        if (!startDriver(driver, scenario))
            return false;
        QElapsedTimer waited;
        waited.start();
        while (!until(SavedGame(m_dir->path()))) {
            if (waited.elapsed() > 120000 || driver.state() != QProcess::Running)
                return false;
            QThread::msleep(20);
        }
        driver.kill();
        return driver.waitForFinished(10000);
    }

    // Every paid game is in the ledger, the newest ending at the saved credit: the ledger and
    // the credit agree, whatever moment the kill fell on.
    void ledgerAgrees(const SavedGame& saved)
    {
        velmo::LedgerFile ledger(m_dir->path(), velmo::LedgerFile::Mode::ReadOnly);
        ledger.open(1);
        const std::vector<velmo::LedgerGame> newest = ledger.newest(1);
        QVERIFY2(!newest.empty(), ledger.problem().c_str());
        QCOMPARE(qint64(newest.front().game.bankAfter), saved.player("bank"));
        QCOMPARE(newest.front().number, saved.player("games"));
        QCOMPARE(saved.player("ledger"), ledger.stamp());
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

// Killed right after the series was awarded, or after some of its spins: the restart shows the
// series where the saved record stood and plays its next spin; leaving then pays what it holds.
void RoundKillTest::killDuringSeries_data()
{
    QTest::addColumn<int>("played");
    QTest::newRow("after the award") << 1;
    QTest::newRow("after four free spins") << 5;
}

void RoundKillTest::killDuringSeries()
{
    QFETCH(int, played);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(runAndKill(QStringLiteral("series"), [played](const SavedGame& g) {
        return g.round("freespinmode") == -1 && g.round("freespinsplayed") >= played;
    }));
    const SavedGame killed(m_dir->path());
    QCOMPARE(killed.round("slot"), qint64(1));
    QCOMPARE(killed.player("bank") + killed.round("freespinwin"), killed.owed());

    velmo::TableProgram program(m_dir->path(), &velmo::testing::stillClock());
    program.open();
    const velmo::MachineState& s = program.state();
    QCOMPARE(s.freeSpinMode, velmo::i16(-1));
    QCOMPARE(qint64(s.freeSpinsPlayed), killed.round("freespinsplayed"));
    QCOMPARE(qint64(s.freeSpinsAwarded), killed.round("freespinsawarded"));
    QCOMPARE(qint64(s.freeSpinWin), killed.round("freespinwin"));
    QCOMPARE(qint64(s.bank), killed.player("bank"));
    QVERIFY(program.window().control("ctlfrees1")->isVisible());
    QVERIFY(!program.window().control("panfreespin")->isVisible());

    const int before = s.freeSpinsPlayed;
    QTRY_VERIFY_WITH_TIMEOUT(s.freeSpinsPlayed > before, 30000);
    program.requestShutdown();
    QTRY_VERIFY_WITH_TIMEOUT(program.isShutDown(), 30000);
    // The close keeps the series for the next start, with what it has won so far.
    const SavedGame left(m_dir->path());
    QCOMPARE(left.round("slot"), qint64(1));
    QCOMPARE(left.player("bank"), killed.player("bank"));
    QCOMPARE(left.player("bank") + left.round("freespinwin"), left.owed());
    QVERIFY(left.round("freespinwin") >= killed.round("freespinwin"));
    ledgerAgrees(left);
}

// Killed while the bell rings, the restart rings again, and a close request during that ring
// still pays the prize; killed once the prize was decided, the restart pays it at once.
void RoundKillTest::killDuringJackpot_data()
{
    QTest::addColumn<int>("phase");
    QTest::newRow("ringing") << 1;
    QTest::newRow("decided") << 2;
}

void RoundKillTest::killDuringJackpot()
{
    QFETCH(int, phase);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(runAndKill(QStringLiteral("jackpot"), [phase](const SavedGame& g) { return g.round("jackpot") == phase; }));
    const SavedGame killed(m_dir->path());
    QCOMPARE(killed.player("bank"), killed.owed());

    velmo::TableProgram program(m_dir->path(), &velmo::testing::stillClock());
    program.open();
    const velmo::MachineState& s = program.state();
    if (phase == 1) {
        QCOMPARE(s.jackpotPhase, velmo::i16(velmo::kJackpotRinging));
        QVERIFY(program.time().isRunning(velmo::TimerId::tmrbell));
    } else {
        QCOMPARE(s.jackpotPhase, velmo::i16(velmo::kJackpotIdle));
        QCOMPARE(qint64(s.bank), killed.player("bank") + killed.round("jackpotaward"));
    }
    program.requestShutdown();
    QTRY_VERIFY_WITH_TIMEOUT(program.isShutDown(), 30000);
    const SavedGame left(m_dir->path());
    QCOMPARE(left.round("slot"), qint64(0));
    QVERIFY(s.jackpotAward > 0);
    QCOMPARE(left.player("bank"), killed.player("bank") + qint64(s.jackpotAward));
    QCOMPARE(left.player("bank"), left.owed() + qint64(s.jackpotAward));
    ledgerAgrees(left);
}

// A copy killed with its instance lock file emptied but not yet written (the next copy of a
// series killed in its middle): the restart takes the lock and the series goes on.
void RoundKillTest::killBetweenLockWrites()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(runAndKill(QStringLiteral("series"), [](const SavedGame& g) { return g.round("freespinsplayed") >= 2; }));
    const SavedGame killed(m_dir->path());
    QFile lockFile(m_dir->filePath(QStringLiteral("velmo.lock")));
    QVERIFY(lockFile.size() > 0);   // the number of the copy killed above
    // Only a lock file a copy makes is written: gone, the next copy makes it anew.
    QVERIFY(lockFile.remove());

    QProcess driver;
    QVERIFY(startDriver(driver, QStringLiteral("lock")));
    QCOMPARE(lockFile.size(), qint64(0));
    driver.kill();
    QVERIFY(driver.waitForFinished(10000));

    velmo::InstanceLock lock(m_dir->path());
    QCOMPARE(lock.tryLock(), velmo::InstanceLock::Result::Locked);
    velmo::TableProgram program(m_dir->path(), &velmo::testing::stillClock());
    program.open();
    QVERIFY2(!program.noticeShown(), qPrintable(program.noticeText()));
    QCOMPARE(program.state().freeSpinMode, velmo::i16(-1));
    QCOMPARE(qint64(program.state().freeSpinsPlayed), killed.round("freespinsplayed"));
    QCOMPARE(qint64(program.state().bank) + program.state().freeSpinWin, killed.owed());
    program.requestShutdown();
    QTRY_VERIFY_WITH_TIMEOUT(program.isShutDown(), 30000);
    const SavedGame left(m_dir->path());
    QCOMPARE(left.player("bank") + left.round("freespinwin"), left.owed());
}

// Killed once the ball's stop was drawn and saved: the restart rings again and the ball ends
// on the stop drawn before the kill, whose prize is paid and told by the recall.
void RoundKillTest::killAfterTargetDrawn()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(runAndKill(QStringLiteral("jackpot"), [](const SavedGame& g) {
        return g.round("jackpot") == velmo::kJackpotRinging && g.round("jackpottarget") != 0;
    }));
    const SavedGame killed(m_dir->path());
    const int target = int(killed.round("jackpottarget"));

    velmo::TableProgram program(m_dir->path(), &velmo::testing::stillClock());
    program.open();
    const velmo::MachineState& s = program.state();
    QCOMPARE(s.jackpotPhase, velmo::i16(velmo::kJackpotRinging));
    QTRY_VERIFY_WITH_TIMEOUT(s.jackpotPhase == velmo::kJackpotIdle && s.jackpotAward > 0, 120000);
    QCOMPARE(int(s.ballTarget), target);
    const velmo::JackpotRecord& jackpot = *program.recorder().games().front().jackpot;
    QCOMPARE(int(jackpot.position), target);
    const auto prize = velmo::Jackpot::ringPrize(target);
    if (const int multiple = velmo::Jackpot::betMultiple(prize))
        QCOMPARE(qint64(s.jackpotAward), qint64(multiple) * 25);
    QCOMPARE(qint64(s.bank), killed.player("bank") + s.jackpotAward);
    QCOMPARE(newestDisagrees(program), QString());
    QVERIFY(program.recorder().games().front().finishedAfterRestart);
}

// Killed during the reveal of a card bet on red: the card was saved with its result before the
// reveal, so the restart pays the doubled stake for a red card and nothing for a black one.
void RoundKillTest::killDuringCardReveal()
{
    m_dir = std::make_unique<QTemporaryDir>();
    qint64 stake = 0;
    QVERIFY(runAndKill(QStringLiteral("gamble"), [&stake](const SavedGame& g) {
        if (g.round("gamble") == -1 && stake == 0)
            stake = g.round("gamblestake");
        return stake > 0 && (g.round("gamble") == 0 || g.round("gamblestake") > stake);
    }));
    const SavedGame killed(m_dir->path());
    const bool won = killed.round("gamble") == -1;
    // The statistics book a card's result only when the stake is taken.
    QCOMPARE(killed.player("bank") + stake, killed.owed());

    velmo::TableProgram program(m_dir->path(), &velmo::testing::stillClock());
    program.open();
    const velmo::MachineState& s = program.state();
    QCOMPARE(qint64(s.bank), killed.player("bank") + (won ? 2 * stake : 0));
    QCOMPARE(qint64(s.bank), qint64(s.amountinvested) - 25 * s.games + s.total - (won ? 0 : stake));
    const velmo::GambleRecord& gamble = *program.recorder().games().front().gamble;
    QCOMPARE(int(gamble.steps.size()), 1);
    QCOMPARE(gamble.steps.front().won, won);
    QCOMPARE(qint64(gamble.taken.value_or(0)), won ? 2 * stake : 0);
    QCOMPARE(gamble.endedByRestart, won);
    QCOMPARE(newestDisagrees(program), QString());
}

// Killed after the save that pays a ring prize replaced the player's file and before it replaced
// the meters' file: the restart finds the paid meter back at its floor, so it is never paid twice.
void RoundKillTest::killBetweenTheTwoFiles()
{
    m_dir = std::make_unique<QTemporaryDir>();
    {
        velmo::SettingsStore store(m_dir->path());
        velmo::markFirstStartDone(store);
    }
    QProcess driver;
    QVERIFY(startDriver(driver, QStringLiteral("paid")));
    driver.kill();
    QVERIFY(driver.waitForFinished(10000));
    const SavedGame killed(m_dir->path());
    QCOMPARE(killed.round("jackpot"), qint64(0));

    velmo::TableProgram program(m_dir->path(), &velmo::testing::stillClock());
    program.open();
    const velmo::MachineState& s = program.state();
    QCOMPARE(qint64(s.bank), killed.player("bank"));
    const velmo::JackpotRecord& jackpot = *program.recorder().games().front().jackpot;
    QVERIFY(jackpot.paid);
    if (jackpot.prize == "grand")
        QCOMPARE(s.grand, velmo::kGrandFloor);
    else if (jackpot.prize == "major")
        QCOMPARE(s.major, velmo::kMajorFloor);
    else if (jackpot.prize == "minor")
        QCOMPARE(s.minor, velmo::kMinorFloor);
    QCOMPARE(velmo::jackpotMetersOf(s), program.recorder().games().front().metersAfter);
    QCOMPARE(newestDisagrees(program), QString());
}

// Asked to close in the middle of a series, by the close box or a signal: the spins left are kept
// and the next start plays them, as after a crash.
void RoundKillTest::closeDuringSeries_data()
{
    QTest::addColumn<int>("route");   // a signal, or 0 for the close box
    QTest::newRow("close box") << 0;
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void RoundKillTest::closeDuringSeries()
{
    QFETCH(int, route);
    m_dir = std::make_unique<QTemporaryDir>();
    {
        velmo::SettingsStore store(m_dir->path());
        velmo::markFirstStartDone(store);
    }
    qint64 played = 0, awarded = 0, bank = 0;
    if (route == 0) {
        // The series is reached by the driver and resumed here, where the close box is at hand.
        QProcess driver;
        QVERIFY(startDriver(driver, QStringLiteral("series")));
        driver.kill();
        QVERIFY(driver.waitForFinished(10000));
        velmo::TableProgram program(m_dir->path(), &velmo::testing::stillClock());
        program.open();
        QCOMPARE(program.state().freeSpinMode, velmo::i16(-1));
        QTRY_VERIFY_WITH_TIMEOUT(program.state().freeSpinsPlayed >= 2, 60000);
        program.window().close();
        QTRY_VERIFY_WITH_TIMEOUT(program.isShutDown(), 30000);
        played = program.state().freeSpinsPlayed;
        awarded = program.state().freeSpinsAwarded;
        bank = program.state().bank;
    } else {
        QProcess driver;
        QVERIFY(startDriver(driver, QStringLiteral("series")));
        QElapsedTimer waited;
        waited.start();
        // The close must fall after the series' second spin was saved, or it tests a weaker case.
        while (SavedGame(m_dir->path()).round("freespinsplayed") < 2) {
            QVERIFY2(driver.state() == QProcess::Running, "the driver ended before the second free spin");
            QVERIFY2(waited.elapsed() < 60000, "no second free spin was saved within a minute");
            QThread::msleep(20);
        }
        QVERIFY(::kill(pid_t(driver.processId()), route) == 0);   // to this process only
        QVERIFY(driver.waitForFinished(30000));
        QCOMPARE(driver.exitStatus(), QProcess::NormalExit);
        const SavedGame closed(m_dir->path());
        played = closed.round("freespinsplayed");
        awarded = closed.round("freespinsawarded");
        bank = closed.player("bank");
    }
    const SavedGame closed(m_dir->path());
    QCOMPARE(closed.round("slot"), qint64(1));
    QCOMPARE(closed.round("freespinmode"), qint64(-1));
    QVERIFY(played < awarded);
    QCOMPARE(closed.player("bank") + closed.round("freespinwin"), closed.owed());

    velmo::TableProgram program(m_dir->path(), &velmo::testing::stillClock());
    program.open();
    const velmo::MachineState& s = program.state();
    QCOMPARE(s.freeSpinMode, velmo::i16(-1));
    QCOMPARE(qint64(s.freeSpinsPlayed), played);
    QCOMPARE(qint64(s.freeSpinsAwarded), awarded);
    QCOMPARE(qint64(s.bank), bank);
    QTRY_VERIFY_WITH_TIMEOUT(s.freeSpinsPlayed > played, 30000);
}

VELMO_TEST_CLASS(RoundKillTest, Gui)
#include "test_round_kill.moc"
