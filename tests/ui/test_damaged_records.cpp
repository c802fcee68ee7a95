// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real table started on record files that are damaged or odd: other line ends, an unreadable
// or altered credit, a round whose slot was moved, and a FIFO or a folder in the place of each
// file it opens. It never freezes, never moves or loses credit unseen, and keeps a damaged file
// as it was found.
#include "records/history_file.h"
#include "records/player_record.h"
#include "records/round_record.h"
#include "records/settings_store.h"
#include "tests/support/still_clock.h"
#include "ui/table_program.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <array>
#include <functional>
#include <sys/stat.h>

namespace {

constexpr std::array<int, velmo::kSlotCount> kBanks = {1001, 2002, 3003, 4004, 5005, 6006};

constexpr qint64 kGrand1 = 201234;   // player 1's grand meter as saved

// Six players saved by the game itself, player 1 with a stake of 475 at risk in the gamble and
// its grand meter at `grand1`.
void saveSixPlayers(const QString& dir, velmo::i32 grand1 = kGrand1)
{
    velmo::SettingsStore store(dir);
    velmo::markFirstStartDone(store);
    for (int slot = velmo::kSlotCount; slot >= 1; --slot) {
        velmo::MachineState s;
        if (slot == 1)
            s.grand = grand1;
        s.bank = kBanks[std::size_t(slot - 1)];
        s.amountinvested = s.bank;
        s.currentplayer = "Player " + std::to_string(slot);
        s.playerSlot = std::to_string(slot);
        velmo::raiseMetersToFloors(s);
        if (slot == 1) {
            // As a save point leaves them: the numbers of the ledger's and the recall's writes.
            store.write("halvekslot", "player1", "ledger", "3");
            store.write("halvekslot", "player1", "recall", "2");
            s.gambleOpen = -1;
            s.gambleStake = 475;
            s.gameWin = 475;
        }
        velmo::saveRecord(store, s, slot, true);
    }
}

// The file's bytes; nothing for a FIFO or a folder, which are not opened.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return QFileInfo(path).isFile() && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True once the process has stood asleep without using the processor for half a second: it has
// done all it does before waiting on its user. False when it ends or never comes to rest.
bool cameToRest(qint64 pid, int timeoutMs = 60000)
{
    QElapsedTimer waited;
    waited.start();
    QByteArray last;
    int still = 0;
    while (waited.elapsed() < timeoutMs) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        // After the command's closing parenthesis: the state, and ten fields on the processor times.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> after = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (after.size() < 13 || after[0] == "Z")
            return false;
        const QByteArray cpu = after[11] + ' ' + after[12];   // utime, stime
        still = after[0] == "S" && cpu == last ? still + 1 : 0;
        if (still >= 5)
            return true;
        last = cpu;
        QThread::msleep(100);
    }
    return false;
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Each player's credit as the files hold it (-1 when it cannot be read).
std::array<qint64, velmo::kSlotCount> savedBanks(const QString& dir)
{
    std::array<qint64, velmo::kSlotCount> banks{};
    velmo::SettingsStore store(dir);
    for (int slot = 1; slot <= velmo::kSlotCount; ++slot) {
        bool ok = false;
        const qint64 bank = QString::fromStdString(store.read("halvekslot", velmo::slotSection(slot), "bank")).toLongLong(&ok);
        banks[std::size_t(slot - 1)] = ok ? bank : -1;
    }
    return banks;
}

using Damage = std::function<void(const QString& dir)>;

} // namespace

Q_DECLARE_METATYPE(Damage)

class DamagedRecordsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void neverLostUnseen_data();
    void neverLostUnseen();
    void unusableLockRefusesToPlay_data();
    void unusableLockRefusesToPlay();
};

