// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/records/ini_files.h"
#include "records/player_record.h"
#include "records/settings_store.h"
#include "tests/support/test_main.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

#include <sys/stat.h>

namespace {

// A copy of the store's files in a new folder under `directory`: a store on the copy shows what
// the disk holds.
QString copyOfFiles(const QString& directory)
{
    static int copies = 0;
    const QString copy = directory + QStringLiteral("/copy") + QString::number(++copies);
    QDir().mkpath(copy);
    for (const QString& file : QDir(directory).entryList({QStringLiteral("*.ini")}, QDir::Files))
        QFile::copy(directory + u'/' + file, copy + u'/' + file);
    return copy;
}

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void recordFilesReadByConfigParser();
    void namesKeepTheirText_data();
    void namesKeepTheirText();
    void lineBreakInNameCannotAddKeys();
    void readsFileWrittenByAnotherProgram();
    void pendingWritesSavedOnDestruction();
    void unwritableFolderIsReportedAndRetried();
    void damagedFilesStayLocal_data();
    void damagedFilesStayLocal();
    void notARegularFileIsNeitherReadNorReplaced_data();
    void notARegularFileIsNeitherReadNorReplaced();
    void strayTempFilesGoAtStart();
    void symbolicLinkIsFollowed();

private:
    bool m_havePython = false;
};

void TestSettingsStore::initTestCase()
{
    m_havePython = !QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty();
}

// After the first run's save, an ordinary INI reader finds section "player1" with the 16 keys
// of the record in halvekslot.ini and the three meters in allslot.ini, with the game's values.
void TestSettingsStore::recordFilesReadByConfigParser()
{
    if (!m_havePython)
        QSKIP("python3 not found");
    QTemporaryDir dir;
    {
        velmo::SettingsStore store(dir.path());
        velmo::MachineState s;
        velmo::raiseMetersToFloors(s);
        s.machinepay = 4;
        s.reelspeed = 1;
        velmo::saveRecord(store, s, 1, true);

        s.currentplayer = "ZOË";
        s.bank = 123456;
        s.total = -250;
        velmo::saveRecord(store, s, 2, true);
        velmo::writeAutoplayNotice(store, -1);
    }

    const QJsonObject files = readWithConfigParser(iniFiles(dir.path()));
    QCOMPARE(files.size(), 2);
    const QJsonObject game = sectionsOf(files, dir.filePath(QStringLiteral("halvekslot.ini")));
    const QJsonObject meters = sectionsOf(files, dir.filePath(QStringLiteral("allslot.ini")));
    QCOMPARE(game.keys(), (QStringList{QStringLiteral("notice"), QStringLiteral("player1"), QStringLiteral("player2"),
                                       QStringLiteral("round")}));
    QCOMPARE(meters.keys(), (QStringList{QStringLiteral("player1"), QStringLiteral("player2")}));

    const QJsonObject player1 = game[u"player1"].toObject();
    QCOMPARE(player1.size(), 16 + int(velmo::kPlayerLimits.size()) + 1);   // the record, the limits and their check
    velmo::SettingsStore reread(copyOfFiles(dir.path()));
    for (const velmo::RecordKey& k : velmo::kPlayerRecord) {
        const QJsonObject& section = k.app == velmo::kGameApp ? player1 : meters[u"player1"].toObject();
        const QString key = qs(std::string(k.key));
        QVERIFY2(section.contains(key), qPrintable(key));
        QCOMPARE(section[key].toString(), qs(reread.read(k.app, "player1", k.key)));
    }
    QCOMPARE(player1[u"currentplayer"].toString(), QString());
    QCOMPARE(player1[u"machinepay"].toString(), QStringLiteral("4"));
    QCOMPARE(meters[u"player1"].toObject()[u"grand"].toString(), QStringLiteral("200000"));
    QCOMPARE(meters[u"player1"].toObject().size(), 4);
    QCOMPARE(player1[u"check"].toString().size(), 8);

    const QJsonObject player2 = game[u"player2"].toObject();
    QCOMPARE(player2[u"currentplayer"].toString(), QStringLiteral("ZOË"));
    QCOMPARE(player2[u"bank"].toString(), QStringLiteral("123456"));
    QCOMPARE(player2[u"total"].toString(), QStringLiteral("-250"));
    QCOMPARE(game[u"notice"].toObject()[u"autoplay"].toString(), QStringLiteral("-1"));
}

