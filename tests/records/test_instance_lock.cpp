#include "instance_lock.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestInstanceLock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void secondCopyIsRefusedWhileFirstRuns();
    void lockOfDeadCopyIsTakenOver();
};

void TestInstanceLock::secondCopyIsRefusedWhileFirstRuns()
{
    QTemporaryDir dir;
    auto first = std::make_unique<velmo::InstanceLock>(dir.path());
    QVERIFY(first->tryLock());
    QVERIFY(first->tryLock()); // asking again keeps it

    velmo::InstanceLock second(dir.path());
    QVERIFY(!second.tryLock());
    QVERIFY(!second.isLocked());

    // A game left running for hours still holds its lock.
    QFile lockFile(first->fileName());
    QVERIFY(lockFile.open(QIODevice::ReadWrite));
    QVERIFY(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-5 * 3600), QFileDevice::FileModificationTime));
    lockFile.close();
    QVERIFY(!second.tryLock());

    first.reset();
    QVERIFY(second.tryLock());
}

// A copy that crashed leaves its lock file behind; the next start takes it over.
void TestInstanceLock::lockOfDeadCopyIsTakenOver()
{
    // A real lock file, with the number of a process that has ended written into it.
    QTemporaryDir dir;
    QByteArray contents;
    {
        QTemporaryDir other;
        velmo::InstanceLock model(other.path());
        QVERIFY(model.tryLock());
        QFile f(model.fileName());
        QVERIFY(f.open(QIODevice::ReadOnly));
        contents = f.readAll();
    }
    QProcess ended;
    ended.start(QStringLiteral("true"));
    QVERIFY(ended.waitForStarted());
    const QByteArray deadPid = QByteArray::number(ended.processId());
    QVERIFY(ended.waitForFinished());
    contents = deadPid + contents.mid(contents.indexOf('\n'));

    velmo::InstanceLock crashed(dir.path());
    {
        QFile f(crashed.fileName());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }

    velmo::InstanceLock next(dir.path());
    QVERIFY(next.tryLock());
    QFile f(next.fileName());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
}

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "test_instance_lock.moc"
