// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The history files: what is saved reads back the same, a save replaces the file whole, and a
// damaged file costs only what cannot be read.
#include "history_file.h"
#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace velmo;

namespace {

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
    g.gamble = GambleRecord{394, {{394, "red", 1, true}, {788, "spades", 3, false}}, std::nullopt};
    g.bankBefore = bank;
    g.bankAfter = bank + 1000;
    g.metersBefore = {200000, 20000, 2000};
    g.metersAfter = {200050, 20030, 2020};
    return g;
}

QByteArray withGames(const QJsonArray& games)
{
    return QJsonDocument(QJsonObject{{"format", "velmo-history"}, {"version", 1}, {"slot", 1}, {"games", games}})
        .toJson();
}

QJsonObject gameObject(const GameRecord& g)
{
    return QJsonDocument::fromJson(historyJson(1, {g})).object()["games"].toArray()[0].toObject();
}

} // namespace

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
        plain.gamble = GambleRecord{10, {}, 10};
        files.save(1, one);
        files.save(3, {plain});
        QCOMPARE(files.load(1), one);
        QCOMPARE(files.load(3), std::vector<GameRecord>{plain});
        QVERIFY(files.load(2).empty());
        QCOMPARE(files.fileName(3), dir.path() + QStringLiteral("/history-player3.json"));
        // Replaced whole: nothing of the temporary file stays behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }

    void damagedFileCostsOnlyWhatCannotBeRead_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QList<i32>>("banksKept");

        const QJsonObject good = gameObject(fullGame(7000));
        const QByteArray whole = withGames({good, gameObject(fullGame(6000))});
        QTest::newRow("not JSON") << QByteArray("\x01\x02garbage") << QList<i32>{};
        QTest::newRow("cut short") << whole.left(whole.size() / 2) << QList<i32>{};
        QTest::newRow("empty") << QByteArray() << QList<i32>{};
        QTest::newRow("another format") << QByteArray(R"({"format": "other", "games": []})") << QList<i32>{};
        QTest::newRow("games not a list") << QByteArray(R"({"format": "velmo-history", "games": 3})") << QList<i32>{};

        QJsonObject badStop = gameObject(fullGame(6000));
        badStop["stops"] = QJsonArray{1, 2, 3, 4, 23};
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
        QFile file(files.fileName(1));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        QList<i32> banks;
        for (const GameRecord& g : files.load(1))
            banks.append(g.bankBefore);
        QCOMPARE(banks, banksKept);
    }
};

VELMO_TEST_CLASS(TestHistoryFile, None)
#include "test_history_file.moc"
