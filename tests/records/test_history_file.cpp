// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The history files: what is saved reads back the same, a save replaces the file whole, and a
// damaged file costs only what cannot be read.
#include "records/history_file.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

using namespace velmo;

namespace {

// Builds a game with every optional part filled (free spins, jackpot, gamble), so a round trip
// covers all fields. The bank argument sets bankBefore, and bankAfter is bank + 1000; the
// damaged-file rows use bankBefore to tell games apart, e.g. fullGame(7000) has bankBefore 7000.
GameRecord fullGame(i32 bank)
{
    GameRecord g;
    g.playedAt = "2026-12-12T21:04:05+01:00";
    g.machinepay = 4;
    g.linesPlayed = 25;
    g.betPerLine = 2;
    g.totalBet = 50;
    g.stops = {21, 20, 16, 17, 18};
    g.logoMorph = 2;
    g.voids = 3;
    g.lineWins = {{3, Symbol::SYM7, 4, 100}, {10, Symbol::SYM10, 2, 4}};
    g.scatters = 3;
    g.scatterPay = 250;
    g.gameWin = 354;
    g.freeSpins = FreeSpinRecord{21, {{{1, 2, 3, 4, 5}, 1, 0, 40}, {{22, 22, 22, 22, 22}, 2, 1, 0}}, 394, true};
    g.jackpot = JackpotRecord{8, "bet30", 1500, true};
    g.gamble = GambleRecord{394, {{394, "red", 1, true}, {788, "spades", 3, false}}, std::nullopt, false};
    g.bankBefore = bank;
    g.bankAfter = bank + 1000;
    g.metersBefore = {200000, 20000, 2000};
    g.metersAfter = {200050, 20030, 2020};
    return g;
}

// Wraps a JSON array of games in the top-level object that load expects, so a row can hand-edit
// single games while format, version and slot stay valid.
QByteArray withGames(const QJsonArray& games)
{
    return QJsonDocument(QJsonObject{{"format", "velmo-history"}, {"version", 1}, {"slot", 1}, {"games", games}})
        .toJson();
}

QJsonObject gameObject(const GameRecord& g)
{
    // Serialises one game through historyJson itself and takes the first entry of "games", so each
    // hand-damaged game starts from exactly what a save writes.
    return QJsonDocument::fromJson(historyJson(1, StoredHistory{{g}, 0, {}})).object()["games"].toArray()[0].toObject();
}

} // namespace

