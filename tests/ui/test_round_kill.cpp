// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real table killed with SIGKILL in the middle of a round, then started again on the same
// settings folder: the round goes on (or is paid) and the credit agrees with the statistics.
#include "control_item.h"
#include "instance_lock.h"
#include "player_record.h"
#include "saved_game.h"
#include "still_clock.h"
#include "table_program.h"
#include "test_main.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using velmo::testing::SavedGame;

class RoundKillTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killDuringSeries_data();
    void killDuringSeries();
    void killDuringJackpot_data();
    void killDuringJackpot();
    void killBetweenLockWrites();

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
    const SavedGame left(m_dir->path());
    QCOMPARE(left.round("slot"), qint64(0));
    QCOMPARE(left.player("bank"), left.owed());
    QVERIFY(left.player("bank") >= killed.player("bank") + killed.round("freespinwin"));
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
    QCOMPARE(left.player("bank"), left.owed());
}

VELMO_TEST_CLASS(RoundKillTest, Gui)
#include "test_round_kill.moc"