void DamagedRecordsTest::neverLostUnseen_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<qint64>("bank1");       // player 1's credit on the table once open
    QTest::addColumn<QString>("notice");     // part of the notice; empty for none
    QTest::addColumn<bool>("keptAside");     // halvekslot.ini kept as found
    QTest::addColumn<qint64>("grand1");      // player 1's grand meter on the table

    const auto edit = [](std::function<QByteArray(QByteArray)> change) {
        return Damage([change](const QString& dir) {
            const QString ini = dir + QStringLiteral("/halvekslot.ini");
            writeAll(ini, change(readAll(ini)));
        });
    };
    const auto row = [](const char* name, Damage damage, qint64 bank1, const QString& notice, bool keptAside,
                        qint64 grand1 = kGrand1) {
        QTest::newRow(name) << damage << bank1 << notice << keptAside << grand1;
    };
    // The stake at risk goes back to player 1 at the start.
    row("CR line ends", edit([](QByteArray t) { return t.replace('\n', '\r'); }), 1476, QString(), false);
    row("mixed line ends", edit([](QByteArray t) {
        for (qsizetype i = t.indexOf('\n'), n = 0; i >= 0; i = t.indexOf('\n', i + 2), ++n)
            if (n % 2 == 0)
                t.replace(i, 1, "\r\n");
        return t.replace("[player3]\n", "[player3]\r");
    }), 1476, QString(), false);
    row("unreadable bank", edit([](QByteArray t) { return t.replace("bank=1001\n", "bank=1O01\n"); }), 475,
        QStringLiteral("bank could not be read"), true);
    row("altered bank", edit([](QByteArray t) { return t.replace("bank=1001\n", "bank=9001\n"); }), 9476,
        QStringLiteral("does not agree with its check"), true);
    row("damaged line", edit([](QByteArray t) { return t.replace("games=0\n", "ga\x01mes=0\n"); }), 1476,
        QStringLiteral("halvekslot.ini was found damaged"), true);
    // One bit of "slot=1" flipped: the stake belongs to nobody the game can be sure of.
    row("moved round slot", edit([](QByteArray t) { return t.replace("\nslot=1\n", "\nslot=3\n"); }), 1001,
        QStringLiteral("could not be read, so nothing of it was credited"), true);
    // The round's copy of the meters altered: never copied into allslot.ini, and the round's
    // money still stands.
    row("meter copy altered", edit([](QByteArray t) { return t.replace("\ngrand=201234\n", "\ngrand=900050\n"); }),
        1476, QString(), false);
    row("meter copy lowered", edit([](QByteArray t) { return t.replace("\nminor=2000\n", "\nminor=1\n"); }), 1476,
        QString(), false);
    // Keys beside the record that money or a limit hangs on.
    row("ledger number lost", edit([](QByteArray t) { return t.replace("\nledger=3\n", "\n"); }), 1476,
        QStringLiteral("does not agree with its check"), true);
    row("loss limit out of range", edit([](QByteArray t) { return t.replace("\nautoplayloss=0\n", "\nautoplayloss=2147483648\n"); }),
        1476, QStringLiteral("autoplayloss could not be read"), true);
    row("time limit not a number", edit([](QByteArray t) { return t.replace("\nrealitycheck=0\n", "\nrealitycheck=3O\n"); }),
        1476, QStringLiteral("realitycheck could not be read"), true);
    // Killed between the two files of a save: the meters' file is the one before. The start
    // completes the pair from the round's checked copy, and says nothing.
    QTest::newRow("killed between the two files")
        << Damage([](const QString& dir) {
               const QString meters = dir + QStringLiteral("/allslot.ini");
               const QByteArray before = readAll(meters);
               saveSixPlayers(dir, static_cast<velmo::i32>(kGrand1 + 77));
               writeAll(meters, before);
           })
        << qint64(1476) << QString() << false << kGrand1 + 77;
    // halvekslot.ini in such a state is the store's own test: the table would open on the
    // first start's message box, which waits for the player.
    for (const char* file : {"allslot.ini", "history-player1.json"}) {
        for (const bool fifo : {true, false}) {
            QTest::addRow("%s for %s", fifo ? "FIFO" : "folder", file)
                << Damage([file, fifo](const QString& dir) {
                       const QString path = dir + u'/' + QString::fromLatin1(file);
                       QFile::remove(path);
                       QVERIFY(fifo ? ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 : QDir(dir).mkdir(file));
                   })
                << qint64(1476)
                << (std::string_view(file).ends_with(".ini") ? QStringLiteral("is not a regular file") : QString())
                << false << kGrand1;   // the meters from the round's checked copy when allslot.ini is unusable
        }
    }
}