// A name stands in the file as typed, with no quotes or escapes added, so any INI reader sees
// it as the game does. Blanks at either end are lost (no reader keeps them).
void TestSettingsStore::namesKeepTheirText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    for (const char* name : {"Ann Lee", "ZOË", "zoë", "50%", "#1 [x]", "Zoë 🎰", "Lee, Ann", "a;b", "[x]=y",
                             "\"Ace\"", "a\"b", "C:\\me", "abc\\", "@home"})
        QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(name);
    QTest::newRow("blanks around") << " Ann " << "Ann";
}

void TestSettingsStore::namesKeepTheirText()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    QTemporaryDir dir;
    {
        velmo::SettingsStore store(dir.path());
        store.write("halvekslot", "player3", "currentplayer", name.toStdString());
        store.write("halvekslot", "player3", "bank", "5");
    }
    QVERIFY(fileContents(dir.filePath(QStringLiteral("halvekslot.ini")))
                .contains("\ncurrentplayer=" + written.toUtf8() + "\nbank=5\n"));

    velmo::SettingsStore reread(dir.path());
    QCOMPARE(qs(velmo::readSlotName(reread, 3)), written);
    QCOMPARE(reread.read("halvekslot", "player3", "bank"), std::string("5"));
    if (!m_havePython)
        QSKIP("python3 not found");
    const QJsonObject files = readWithConfigParser(iniFiles(dir.path()));
    const QJsonObject game = sectionsOf(files, dir.filePath(QStringLiteral("halvekslot.ini")));
    QCOMPARE(game[u"player3"].toObject()[u"currentplayer"].toString(), written);
}

// Line breaks in a name become blanks: a name cannot add lines, keys or sections to the file.
void TestSettingsStore::lineBreakInNameCannotAddKeys()
{
    const std::string name = "x\nbank=999\r\n[player2]";
    QTemporaryDir dir;
    {
        velmo::SettingsStore store(dir.path());
        store.write("halvekslot", "player1", "bank", "5");
        store.write("halvekslot", "player1", "currentplayer", name);
        store.flush();
    }
    velmo::SettingsStore reread(dir.path());
    QCOMPARE(reread.read("halvekslot", "player1", "bank"), std::string("5"));
    QCOMPARE(reread.read("halvekslot", "player1", "currentplayer"), std::string("x bank=999  [player2]"));
    QCOMPARE(reread.read("halvekslot", "player2", "bank"), std::string());
    if (!m_havePython)
        QSKIP("python3 not found");
    const QJsonObject files = readWithConfigParser(iniFiles(dir.path()));
    const QJsonObject game = sectionsOf(files, dir.filePath(QStringLiteral("halvekslot.ini")));
    QCOMPARE(game.keys(), QStringList{QStringLiteral("player1")});
    QCOMPARE(game[u"player1"].toObject()[u"bank"].toString(), QStringLiteral("5"));
}

