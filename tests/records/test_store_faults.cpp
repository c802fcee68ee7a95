// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saves that the system refuses: a folder on a read-only mount, a full disk, and, for a player
// who is not root, an INI file that is read-only or belongs to someone else. The test runs as
// root, which ignores file modes, so it takes a mount namespace of its own for the mounts (they
// go with the process) and acts as an ordinary user for the file modes. Where the machine
// allows neither, the cases are skipped; the full disk of a series of save points falls back to
// a file-size limit there.
#include "tests/records/ini_files.h"
#include "records/game_recorder.h"
#include "records/history_file.h"
#include "records/ledger_file.h"
#include "records/ledger_journal.h"
#include "records/player_record.h"
#include "records/save_point.h"
#include "records/settings_store.h"
#include "tests/support/test_main.h"

#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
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
    void fullDiskAtEverySavePointOfASeries();
    void cleanup();

private:
    bool m_mounts = false;
    bool m_users = false;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_mounted;   // mounted over by the current case, unmounted after it
    bool m_asNobody = false;
    rlimit m_fileSize {};   // as the test found it
};

void TestStoreFaults::initTestCase()
{
    ::getrlimit(RLIMIT_FSIZE, &m_fileSize);
    m_mounts = ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    m_users = ::geteuid() == 0;
}

