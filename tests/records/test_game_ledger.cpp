// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game ledger on disk: what a kill between its write and the record's save leaves is put
// right at the next start, and a ledger file that cannot be used costs only the ledger.
#include "records/game_recorder.h"
#include "records/ledger_file.h"
#include "records/ledger_journal.h"
#include "records/save_point.h"
#include "tests/support/fake_ports.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace velmo;
using velmo::testing::MemoryStore;

namespace {

LedgerGame game(i64 number, i32 bankBefore, i32 bankAfter)
{
    LedgerGame g;
    g.number = number;
    g.session = 1;
    g.at = 1'800'000'000 + number * 10;
    g.game.playedAt = "2027-01-15T08:00:00Z";
    g.game.machinepay = 4;
    g.game.linesPlayed = 25;
    g.game.betPerLine = 1;
    g.game.totalBet = 25;
    g.game.stops = {1, 2, 3, 4, 5};
    g.game.logoMorph = 2;
    g.game.bankBefore = bankBefore;
    g.game.bankAfter = bankAfter;
    return g;
}

std::vector<i32> banksAfter(GameLedger& ledger)
{
    std::vector<i32> banks;
    for (const LedgerGame& g : ledger.newest(100))
        banks.push_back(g.game.bankAfter);
    return banks;
}

} // namespace

class GameLedgerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killBetweenLedgerAndRecord_data();
    void killBetweenLedgerAndRecord();
    void unusableFileIsKeptAside_data();
    void unusableFileIsKeptAside();
    void recorderWritesEachGameOnceAndFollowsIt();
    void deletingPlayersBeforeTheLedgerIsOpened();
    void playedAtAndSessions_data();
    void playedAtAndSessions();
    void sessionEnds();
};

// Two games written and confirmed (stamps 1, 2), then one more step (stamp 3) whose record
// save the kill may or may not have reached: the next start keeps exactly what the record saw.
void GameLedgerTest::killBetweenLedgerAndRecord_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<i64>("recordStamp");
    QTest::addColumn<std::vector<i32>>("banks");   // bankAfter, newest first
    QTest::newRow("new game, record not saved") << "append" << i64(2) << std::vector<i32>{450, 500};
    QTest::newRow("new game, record saved") << "append" << i64(3) << std::vector<i32>{900, 450, 500};
    QTest::newRow("game went on, record not saved") << "update" << i64(2) << std::vector<i32>{450, 500};
    QTest::newRow("game went on, record saved") << "update" << i64(3) << std::vector<i32>{1450, 500};
    QTest::newRow("player deleted, ledger not cleared") << "clear" << i64(3) << std::vector<i32>{};
    QTest::newRow("ledger lost its last write") << "lost" << i64(3) << std::vector<i32>{450, 500};
    QTest::newRow("record that never stamped") << "none" << i64(0) << std::vector<i32>{};
}

void GameLedgerTest::killBetweenLedgerAndRecord()
{
    QFETCH(QString, step);
    QFETCH(i64, recordStamp);
    QFETCH(std::vector<i32>, banks);
    QTemporaryDir dir;
    MemoryStore record;
    {
        LedgerFile ledger(dir.path());
        ledger.open(1);
        QVERIFY(ledger.write(1, 0, {game(1, 525, 500)}));
        QVERIFY(ledger.write(2, 1, {game(2, 500, 450)}));
        if (step == "append")
            QVERIFY(ledger.write(3, 2, {game(3, 925, 900)}));
        else if (step == "update")
            QVERIFY(ledger.write(3, 2, {game(2, 500, 1450)}));
        writeLedgerStamp(record, 1, recordStamp);
        if (step == "clear")
            writeLedgerClearStamp(record, 1, recordStamp);
    }
    LedgerFile ledger(dir.path());
    ledger.open(1);
    QCOMPARE(reconcileLedger(ledger, record, 1), recordStamp);
    QCOMPARE(banksAfter(ledger), banks);
    QCOMPARE(ledger.problem(), std::string());
    // The next write goes on from the record's stamp and is undone the same way.
    QVERIFY(ledger.write(recordStamp + 1, recordStamp, {game(10, 0, 7)}));
    ledger.rollBack(recordStamp);
    QCOMPARE(banksAfter(ledger), banks);
    if (step == "none")
        QCOMPARE(QDir(dir.path()).entryList({"ledger-player1.sqlite.damaged-*"}).size(), 1);
}