void DamagedRecordsTest::neverLostUnseen()
{
    QFETCH(Damage, damage);
    QFETCH(qint64, bank1);
    QFETCH(QString, notice);
    QFETCH(bool, keptAside);
    QFETCH(qint64, grand1);
    QTemporaryDir dir;
    saveSixPlayers(dir.path());
    const QByteArray found = readAll(dir.filePath(QStringLiteral("halvekslot.ini")));
    damage(dir.path());
    const QByteArray damaged = readAll(dir.filePath(QStringLiteral("halvekslot.ini")));

    {
        velmo::TableProgram program(dir.path(), &velmo::testing::stillClock());
        program.open();   // returns: nothing in the folder holds up the start
        QCOMPARE(qint64(program.state().bank), bank1);
        QCOMPARE(qint64(program.state().grand), grand1);
        if (notice.isEmpty())
            QVERIFY2(!program.noticeShown(), qPrintable(program.noticeText()));
        else
            QVERIFY2(program.noticeText().contains(notice), qPrintable(program.noticeText()));
        program.requestShutdown();
        QVERIFY(program.isShutDown());
    }

    // No other player's credit moved; player 1's is what the table showed, or the file was
    // never replaced.
    const auto banks = savedBanks(dir.path());
    for (int slot = 2; slot <= velmo::kSlotCount; ++slot)
        if (found.size() > 0 && QFileInfo(dir.filePath(QStringLiteral("halvekslot.ini"))).isFile())
            QCOMPARE(banks[std::size_t(slot - 1)], qint64(kBanks[std::size_t(slot - 1)]));
    const QStringList kept = QDir(dir.path()).entryList({QStringLiteral("halvekslot.ini.damaged-*")});
    QCOMPARE(kept.size(), keptAside ? 1 : 0);
    if (keptAside)
        QCOMPARE(readAll(dir.filePath(kept.front())), damaged);
}

// A lock file that cannot be used: the real program says why and does not play on the folder
// (it waits on its message box, where the test ends it).
void DamagedRecordsTest::unusableLockRefusesToPlay_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("symbolic link") << QStringLiteral("link");
}

void DamagedRecordsTest::unusableLockRefusesToPlay()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    saveSixPlayers(dir.path());
    const QByteArray before = readAll(dir.filePath(QStringLiteral("halvekslot.ini")));
    const QString lock = dir.filePath(QStringLiteral("velmo.lock"));
    if (kind == QStringLiteral("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("velmo.lock")));
    else if (kind == QStringLiteral("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("allslot.ini")), lock));

    QProcess velmo;
    velmo.start(QStringLiteral(VELMO_PROGRAM), {QStringLiteral("--config"), dir.path(), QStringLiteral("--seed"),
                                                QStringLiteral("7"), QStringLiteral("-platform"), QStringLiteral("offscreen")});
    QVERIFY(velmo.waitForStarted());
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += velmo.readAllStandardError()).contains("does not play on these records"), 60000);
    // Whatever the program would do after saying it, it has done once it rests: at its message
    // box, the table never opened.
    QVERIFY2(cameToRest(velmo.processId()), "the program ended or never came to rest");
    said += velmo.readAllStandardError();
    QCOMPARE(said.count("could not make sure"), 1);   // said once
    QCOMPARE(velmo.state(), QProcess::Running);
    QCOMPARE(readAll(dir.filePath(QStringLiteral("halvekslot.ini"))), before);
    velmo.kill();   // SIGKILL, to this process only
    QVERIFY(velmo.waitForFinished(10000));
}

VELMO_TEST_CLASS(DamagedRecordsTest, Gui)
#include "test_damaged_records.moc"