// Each test makes its own QTemporaryDir, so HistoryFiles starts on an empty folder and its files
// are removed when the test ends.
class TestHistoryFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every field of a game with all its features reads back as it was saved, per slot.
    void savedGamesReadBack()
    {
        QTemporaryDir dir;
        HistoryFiles files(dir.path());
        const std::vector<GameRecord> one = {fullGame(5000), fullGame(4000)};
        GameRecord plain = fullGame(1);
        plain.freeSpins.reset();
        plain.jackpot.reset();
        // plain has no free spins or jackpot and a gamble with no steps, so absent optional parts
        // must also read back as absent.
        plain.gamble = GambleRecord{10, {}, 10, true};
        plain.finishedAfterRestart = true;
        // cancelled keeps default values except for the bet figures, with bankBefore equal to
        // bankAfter.
        GameRecord cancelled;
        cancelled.playedAt = "2026-12-12T22:00:00+01:00";
        cancelled.linesPlayed = 5;
        cancelled.betPerLine = 3;
        cancelled.totalBet = 15;
        cancelled.bankBefore = cancelled.bankAfter = 90;
        cancelled.cancelled = true;
        files.write(1, {one, 0, {}});
        // Written by save point 7, with the games save point 6 had left.
        const StoredHistory third{{cancelled, plain}, 7, {plain}};
        files.write(3, third);
        QCOMPARE(files.load(1), one);
        QCOMPARE(files.read(3), third);
        // Slot 2 was never written; loading it gives an empty list.
        QVERIFY(files.load(2).empty());
        QCOMPARE(files.fileName(3), dir.path() + QStringLiteral("/history-player3.json"));
        // Replaced whole: nothing of the temporary file stays behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
        // A record that committed 7 shows the games 7 wrote; one that stopped at 6 shows those
        // 6 had left.
        QCOMPARE(committedGames(third, 7), third.games);
        QCOMPARE(committedGames(third, 6), third.before);
    }

    void damagedFileCostsOnlyWhatCannotBeRead_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QList<i32>>("banksKept");

        // good (bank 7000) is the game expected to survive each partly damaged row; the damaged
        // one uses bank 6000, so the kept list shows which game was dropped.
        const QJsonObject good = gameObject(fullGame(7000));
        const QByteArray whole = withGames({good, gameObject(fullGame(6000))});
        // In rows where the whole file is unreadable or has the wrong shape, banksKept is empty:
        // every game is lost.
        QTest::newRow("not JSON") << QByteArray("\x01\x02garbage") << QList<i32>{};
        // Half of the serialised text is not valid JSON, so nothing at all is kept.
        QTest::newRow("cut short") << whole.left(whole.size() / 2) << QList<i32>{};
        QTest::newRow("empty") << QByteArray() << QList<i32>{};
        QTest::newRow("another format") << QByteArray(R"({"format": "other", "games": []})") << QList<i32>{};
        QTest::newRow("games not a list") << QByteArray(R"({"format": "velmo-history", "games": 3})") << QList<i32>{};

        QJsonObject badStop = gameObject(fullGame(6000));
        badStop["stops"] = QJsonArray{1, 2, 3, 4, 23};
        // The damaged game comes second here and first in other rows, so dropping it must not
        // depend on its position.
        QTest::newRow("a stop off the strip") << withGames({good, badStop}) << QList<i32>{7000};
        QJsonObject noBank = gameObject(fullGame(6000));
        noBank.remove("bankAfter");
        QTest::newRow("a figure missing") << withGames({noBank, good}) << QList<i32>{7000};
        QJsonObject fraction = gameObject(fullGame(6000));
        fraction["gameWin"] = 1.5;
        QTest::newRow("a figure not whole") << withGames({fraction, good}) << QList<i32>{7000};
        QJsonObject wideBet = gameObject(fullGame(6000));
        wideBet["totalBet"] = 70000;
        QTest::newRow("a figure too wide") << withGames({good, wideBet}) << QList<i32>{7000};
        QJsonObject badCard = gameObject(fullGame(6000));
        QJsonObject gamble = badCard["gamble"].toObject();
        gamble["steps"] = QJsonArray{QJsonObject{{"stake", 1}, {"choice", "red"}, {"card", 9}, {"won", true}}};
        badCard["gamble"] = gamble;
        QTest::newRow("a card not in the deck") << withGames({badCard, good}) << QList<i32>{7000};

        // Builds twelve games with banks 0, 100, …, 1100. Only 0 through 900 are expected, so load
        // keeps the first ten in file order and drops the rest.
        QJsonArray twelve;
        QList<i32> ten;
        for (int i = 0; i < 12; ++i) {
            twelve.append(gameObject(fullGame(100 * i)));
            if (i < 10)
                ten.append(100 * i);
        }
        QTest::newRow("more than ten") << withGames(twelve) << ten;
    }
    void damagedFileCostsOnlyWhatCannotBeRead()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QList<i32>, banksKept);
        QTemporaryDir dir;
        HistoryFiles files(dir.path());
        // Writes the raw bytes under the name HistoryFiles uses for slot 1 without going through
        // write, so load has to read them as they are.
        QFile file(files.fileName(1));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        QList<i32> banks;
        // Each game's bankBefore shows which games survived and in what order.
        for (const GameRecord& g : files.load(1))
            banks.append(g.bankBefore);
        QCOMPARE(banks, banksKept);
    }

    void playedAtCarriesTheOffset_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<qint64>("utcSeconds");
        QTest::addColumn<QString>("stamp");
        // 2026-12-13 11:12:50 UTC and 2026-07-01 11:12:50 UTC.
        const qint64 winter = 1797160370, summer = 1782904370;
        QTest::newRow("Berlin, winter") << QByteArray("Europe/Berlin") << winter << "2026-12-13T12:12:50+01:00";
        QTest::newRow("Berlin, summer") << QByteArray("Europe/Berlin") << summer << "2026-07-01T13:12:50+02:00";
        QTest::newRow("UTC") << QByteArray("UTC") << winter << "2026-12-13T11:12:50+00:00";
        QTest::newRow("New York") << QByteArray("America/New_York") << winter << "2026-12-13T06:12:50-05:00";
        // The half-hour and quarter-hour offsets check that the minutes of the offset are written
        // too, not only the hours.
        QTest::newRow("half hours west") << QByteArray("America/St_Johns") << winter << "2026-12-13T07:42:50-03:30";
        QTest::newRow("quarter hours east") << QByteArray("Asia/Kathmandu") << winter << "2026-12-13T16:57:50+05:45";
    }
    // `playedAt` names one moment in any zone: local time with its offset, read back to the same instant.
    void playedAtCarriesTheOffset()
    {
        QFETCH(QByteArray, zone);
        QFETCH(qint64, utcSeconds);
        QFETCH(QString, stamp);
        // TZ is saved and restored around historyTimeStamp so later tests keep the process zone;
        // tzset makes the C library read TZ again after each change.
        const QByteArray before = qgetenv("TZ");
        qputenv("TZ", zone);
        tzset();
        // The moment is built in UTC so it is the same instant in every row; the last compare
        // checks that parsing the stamp, with its offset, returns that instant.
        const QDateTime moment = QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC);
        const std::string written = historyTimeStamp(moment);
        qputenv("TZ", before);
        tzset();
        QCOMPARE(QString::fromStdString(written), stamp);
        QCOMPARE(QDateTime::fromString(QString::fromStdString(written), Qt::ISODate), moment);
    }
};

VELMO_TEST_CLASS(TestHistoryFile, None)
#include "test_history_file.moc"
