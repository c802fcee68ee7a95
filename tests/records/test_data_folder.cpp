// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/data_folder.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// The ledgers and histories move from the configuration folder to the data folder at the first
// start of this version, and a kill at any point of the move loses nothing.
class TestDataFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedAtEveryStepLosesNothing();
    void differentFileInPlaceKeepsBoth();
    void unfinishedFilesGo();
    void chosenFolderKeepsEverything();
};

namespace {

// A folder of records as the previous version left it: the INI files stay, the rest moves.
const QMap<QString, QByteArray> kStays{
    {"halvekslot.ini", "[player1]\nbank=5000\n"},
    {"allslot.ini", "[player1]\ngrand=200050\n"},
    {"halvekslot.ini.damaged-20261201-101010-000", "[player1\nbank=1"},
};
const QMap<QString, QByteArray> kMoves{
    {"ledger-player1.sqlite", QByteArray(40000, 'L')},
    {"ledger-player1.sqlite-wal", QByteArray(9000, 'W')},
    {"ledger-player1.sqlite-shm", QByteArray(32768, 'S')},
    {"ledger-player2.sqlite.damaged-20261201-101010-000", "not a ledger"},
    {"history-player1.json", R"({"format":"velmo-history","games":[]})"},
    {"history-player3.json.damaged-20261201-101010-000", "{"},
};

void fill(const QString& folder, const QMap<QString, QByteArray>& files)
{
    QDir().mkpath(folder);
    for (auto it = files.begin(); it != files.end(); ++it) {
        QFile f(folder + u'/' + it.key());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(it.value());
    }
}

QMap<QString, QByteArray> contents(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile f(folder + u'/' + name);
        if (f.open(QIODevice::ReadOnly))
            files.insert(name, f.readAll());
    }
    return files;
}

} // namespace

void TestDataFolder::killedAtEveryStepLosesNothing()
{
    // Each file moves in three steps; the move is killed after each one in turn, then the next
    // start finishes it.
    const int steps = 3 * static_cast<int>(kMoves.size());
    for (int killAt = 1; killAt <= steps; ++killAt) {
        QTemporaryDir home;
        const QString config = home.filePath("config/velmo"), data = home.filePath("data/velmo");
        fill(config, kStays);
        fill(config, kMoves);

        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            int done = 0;
            velmo::moveDataFiles(config, data, [&](const char*, const QString&) {
                if (++done == killAt)
                    ::raise(SIGKILL);
            });
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, qPrintable(QString::number(killAt)));
        // An older version started now finds its player records as they were.
        for (auto it = kStays.begin(); it != kStays.end(); ++it)
            QCOMPARE(contents(config).value(it.key()), it.value());

        const velmo::DataMove next = velmo::moveDataFiles(config, data);
        QVERIFY2(next.problems.isEmpty(), qPrintable(next.problems.join(u'\n')));
        // A copy killed before its rename left its file under a name of its own, removed now.
        QCOMPARE(contents(data), kMoves);
        QCOMPARE(contents(config), kStays);
    }
}

void TestDataFolder::differentFileInPlaceKeepsBoth()
{
    // A ledger in the data folder that is not the old one's copy: neither is lost.
    QTemporaryDir home;
    const QString config = home.filePath("config"), data = home.filePath("data");
    fill(config, {{"ledger-player1.sqlite", "old"}, {"history-player1.json", "same"}});
    fill(data, {{"ledger-player1.sqlite", "new"}, {"history-player1.json", "same"}});
    const velmo::DataMove move = velmo::moveDataFiles(config, data);
    QCOMPARE(move.moved, QStringList{"history-player1.json"});
    QCOMPARE(contents(config), (QMap<QString, QByteArray>{{"ledger-player1.sqlite", "old"}}));
    QCOMPARE(contents(data).value("ledger-player1.sqlite"), QByteArray("new"));
}

void TestDataFolder::unfinishedFilesGo()
{
    // A history's save and a move cut short by a kill; what is whole stays.
    QTemporaryDir home;
    const QString config = home.filePath("config"), data = home.filePath("data");
    QDir().mkpath(config);
    const QMap<QString, QByteArray> whole{{"history-player2.json", "{}"},
                                          {"history-player2.json.damaged-20261201-101010-000", "{"},
                                          {"ledger-player2.sqlite", "L"}, {"history-player2.json.backup", "{}"}};
    fill(data, whole);
    fill(data, {{"history-player2.json.99999991.velmo-save", "{\"games\":"}, {"ledger-player1.sqlite-wal.moving", "W"}});
    velmo::moveDataFiles(config, data);
    QCOMPARE(contents(data), whole);
}

void TestDataFolder::chosenFolderKeepsEverything()
{
    QTemporaryDir home;
    // The usual folder's data goes where the desktop keeps data.
    qputenv("XDG_CONFIG_HOME", home.filePath("c").toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("d").toUtf8());
    QCOMPARE(velmo::dataDirectoryFor(home.filePath("c/velmo")), home.filePath("d/velmo"));
    // --config DIR: the data stays beside the records and nothing moves.
    const QString chosen = home.filePath("players");
    QCOMPARE(velmo::dataDirectoryFor(chosen), chosen);
    fill(chosen, kMoves);
    QVERIFY(velmo::moveDataFiles(chosen, velmo::dataDirectoryFor(chosen)).moved.isEmpty());
    QCOMPARE(contents(chosen), kMoves);
}

VELMO_TEST_CLASS(TestDataFolder, Core)
#include "test_data_folder.moc"