// A file as configparser or a person writes it: blanks around "=", CRLF line ends, a byte-order
// mark, a comment and a name with an unquoted comma (which QSettings reads as a list). Its
// entries survive the game's next save.
void TestSettingsStore::readsFileWrittenByAnotherProgram()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("halvekslot.ini")),
              "\xEF\xBB\xBF; edited by hand\r\n[player2]\r\nbank = 500\r\n"
              "  currentplayer =  Ann Lee \r\n\r\n[player3]\nbank=7\ncurrentplayer = Lee, Ann\n"
              "[extra]\nfoo=bar\n");

    velmo::SettingsStore store(dir.path());
    QCOMPARE(store.read("halvekslot", "player2", "bank"), std::string("500"));
    QCOMPARE(store.read("halvekslot", "player2", "currentplayer"), std::string("Ann Lee"));
    QCOMPARE(store.read("halvekslot", "player3", "bank"), std::string("7"));
    QCOMPARE(store.read("halvekslot", "player3", "currentplayer"), std::string("Lee, Ann"));
    QCOMPARE(store.read("halvekslot", "player4", "bank"), std::string());
    QCOMPARE(store.read("allslot", "player2", "grand"), std::string());

    store.write("halvekslot", "player2", "bank", "600");
    store.flush();
    velmo::SettingsStore reread(dir.path());
    QCOMPARE(reread.read("halvekslot", "player2", "bank"), std::string("600"));
    QCOMPARE(reread.read("halvekslot", "player2", "currentplayer"), std::string("Ann Lee"));
    QCOMPARE(reread.read("halvekslot", "player3", "bank"), std::string("7"));
    QCOMPARE(reread.read("halvekslot", "player3", "currentplayer"), std::string("Lee, Ann"));
    QCOMPARE(reread.read("halvekslot", "extra", "foo"), std::string("bar"));
}

void TestSettingsStore::pendingWritesSavedOnDestruction()
{
    QTemporaryDir dir;
    {
        velmo::SettingsStore store(dir.path());
        store.write("allslot", "player6", "grand", "200050");
    }
    velmo::SettingsStore reread(copyOfFiles(dir.path()));
    QCOMPARE(reread.read("allslot", "player6", "grand"), std::string("200050"));
}

// A folder that cannot be written: the game goes on with what it holds, the failure is there
// to be shown, and the next save tries again; a save that works clears it.
void TestSettingsStore::unwritableFolderIsReportedAndRetried()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("plainfile")), "x");
    const QString folder = dir.filePath(QStringLiteral("plainfile/velmo"));
    velmo::SettingsStore store(folder);
    int told = 0;
    store.onProblemChanged = [&] { ++told; };
    velmo::saveRecord(store, velmo::MachineState{}, 1, true);
    QCOMPARE(store.read("halvekslot", "player1", "machinepay"), std::string("0"));
    QVERIFY2(store.problem().startsWith(QStringLiteral("Your credit could not be saved: ")), qPrintable(store.problem()));
    QVERIFY2(store.problem().contains(QStringLiteral("Not a directory")), qPrintable(store.problem()));
    QCOMPARE(told, 1);
    QCOMPARE(fileContents(dir.filePath(QStringLiteral("plainfile"))), QByteArray("x"));

    // Nothing new to write: the failed writes are still owed, and go at the next save.
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("plainfile"))));
    store.flush();
    QCOMPARE(store.problem(), QString());
    QCOMPARE(told, 2);
    QVERIFY(fileContents(folder + QStringLiteral("/halvekslot.ini")).contains("\nmachinepay=0\n"));
    QVERIFY(fileContents(folder + QStringLiteral("/allslot.ini")).contains("\ngrand=0\n"));
}

