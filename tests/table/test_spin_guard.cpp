// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One game at a time: input that arrives while a game is played (the reels turn, a banner
// slides, a card is revealed, the jackpot ring runs) starts no second game, escapes no drawn
// card, loses no stake and changes no bet the game was staked with.
#include "table/reel_animation.h"
#include "tests/support/table_fixture.h"
#include "tests/support/test_main.h"

#include <QTest>

#include <functional>

using namespace velmo;
using namespace velmo::testing;

namespace {

// How long the reels of a drawn game turn.
int spinLength(const MachineState& s)
{
    int ms = 0;
    for (const ReelStep& step : reelAnimation(s))
        if (step.kind == ReelStep::Pause)
            ms += step.value;
    return ms;
}

struct GuardTable : TableFixture {
    GuardTable()
    {
        s.machinepay = 1;   // no void: every arranged game stands
        insertCredit(2);
    }
    bool spaceBar() { return key(kSpaceKey); }
    // Input the player gives `ms` into whatever runs next.
    // What it presses takes its turn right after it, as a burst of input would.
    void inputIn(int ms, std::function<void()> input)
    {
        time.inputAt(time.now + ms, [input = std::move(input)] {
            input();
            return finished();
        });
    }
};

using GuardInput = std::function<bool(GuardTable&)>;

} // namespace

Q_DECLARE_METATYPE(GuardInput)

