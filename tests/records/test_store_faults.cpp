// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saves that the system refuses: a folder on a read-only mount, a full disk, and, for a player
// who is not root, an INI file that is read-only or belongs to someone else. The test runs as
// root, which ignores file modes, so it takes a mount namespace of its own for the mounts (they
// go with the process) and acts as an ordinary user for the file modes. Where the machine
// allows neither, the cases are skipped.
#include "tests/records/ini_files.h"
#include "records/player_record.h"
#include "records/settings_store.h"
#include "tests/support/test_main.h"

#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

QByteArray local(const QString& path) { return QFile::encodeName(path); }

// Fills the file system under `path` until a write is refused.
bool fillUp(const QString& path)
{
    const int fd = ::open(local(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'x');
    while (::write(fd, block.constData(), block.size()) > 0) {
    }
    const bool full = errno == ENOSPC;
    // The last bytes the pages could not take.
    while (::write(fd, block.constData(), 1) > 0) {
    }
    ::close(fd);
    return full;
}

} // namespace

class TestStoreFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void refusedSaveIsToldRetriedAndCleared_data();
    void refusedSaveIsToldRetriedAndCleared();
    void cleanup();

private:
    bool m_mounts = false;
    bool m_users = false;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_mounted;   // mounted over by the current case, unmounted after it
    bool m_asNobody = false;
};

void TestStoreFaults::initTestCase()
{
    m_mounts = ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    m_users = ::geteuid() == 0;
}

void TestStoreFaults::cleanup()
{
    if (m_asNobody)
        QCOMPARE(::setresuid(0, 0, 0), 0);
    m_asNobody = false;
    if (!m_mounted.isEmpty())
        ::umount2(local(m_mounted).constData(), MNT_DETACH);
    m_mounted.clear();
    m_dir.reset();
}

// A record saved once; then a save the system refuses, which says why, leaves the file as it
// was and no temporary file behind; then, the cause gone, the next save point writes what was
// owed and the problem goes.
void TestStoreFaults::refusedSaveIsToldRetriedAndCleared_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only mount") << "readonly" << "Read-only file system";
    QTest::newRow("disk full") << "full" << "No space left on device";
    QTest::newRow("read-only file") << "filemode" << "Permission denied";
    QTest::newRow("file of another user") << "owner" << "Permission denied";
}

void TestStoreFaults::refusedSaveIsToldRetriedAndCleared()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    const bool byUser = fault == u"filemode" || fault == u"owner";
    if (byUser ? !m_users : !m_mounts)
        QSKIP(byUser ? "not root: no other user to act as" : "no mount namespace here");

    m_dir = std::make_unique<QTemporaryDir>();
    const QTemporaryDir& dir = *m_dir;
    const QString folder = dir.filePath(QStringLiteral("velmo"));
    QVERIFY(QDir().mkpath(folder));
    if (!byUser) {
        // A small file system of its own: the disk that fills up, the folder that turns read-only.
        QCOMPARE(::mount("tmpfs", local(folder).constData(), "tmpfs", 0, "size=64k"), 0);
        m_mounted = folder;
    } else {
        QCOMPARE(::chown(local(dir.path()).constData(), kNobody, kNoGroup), 0);
        QCOMPARE(::chown(local(folder).constData(), kNobody, kNoGroup), 0);
    }
    const QString ini = folder + QStringLiteral("/halvekslot.ini");
    // Both files of the store, as a player's folder would have them.
    const auto everyIni = [&](uid_t owner, mode_t mode) {
        for (const QString& path : iniFiles(folder))
            QVERIFY(::chown(local(path).constData(), owner, kNoGroup) == 0 && ::chmod(local(path).constData(), mode) == 0);
    };

    velmo::SettingsStore store(folder);
    int told = 0;
    store.onProblemChanged = [&] { ++told; };
    velmo::MachineState s;
    s.bank = 100;
    velmo::saveRecord(store, s, 1, true);
    QCOMPARE(store.problem(), QString());
    const QByteArray before = fileContents(ini);
    QVERIFY(before.contains("\nbank=100\n"));

    const QString filler = folder + QStringLiteral("/filler");
    if (fault == u"readonly") {
        QCOMPARE(::mount(nullptr, local(folder).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    } else if (fault == u"full") {
        QVERIFY(fillUp(filler));
    } else {
        if (fault == u"filemode")
            everyIni(kNobody, 0444);
        else
            everyIni(0, 0644);
        QCOMPARE(::setresuid(kNobody, kNobody, 0), 0);   // root stays saved, to come back
        m_asNobody = true;
    }

    s.bank = 200;
    velmo::saveRecord(store, s, 1, true);
    QVERIFY2(store.problem().startsWith(QStringLiteral("Your credit could not be saved: ")), qPrintable(store.problem()));
    QVERIFY2(store.problem().contains(reason), qPrintable(store.problem()));
    QCOMPARE(told, 1);
    QCOMPARE(fileContents(ini), before);
    const QStringList left = QDir(folder).entryList(QDir::Files);
    QVERIFY2(left.filter(QStringLiteral("halvekslot.ini.")).isEmpty(), qPrintable(left.join(u' ')));
    // The next save point tries again, and is refused again without a second word to the player.
    store.flush();
    QCOMPARE(told, 1);

    if (fault == u"readonly") {
        QCOMPARE(::mount(nullptr, local(folder).constData(), nullptr, MS_REMOUNT, nullptr), 0);
    } else if (fault == u"full") {
        QVERIFY(QFile::remove(filler));
    } else {
        QCOMPARE(::setresuid(0, 0, 0), 0);
        m_asNobody = false;
        everyIni(kNobody, 0644);
        QCOMPARE(::setresuid(kNobody, kNobody, 0), 0);
        m_asNobody = true;
    }
    store.flush();
    QCOMPARE(store.problem(), QString());
    QCOMPARE(told, 2);
    QVERIFY(fileContents(ini).contains("\nbank=200\n"));
}

VELMO_TEST_CLASS(TestStoreFaults, Core)
#include "test_store_faults.moc"
