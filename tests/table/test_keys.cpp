// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The table's keys: a key presses the control it stands for while the player can reach that
// control, and does nothing while its panel is closed; no key spends money the player did not
// ask to spend.
#include "table/key_map.h"
#include "table/payline_drawing.h"
#include "tests/support/table_fixture.h"
#include "tests/support/test_main.h"

#include <QTest>

using namespace velmo;
using namespace velmo::testing;

namespace {

enum class Scene { Ready, Won, Gamble, Menu, Paylines, NoCredit, FreeSpins };

// A table at one moment of play, with the next game a losing one and the next card hearts.
struct KeyTable : TableFixture {
    explicit KeyTable(Scene scene) : TableFixture(3)
    {
        s.machinepay = 1;
        if (scene != Scene::NoCredit)
            insertCredit(2);
        s.autoplayNoticeShown = -1;
        host.onOpenOptions = [this] { opened += "options"; };
        host.onShowAbout = [this] { opened += "about"; };
        host.onShowPaytable = [this] { opened += "paytable"; };
        host.onShowKeys = [this] { opened += "keys"; };
        host.onShowRecall = [this] { opened += "last games"; };
        host.onShowSession = [this] { opened += "my play"; };
        host.onLeave = [this] { opened += "exit"; };
        host.onApplyDisplayMode = [this](i16 size) { opened += "display " + std::to_string(size); };
        if (scene == Scene::Won || scene == Scene::Gamble) {
            s.gameWin = 100;
            ui.setEnabled({"doublebutton"}, true);
        }
        if (scene == Scene::Gamble)
            press("doublebutton");
        if (scene == Scene::Menu || scene == Scene::Paylines)
            table.pointerMove({"btnopenmenu"});
        if (scene == Scene::Paylines)
            press("viewpaylines");
        if (scene == Scene::FreeSpins)
            s.freeSpinMode = -1;
        arrange([](const MachineState& g) { return g.gameWin == 0 && g.scatterCount < 2 && g.jackpotSymbolCount < 3; });
        arrangeCard(1);
    }

    // What a player sees of the table, to tell what a key changed.
    struct Look {
        i32 credit, inserted;
        i16 lines, bet;
        int games, cards;
        bool autoplay, gamble, menu, paylines, noCredit;
    };
    Look look() const
    {
        return {s.bank,           s.amountinvested,     s.linesPlayed,     s.betPerLine,
                s.games,          s.gambleCardCount,    s.autoplayMode == 10,
                ui.visible("pandouble"), ui.visible("menupic"), ui.visible("Btnreturn2game"), ui.visible("pannomoney")};
    }
    std::string changes(const Look& a, const Look& b) const
    {
        QStringList out;
        const auto count = [&](const char* what, auto before, auto after) {
            if (after != before)
                out << QStringLiteral("%1 %2%3").arg(what).arg(after > before ? "+" : "").arg(after - before);
        };
        const auto value = [&](const char* what, auto before, auto after) {
            if (after != before)
                out << QStringLiteral("%1 %2").arg(what).arg(after);
        };
        const auto shown = [&](const char* what, bool before, bool after, const char* on, const char* off) {
            if (after != before)
                out << QStringLiteral("%1 %2").arg(what, after ? on : off);
        };
        count("credit", a.credit, b.credit);
        count("inserted", a.inserted, b.inserted);
        value("lines", a.lines, b.lines);
        value("bet", a.bet, b.bet);
        count("games", a.games, b.games);
        count("cards", a.cards, b.cards);
        shown("autoplay", a.autoplay, b.autoplay, "on", "off");
        shown("gamble", a.gamble, b.gamble, "open", "closed");
        shown("menu", a.menu, b.menu, "shown", "hidden");
        shown("paylines", a.paylines, b.paylines, "shown", "hidden");
        shown("no-credit notice", a.noCredit, b.noCredit, "shown", "hidden");
        if (!opened.empty())
            out << QStringLiteral("opened %1").arg(QString::fromStdString(opened));
        return out.join(QStringLiteral(", ")).toStdString();
    }

    std::string opened;
};

} // namespace

Q_DECLARE_METATYPE(Scene)

class TestKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each key does what its button does, where its button is shown, and nothing elsewhere.
    void aKeyDoesWhatItsButtonDoes_data()
    {
        QTest::addColumn<Scene>("scene");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, Scene scene, int code, const char* expected) {
            QTest::newRow(name) << scene << code << QString::fromLatin1(expected);
        };
        using enum Scene;
        row("Insert", Ready, key::Insert, "credit +5000, inserted +5000");
        row("space bar", Ready, ' ', "credit -25, games +1");
        row("Return", Ready, key::Return, "credit -25, games +1");
        // From 25 lines at 1 coin, where the buttons go round and the keys stop.
        row("right arrow at the most lines", Ready, key::Right, "");
        row("left arrow: one step back", Ready, key::Left, "lines 15");
        row("up arrow: more coins", Ready, key::Up, "bet 2");
        row("plus", Ready, '+', "bet 2");
        row("down arrow at the least coins", Ready, key::Down, "");
        row("minus at the least coins", Ready, '-', "");
        row("A", Ready, 'A', "credit -25, games +1, autoplay on");
        row("O", Ready, 'O', "opened options");
        row("M", Ready, 'M', "menu shown");
        row("F10", Ready, key::F10, "menu shown");
        row("menu key", Ready, key::Menu, "menu shown");
        row("F1", Ready, key::F1, "opened keys");
        row("G without a win", Ready, 'G', "");
        row("G after a win", Won, 'G', "credit -100, gamble open");
        // The gamble's and the menu's letters while their panels are closed.
        for (const char letter : {'R', 'B', 'H', 'C', 'D', 'S', 'T', 'Y', 'L', 'I', 'P', 'V', 'X', 'Q'})
            QTest::newRow(qPrintable(QStringLiteral("%1 on the bare table").arg(letter))) << Ready << int(letter) << QString();
        row("Escape on the bare table", Ready, key::Escape, "");
        row("a key of no use", Ready, key::Other, "");

        row("R in the gamble", Gamble, 'R', "cards +1");
        row("H in the gamble", Gamble, 'H', "cards +1");
        row("T in the gamble", Gamble, 'T', "credit +100, gamble closed");
        row("Escape in the gamble", Gamble, key::Escape, "credit +100, gamble closed");
        row("space bar in the gamble", Gamble, ' ', "");
        row("Return in the gamble", Gamble, key::Return, "");
        row("A in the gamble", Gamble, 'A', "");
        row("Insert in the gamble", Gamble, key::Insert, "");
        row("O in the gamble", Gamble, 'O', "");

        row("Y in the menu", Menu, 'Y', "opened my play");
        row("L in the menu", Menu, 'L', "opened last games");
        row("I in the menu", Menu, 'I', "opened about");
        row("P in the menu", Menu, 'P', "opened paytable");
        row("X in the menu", Menu, 'X', "opened exit");
        row("Q in the menu", Menu, 'Q', "opened exit");
        row("V in the menu", Menu, 'V', "menu hidden, paylines shown");
        row("M closes the menu", Menu, 'M', "menu hidden");
        row("Escape closes the menu", Menu, key::Escape, "menu hidden");
        row("the table's keys with the menu open", Menu, key::Left, "lines 15");

        row("Escape leaves the paylines", Paylines, key::Escape, "paylines hidden");
        row("Return leaves the paylines and spins nothing", Paylines, key::Return, "paylines hidden");
        row("space bar over the paylines", Paylines, ' ', "");
        row("arrows over the paylines draw lines, not bets", Paylines, key::Down, "");

        row("space bar without credit", NoCredit, ' ', "no-credit notice shown");
        row("Return without credit", NoCredit, key::Return, "no-credit notice shown");
        row("Insert without credit", NoCredit, key::Insert, "credit +5000, inserted +5000");

        // Ctrl+Q is the menu's exit as the mouse reaches it, never during free spins; the exit
        // itself settles a gamble or a game under way before the program ends.
        row("Ctrl+Q", Ready, key::CtrlQ, "menu shown, opened exit");
        row("Ctrl+Q with the menu open", Menu, key::CtrlQ, "opened exit");
        row("Ctrl+Q in the gamble", Gamble, key::CtrlQ, "menu shown, opened exit");
        row("Ctrl+Q during free spins", FreeSpins, key::CtrlQ, "");
        // F11 switches the display option, kept with the record, whatever is on the table.
        row("F11", Ready, key::F11, "opened display 800");
        row("F11 in the gamble", Gamble, key::F11, "opened display 800");
    }
    void aKeyDoesWhatItsButtonDoes()
    {
        QFETCH(Scene, scene);
        QFETCH(int, code);
        QFETCH(QString, expected);
        KeyTable t(scene);
        const KeyTable::Look before = t.look();
        QVERIFY(t.key(code));
        QCOMPARE(QString::fromStdString(t.changes(before, t.look())), expected);
    }

    // F11 twice: full screen, then the own window again, each kept as the screen size option.
    void f11SwitchesBackAndForth()
    {
        KeyTable t(Scene::Ready);
        t.s.sizescreen = 0;
        QVERIFY(t.key(key::F11));
        QCOMPARE(t.s.sizescreen, i16(800));
        QVERIFY(t.key(key::F11));
        QCOMPARE(t.s.sizescreen, i16(600));
        QCOMPARE(QString::fromStdString(t.opened), QStringLiteral("display 800display 600"));
    }

    // A key steps a choice one place and stops at its ends; the buttons still go round.
    void aKeyStopsAtTheEndsOfAChoice_data()
    {
        QTest::addColumn<int>("linesIndex");
        QTest::addColumn<int>("betIndex");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("bet");
        QTest::newRow("left at 1 line") << 1 << 1 << QList<int>{key::Left} << 1 << 1;
        QTest::newRow("left from 5 lines") << 2 << 1 << QList<int>{key::Left} << 1 << 1;
        QTest::newRow("right from 15 lines, then again") << 4 << 1 << QList<int>{key::Right, key::Right} << 25 << 1;
        QTest::newRow("up at 20 coins") << 5 << 6 << QList<int>{key::Up, '+'} << 25 << 20;
        QTest::newRow("down from 20 coins") << 5 << 6 << QList<int>{key::Down} << 25 << 10;
        QTest::newRow("down twice from 2 coins") << 5 << 2 << QList<int>{key::Down, '-'} << 25 << 1;
        // At start-up the buttons stand before their first choice with 25 lines and 1 coin shown.
        QTest::newRow("start-up: right at 25 lines") << 0 << 0 << QList<int>{key::Right} << 25 << 1;
        QTest::newRow("start-up: left, then right") << 0 << 0 << QList<int>{key::Left, key::Right} << 25 << 1;
        QTest::newRow("start-up: left twice") << 0 << 0 << QList<int>{key::Left, key::Left} << 10 << 1;
        QTest::newRow("start-up: down at 1 coin, then up") << 0 << 0 << QList<int>{key::Down, key::Up} << 25 << 2;
    }
    void aKeyStopsAtTheEndsOfAChoice()
    {
        QFETCH(int, linesIndex);
        QFETCH(int, betIndex);
        QFETCH(QList<int>, keys);
        KeyTable t(Scene::Ready);
        t.s.linesIndex = static_cast<i16>(linesIndex);
        t.s.betIndex = static_cast<i16>(betIndex);
        t.s.linesPlayed = kLinesPlayed[std::size_t(linesIndex == 0 ? 5 : linesIndex)];
        t.s.betPerLine = kBetPerLine[std::size_t(betIndex == 0 ? 1 : betIndex)];
        for (int code : keys)
            QVERIFY(t.key(code));
        QTEST(int(t.s.linesPlayed), "lines");
        QTEST(int(t.s.betPerLine), "bet");
    }

    // A menu opened by key marks its first entry; the arrows move the mark round the entries and
    // Return presses the marked one. Opened by the pointer it marks none.
    void theMenuByItsMark()
    {
        KeyTable t(Scene::Ready);
        const auto marked = [&t] {
            std::string all;
            for (auto entry : {"myplay", "lastgames", "about", "mnuviewpaytable", "viewpaylines", "xit"})
                if (t.ui.get({entry, 0}).marked)
                    all += std::string(all.empty() ? "" : " ") + entry;
            return all;
        };
        QVERIFY(t.key('M'));
        QCOMPARE(marked(), std::string("myplay"));
        QVERIFY(t.key(key::Up));
        QCOMPARE(marked(), std::string("xit"));
        QVERIFY(t.key(key::Down));
        QVERIFY(t.key(key::Down));
        QCOMPARE(marked(), std::string("lastgames"));
        QVERIFY(t.key(key::Return));
        QCOMPARE(t.opened, std::string("last games"));

        t.table.pointerMove({});
        t.table.pointerMove({"btnopenmenu"});
        QVERIFY(t.ui.visible("menupic"));
        QCOMPARE(marked(), std::string());
    }

    // In the paylines view the arrows and digits draw a line each and name it; Escape returns.
    void theKeysDrawThePaylines_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("caption");
        QTest::newRow("down: the first line") << QList<int>{key::Down} << 1 << "LINE 1: middle, middle, middle, middle, middle";
        QTest::newRow("up: round to the last") << QList<int>{key::Up} << 25 << "LINE 25: bottom, bottom, bottom, middle, top";
        QTest::newRow("right twice, left once") << QList<int>{key::Right, key::Right, key::Left} << 1 << "";
        QTest::newRow("a digit") << QList<int>{'7'} << 7 << "LINE 7: bottom, bottom, middle, bottom, bottom";
        QTest::newRow("two digits") << QList<int>{'1', '4'} << 14 << "";
        QTest::newRow("two digits past the lines: the second alone") << QList<int>{'2', '9'} << 9 << "";
        QTest::newRow("1 then 0") << QList<int>{'1', '0'} << 10 << "";
        QTest::newRow("an arrow after a digit") << QList<int>{'2', key::Right, '3'} << 3 << "";
    }
    void theKeysDrawThePaylines()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, line);
        QFETCH(QString, caption);
        KeyTable t(Scene::Paylines);
        for (int code : keys)
            QVERIFY(t.key(code));
        QCOMPARE(t.table.paylinesView().lineShown(), line);
        // Drawn as the pointer over its marker draws it.
        const std::size_t segments = paylineDrawing(line).segments.size();
        for (int k = 1; k <= 6; ++k)
            QCOMPARE(t.ui.visible("Lineflash", k), std::size_t(k) <= segments);
        QVERIFY(t.ui.visible("lblwinline"));
        if (!caption.isEmpty())
            QCOMPARE(QString::fromStdString(t.ui.caption("lblwinline")), caption);
        QVERIFY(t.key(key::Escape));
        QVERIFY(!t.ui.visible("lblwinline"));
        QVERIFY(!t.ui.visible("Btnreturn2game"));
    }
};

VELMO_TEST_CLASS(TestKeys, None)
#include "test_keys.moc"