class TestSpinGuard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A second start while the reels turn is refused; the game that runs books its own result.
    void noGameInsideAGame_data()
    {
        QTest::addColumn<GuardInput>("first");
        QTest::addColumn<GuardInput>("second");
        const GuardInput spinButton = [](GuardTable& t) { return t.press("btnspin"); };
        const GuardInput spaceBar = [](GuardTable& t) { return t.spaceBar(); };
        const GuardInput autoplay = [](GuardTable& t) { return t.press("autoplayon"); };
        // The hidden entry that autoplay, the space bar and the series' respin press.
        const GuardInput startAll = [](GuardTable& t) {
            t.deliver([&] { return t.table.click({"btnstartall"}); });
            return true;
        };
        const GuardInput returnKey = [](GuardTable& t) { return t.key(key::Return); };
        const GuardInput autoplayKey = [](GuardTable& t) { return t.key('A'); };
        QTest::newRow("space bar while spin-button reels turn") << spinButton << spaceBar;
        QTest::newRow("Return while spin-button reels turn") << spinButton << returnKey;
        QTest::newRow("A while Return reels turn") << returnKey << autoplayKey;
        QTest::newRow("AUTO while space-bar reels turn") << spaceBar << autoplay;
        QTest::newRow("hidden entry while spin-button reels turn") << spinButton << startAll;
        QTest::newRow("hidden entry while space-bar reels turn") << spaceBar << startAll;
    }
    void noGameInsideAGame()
    {
        QFETCH(GuardInput, first);
        QFETCH(GuardInput, second);
        GuardTable t;
        int reels = 0;
        QVERIFY(t.arrange([&](const MachineState& g) {
            return g.gameWin > 0 && g.scatterCount < 3 && g.jackpotSymbolCount < 3 && (reels = spinLength(g)) > 0;
        }));
        const i32 bank = t.s.bank;
        bool delivered = false;
        t.inputIn(reels / 2, [&] { delivered = second(t); });
        QVERIFY(first(t));
        QVERIFY(delivered);
        QCOMPARE(t.s.games, 1);
        QCOMPARE(t.s.wager, 25);
        QVERIFY(t.s.gameWin > 0);
        QCOMPARE(t.s.bank, bank - 25 + t.s.gameWin);
        QCOMPARE(t.s.total, t.s.gameWin);
    }

    // A space press that lands in the award's pause leaves the series whole.
    void spaceBarDuringTheAward()
    {
        GuardTable t;
        int reels = 0;
        QVERIFY(t.arrange([&](const MachineState& g) { return g.scatterCount == 3 && (reels = spinLength(g)) > 0; }));
        bool delivered = false;
        t.inputIn(reels + 1000, [&] { delivered = t.spaceBar(); });   // in the award's 2 s pause
        QVERIFY(t.press("btnspin"));
        QVERIFY(delivered);
        QCOMPARE(t.s.games, 1);
        QCOMPARE(t.s.freeSpinMode, i16(-1));
        QCOMPARE(t.s.freeSpinsAwarded, i16(11));
        QCOMPARE(t.s.freeSpinsPlayed, i16(1));
        // The series plays out and its total can be taken.
        QVERIFY(t.time.runUntil([&] { return t.ui.usable("takewin"); }, 120000));
        const i32 bank = t.s.bank, won = t.s.freeSpinWin;
        QVERIFY(t.press("takewin"));
        QCOMPARE(t.s.bank, bank + won);
        t.time.runFor(200);
        QVERIFY(t.ui.usable("btnspin"));
    }

    // Once the card is drawn its result stands: a take during the reveal is ignored.
    void takeDuringTheRevealKeepsTheCard_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<i32>("taken");
        QTest::newRow("lost card") << 2 << 0;
        QTest::newRow("won card") << 1 << 200;
    }
    void takeDuringTheRevealKeepsTheCard()
    {
        QFETCH(int, card);
        QFETCH(i32, taken);
        GuardTable t;
        t.s.gameWin = 100;
        t.ui.setEnabled({"doublebutton"}, true);
        const i32 bank = t.s.bank;
        QVERIFY(t.press("doublebutton"));
        QVERIFY(t.arrangeCard(card));
        bool tookDuringReveal = false;
        t.inputIn(200, [&] { tookDuringReveal = t.press("cancelbet"); });
        QVERIFY(t.press("betred"));
        QVERIFY(tookDuringReveal);   // the button was there; the press changed nothing
        if (taken > 0)
            QVERIFY(t.press("cancelbet"));
        t.time.runFor(5000);
        QVERIFY(!t.ui.visible("pandouble"));
        QCOMPARE(t.s.bank, bank - 100 + taken);
    }

    // After a series under autoplay the gamble is offered; while it is open autoplay waits.
    void noAutoplaySpinWhileTheGambleIsOpen()
    {
        GuardTable t;
        QVERIFY(t.arrange([](const MachineState& g) { return g.scatterCount < 3 && g.jackpotSymbolCount < 3; }));
        QVERIFY(t.press("autoplayon"));   // autoplay on, its first game played
        const int games = t.s.games;
        // As the take of a series total under autoplay leaves the table.
        t.s.heldFreeSpinWin = 300;
        t.ui.setEnabled({"doublebutton"}, true);
        const i32 bank = t.s.bank;
        QVERIFY(t.press("doublebutton"));
        QCOMPARE(t.s.bank, bank - 300);
        t.time.runFor(10000);
        QCOMPARE(t.s.games, games);
        QCOMPARE(t.s.gambleStake, 300);
        QVERIFY(t.press("cancelbet"));
        QCOMPARE(t.s.bank, bank);
        QVERIFY(t.time.runUntil([&] { return t.s.games > games; }, 5000));   // autoplay goes on
    }

    // The bet and lines a game was staked with hold until its jackpot prize is paid.
    void theBetHoldsUntilTheJackpotIsPaid()
    {
        GuardTable t;
        QVERIFY(t.arrange([](const MachineState& g) { return g.jackpotSymbolCount == 3; }));
        const i32 bank = t.s.bank;
        for (int ms : {100, 6000, 9000, 15000})
            t.inputIn(ms, [&] {
                for (std::string_view name : {"btnbet", "payline"})
                    t.deliver([&t, name] {
                        return followedBy(t.table.mouseDown({name}), [&t, name] { t.table.mouseUp({name}); });
                    });
                for (int code : {key::Up, key::Down, key::Left, key::Right})
                    t.key(code);
            });
        QVERIFY(t.press("btnspin"));
        const i32 win = t.s.gameWin;
        QVERIFY(t.time.runUntil([&] { return t.s.jackpotAward > 0 && t.ui.visible("panfreespin"); }, 60000));
        QCOMPARE(t.s.betPerLine, i16(1));
        QCOMPARE(t.s.linesPlayed, i16(25));
        const i32 award = t.s.jackpotAward;
        const bool betPrize = award == 250 || award == 500 || award == 750;
        QVERIFY(betPrize || t.s.jackpotbank == award);
        QCOMPARE(t.s.bank, bank - 25 + win + award);
        // Settled: the bet button works again.
        QVERIFY(t.press("btnbet"));
        QCOMPARE(t.s.betPerLine, i16(2));
    }

    // Inside a free-spin series the bet button stays enabled but the series keeps its bet.
    void aSeriesKeepsItsBet()
    {
        GuardTable t;
        QVERIFY(t.arrange([](const MachineState& g) { return g.scatterCount == 3; }));
        QVERIFY(t.press("btnspin"));
        QVERIFY(t.ui.enabled("btnbet"));
        t.deliver([&] { return t.table.mouseDown({"btnbet"}); });
        t.table.mouseUp({"btnbet"});
        QCOMPARE(t.s.betPerLine, i16(1));
        const i32 wager = t.s.wager;
        QVERIFY(t.time.runUntil([&] { return t.ui.usable("takewin"); }, 120000));
        QCOMPARE(t.s.wager, wager - 11 * 25);
    }

    // A series total waiting behind takewin survives a look at the paylines: the button comes
    // back, and no spin can clear the total meanwhile.
    void paylinesViewKeepsAWaitingTotal()
    {
        GuardTable t;
        QVERIFY(t.arrange([](const MachineState& g) { return g.scatterCount == 3; }));
        QVERIFY(t.press("btnspin"));
        QVERIFY(t.time.runUntil([&] { return t.ui.usable("takewin"); }, 120000));
        const i32 bank = t.s.bank, won = t.s.freeSpinWin;
        t.ui.setVisible({"menupic"}, true);
        QVERIFY(t.press("viewpaylines"));
        QVERIFY(t.press("Btnreturn2game"));
        t.press("btnspin");
        t.spaceBar();
        QCOMPARE(t.s.games, 1);
        QVERIFY(t.press("takewin"));
        QCOMPARE(t.s.bank, bank + won);
    }
};

VELMO_TEST_CLASS(TestSpinGuard, None)
#include "test_spin_guard.moc"