void TestStoreFaults::cleanup()
{
    ::setrlimit(RLIMIT_FSIZE, &m_fileSize);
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

namespace {

// The program's three records of a player on one folder, played as the table plays: a paid game
// stands, its win reaches the credit, the save point writes.
struct Records {
    explicit Records(const QString& folder)
        : store(folder), history(folder), ledger(folder), recorder(&history), journal(recorder, ledger, store, s)
    {
        recorder.committed = [this](int slot) { return velmo::committedNumber(store, slot, velmo::kRecallCommitKey); };
        recorder.setLedger(&journal);
        s.playerSlot = "1";
        velmo::loadRecord(store, s, 1);
        s.linesPlayed = 5;
        s.betPerLine = 1;
        for (int reel = 1; reel <= velmo::kReelCount; ++reel)
            s.reelStop[reel] = static_cast<velmo::i16>(reel);
        recorder.useSlot(1);
    }
    void play(int game)
    {
        s.games += 1;
        s.wager += s.totalBet();
        s.bank -= s.totalBet();
        recorder.clock = [game] { return "2026-12-14T10:" + std::to_string(10 + game) + ":00+00:00"; };
        s.gameWin = game % 3 == 0 ? 40 : 0;
        recorder.gameStands(s, 0);
        s.bank += s.gameWin;
        s.total += s.gameWin;
        recorder.gameFinished(s);
        save();
    }
    void save()
    {
        velmo::savePoint(store, s, {&recorder, &journal});
        journal.retry();
    }
    QString problems() const
    {
        return QStringList{store.problem(), history.problem(), QString::fromStdString(ledger.problem())}.join(u' ').trimmed();
    }

    velmo::MachineState s;
    velmo::SettingsStore store;
    velmo::HistoryFiles history;
    velmo::LedgerFile ledger;
    velmo::GameRecorder recorder;
    velmo::LedgerJournal journal;
};

// Where the three records disagree with the credit `bank` after `games` paid games; empty when
// they all agree.
QString disagreement(const QString& folder, qint64 bank, int games)
{
    QStringList wrong;
    velmo::SettingsStore store(folder);
    const qint64 iniBank = QString::fromStdString(store.read("halvekslot", "player1", "bank")).toLongLong();
    if (iniBank != bank)
        wrong << QStringLiteral("INI bank %1").arg(iniBank);
    if (!velmo::recordDamage(store, 1).empty())
        wrong << QString::fromStdString(velmo::recordDamage(store, 1));
    velmo::HistoryFiles history(folder);
    const velmo::StoredHistory recall = history.read(1);
    const auto& committed = velmo::committedGames(recall, velmo::committedNumber(store, 1, velmo::kRecallCommitKey));
    if (committed.empty() || committed.front().bankAfter != bank || recall.games != committed)
        wrong << QStringLiteral("recall ends at %1").arg(committed.empty() ? -1 : committed.front().bankAfter);
    velmo::LedgerFile ledger(folder, velmo::LedgerFile::Mode::ReadOnly);
    ledger.open(1);
    const std::vector<velmo::LedgerGame> newest = ledger.newest(1);
    if (newest.empty() || newest.front().game.bankAfter != bank || newest.front().number != games)
        wrong << QStringLiteral("ledger ends at game %1, credit %2")
                     .arg(newest.empty() ? 0 : newest.front().number)
                     .arg(newest.empty() ? -1 : newest.front().game.bankAfter);
    if (ledger.stamp() != velmo::savedLedgerStamp(store, 1))
        wrong << QStringLiteral("ledger stamp %1, record's %2").arg(ledger.stamp()).arg(velmo::savedLedgerStamp(store, 1));
    const QStringList odd = QDir(folder).entryList({QStringLiteral("*.damaged-*"), QStringLiteral("*.velmo-save")});
    if (!odd.isEmpty())
        wrong << odd.join(u' ');
    return wrong.join(QStringLiteral("; "));
}

} // namespace

// The disk fills just before each save point of a series in turn and stays full for two games:
// every save is refused and told once, nothing is set aside, and the first save point once room
// is back levels the player's record, the recall and the ledger at the credit, every game kept.
void TestStoreFaults::fullDiskAtEverySavePointOfASeries()
{
    constexpr int kSeries = 6;
    for (int full = 1; full <= kSeries; ++full) {
        m_dir = std::make_unique<QTemporaryDir>();
        const QString folder = m_dir->filePath(QStringLiteral("velmo"));
        QVERIFY(QDir().mkpath(folder));
        const QString filler = folder + QStringLiteral("/filler");
        // A tmpfs of its own where the machine lets the test mount one, else a file-size limit.
        const bool tmpfs = m_mounts && ::mount("tmpfs", local(folder).constData(), "tmpfs", 0, "size=1m") == 0;
        if (tmpfs)
            m_mounted = folder;
        const rlimit unlimited = m_fileSize;
        const auto fill = [&] {
            if (tmpfs)
                return fillUp(filler);
            ::signal(SIGXFSZ, SIG_IGN);   // a write past the limit fails with EFBIG instead
            const rlimit none{0, unlimited.rlim_max};
            return ::setrlimit(RLIMIT_FSIZE, &none) == 0;
        };
        const auto makeRoom = [&] { return tmpfs ? QFile::remove(filler) : ::setrlimit(RLIMIT_FSIZE, &unlimited) == 0; };

        int told = 0;
        int game = 0;
        qint64 bank = 0;
        {
            Records run(folder);
            run.s.bank = 1000;
            run.store.onProblemChanged = [&] { ++told; };
            for (; game < full - 1; ++game)
                run.play(game + 1);
            QCOMPARE(run.problems(), QString());
            QVERIFY2(fill(), "the disk could not be filled");
            for (int i = 0; i < 2; ++i, ++game)
                run.play(game + 1);
            QVERIFY2(run.problems().contains(tmpfs ? QStringLiteral("No space left on device") : QStringLiteral("too large")),
                     qPrintable(run.problems()));
            QCOMPARE(told, 1);   // said once, not once per save point
            QVERIFY(makeRoom());
            run.play(++game);
            QVERIFY2(run.problems().isEmpty(), qPrintable(run.problems()));
            bank = run.s.bank;
        }
        QVERIFY2(disagreement(folder, bank, game).isEmpty(),
                 qPrintable(QStringLiteral("full at save point %1: %2").arg(full).arg(disagreement(folder, bank, game))));
        // A start on what is left finds the same credit and nothing to undo.
        {
            Records next(folder);
            QCOMPARE(qint64(next.s.bank), bank);
            next.journal.openLedger();
            QCOMPARE(next.problems(), QString());
        }
        QVERIFY(disagreement(folder, bank, game).isEmpty());
        cleanup();
    }
}

VELMO_TEST_CLASS(TestStoreFaults, Core)
#include "test_store_faults.moc"
