// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/fake_ports.h"
#include "records/player_record.h"
#include "tests/support/test_main.h"

#include <QTest>

#include <limits>

using velmo::i16;
using velmo::i32;
using velmo::MachineState;
using velmo::testing::MemoryStore;

namespace {

// The 19 fields of the record and the limits, named here rather than through the record table,
// so a table entry that points at the wrong field shows up.
auto recordFields(const MachineState& s)
{
    return std::make_tuple(s.sizescreen, s.howmanyspins, s.soundonoff, s.machinepay, s.winroll,
                           s.reelspeed, s.amountinvested, s.wager, s.total, s.bank, s.games,
                           s.currentplayer, s.grandwon, s.majorwon, s.minorwon, s.jackpotbank,
                           s.grand, s.major, s.minor, s.autoplayGameLimit, s.autoplayFeatureStop,
                           s.autoplayWinLimit, s.autoplayLossLimit, s.realityCheck);
}

// Every int16 field gets its own value from base16 on, every int32 field its own from base32.
void fillRecord(MachineState& s, int base16, int step16, i32 base32, i32 step32, const std::string& name)
{
    int k = 0;
    for (i16* f : {&s.sizescreen, &s.howmanyspins, &s.soundonoff, &s.machinepay, &s.winroll,
                   &s.reelspeed, &s.grandwon, &s.majorwon, &s.minorwon, &s.autoplayGameLimit,
                   &s.autoplayFeatureStop, &s.realityCheck})
        *f = static_cast<i16>(base16 + step16 * k++);
    k = 0;
    for (i32* f : {&s.amountinvested, &s.wager, &s.total, &s.bank, &s.games, &s.jackpotbank,
                   &s.grand, &s.major, &s.minor, &s.autoplayWinLimit, &s.autoplayLossLimit})
        *f = base32 + step32 * k++;
    s.currentplayer = name;
}

MachineState storedPlayer()
{
    MachineState s;
    fillRecord(s, 3, 1, 5000, 1000, "Ann Lee");
    s.reelspeed = 8;
    return s;
}

const std::vector<std::string> kGameKeys = {
    "sizescreen", "howmanyspins", "soundonoff", "machinepay", "winroll", "reelspeed",
    "amountinvested", "wager", "total", "bank", "games", "currentplayer",
    "grandwon", "majorwon", "minorwon", "jackpotbank"};
// The limits the player sets, after the record in the same section.
const std::vector<std::string> kLimitKeys = {"autoplaygames", "autoplayfeature", "autoplaywin", "autoplayloss",
                                             "realitycheck"};

std::string section(const MemoryStore::Write& w)
{
    const std::size_t begin = w.at.find('/') + 1;
    return w.at.substr(begin, w.at.rfind('/') - begin);
}

// The writes of a save that belong to the player record: a save also writes the round in
// progress, in a section of its own, and each file's check of the record.
std::vector<MemoryStore::Write> recordWrites(const MemoryStore& store)
{
    std::vector<MemoryStore::Write> writes;
    for (const auto& w : store.writes)
        if (section(w) != "round" && !w.at.ends_with("/check"))
            writes.push_back(w);
    return writes;
}

} // namespace

class TestPlayerRecord : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstSaveWritesWholeRecordInTableOrder();
    void saveWithoutNameSkipsOnlyTheName();
    void valuesAreWrittenAsPlainDecimal();
    void roundTripKeepsEveryField_data();
    void roundTripKeepsEveryField();
    void loadReadsMetersBeforeJackpotCounts();
    void loadLeavesFieldOfBadValue();
    void chooseSlotErrorRule_data();
    void chooseSlotErrorRule();
    void vacantSlotKeepsCarriedFields();
    void currentSlotNumber_data();
    void currentSlotNumber();
    void saveGoesToCurrentSlot();
    void autoplayNotice();
    void firstStartMarker();
};