void GameLedgerTest::unusableFileIsKeptAside_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("keptAside");
    QTest::newRow("empty file") << "empty" << false;   // what a new SQLite file is
    QTest::newRow("text") << "text" << true;
    QTest::newRow("cut short") << "truncated" << true;
    QTest::newRow("another program's database") << "foreign" << true;
    QTest::newRow("newer ledger") << "newer" << true;
    QTest::newRow("folder") << "folder" << true;
    QTest::newRow("pipe") << "fifo" << true;
}

void GameLedgerTest::unusableFileIsKeptAside()
{
    QFETCH(QString, kind);
    QFETCH(bool, keptAside);
    QTemporaryDir dir;
    const QString path = dir.filePath("ledger-player2.sqlite");
    if (kind == "truncated") {
        {
            LedgerFile full(dir.path());
            full.open(2);
            for (int i = 1; i <= 200; ++i)
                QVERIFY(full.write(i, i - 1, {game(i, 100, 100)}));
        }
        QFile f(path);
        QVERIFY(f.exists());
        QVERIFY(f.resize(f.size() / 3));
        QFile::remove(path + "-wal");
        QFile::remove(path + "-shm");
    } else if (kind == "foreign" || kind == "newer") {
        {
            auto db = QSqlDatabase::addDatabase("QSQLITE", "other");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(kind == "foreign" ? q.exec("CREATE TABLE games(name TEXT)") : q.exec("PRAGMA user_version=7"));
            db.close();
        }
        QSqlDatabase::removeDatabase("other");
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (kind == "text")
            f.write(QByteArray("[player2]\nbank=5000\n").repeated(300));
    }

    LedgerFile ledger(dir.path());
    ledger.open(2);
    QCOMPARE(!ledger.problem().empty(), keptAside);
    QCOMPARE(QDir(dir.path()).entryList({"ledger-player2.sqlite.damaged-*"}, QDir::AllEntries | QDir::System).size(),
             keptAside ? 1 : 0);
    if (keptAside)
        QVERIFY(ledger.problem().find("kept as ledger-player2.sqlite.damaged-") != std::string::npos);
    // The new ledger keeps games from the next one on.
    QVERIFY(ledger.write(1, 0, {game(1, 50, 75)}));
    QCOMPARE(banksAfter(ledger), std::vector<i32>{75});
}

// The recorder writes a paid game once, then the changes of that same game, and the recall
// reads back from the ledger what the credit agrees with.
void GameLedgerTest::recorderWritesEachGameOnceAndFollowsIt()
{
    QTemporaryDir dir;
    MemoryStore record;
    MachineState s;
    s.bank = 1000;
    s.linesPlayed = 25;
    s.betPerLine = 1;
    s.machinepay = 4;
    s.amountinvested = 1000;
    for (int reel = 1; reel <= kReelCount; ++reel)
        s.reelStop[reel] = static_cast<i16>(reel);
    s.logoMorph = 2;
    {
        LedgerFile ledger(dir.path());
        GameRecorder recorder;
        LedgerJournal journal(recorder, ledger, record, s);
        recorder.clock = [] { return std::string("2027-01-15T08:00:00+01:00"); };
        recorder.setLedger(&journal);
        recorder.useSlot(1);
        QVERIFY(!journal.hasUnsaved());
        for (int i = 0; i < 3; ++i) {
            s.bank -= 25;
            recorder.gameStands(s, 0);
            s.bank += 10 * i;
            recorder.gameFinished(s);
            QVERIFY(journal.hasUnsaved());
            savePoint(record, s, {&journal});
            QVERIFY(!journal.hasUnsaved());
        }
        s.gambleStake = 20;
        s.bank -= 20;
        recorder.gambleOpened(s);   // the newest game goes on at the next save point
        savePoint(record, s, {&journal});
        QCOMPARE(savedLedgerStamp(record, 1), i64(4));
    }
    LedgerFile ledger(dir.path());
    ledger.open(1);
    const std::vector<LedgerGame> games = ledger.newest(10);
    QCOMPARE(games.size(), std::size_t(3));
    QCOMPARE(games[0].number, i64(3));
    QCOMPARE(games[0].game.bankAfter, s.bank);
    QVERIFY(games[0].game.gamble.has_value());
    QCOMPARE(games[1].game.bankAfter, 1000 - 50 + 10);
    QCOMPARE(games[2].game.bankBefore, 1000);
    QCOMPARE(games[0].at, i64(1799996400));   // 07:00 UTC
    for (const LedgerGame& g : games)
        QCOMPARE(g.session, i64(1));

    // A kill between the ledger and the record left a game the record never committed.
    QVERIFY(ledger.write(5, 4, {game(4, 975, 950)}));

    // The next run starts a session of its own and numbers on. The ledger is opened and made to
    // agree with the record only when its first game is written: the kill's game goes then.
    GameRecorder again;
    LedgerJournal journal(again, ledger, record, s);
    again.clock = [] { return std::string("2027-01-15T08:01:00+01:00"); };
    again.setLedger(&journal);
    again.useSlot(1);
    QVERIFY(!journal.hasUnsaved());
    QCOMPARE(ledger.newest(1).front().game.bankAfter, 950);
    s.bank -= 25;
    again.gameStands(s, 0);
    savePoint(record, s, {&journal});
    QCOMPARE(ledger.newest(2).size(), std::size_t(2));
    QCOMPARE(ledger.newest(1).front().number, i64(4));
    QCOMPARE(ledger.newest(1).front().game.bankAfter, s.bank);
    QCOMPARE(ledger.newest(2).back().game.bankAfter, games[0].game.bankAfter);
    QCOMPARE(ledger.newest(1).front().session, i64(2));
}