// A damaged line costs only the key it held: the rest of the file reads as it should, names
// and sections match in any case, and the next save writes a file an ordinary INI reader
// takes whole (column "saved": configparser's view of player1 and player2 after a save of
// bank 600 into player1; an empty value for a key it must not hold).
void TestSettingsStore::damagedFilesStayLocal_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("read");   // "section/key=value", "" for absent
    QTest::addColumn<QStringList>("saved");
    QTest::newRow("quote in a name")
        << QByteArray("[player1]\ncurrentplayer=a\"b\nbank=5\ngames=2\n[player2]\nbank=7\ncurrentplayer=Ann\n")
        << QStringList{"player1/currentplayer=a\"b", "player1/games=2", "player2/bank=7", "player2/currentplayer=Ann"}
        << QStringList{"player1/currentplayer=a\"b", "player1/bank=600", "player1/games=2", "player2/bank=7",
                       "player2/currentplayer=Ann"};
    QTest::newRow("trailing backslash")
        << QByteArray("[player1]\ncurrentplayer=abc\\\nbank=5\ngames=2\n")
        << QStringList{"player1/currentplayer=abc\\", "player1/bank=5", "player1/games=2"}
        << QStringList{"player1/currentplayer=abc\\", "player1/bank=600", "player1/games=2"};
    QTest::newRow("keys and sections in another case")
        << QByteArray("[Player1]\nBank=5\nCURRENTPLAYER=Ann\n[PLAYER2]\nbAnK=7\n")
        << QStringList{"player1/bank=5", "player1/currentplayer=Ann", "player2/bank=7"}
        << QStringList{"player1/bank=600", "player1/currentplayer=Ann", "PLAYER2/bank=7"};
    static const char binary[] = "\x7f" "ELF\x02\x01\x00\xff\xfe[pl\x00" "ayer1]\nbank=\xff\x00\x01\n\x80\x81=\x82\n"
                                 "[\x01]\ngames=3\n";
    QTest::newRow("binary") << QByteArray(binary, sizeof binary - 1)
                            << QStringList{"player1/bank=", "player1/games=", "player2/bank="}
                            << QStringList{"player1/bank=600"};
    QTest::newRow("empty") << QByteArray() << QStringList{"player1/bank="} << QStringList{"player1/bank=600"};
    QTest::newRow("line without =, key before any section, section line without bracket")
        << QByteArray("stray=1\n[player1]\nbank=5\njust words\ngames=2\n[player2\nbank=9\nname=Bo\n[player3]\nbank=4\n")
        << QStringList{"player1/bank=5", "player1/games=2", "player1/name=", "player3/bank=4", "player2/bank="}
        << QStringList{"player1/bank=600", "player1/games=2", "player3/bank=4"};
    // A lone CR ends a line, as old editors end every line.
    QTest::newRow("control characters, a lone CR and a second copy of a key")
        << QByteArray("[player1]\nbank=5\ncurrentplayer=A\rB\ngames=2\x01\nbank=8\nBANK=9\n")
        << QStringList{"player1/bank=5", "player1/currentplayer=A", "player1/games="}
        << QStringList{"player1/bank=600", "player1/currentplayer=A"};
}

void TestSettingsStore::damagedFilesStayLocal()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, read);
    QFETCH(QStringList, saved);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("halvekslot.ini"));
    writeFile(path, file);
    velmo::SettingsStore store(dir.path());
    for (const QString& entry : read) {
        const QString address = entry.section(u'=', 0, 0), value = entry.section(u'=', 1);
        QCOMPARE(qs(store.read("halvekslot", address.section(u'/', 0, 0).toStdString(),
                               address.section(u'/', 1).toStdString())),
                 value);
    }
    store.write("halvekslot", "player1", "bank", "600");
    store.flush();
    QCOMPARE(store.problem(), QString());
    if (!m_havePython)
        QSKIP("python3 not found");
    const QJsonObject files = readWithConfigParser({path});
    QVERIFY2(files[path].isObject(), qPrintable(files[path].toString()));
    const QJsonObject game = files[path].toObject();
    for (const QString& entry : saved) {
        const QString address = entry.section(u'=', 0, 0), value = entry.section(u'=', 1);
        QCOMPARE(game[address.section(u'/', 0, 0)].toObject()[address.section(u'/', 1)].toString(), value);
    }
    int keys = 0;
    for (const QString& section : game.keys())
        keys += game[section].toObject().size();
    QCOMPARE(keys, saved.size());
}

// An INI that is not a regular file is never opened (a FIFO would hold the start up) and never
// replaced: the game starts on defaults and says why nothing can be saved.
void TestSettingsStore::notARegularFileIsNeitherReadNorReplaced_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("directory") << "directory";
}