// A first save of a new player's record writes 16 keys under "halvekslot" and the three meters
// under "allslot", in the record's order.
void TestPlayerRecord::firstSaveWritesWholeRecordInTableOrder()
{
    MemoryStore store;
    MachineState s;
    velmo::loadRecord(store, s, 1); // empty store: every field stays at its start value
    velmo::raiseMetersToFloors(s);
    s.machinepay = 4;
    s.reelspeed = 1;

    velmo::saveRecord(store, s, 1, true);

    std::vector<MemoryStore::Write> expected;
    for (const std::string& key : kGameKeys) {
        std::string value = "0";
        if (key == "machinepay")
            value = "4";
        else if (key == "reelspeed")
            value = "1";
        else if (key == "currentplayer")
            value = "";
        expected.push_back({MemoryStore::address("halvekslot", "player1", key), value});
    }
    expected.push_back({"allslot/player1/grand", "200000"});
    expected.push_back({"allslot/player1/major", "20000"});
    expected.push_back({"allslot/player1/minor", "2000"});
    for (const std::string& key : kLimitKeys)
        expected.push_back({MemoryStore::address("halvekslot", "player1", key), "0"});
    const auto writes = recordWrites(store);
    QCOMPARE(writes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        QVERIFY2(writes[i] == expected[i], expected[i].at.c_str());
    // One flush after the last key, so the record and the round reach the disk together.
    QCOMPARE(store.flushedAfter, std::vector<std::size_t>{store.writes.size()});
    QCOMPARE(section(store.writes.back()), std::string("round"));
    // Each file's part of the record is saved with its check, which then agrees with it.
    QCOMPARE(store.get("halvekslot", "player1", "check").size(), std::size_t(8));
    QCOMPARE(store.get("allslot", "player1", "check").size(), std::size_t(8));
    QCOMPARE(velmo::recordDamage(store, 1), std::string());
    store.set("halvekslot", "player1", "bank", "9000");
    QVERIFY(velmo::recordDamage(store, 1).find("does not agree with its check") != std::string::npos);
}

// The save on closing the options window leaves the stored name alone.
void TestPlayerRecord::saveWithoutNameSkipsOnlyTheName()
{
    MemoryStore store;
    store.set("halvekslot", "player2", "currentplayer", "Zoë");
    velmo::saveRecord(store, storedPlayer(), 2, false);

    QCOMPARE(recordWrites(store).size(), std::size_t(23));
    std::vector<std::string> keys;
    for (const auto& w : recordWrites(store))
        keys.push_back(w.at.substr(w.at.rfind('/') + 1));
    std::vector<std::string> expected = kGameKeys;
    std::erase(expected, "currentplayer");
    expected.insert(expected.end(), {"grand", "major", "minor"});
    expected.insert(expected.end(), kLimitKeys.begin(), kLimitKeys.end());
    QCOMPARE(keys, expected);
    QCOMPARE(store.flushedAfter, std::vector<std::size_t>{store.writes.size()});
    QCOMPARE(store.get("halvekslot", "player2", "currentplayer"), std::string("Zoë"));
}

void TestPlayerRecord::valuesAreWrittenAsPlainDecimal()
{
    MemoryStore store;
    MachineState s;
    s.bank = 123456;
    s.total = -250;
    s.grand = std::numeric_limits<i32>::min();
    s.howmanyspins = -32768;
    velmo::saveRecord(store, s, 1, true);
    QCOMPARE(store.get("halvekslot", "player1", "bank"), std::string("123456"));
    QCOMPARE(store.get("halvekslot", "player1", "total"), std::string("-250"));
    QCOMPARE(store.get("allslot", "player1", "grand"), std::string("-2147483648"));
    QCOMPARE(store.get("halvekslot", "player1", "howmanyspins"), std::string("-32768"));
}

// Whatever a record holds, saving and loading it gives the same 19 fields back.
void TestPlayerRecord::roundTripKeepsEveryField_data()
{
    QTest::addColumn<int>("base16");
    QTest::addColumn<int>("step16");
    QTest::addColumn<int>("base32");
    QTest::addColumn<int>("step32");
    QTest::addColumn<QString>("name");

    constexpr int max16 = std::numeric_limits<i16>::max(), min16 = std::numeric_limits<i16>::min();
    constexpr int max32 = std::numeric_limits<i32>::max(), min32 = std::numeric_limits<i32>::min();
    QTest::newRow("maxima") << max16 << -1 << max32 << -1 << "ZOË";
    QTest::newRow("minima") << min16 << 1 << min32 << 1 << "Ann Lee";
    QTest::newRow("negative statistics") << -250 << 7 << -250 << 1000 << "";
    QTest::newRow("typical") << 1 << 1 << 123456 << 5000 << "bob";
}

void TestPlayerRecord::roundTripKeepsEveryField()
{
    QFETCH(int, base16);
    QFETCH(int, step16);
    QFETCH(int, base32);
    QFETCH(int, step32);
    QFETCH(QString, name);

    MemoryStore store;
    MachineState saved;
    fillRecord(saved, base16, step16, base32, step32, name.toStdString());
    velmo::saveRecord(store, saved, 3, true);

    MachineState loaded;
    loaded.currentplayer = "someone else";
    QVERIFY(!velmo::loadRecord(store, loaded, 3));
    QVERIFY(recordFields(loaded) == recordFields(saved));
}

// A load reads the keys of the record with the jackpot meters before the jackpot counts.
void TestPlayerRecord::loadReadsMetersBeforeJackpotCounts()
{
    MemoryStore store;
    MachineState s;
    velmo::loadRecord(store, s, 5);

    std::vector<std::string> expected;
    for (std::size_t i = 0; i < 12; ++i)
        expected.push_back(MemoryStore::address("halvekslot", "player5", kGameKeys[i]));
    for (const char* key : {"grand", "major", "minor"})
        expected.push_back(MemoryStore::address("allslot", "player5", key));
    for (std::size_t i = 12; i < 16; ++i)
        expected.push_back(MemoryStore::address("halvekslot", "player5", kGameKeys[i]));
    for (const std::string& key : kLimitKeys)
        expected.push_back(MemoryStore::address("halvekslot", "player5", key));
    QCOMPARE(store.reads, expected);
}

void TestPlayerRecord::loadLeavesFieldOfBadValue()
{
    MemoryStore store;
    velmo::saveRecord(store, storedPlayer(), 1, true);
    store.set("halvekslot", "player1", "bank", "12.5");
    store.set("allslot", "player1", "major", "99999999999");

    MachineState s;
    s.bank = 777;
    s.major = 20000;
    QVERIFY(velmo::loadRecord(store, s, 1));
    QCOMPARE(s.bank, 777);
    QCOMPARE(s.major, 20000);
    QCOMPARE(s.wager, storedPlayer().wager);
}

// Picking a slot: every failed read sets the reel speed to 1 when it happens, so only a failure
// at or after "reelspeed" is left standing; the name never fails.
void TestPlayerRecord::chooseSlotErrorRule_data()
{
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // "<absent>" removes the key
    QTest::addColumn<int>("reelspeed");
    QTest::addColumn<bool>("failed");

    QTest::newRow("all valid") << "" << "" << "" << 8 << false;
    QTest::newRow("reelspeed bad") << "halvekslot" << "reelspeed" << "fast" << 1 << true;
    QTest::newRow("reelspeed out of range") << "halvekslot" << "reelspeed" << "40000" << 1 << true;
    QTest::newRow("reelspeed absent") << "halvekslot" << "reelspeed" << "<absent>" << 1 << true;
    QTest::newRow("sizescreen bad, read before reelspeed") << "halvekslot" << "sizescreen" << "big" << 8 << true;
    QTest::newRow("games empty") << "halvekslot" << "games" << "" << 1 << true;
    QTest::newRow("meter absent") << "allslot" << "minor" << "<absent>" << 1 << true;
    QTest::newRow("jackpotbank bad, read last") << "halvekslot" << "jackpotbank" << "1.5" << 1 << true;
    QTest::newRow("name absent") << "halvekslot" << "currentplayer" << "<absent>" << 8 << false;
    // Records saved before there were limits lack their keys: no limits, and no error rule.
    QTest::newRow("limit absent") << "halvekslot" << "realitycheck" << "<absent>" << 8 << false;
    QTest::newRow("limit not a number") << "halvekslot" << "autoplaywin" << "lots" << 8 << false;
}

void TestPlayerRecord::chooseSlotErrorRule()
{
    QFETCH(QString, app);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, reelspeed);
    QFETCH(bool, failed);

    MemoryStore store;
    velmo::saveRecord(store, storedPlayer(), 2, true);
    if (value == "<absent>")
        store.erase(app.toStdString(), "player2", key.toStdString());
    else if (!key.isEmpty())
        store.set(app.toStdString(), "player2", key.toStdString(), value.toStdString());

    MachineState s;
    QCOMPARE(velmo::chooseSlot(store, s, 2), failed);
    QCOMPARE(int(s.reelspeed), reelspeed);
    QCOMPARE(s.playerSlot, std::string("2"));
}

