// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/instance_lock.h"
#include "tests/records/ini_files.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using Result = velmo::InstanceLock::Result;

Q_DECLARE_METATYPE(Result)

// One copy of the game at a time, and nothing a copy leaves behind keeps the next one out.
class TestInstanceLock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void secondCopyIsRefusedWhileFirstRuns();
    void leftoverFileNeverLocksOut_data();
    void leftoverFileNeverLocksOut();
    void killedHolderLetsGo();
    void lockThatCannotBeTakenSaysWhy_data();
    void lockThatCannotBeTakenSaysWhy();
    void oddLockFileIsRefusedAndLeftAlone_data();
    void oddLockFileIsRefusedAndLeftAlone();
};

void TestInstanceLock::secondCopyIsRefusedWhileFirstRuns()
{
    QTemporaryDir dir;
    auto first = std::make_unique<velmo::InstanceLock>(dir.path());
    QCOMPARE(first->tryLock(), Result::Locked);
    QCOMPARE(first->tryLock(), Result::Locked); // asking again keeps it

    velmo::InstanceLock second(dir.path());
    QCOMPARE(second.tryLock(), Result::HeldElsewhere);
    QVERIFY(!second.isLocked());
    QVERIFY(second.problem().isEmpty());

    first.reset();
    QCOMPARE(second.tryLock(), Result::Locked);
}

// Whatever the lock file holds: empty (a copy killed between creating it and writing into it),
// garbled, or the number of a process long gone or of this very one.
void TestInstanceLock::leftoverFileNeverLocksOut_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbled") << QByteArray("\xff\x00zz\n-1\n", 8);
    QTest::newRow("a process long gone") << QByteArray("99999999\nvelmo\n");
    QTest::newRow("this process") << QByteArray::number(QCoreApplication::applicationPid()) + '\n';
}

void TestInstanceLock::leftoverFileNeverLocksOut()
{
    QFETCH(QByteArray, contents);
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("velmo.lock")), contents);
    velmo::InstanceLock lock(dir.path());
    QCOMPARE(lock.tryLock(), Result::Locked);
    QVERIFY(lock.problem().isEmpty());
    // A file the lock did not make is locked as it is, never emptied or written.
    QCOMPARE(fileContents(dir.filePath(QStringLiteral("velmo.lock"))), contents);
}

// A copy killed with SIGKILL while it holds the lock lets go of it with its process.
void TestInstanceLock::killedHolderLetsGo()
{
    QTemporaryDir dir;
    QProcess holder;
    holder.start(QStringLiteral(VELMO_LOCK_HOLDER), {dir.path()});
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("locked"));
    velmo::InstanceLock lock(dir.path());
    QCOMPARE(lock.tryLock(), Result::HeldElsewhere);
    holder.kill();
    QVERIFY(holder.waitForFinished(10000));
    QCOMPARE(lock.tryLock(), Result::Locked);
}

// A lock that cannot be taken at all is not "another copy": the game is told why, and starts.
void TestInstanceLock::lockThatCannotBeTakenSaysWhy_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder cannot be made") << "plainfile" << "Not a directory";
    QTest::newRow("lock is a directory") << "lockdir" << "Is a directory";
    QTest::newRow("lock is a fifo") << "fifo" << "not a regular file";
}

void TestInstanceLock::lockThatCannotBeTakenSaysWhy()
{
    QFETCH(QString, setup);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString folder = dir.path();
    if (setup == u"plainfile") {
        writeFile(dir.filePath(QStringLiteral("plainfile")), "x");
        folder = dir.filePath(QStringLiteral("plainfile/velmo"));
    } else if (setup == u"lockdir") {
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("velmo.lock"))));
    } else {
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("velmo.lock"))).constData(), 0600), 0);
    }
    velmo::InstanceLock lock(folder);
    QCOMPARE(lock.tryLock(), Result::Failed);
    QVERIFY(!lock.isLocked());
    QVERIFY2(lock.problem().contains(reason), qPrintable(lock.problem()));
    QVERIFY2(!lock.problem().contains(QStringLiteral("already running")), qPrintable(lock.problem()));
}

// A lock file that is a second name of another file (a record, or one outside the folder), a
// link, or another user's: refused with the reason, and the file it names keeps every byte.
void TestInstanceLock::oddLockFileIsRefusedAndLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("hard link to a record") << "hardlink" << "hard link";
    QTest::newRow("symbolic link to a record") << "symlink" << "symbolic link";
    QTest::newRow("another user's file") << "owner" << "another user";
}

void TestInstanceLock::oddLockFileIsRefusedAndLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString record = dir.filePath(QStringLiteral("halvekslot.ini"));
    const QByteArray saved("[player1]\nbank=5316\n");
    writeFile(record, saved);
    const QString lockFile = dir.filePath(QStringLiteral("velmo.lock"));
    const QByteArray lockPath = QFile::encodeName(lockFile);
    if (kind == u"hardlink") {
        QCOMPARE(::link(QFile::encodeName(record).constData(), lockPath.constData()), 0);
    } else if (kind == u"symlink") {
        QVERIFY(QFile::link(record, lockFile));
    } else {
        if (::geteuid() != 0)
            QSKIP("not root: no file of another user to make");
        writeFile(lockFile, saved);
        QCOMPARE(::chown(lockPath.constData(), 65534, 65534), 0);
    }
    velmo::InstanceLock lock(dir.path());
    QCOMPARE(lock.tryLock(), Result::Failed);
    QVERIFY2(lock.problem().contains(reason), qPrintable(lock.problem()));
    QCOMPARE(fileContents(record), saved);
    QCOMPARE(fileContents(lockFile), saved);
}

VELMO_TEST_CLASS(TestInstanceLock, Core)
#include "test_instance_lock.moc"
