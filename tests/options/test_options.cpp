// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/options/fake_options.h"
#include "records/player_record.h"
#include "tests/support/table_fixture.h"
#include "tests/support/test_main.h"

#include <QtTest>

#include <memory>
#include <optional>

using namespace velmo;
using namespace velmo::testing;

namespace {

constexpr const char* kWindow = "Slots_velmo";

// The table with fakes, and the options window opened from it as the player opens it.
struct Fixture {
    Fixture()
    {
        t.host.onOpenOptions = [this] {
            window = std::make_unique<FakeOptionsWindow>();
            options.emplace(t.table.context(), t.table.meters(), *window, mode);
            options->openOptions();
        };
    }

    bool open() { return t.press("btnoptions"); }
    std::string stored(std::string_view key, int slot = 1, std::string_view app = kGameApp)
    {
        return t.store.get(app, slotSection(slot), key);
    }
    void storeValue(std::string_view key, std::string_view value, int slot = 1)
    {
        t.store.write(kGameApp, slotSection(slot), key, value);
    }
    std::string label(std::string_view name, int index = 0) const { return window->caption(name, index); }

    TableFixture t;
    FakeDisplay display;
    DisplayMode mode{display};
    std::unique_ptr<FakeOptionsWindow> window;
    std::optional<Options> options;
};

} // namespace

class OptionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A name of up to 12 characters is taken as typed and shown in capitals; longer or empty
    // names are refused with a message and change nothing.
    void nameEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("12 letters") << "abcdefghijkl" << "";
        QTest::newRow("13 letters") << "abcdefghijklm" << "Name Too Long";
        QTest::newRow("12 accented, 24 bytes") << QString::fromUtf8("éèêëàâäîïôöû") << "";
        QTest::newRow("empty") << "" << "Nothing Entered";
    }
    void nameEntry()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        Fixture f;
        f.t.s.currentplayer = "old";
        QVERIFY(f.open());
        const std::size_t writes = f.t.store.writes.size();
        const std::string text = typed.toStdString();
        f.options->enterName(text);

        QCOMPARE(f.label("player1"), std::string());
        if (refusal.isEmpty()) {
            QVERIFY(f.window->messages.empty());
            QCOMPARE(f.t.s.currentplayer, text);
            QCOMPARE(f.stored("currentplayer"), text);
            const std::string upper = TextRules::asciiUpper(text);
            QCOMPARE(f.label("machine", 1), upper);
            QCOMPARE(f.label("lblcurrentplayer"), "Current Player  " + upper);
            QCOMPARE(f.t.ui.windowCaption, "Current Player       " + upper);
        } else {
            QCOMPARE(f.window->messages.size(), std::size_t(1));
            const Message& m = f.window->messages.front();
            QCOMPARE(m.title, std::string(kWindow));
            QCOMPARE(m.text, refusal.toStdString());
            QCOMPARE(m.icon, MessageIcon::Information);
            QCOMPARE(f.t.s.currentplayer, std::string("old"));
            QCOMPARE(f.t.store.writes.size(), writes);
            QCOMPARE(f.label("lblcurrentplayer"), std::string("Current Player  OLD"));
        }
    }

    // Enter on an empty box in a vacant slot leaves the slot's button without a caption.
    void emptyNameInVacantSlot()
    {
        Fixture f;
        QVERIFY(f.open());
        QCOMPARE(f.label("machine", 1), std::string("Vacant"));
        f.options->enterName("");
        QCOMPARE(f.label("machine", 1), std::string());
    }

    // A vacant slot starts with no credit and no statistics, but keeps the previous player's
    // free-spin and jackpot counts, sound and screen settings and meters.
    void vacantSlotAfterPlayer()
    {
        Fixture f;
        MachineState& s = f.t.s;
        s.currentplayer = "Ann";
        s.bank = 5000;
        s.games = 10;
        s.wager = 1000;
        s.total = 800;
        s.howmanyspins = 3;
        s.grandwon = 2;
        s.jackpotbank = 700;
        s.soundonoff = -1;
        s.sizescreen = 800;
        s.winroll = 1;
        s.reelspeed = 8;
        s.machinepay = 3;
        s.grand = 212345;
        QVERIFY(f.open());
        QCOMPARE(f.label("machine", 1), std::string("ANN"));
        QCOMPARE(f.window->selection("setspeed"), 3);

        f.options->select(Options::Group::machine, 4);
        QCOMPARE(s.playerSlot, std::string("4"));
        QCOMPARE(f.label("machine", 4), std::string("Vacant"));
        QCOMPARE(s.bank, 0);
        QCOMPARE(f.t.ui.caption("panelbank"), std::string("0"));
        QCOMPARE(s.games, 0);
        QCOMPARE(s.currentplayer, std::string());
        QCOMPARE(s.reelspeed, i16(1));
        QCOMPARE(s.machinepay, i16(4));
        QCOMPARE(s.winroll, i16(0));
        QCOMPARE(f.window->selection("Amtpayout"), 0);
        QCOMPARE(f.window->selection("setspeed"), 0);
        QCOMPARE(f.window->selection("wincounter"), 2);
        QCOMPARE(f.label("lblgames"), std::string("Games Played          "));
        QCOMPARE(f.label("lblreturned"), std::string("Returned To Player "));
        QCOMPARE(f.t.ui.windowCaption, std::string("Current Player       "));
        QCOMPARE(s.howmanyspins, i16(3));
        QCOMPARE(s.grandwon, i16(2));
        QCOMPARE(s.jackpotbank, 700);
        QCOMPARE(s.soundonoff, i16(-1));
        QCOMPARE(s.sizescreen, i16(800));
        QCOMPARE(s.grand, 212345);
    }

    // Both caption sets show the returned percentage rounded down, and winning/losing.
    void statisticCaptions_data()
    {
        QTest::addColumn<int>("bank");
        QTest::addColumn<int>("jackpotbank");
        QTest::addColumn<int>("invested");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("returned");
        QTest::addColumn<QString>("winLose");
        QTest::newRow("850 of 1000") << 0 << 0 << 0 << 850 << "85" << "0";
        QTest::newRow("859 of 1000") << 0 << 0 << 0 << 859 << "85" << "0";
        QTest::newRow("losing") << 3000 << 2000 << 5000 << 0 << "0" << "-4000";
        // Jackpots and coins paid in, summed in 32 bits: at the top they still have a value.
        QTest::newRow("paid in at the top") << 0 << 147483647 << 2000000000 << 850 << "85" << "-2147483647";
    }
    void statisticCaptions()
    {
        QFETCH(int, bank);
        QFETCH(int, jackpotbank);
        QFETCH(int, invested);
        QFETCH(int, total);
        QFETCH(QString, returned);
        QFETCH(QString, winLose);
        Fixture f;
        MachineState& s = f.t.s;
        s.bank = bank;
        s.jackpotbank = jackpotbank;
        s.amountinvested = invested;
        s.total = total;
        s.wager = 1000;
        s.games = 40;
        s.grandwon = 1;
        QVERIFY(f.open());
        QCOMPARE(f.label("lblreturned"), "Returned To Player     % " + returned.toStdString());
        QCOMPARE(f.label("lblwinlose"), "Winning/Losing " + winLose.toStdString());
        QCOMPARE(f.label("lblgames"), std::string("Games Played            40"));
        QCOMPARE(f.label("lblgrandwon"), std::string("Grand Jackpots Won     1"));
        // The slot pick's captions leave the jackpot counts without numbers.
        f.options->showStatistics(Options::Captions::SlotPick);
        QCOMPARE(f.label("lblreturned"), "Returned To Player     % " + returned.toStdString());
        QCOMPARE(f.label("lblfreespins"), std::string("Freespins Won     0"));
        QCOMPARE(f.label("lblgrandwon"), std::string("Grand Jackpots Won     "));
    }

    // A statistic that cannot be computed keeps its label's caption, and picking the slot then
    // sets the reel speed to 1 even though the record stored another.
    void statisticThatCannotBeComputed_data()
    {
        QTest::addColumn<int>("wager");
        QTest::addColumn<int>("jackpotbank");
        QTest::addColumn<QString>("label");
        QTest::newRow("zero wager") << 0 << 0 << "lblreturned";
        QTest::newRow("32-bit overflow") << 100 << 2000000000 << "lblwinlose";
        QTest::newRow("paid in one past the top") << 100 << 147483648 << "lblwinlose";
    }
    void statisticThatCannotBeComputed()
    {
        QFETCH(int, wager);
        QFETCH(int, jackpotbank);
        QFETCH(QString, label);
        Fixture f;
        MachineState& s = f.t.s;
        s.games = 5;
        s.wager = wager;
        s.jackpotbank = jackpotbank;
        s.amountinvested = 2000000000;
        s.reelspeed = 8;
        QVERIFY(f.open());
        QCOMPARE(f.label(label.toStdString()), std::string());
        QCOMPARE(s.reelspeed, i16(1));
        QCOMPARE(f.stored("reelspeed"), std::string("8"));
        QCOMPARE(f.label("lblgames"), std::string("Games Played            5"));
        QCOMPARE(f.window->selection("setspeed"), 0);
    }

    // A slot picked in the window brings its own last games; deleting its player clears them on
    // disk at once and leaves the other slots' alone.
    void deletePlayerClearsThatSlotsHistory()
    {
        Fixture f;
        GameRecord game;
        game.bankBefore = 1;
        f.t.history.games(1) = {game};
        game.bankBefore = 3;
        f.t.history.games(3) = {game};
        QVERIFY(f.open());
        f.options->pickSlot(3);
        QCOMPARE(f.t.recorder.games(), std::vector<GameRecord>{game});
        f.window->answers.push_back(MessageAnswer::Yes);
        f.options->deletePlayer();
        QVERIFY(f.t.recorder.games().empty());
        QVERIFY(f.t.history.games(3).empty());
        QCOMPARE(int(f.t.history.games(1).size()), 1);
        QCOMPARE(f.t.history.games(1).front().bankBefore, 1);
    }

    // Deleting zeroes the credit and statistics but keeps the name and jackpotbank, saves and
    // closes; answering No only closes.
    void deletePlayer_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void deletePlayer()
    {
        QFETCH(bool, yes);
        Fixture f;
        MachineState& s = f.t.s;
        s.currentplayer = "bo";
        s.bank = 1200;
        s.games = 7;
        s.wager = 700;
        s.total = 300;
        s.amountinvested = 5000;
        s.jackpotbank = 2500;
        s.grandwon = 1;
        s.machinepay = 1;
        QVERIFY(f.open());
        f.window->answers.push_back(yes ? MessageAnswer::Yes : MessageAnswer::No);
        f.options->deletePlayer();

        const Message& ask = f.window->messages.back();
        QCOMPARE(ask.text, std::string("Are you sure you want to Delete Current Player's Details ?"));
        QCOMPARE(ask.title, std::string(kWindow));
        QCOMPARE(ask.buttons, MessageButtons::YesNo);
        QCOMPARE(ask.icon, MessageIcon::Critical);
        QCOMPARE(f.window->removed, 1);
        QVERIFY(f.t.ui.windowEnabled);
        QCOMPARE(s.currentplayer, std::string("bo"));
        QCOMPARE(s.jackpotbank, 2500);
        if (yes) {
            QCOMPARE(s.bank, 0);
            QCOMPARE(s.games, 0);
            QCOMPARE(s.grandwon, i16(0));
            QCOMPARE(s.machinepay, i16(4));
            QCOMPARE(f.stored("bank"), std::string("0"));
            QCOMPARE(f.stored("currentplayer"), std::string("bo"));
            QCOMPARE(f.label("lblwinlose"), std::string("Winning/Losing -2500"));
            QCOMPARE(f.label("lblreturned"), std::string("Returned To Player     % "));
            QCOMPARE(f.label("lblgames"), std::string("Games Played            0"));
            QCOMPARE(f.t.ui.caption("panelbank"), std::string());
            QCOMPARE(f.t.ui.caption("Lblcredit"), std::string());
        } else {
            QCOMPARE(s.bank, 1200);
            QCOMPARE(s.machinepay, i16(1));
            QCOMPARE(f.stored("bank"), std::string("1200"));
        }
    }

    // Opening and closing leaves the current slot's full record in the store, gives the table
    // back and takes the gamble away.
    void openAndCloseSavesTheRecord()
    {
        Fixture f;
        MachineState& s = f.t.s;
        s.playerSlot = "3";
        s.currentplayer = "Cy";
        s.bank = 4321;
        QVERIFY(f.open());
        QVERIFY(!f.t.ui.windowEnabled);
        QCOMPARE(f.window->focus, std::string("player1"));
        f.t.table.context().enable("doublebutton");
        f.options->closeOptions();
        for (const RecordKey& k : kPlayerRecord)
            QVERIFY2(f.stored(k.key, 3, k.app) != "<absent>", k.key.data());
        QCOMPARE(f.stored("currentplayer", 3), std::string("Cy"));
        QCOMPARE(f.stored("bank", 3), std::string("4321"));
        QCOMPARE(f.stored("grand", 3, kMeterApp), std::to_string(kGrandFloor));
        QVERIFY(f.t.ui.windowEnabled);
        QVERIFY(!f.t.ui.enabled("doublebutton"));
        QVERIFY(!f.t.ui.visible("flasher", 7));
        QCOMPARE(f.window->removed, 1);
        // Closing again (the close box after OK) changes nothing.
        f.options->closeOptions();
        QCOMPARE(f.window->removed, 1);
    }

    // The close saves without the name: a name typed elsewhere since is not overwritten.
    void closeSavesWithoutTheName()
    {
        Fixture f;
        QVERIFY(f.open());
        f.t.s.currentplayer = "Zed";
        f.storeValue("currentplayer", "Kept");
        f.options->closeOptions();
        QCOMPARE(f.stored("currentplayer"), std::string("Kept"));
    }

    // Escape leaves with the player slot and every option as they were at the opening, writes
    // nothing and gives the table back.
    void escapeCancels_data()
    {
        QTest::addColumn<bool>("otherSlot");
        QTest::newRow("options changed") << false;
        QTest::newRow("options changed in another slot") << true;
    }
    void escapeCancels()
    {
        QFETCH(bool, otherSlot);
        Fixture f;
        MachineState& s = f.t.s;
        s.bank = 4321;
        s.soundonoff = 0;
        s.winroll = 0;
        s.reelspeed = 2;
        s.machinepay = 4;
        f.storeValue("bank", "777", 2);
        f.storeValue("currentplayer", "Bo", 2);
        QVERIFY(f.open());
        const std::size_t writes = f.t.store.writes.size();
        if (otherSlot) {
            f.options->select(Options::Group::machine, 2);
            QCOMPARE(s.bank, 777);
        }
        f.options->select(Options::Group::sounds, 1);
        f.options->select(Options::Group::wincounter, 1);
        f.options->select(Options::Group::setspeed, 4);
        f.options->select(Options::Group::Amtpayout, 2);
        f.options->cancelOptions();
        QCOMPARE(f.t.store.writes.size(), writes);
        QCOMPARE(currentSlotNumber(s), 1);
        QCOMPARE(s.bank, 4321);
        QCOMPARE(s.soundonoff, i16(0));
        QCOMPARE(s.winroll, i16(0));
        QCOMPARE(s.reelspeed, i16(2));
        QCOMPARE(s.machinepay, i16(4));
        QVERIFY(f.t.ui.windowEnabled);
        QCOMPARE(f.window->removed, 1);
        // The close box afterwards finds the window gone.
        f.options->closeOptions();
        QCOMPARE(f.t.store.writes.size(), writes);
    }

    // Selecting another button of a group runs its click; selecting the selected one does not.
    void optionGroups()
    {
        Fixture f;
        MachineState& s = f.t.s;
        QVERIFY(f.open());
        f.options->select(Options::Group::setspeed, 2);
        QCOMPARE(s.reelspeed, i16(4));
        QCOMPARE(f.label("speedlab"), std::string("Current Speed =   3"));
        s.reelspeed = 10;
        f.options->select(Options::Group::setspeed, 2);
        QCOMPARE(s.reelspeed, i16(10));

        f.options->select(Options::Group::wincounter, 1);
        QCOMPARE(s.winroll, i16(1));
        QCOMPARE(f.label("wincounter", 1), std::string(" ON"));
        QCOMPARE(f.label("wincounter", 2), std::string(" OFF"));
        f.options->select(Options::Group::Amtpayout, 2);
        QCOMPARE(s.machinepay, i16(1));
        f.options->select(Options::Group::sounds, 1);
        QCOMPARE(s.soundonoff, i16(-1));

        // Re-selecting the current slot does not load it again.
        s.bank = 999;
        f.options->select(Options::Group::machine, 1);
        QCOMPARE(s.bank, 999);
    }

    // After every change of slot each button group shows what the picked slot has stored, the
    // sound's included: ON, then slot 2, then slot 1 shows slot 1's sound off, which is what
    // O.K. keeps. Both win counter buttons stay labelled.
    void buttonsFollowTheSlotPicked()
    {
        Fixture f;
        MachineState& s = f.t.s;
        // Whole records: a slot missing a key reads with speed 1.
        const auto store = [&](int slot, std::string name, i16 sound, i16 winroll, i16 speed, i16 pay) {
            MachineState r;
            r.currentplayer = std::move(name);
            r.soundonoff = sound;
            r.winroll = winroll;
            r.reelspeed = speed;
            r.machinepay = pay;
            saveRecord(f.t.store, r, slot, true);
        };
        store(1, "ann", 0, 0, 2, 3);
        store(2, "bob", -1, 1, 10, 1);
        s.currentplayer = "ann";
        s.soundonoff = 0;
        s.winroll = 0;
        s.reelspeed = 2;
        s.machinepay = 3;
        QVERIFY(f.open());
        f.options->select(Options::Group::sounds, 1);
        QCOMPARE(s.soundonoff, i16(-1));

        struct Expected { int slot, sounds, wincounter, setspeed, payout; };
        for (const Expected e : {Expected{2, 1, 1, 4, 2}, Expected{1, 2, 2, 1, 1}, Expected{2, 1, 1, 4, 2}}) {
            f.options->select(Options::Group::machine, e.slot);
            const QByteArray where = "after slot " + QByteArray::number(e.slot);
            QVERIFY2(f.window->selection("sounds") == e.sounds, where);
            QVERIFY2(s.soundonoff == (e.sounds == 1 ? -1 : 0), where);
            QVERIFY2(f.window->selection("wincounter") == e.wincounter, where);
            QVERIFY2(f.window->selection("setspeed") == e.setspeed, where);
            QVERIFY2(f.window->selection("Amtpayout") == e.payout, where);
            QVERIFY2(f.label("wincounter", 1).starts_with(" ON") && f.label("wincounter", 2) == " OFF", where);
        }
        f.options->select(Options::Group::machine, 1);
        f.options->confirmOptions();
        QCOMPARE(s.soundonoff, i16(0));
        QCOMPARE(f.stored("soundonoff"), std::string("0"));
    }

    // The limits are the player's: the lists show each slot's own, a choice takes effect at once
    // and reaches the record when the window closes; a value no list offers stays in force.
    void limitsFollowThePlayer()
    {
        Fixture f;
        MachineState& s = f.t.s;
        f.storeValue("currentplayer", "Ann", 2);
        f.storeValue("autoplaygames", "50", 2);
        f.storeValue("autoplayfeature", "-1", 2);
        f.storeValue("autoplaywin", "777", 2);
        f.storeValue("realitycheck", "30", 2);
        QVERIFY(f.open());
        QCOMPARE(f.window->selection("autogames"), 0);
        QCOMPARE(f.window->selection("realitycheck"), 0);

        f.options->select(Options::Group::machine, 2);
        QCOMPARE(f.window->selection("autogames"), 3);
        QCOMPARE(f.window->selection("autofeature"), 1);
        QCOMPARE(f.window->selection("autowin"), Options::kNone);
        QCOMPARE(s.autoplayWinLimit, 777);
        QCOMPARE(f.window->selection("autoloss"), 0);
        QCOMPARE(f.window->selection("realitycheck"), 2);

        f.options->select(Options::Group::autogames, 1);
        f.options->select(Options::Group::autofeature, 0);
        f.options->select(Options::Group::autoloss, 3);
        f.options->select(Options::Group::realitycheck, 1);
        QCOMPARE(s.autoplayGameLimit, i16(10));
        QCOMPARE(s.autoplayFeatureStop, i16(0));
        QCOMPARE(s.autoplayLossLimit, 5000);
        QCOMPARE(s.realityCheck, i16(15));
        f.options->closeOptions();
        QCOMPARE(f.stored("autoplaygames", 2), std::string("10"));
        QCOMPARE(f.stored("autoplayfeature", 2), std::string("0"));
        QCOMPARE(f.stored("autoplaywin", 2), std::string("777"));
        QCOMPARE(f.stored("autoplayloss", 2), std::string("5000"));
        QCOMPARE(f.stored("realitycheck", 2), std::string("15"));
        QCOMPARE(f.stored("autoplaygames", 1), std::string("0"));
    }

    // The opening selects the buttons of the stored options; its own win counter caption has a
    // trailing blank the click's has not.
    void openingSelections()
    {
        Fixture f;
        MachineState& s = f.t.s;
        s.winroll = 1;
        s.reelspeed = 10;
        s.machinepay = 3;
        s.soundonoff = 0;
        QVERIFY(f.open());
        QCOMPARE(f.window->selection("machine"), 1);
        QCOMPARE(f.window->selection("wincounter"), 1);
        QCOMPARE(f.label("wincounter", 1), std::string(" ON "));
        QCOMPARE(f.window->selection("setspeed"), 4);
        QCOMPARE(f.label("speedlab"), std::string("Current Speed =   5"));
        QCOMPARE(f.window->selection("Amtpayout"), 1);
        QCOMPARE(f.window->selection("sounds"), 2);
        QCOMPARE(f.label("lblcurrentplayer"), std::string("Current Player    "));
    }

    // The large size on a desktop larger than 800 × 600 fills the screen; once shown, the
    // screen measures 800 × 600, so asking again says so. A desktop already 800 wide or 600 high
    // only stores the choice.
    void largeScreen_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("switches");
        QTest::newRow("1024 x 768") << 1024 << 768 << true;
        QTest::newRow("800 wide") << 800 << 1024 << false;
        QTest::newRow("600 high") << 1280 << 600 << false;
    }
    void largeScreen()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, switches);
        Fixture f;
        f.display.desktop = {width, height};
        QVERIFY(f.open());
        f.options->largeScreen();
        QCOMPARE(f.t.s.sizescreen, i16(800));
        QCOMPARE(f.stored("sizescreen"), std::string("800"));
        QCOMPARE(f.window->removed, 1);
        QVERIFY(f.t.ui.windowEnabled);
        if (switches) {
            QCOMPARE(f.display.log, (std::vector<std::string>{"emulate 800x600", "move 0,0"}));
            QVERIFY(f.window->messages.empty());
            QCOMPARE(FakeDisplay::text(f.mode.screenSize()), std::string("800x600"));
            QVERIFY(f.open());
            f.options->largeScreen();
        }
        QCOMPARE(f.display.log.size(), std::size_t(switches ? 2 : 0));
        const Message& m = f.window->messages.back();
        QCOMPARE(m.text, std::string("Already 800 X 600 resolution !!\r"));
        QCOMPARE(m.title, std::string(kWindow));
        QCOMPARE(m.icon, MessageIcon::Information);
    }

    // The original size gives the table its own window back, in the top left corner; a display
    // the game never changed is left alone.
    void originalScreen()
    {
        Fixture f;
        QVERIFY(f.open());
        f.options->originalScreen();
        QCOMPARE(f.t.s.sizescreen, i16(600));
        QCOMPARE(f.display.log, std::vector<std::string>{"move 0,0"});
        f.mode.setDisplayMode(800, 600);
        QVERIFY(f.open());
        f.options->originalScreen();
        QCOMPARE(f.display.log, (std::vector<std::string>{"move 0,0", "emulate 800x600", "own", "move 0,0"}));
        QCOMPARE(FakeDisplay::text(f.mode.screenSize()), std::string("1024x768"));
        QCOMPARE(f.stored("sizescreen"), std::string("600"));
    }

    // Start-up applies the stored choice; no choice changes nothing.
    void storedDisplayMode_data()
    {
        QTest::addColumn<int>("sizescreen");
        QTest::addColumn<QString>("log");
        QTest::newRow("800") << 800 << "emulate 800x600";
        QTest::newRow("600") << 600 << "";
        QTest::newRow("none") << 0 << "";
    }
    void storedDisplayMode()
    {
        QFETCH(int, sizescreen);
        QFETCH(QString, log);
        FakeDisplay display;
        DisplayMode mode(display);
        mode.applyStoredDisplayMode(i16(sizescreen));
        QCOMPARE(QString::fromStdString(display.log.empty() ? std::string() : display.log.front()), log);
        QCOMPARE(mode.isSwitched(), sizescreen == 800);
        // Leaving restores whatever was chosen.
        mode.restoreDisplayMode();
        QVERIFY(!mode.isSwitched());
        QCOMPARE(!display.log.empty() && display.log.back() == "own", sizescreen == 800);
    }
};

VELMO_TEST_CLASS(OptionsTest, Gui)
#include "test_options.moc"