// A new player in a vacant slot starts with no money or name, but inherits the previous
// player's free-spin and jackpot counts, sound and screen settings and jackpot meters.
void TestPlayerRecord::vacantSlotKeepsCarriedFields()
{
    MemoryStore store;
    MachineState s;
    fillRecord(s, 3, 1, 5000, 1000, "Ann Lee");
    s.howmanyspins = 3;
    s.grandwon = 2;
    s.soundonoff = -1;
    s.sizescreen = 800;
    s.machinepay = 1;
    s.winroll = 1;
    s.reelspeed = 10;
    velmo::saveRecord(store, s, 1, true);
    velmo::chooseSlot(store, s, 1);
    const MachineState before = s;

    QVERIFY(velmo::chooseSlot(store, s, 4));

    QCOMPARE(s.playerSlot, std::string("4"));
    QCOMPARE(s.howmanyspins, i16(3));
    QCOMPARE(s.grandwon, i16(2));
    QCOMPARE(s.majorwon, before.majorwon);
    QCOMPARE(s.minorwon, before.minorwon);
    QCOMPARE(s.jackpotbank, before.jackpotbank);
    QCOMPARE(s.soundonoff, i16(-1));
    QCOMPARE(s.sizescreen, i16(800));
    QCOMPARE(s.grand, before.grand);
    QCOMPARE(s.major, before.major);
    QCOMPARE(s.minor, before.minor);

    QCOMPARE(s.bank, 0);
    QCOMPARE(s.wager, 0);
    QCOMPARE(s.total, 0);
    QCOMPARE(s.games, 0);
    QCOMPARE(s.amountinvested, 0);
    QCOMPARE(s.currentplayer, std::string());
    QCOMPARE(s.machinepay, i16(4));
    QCOMPARE(s.winroll, i16(0));
    QCOMPARE(s.reelspeed, i16(1));
    // The limits are the player's own: the new one starts without any.
    QVERIFY(before.autoplayGameLimit != 0 && before.realityCheck != 0);
    QCOMPARE(s.autoplayGameLimit, i16(0));
    QCOMPARE(s.autoplayFeatureStop, i16(0));
    QCOMPARE(s.autoplayWinLimit, 0);
    QCOMPARE(s.autoplayLossLimit, 0);
    QCOMPARE(s.realityCheck, i16(0));
}