// A player deleted before the run wrote a game: the current player's ledger is put right and
// emptied; another player's is emptied and the current one is still put right at its first game.
void GameLedgerTest::deletingPlayersBeforeTheLedgerIsOpened()
{
    QTemporaryDir dir;
    MemoryStore record;
    {
        LedgerFile ledger(dir.path());
        for (int slot : {1, 2}) {
            ledger.open(slot);
            QVERIFY(ledger.write(1, 0, {game(1, 525, 500)}));
            QVERIFY(ledger.write(2, 1, {game(2, 500, 450)}));
            QVERIFY(ledger.write(3, 2, {game(3, 450, 900)}));   // a kill before the record
            writeLedgerStamp(record, slot, 2);
        }
    }
    MachineState s;
    LedgerFile ledger(dir.path());
    GameRecorder recorder;
    LedgerJournal journal(recorder, ledger, record, s);
    recorder.setLedger(&journal);
    recorder.useSlot(1);

    // Another player: emptied, while the current one stays as it was until it is needed.
    journal.stampClear(2);
    journal.clearSlot(2);
    ledger.open(2);
    QVERIFY(ledger.newest(10).empty());
    QCOMPARE(savedLedgerStamp(record, 2), i64(3));
    journal.openLedger();
    QCOMPARE(banksAfter(journal.ledger()), (std::vector<i32>{450, 500}));

    // The current player: its kill undone first, then emptied under the stamp the record keeps.
    LedgerJournal again(recorder, ledger, record, s);
    recorder.setLedger(&again);
    again.follow(1);
    again.stampClear(1);
    QCOMPARE(savedLedgerStamp(record, 1), i64(3));
    again.clearSlot(1);
    QVERIFY(again.ledger().newest(10).empty());
    QCOMPARE(again.ledger().stamp(), i64(3));
}

void GameLedgerTest::playedAtAndSessions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<i64>("seconds");   // -1: not a time
    QTest::newRow("UTC") << "1970-01-01T00:00:00Z" << i64(0);
    QTest::newRow("offset east") << "2026-12-12T21:04:05+01:00" << i64(1797105845);
    QTest::newRow("offset west") << "2026-12-12T15:34:05-04:30" << i64(1797105845);
    QTest::newRow("leap day") << "2024-02-29T12:00:00Z" << i64(1709208000);
    QTest::newRow("fraction") << "2024-02-29T12:00:00.250Z" << i64(1709208000);
    QTest::newRow("no offset, read as UTC") << "2024-02-29T12:00:00" << i64(1709208000);
    QTest::newRow("month 13") << "2024-13-01T00:00:00Z" << i64(-1);
    QTest::newRow("date only") << "2024-02-29" << i64(-1);
    QTest::newRow("bad offset") << "2024-02-29T12:00:00+0100" << i64(-1);
    QTest::newRow("empty") << "" << i64(-1);
}

void GameLedgerTest::playedAtAndSessions()
{
    QFETCH(QString, text);
    QFETCH(i64, seconds);
    const std::optional<i64> at = secondsOfPlayedAt(text.toStdString());
    QCOMPARE(at.value_or(-1), seconds);
}

// A session ends after 30 minutes without a game, or with the run.
void GameLedgerTest::sessionEnds()
{
    LedgerGame previous;
    previous.session = 4;
    previous.at = 10'000;
    QCOMPARE(sessionOf(nullptr, 5, false), i64(1));
    QCOMPARE(sessionOf(&previous, 10'000 + kSessionGap - 1, false), i64(4));
    QCOMPARE(sessionOf(&previous, 10'000 + kSessionGap, false), i64(5));
    QCOMPARE(sessionOf(&previous, 10'001, true), i64(5));
}

VELMO_TEST_CLASS(GameLedgerTest, Core)
#include "test_game_ledger.moc"
