// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/records/ini_files.h"
#include "records/player_record.h"
#include "records/settings_store.h"
#include "tests/support/test_main.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <sys/stat.h>

namespace {

ino_t inode(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

// A save cut short, by a crash or a kill, costs at most that save: the files stay whole and
// the next copy of the game saves at once.
class TestSettingsCrash : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void flushReplacesFileWhole();
    void leftoverLocksDoNotHoldUpSave();
    void killDuringSaveLeavesWholeFiles();
};

// A save writes a new file and renames it over the old one, so a save cut short by a crash
// leaves the old file whole; nothing else is left in the directory.
void TestSettingsCrash::flushReplacesFileWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("halvekslot.ini"));
    velmo::SettingsStore store(dir.path());
    store.write("halvekslot", "player1", "bank", "1");
    store.flush();
    const ino_t first = inode(path);
    QVERIFY(first != 0);

    store.write("halvekslot", "player1", "bank", "2");
    store.flush();
    QVERIFY(inode(path) != first);
    const QByteArray contents = fileContents(path);
    QVERIFY(contents.contains("\nbank=2\n") && !contents.contains("bank=1"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("halvekslot.ini")});
}

// Lock files an older settings library left beside the INI, even ones nobody can remove (a
// directory in the lock's place), do not hold a save up: the store takes no lock.
void TestSettingsCrash::leftoverLocksDoNotHoldUpSave()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("halvekslot.ini.lock/inside"))));
    writeFile(dir.filePath(QStringLiteral("allslot.ini.lock")), "");
    writeFile(dir.filePath(QStringLiteral("allslot.ini.lock.rmlock")), "12345\n");

    velmo::SettingsStore store(dir.path());
    velmo::MachineState s;
    s.bank = 5;
    velmo::saveRecord(store, s, 1, true);
    QCOMPARE(store.problem(), QString());
    QVERIFY(fileContents(dir.filePath(QStringLiteral("halvekslot.ini"))).contains("\nbank=5\n"));
    QVERIFY(fileContents(dir.filePath(QStringLiteral("allslot.ini"))).contains("\ngrand=0\n"));
}

// A copy of the game killed in the middle of saving leaves each file as one whole save: all keys
// of the record present, all from the same save, and readable by an ordinary INI reader. The two
// files are replaced one after the other, so they may hold neighbouring saves.
void TestSettingsCrash::killDuringSaveLeavesWholeFiles()
{
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        QSKIP("python3 not found");
    QTemporaryDir dir;
    {
        velmo::SettingsStore store(dir.path());
        velmo::saveRecord(store, velmo::MachineState{}, 1, true);
    }
    QTemporaryDir snapshots;
    QStringList paths;
    constexpr int kKills = 60;
    for (int kill = 0; kill < kKills; ++kill) {
        QProcess loop;
        loop.start(QStringLiteral(VELMO_SAVE_LOOP), {dir.path()});
        QVERIFY(loop.waitForReadyRead(10000)); // "saving"
        // From 2 ms to 20 ms into the loop in even steps, so the kills fall all over a save.
        QThread::usleep(2000 + kill * 18000 / (kKills - 1));
        loop.kill();
        QVERIFY(loop.waitForFinished(10000));

        const QString snapshot = snapshots.filePath(QString::number(kill));
        QDir().mkpath(snapshot);
        for (const QString& name : {QStringLiteral("halvekslot.ini"), QStringLiteral("allslot.ini")}) {
            QVERIFY(QFile::copy(dir.filePath(name), snapshot + u'/' + name));
            paths << snapshot + u'/' + name;
        }
    }

    const QJsonObject files = readWithConfigParser(paths);
    QCOMPARE(files.size(), paths.size());
    int lastStep = 0;
    for (const QString& path : paths) {
        QVERIFY2(files[path].isObject(), qPrintable(path + u' ' + files[path].toString()));
        const QJsonObject player1 = sectionsOf(files, path)[u"player1"].toObject();
        const bool game = path.endsWith(u"halvekslot.ini");
        // The record's keys, the limits with the game's part and a check on each part.
        QCOMPARE(player1.size(), game ? 16 + int(velmo::kPlayerLimits.size()) + 1 : 3 + 1);
        const int step = player1[game ? u"bank" : u"grand"].toString().toInt();
        for (const velmo::RecordKey& k : velmo::kPlayerRecord) {
            if ((k.app == velmo::kGameApp) != game)
                continue;
            QString expected = QString::number(k.width() == velmo::Width::Int16 ? step % 30000 : step);
            if (k.width() == velmo::Width::Text)
                expected = step == 0 ? QString() : QStringLiteral("Zoë ") + QString::number(step);
            QCOMPARE(player1[qs(std::string(k.key))].toString(), expected);
        }
        if (game)
            lastStep = step;
    }
    QVERIFY(lastStep > 0);

    // Nothing the kills left behind holds up the next copy: opening the store clears what a
    // save cut short left, and every save it makes then reaches the file.
    velmo::SettingsStore store(dir.path());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("allslot.ini"), QStringLiteral("halvekslot.ini")}));
    velmo::MachineState s;
    velmo::loadRecord(store, s, 1);
    QCOMPARE(s.bank, lastStep);
    for (int save = 1; save <= 10; ++save) {
        s.bank = lastStep + save;
        velmo::saveRecord(store, s, 1, true);
        QCOMPARE(store.problem(), QString());
        QVERIFY(fileContents(dir.filePath(QStringLiteral("halvekslot.ini"))).contains("\nbank=" + QByteArray::number(s.bank) + '\n'));
    }
}

VELMO_TEST_CLASS(TestSettingsCrash, Core)
#include "test_settings_crash.moc"
