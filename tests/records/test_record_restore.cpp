// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A player's record that cannot vouch for the credit, beside a recall and a ledger that hold it:
// the credit comes back from the newest sound copy, and the player is told from where.
#include "records/game_recorder.h"
#include "records/ledger_journal.h"
#include "records/player_record.h"
#include "records/record_restore.h"
#include "records/save_point.h"
#include "tests/support/fake_ports.h"
#include "tests/support/memory_ledger.h"
#include "tests/support/test_main.h"

#include <QTest>

#include <functional>

using namespace velmo;
using namespace velmo::testing;

namespace {

GameRecord gameEndingAt(i32 bank, const char* playedAt)
{
    GameRecord g;
    g.playedAt = playedAt;
    g.linesPlayed = 25;
    g.betPerLine = 1;
    g.totalBet = 25;
    g.stops = {1, 2, 3, 4, 5};
    g.bankBefore = bank + 25;
    g.bankAfter = bank;
    return g;
}

using Change = std::function<void(std::map<std::string, std::string>& values)>;

} // namespace

Q_DECLARE_METATYPE(Change)

class TestRecordRestore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void creditComesFromTheNewestSoundCopy_data();
    void creditComesFromTheNewestSoundCopy();
};

void TestRecordRestore::creditComesFromTheNewestSoundCopy_data()
{
    QTest::addColumn<Change>("change");      // done to the saved record
    QTest::addColumn<int>("recallBank");     // the recall's newest game ends there (-1: no recall)
    QTest::addColumn<int>("ledgerBank");     // the ledger's, a minute later (-1: no ledger)
    QTest::addColumn<int>("bank");           // the credit after the start
    QTest::addColumn<QString>("notice");     // part of what the player is told; empty for nothing

    const auto set = [](const char* key, const char* value) {
        return Change([key, value](auto& v) { v[std::string("halvekslot/player1/") + key] = value; });
    };
    const Change lost = [](auto& v) { std::erase_if(v, [](const auto& kv) { return kv.first.starts_with("halvekslot/"); }); };
    QTest::newRow("sound record") << Change([](auto&) {}) << 5316 << 5316 << 5316 << QString();
    QTest::newRow("sound record, coins put in since") << Change([](auto&) {}) << 5000 << -1 << 5316 << QString();
    QTest::newRow("first start") << lost << -1 << -1 << 0 << QString();
    QTest::newRow("record lost, recall holds it") << lost << 5316 << -1 << 5316
                                                   << QStringLiteral("is missing; 5316 coins were restored from the recall");
    QTest::newRow("unreadable credit") << set("bank", "5316x") << 5316 << -1 << 5316
                                       << QStringLiteral("could not be read; 5316 coins were restored from the recall");
    QTest::newRow("altered credit, ledger newer") << set("bank", "9316") << 5300 << 5316 << 5316
                                                  << QStringLiteral("5316 coins were restored from game 1 of the game ledger");
    QTest::newRow("ledger number lost") << set("ledger", "") << 5316 << 5316 << 5316 << QString();
    QTest::newRow("unreadable credit, no copy") << set("bank", "53l6") << -1 << -1 << 0
                                                << QStringLiteral("no other record holds it");
}

void TestRecordRestore::creditComesFromTheNewestSoundCopy()
{
    QFETCH(Change, change);
    QFETCH(int, recallBank);
    QFETCH(int, ledgerBank);
    QFETCH(int, bank);
    QFETCH(QString, notice);

    MemoryStore store;
    MemoryHistory history;
    MemoryLedger ledger;
    MachineState saved;
    saved.bank = 5316;
    saved.playerSlot = "1";
    store.write(kGameApp, "player1", kLedgerKey, "1");
    store.write(kGameApp, "player1", kRecallCommitKey, "1");
    saveRecord(store, saved, 1, true);
    change(store.values);
    if (recallBank >= 0)
        history.stored[1] = {{gameEndingAt(recallBank, "2026-12-14T10:00:00+00:00")}, 1, {}};
    if (ledgerBank >= 0) {
        LedgerGame g{1, 1, *secondsOfPlayedAt("2026-12-14T10:01:00+00:00"), 0,
                     gameEndingAt(ledgerBank, "2026-12-14T10:01:00+00:00")};
        ledger.write(1, 0, {g});
    }

    MachineState s;
    GameRecorder recorder(&history);
    LedgerJournal journal(recorder, ledger, store, s);
    recorder.setLedger(&journal);
    recorder.committed = [&store](int slot) { return trustedCommittedNumber(store, slot, kRecallCommitKey); };
    loadRecord(store, s, 1);
    recorder.useSlot(1);
    const QString told = QString::fromStdString(restoreCredit(store, s, 1, &recorder));
    QCOMPARE(int(s.bank), bank);
    if (notice.isEmpty())
        QVERIFY2(told.isEmpty(), qPrintable(told));
    else
        QVERIFY2(told.contains(notice), qPrintable(told));
    // A ledger beside a record that cannot vouch for it is never set aside or rolled back.
    QCOMPARE(ledger.games.size(), std::size_t(ledgerBank >= 0 ? 1 : 0));
}

VELMO_TEST_CLASS(TestRecordRestore, Core)
#include "test_record_restore.moc"