void TestPlayerRecord::currentSlotNumber_data()
{
    QTest::addColumn<QString>("playerSlot");
    QTest::addColumn<int>("slot");
    for (int n = 1; n <= 6; ++n)
        QTest::addRow("%d", n) << QString::number(n) << n;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("seven") << "7" << 1;
    QTest::newRow("zero") << "0" << 1;
    QTest::newRow("compared as text, not as a number") << "03" << 1;
    QTest::newRow("blank before") << " 3" << 1;
}

void TestPlayerRecord::currentSlotNumber()
{
    QFETCH(QString, playerSlot);
    QFETCH(int, slot);
    MachineState s;
    s.playerSlot = playerSlot.toStdString();
    QCOMPARE(velmo::currentSlotNumber(s), slot);
}

// Closing the table while slot 4 is current writes slot 4; slot 1 keeps its record.
void TestPlayerRecord::saveGoesToCurrentSlot()
{
    MemoryStore store;
    MachineState s = storedPlayer();
    s.playerSlot = "4";
    velmo::saveRecord(store, s, velmo::currentSlotNumber(s), true);
    for (const auto& w : recordWrites(store))
        QCOMPARE(section(w), std::string("player4"));
    QCOMPARE(velmo::readSlotName(store, 4), std::string("Ann Lee"));
    QCOMPARE(velmo::readSlotName(store, 1), std::string());
}

void TestPlayerRecord::autoplayNotice()
{
    MemoryStore store;
    MachineState s;
    s.autoplayNoticeShown = 5;
    velmo::readAutoplayNotice(store, s);
    QCOMPARE(s.autoplayNoticeShown, i16(5)); // absent: unchanged

    velmo::writeAutoplayNotice(store, -1);
    QCOMPARE(store.writes.size(), std::size_t(1));
    QVERIFY(store.writes[0] == (MemoryStore::Write{"halvekslot/notice/autoplay", "-1"}));
    velmo::readAutoplayNotice(store, s);
    QCOMPARE(s.autoplayNoticeShown, i16(-1));
}

// The first-start marker is set once and stays out of the "notice" section.
void TestPlayerRecord::firstStartMarker()
{
    MemoryStore store;
    QVERIFY(velmo::isFirstStart(store));
    QVERIFY(velmo::isFirstStart(store));
    velmo::markFirstStartDone(store);
    QVERIFY(!velmo::isFirstStart(store));
    for (const auto& w : store.writes)
        QVERIFY(section(w) != "notice");
}

VELMO_TEST_CLASS(TestPlayerRecord, Core)
#include "test_player_record.moc"
