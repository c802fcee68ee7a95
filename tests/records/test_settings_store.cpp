#include "ini_files.h"
#include "player_record.h"
#include "settings_store.h"

#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// A copy of the store's files in a new folder under `directory`. QSettings objects on one path in
// a process share one parsed copy of the file, so a store on the copy shows what the disk holds.
QString copyOfFiles(const QString& directory)
{
    static int copies = 0;
    const QString copy = directory + QStringLiteral("/copy") + QString::number(++copies);
    QDir().mkpath(copy);
    for (const QString& file : QDir(directory).entryList({QStringLiteral("*.ini")}, QDir::Files))
        QFile::copy(directory + u'/' + file, copy + u'/' + file);
    return copy;
}

QString qs(const std::string& s) { return QString::fromStdString(s); }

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
    void unwritableDirectoryLosesWritesSilently();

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
    QCOMPARE(game.keys(), (QStringList{QStringLiteral("notice"), QStringLiteral("player1"), QStringLiteral("player2")}));
    QCOMPARE(meters.keys(), (QStringList{QStringLiteral("player1"), QStringLiteral("player2")}));

    const QJsonObject player1 = game[u"player1"].toObject();
    QCOMPARE(player1.size(), 16);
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
    QCOMPARE(meters[u"player1"].toObject().size(), 3);

    const QJsonObject player2 = game[u"player2"].toObject();
    QCOMPARE(player2[u"currentplayer"].toString(), QStringLiteral("ZOË"));
    QCOMPARE(player2[u"bank"].toString(), QStringLiteral("123456"));
    QCOMPARE(player2[u"total"].toString(), QStringLiteral("-250"));
    QCOMPARE(game[u"notice"].toObject()[u"autoplay"].toString(), QStringLiteral("-1"));
}

// Every name reads back from the store exactly as typed. Most names stand in the file as typed,
// so any INI reader sees them; QSettings quotes a name with a comma, a semicolon, an "=" or a
// blank at either end, escapes quotes, backslashes and line breaks with a backslash, and doubles
// a leading "@". An ordinary reader such as configparser sees that text, quotes and escapes
// included (column "written").
void TestSettingsStore::namesKeepTheirText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    const auto plain = [](const char* name) { QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(name); };
    plain("Ann Lee");
    plain("ZOË");
    plain("zoë");
    plain("50%");
    plain("#1 [x]");
    plain("Zoë 🎰");
    QTest::newRow("comma") << "Lee, Ann" << "\"Lee, Ann\"";
    QTest::newRow("semicolon") << "a;b" << "\"a;b\"";
    QTest::newRow("equals") << "[x]=y" << "\"[x]=y\"";
    QTest::newRow("blanks around") << " Ann " << "\" Ann \"";
    QTest::newRow("quotes") << "\"Ace\"" << "\\\"Ace\\\"";
    QTest::newRow("backslash") << "C:\\me" << "C:\\\\me";
    QTest::newRow("leading at") << "@home" << "@@home";
}

void TestSettingsStore::namesKeepTheirText()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    QTemporaryDir dir;
    {
        velmo::SettingsStore store(dir.path());
        store.write("halvekslot", "player3", "currentplayer", name.toStdString());
    }
    QVERIFY(fileContents(dir.filePath(QStringLiteral("halvekslot.ini")))
                .contains("\ncurrentplayer=" + written.toUtf8() + '\n'));

    velmo::SettingsStore reread(copyOfFiles(dir.path()));
    QCOMPARE(qs(velmo::readSlotName(reread, 3)), name);
    if (!m_havePython)
        QSKIP("python3 not found");
    const QJsonObject files = readWithConfigParser(iniFiles(dir.path()));
    const QJsonObject game = sectionsOf(files, dir.filePath(QStringLiteral("halvekslot.ini")));
    QCOMPARE(game[u"player3"].toObject()[u"currentplayer"].toString(), written);
}

void TestSettingsStore::lineBreakInNameCannotAddKeys()
{
    const std::string name = "x\nbank=999\r\n[player2]";
    QTemporaryDir dir;
    velmo::SettingsStore store(dir.path());
    store.write("halvekslot", "player1", "bank", "5");
    store.write("halvekslot", "player1", "currentplayer", name);
    store.flush();

    velmo::SettingsStore reread(copyOfFiles(dir.path()));
    QCOMPARE(reread.read("halvekslot", "player1", "bank"), std::string("5"));
    QCOMPARE(reread.read("halvekslot", "player1", "currentplayer"), name);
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
    velmo::SettingsStore reread(copyOfFiles(dir.path()));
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

// The game goes on when its store cannot be written; the writes are simply lost.
void TestSettingsStore::unwritableDirectoryLosesWritesSilently()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("plainfile")), "x");
    const QString impossible = dir.filePath(QStringLiteral("plainfile/velmo"));
    {
        velmo::SettingsStore store(impossible);
        velmo::saveRecord(store, velmo::MachineState{}, 1, true);
        QCOMPARE(store.read("halvekslot", "player1", "machinepay"), std::string("0"));
    }
    velmo::SettingsStore reread(impossible);
    QCOMPARE(reread.read("halvekslot", "player1", "machinepay"), std::string());
    QCOMPARE(fileContents(dir.filePath(QStringLiteral("plainfile"))), QByteArray("x"));
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