void TestSettingsStore::notARegularFileIsNeitherReadNorReplaced()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("halvekslot.ini"));
    if (kind == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkpath(path));
    velmo::SettingsStore store(dir.path());
    QCOMPARE(store.read("halvekslot", "player1", "bank"), std::string());
    QCOMPARE(store.problem(), QStringLiteral("Your records could not be read: ") + path + QStringLiteral(" is not a regular file"));
    velmo::saveRecord(store, velmo::MachineState{}, 1, true);
    QCOMPARE(store.problem(), QStringLiteral("Your credit could not be saved: ") + path + QStringLiteral(" is not a regular file"));
    QFileInfo info(path);
    QVERIFY(kind == u"fifo" ? !info.isFile() && info.exists() : info.isDir());
    QVERIFY(fileContents(dir.filePath(QStringLiteral("allslot.ini"))).contains("\ngrand=0\n"));
}

// A save killed between its temporary file and the rename leaves the temporary file: the next
// start removes the game's own (the process number and the game's suffix) and nothing else, not
// the copies a player makes of a file under any name, nor one that is not a regular file.
void TestSettingsStore::strayTempFilesGoAtStart()
{
    QTemporaryDir dir;
    // Of copies long gone (numbers above any the system gives), and of this one, which has not
    // begun a save yet.
    const QByteArray self = QByteArray::number(::getpid());
    const QStringList ours{QStringLiteral("halvekslot.ini.99999991.velmo-save"), QStringLiteral("allslot.ini.%1.velmo-save").arg(self),
                           QStringLiteral("history-player1.json.99999993.velmo-save")};
    QStringList others{QStringLiteral("halvekslot.ini"), QStringLiteral("halvekslot.ini.backup"),
                             QStringLiteral("allslot.ini.before"), QStringLiteral("halvekslot.ini.a1B2c3"),
                             QStringLiteral("halvekslot.ini.lock"), QStringLiteral("notes.txt.4711.velmo-save"),
                             QStringLiteral("history-player7.json.4711.velmo-save"),
                             QStringLiteral("halvekslot.ini.damaged-20261213-120000"),
                             QStringLiteral(".hidden.ini.4711.velmo-save"), QStringLiteral("halvekslot.ini.47x1.velmo-save"),
                             QStringLiteral("halvekslot.ini..velmo-save"), QStringLiteral("halvekslot.ini.4711.velmo-saved")};
    // A save of a copy that still runs is in flight, not left over.
    others << QStringLiteral("halvekslot.ini.%1.velmo-save").arg(::getppid());
    for (const QString& name : ours + others)
        writeFile(dir.filePath(name), "[player1]\nbank=1\n");
    // A folder under our name is no file of ours either.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("allslot.ini.2.velmo-save")));
    velmo::SettingsStore store(dir.path());
    for (const QString& name : ours)
        QVERIFY2(!QFile::exists(dir.filePath(name)), qPrintable(name));
    for (const QString& name : others + QStringList{QStringLiteral("allslot.ini.2.velmo-save")})
        QVERIFY2(QFile::exists(dir.filePath(name)), qPrintable(name));
}

// An INI kept elsewhere through a symbolic link is followed: the save replaces its target and
// the link stays a link.
void TestSettingsStore::symbolicLinkIsFollowed()
{
    QTemporaryDir dir, elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("kept.ini"));
    writeFile(target, "[player1]\nbank=70\n");
    const QString link = dir.filePath(QStringLiteral("halvekslot.ini"));
    QVERIFY(QFile::link(target, link));
    velmo::SettingsStore store(dir.path());
    QCOMPARE(store.read("halvekslot", "player1", "bank"), std::string("70"));
    store.write("halvekslot", "player1", "bank", "80");
    store.flush();
    QCOMPARE(store.problem(), QString());
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(fileContents(target).contains("\nbank=80\n"));
}

VELMO_TEST_CLASS(TestSettingsStore, Core)
#include "test_settings_store.moc"
