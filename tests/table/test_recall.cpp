// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The recall of the last games: each settled paid game is recorded as the table showed it, with
// its free spins, jackpot and gamble, and can be drawn again from the record.
#include "engine/game.h"
#include "engine/money.h"
#include "records/recall_text.h"
#include "engine/reels.h"
#include "tests/support/table_fixture.h"
#include "tests/support/test_main.h"

#include <QTest>

using namespace velmo;
using namespace velmo::testing;

namespace {

struct RecallTable : TableFixture {
    RecallTable()
    {
        s.machinepay = 1;   // no void unless a test asks for one
        insertCredit(4);
    }
    const GameRecord& newest() const { return recorder.games().front(); }
    // The win counter and the winning-line display have had their time: the table shows the game's end.
    void settle()
    {
        time.runUntil([this] { return !time.isRunning(TimerId::Timerwincounter); }, 60000);
        time.runFor(200);   // a tick of tmrtick refreshes the jackpot meters
    }
    bool plainGame(bool win)
    {
        return arrange([win](const MachineState& g) {
            return (g.gameWin > 0) == win && g.scatterCount < 3 && g.jackpotSymbolCount < 3;
        });
    }
    int shownNumber(std::string_view control) const { return std::stoi(ui.caption(control)); }
};

// The draw result that the window and the winning-line display read.
void compareDraw(const MachineState& a, const MachineState& b)
{
    QCOMPARE(a.reelStop, b.reelStop);
    QCOMPARE(a.reelTop, b.reelTop);
    QVERIFY(lineCodes(a) == lineCodes(b));
    QCOMPARE(a.lineWon, b.lineWon);
    QCOMPARE(a.lineMatch, b.lineMatch);
    QCOMPARE(a.lineWildWeight, b.lineWildWeight);
    QCOMPARE(a.wildCell, b.wildCell);
    QCOMPARE(a.scatterCell, b.scatterCell);
    QCOMPARE(a.jackpotSymbolCell, b.jackpotSymbolCell);
    QCOMPARE(a.scatterCount, b.scatterCount);
    QCOMPARE(a.gameWin, b.gameWin);
}

} // namespace

class TestRecall : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plainGameIsRecordedAsShown_data()
    {
        QTest::addColumn<bool>("win");
        QTest::newRow("plain win") << true;
        QTest::newRow("lost game") << false;
    }
    // Every figure of a game without features matches what the table showed at its end.
    void plainGameIsRecordedAsShown()
    {
        QFETCH(bool, win);
        RecallTable t;
        for (int i = 0; i < 4; ++i)
            t.press("payline");   // 15 lines
        t.press("btnbet");
        t.press("btnbet");        // 3 coins a line
        t.time.runFor(2000);
        const i32 bankBefore = t.s.bank;
        const JackpotMeters metersBefore = jackpotMetersOf(t.s);
        QVERIFY(t.plainGame(win));
        QVERIFY(t.press("btnspin"));
        t.settle();

        QCOMPARE(int(t.recorder.games().size()), 1);
        const GameRecord& g = t.newest();
        QVERIFY(QByteArray::fromStdString(g.playedAt).startsWith("2026-12-12T21:"));
        QCOMPARE(g.machinepay, i16(1));
        QCOMPARE(g.linesPlayed, i16(t.shownNumber("lbllines")));
        QCOMPARE(g.betPerLine, i16(t.shownNumber("lblbet")));
        QCOMPARE(g.totalBet, i16(t.shownNumber("lbllast")));
        QCOMPARE(g.totalBet, i16(45));
        for (int reel = 1; reel <= kReelCount; ++reel) {
            QCOMPARE(g.stops[reel - 1], t.s.reelStop[reel]);
            QCOMPARE(t.ui.get({"reel" + std::to_string(reel)}).top, restTop(g.stops[reel - 1]));
        }
        QCOMPARE(g.logoMorph, t.s.logoMorph);
        QCOMPARE(g.voids, i16(0));
        QCOMPARE(g.gameWin, t.s.gameWin);
        if (win)
            QCOMPARE(g.gameWin, t.shownNumber("LABWIN"));
        else
            QCOMPARE(t.ui.caption("LABWIN"), std::string("No Win"));
        i32 sum = g.scatterPay;
        int wonLines = 0;
        for (int line = 1; line <= kLineCount; ++line)
            wonLines += t.s.lineWon[line] != 0;
        QCOMPARE(int(g.lineWins.size()), wonLines);
        for (const LineWinRecord& w : g.lineWins) {
            QCOMPARE(t.s.lineWon[w.line], w.line);
            QCOMPARE(t.s.lineMatch[w.line], w.match);
            QCOMPARE(w.symbol, stripSymbol(1, g.stops[0] + static_cast<int>(lineRow(w.line, 1))));
            sum += w.win;
        }
        QCOMPARE(sum, g.gameWin);
        QCOMPARE(g.scatters, t.s.scatterCount);
        QVERIFY(!g.freeSpins && !g.jackpot && !g.gamble);
        QCOMPARE(g.bankBefore, bankBefore);
        QCOMPARE(g.bankAfter, t.shownNumber("panelbank"));
        QCOMPARE(g.bankAfter, bankBefore - 45 + g.gameWin);
        QCOMPARE(g.metersBefore, metersBefore);
        QCOMPARE(moneyText(g.metersAfter.grand), t.ui.caption("lblgrand"));
        QCOMPARE(moneyText(g.metersAfter.minor), t.ui.caption("lblminor"));
        QCOMPARE(g.metersAfter.major, metersBefore.major + kMajorGrowth);
        // In dollars as the table's money meter shows them, "$" held to its number.
        const auto bound = [](std::string text) { return text.replace(1, 1, "\u00a0"); };
        QCOMPARE(creditText(g), "Credit " + bound(moneyText(bankBefore)) + " \u2192 " + bound(t.ui.caption("Lblcredit")));
        QCOMPARE(betText(g), std::string("Bet 15 lines \u00d7 3 coins = $\u00a00.45"));
    }

    // A game the payout control voided records the draw that stood and how often it was redrawn;
    // the voided draws leave no trace in its money.
    void voidedGameRecordsTheDrawThatStood()
    {
        RecallTable t;
        t.s.machinepay = 4;
        int voids = 0;
        MachineState stood;
        for (int i = 0; i < 200000 && voids == 0; ++i) {
            RandomSource trial = t.rng;
            MachineState scratch = t.s;
            const int v = playGame(scratch, trial);
            if (v >= 1 && scratch.scatterCount < 3 && scratch.jackpotSymbolCount < 3) {
                voids = v;
                stood = scratch;
            } else {
                t.rng.uniform();
            }
        }
        QVERIFY(voids >= 1);
        const i32 bankBefore = t.s.bank;
        QVERIFY(t.press("btnspin"));
        t.settle();
        const GameRecord& g = t.newest();
        QCOMPARE(g.voids, i16(voids));
        QCOMPARE(g.stops, (std::array<i16, kReelCount>{stood.reelStop[1], stood.reelStop[2], stood.reelStop[3],
                                                     stood.reelStop[4], stood.reelStop[5]}));
        QCOMPARE(g.gameWin, stood.gameWin);
        QCOMPARE(g.bankBefore, bankBefore);
        QCOMPARE(g.bankAfter, bankBefore - 25 + stood.gameWin);
        QCOMPARE(payoutText(g), voids == 1 ? std::string("Payout setting 4 drew the game again once before it stood")
                                           : "Payout setting 4 drew the game again " + std::to_string(voids) +
                                                 " times before it stood");
    }

    // A series with a further award in its third free game: every free game's stops and win, the
    // spins played, the total and the credit after the take.
    void freeSpinSeriesWithRetrigger()
    {
        RecallTable t;
        const i32 bankBefore = t.s.bank;
        QVERIFY(t.arrange([](const MachineState& g) { return g.scatterCount == 3; }));
        QVERIFY(t.press("btnspin"));
        QCOMPARE(t.s.freeSpinMode, i16(-1));
        const i32 awardingWin = t.s.gameWin;

        std::vector<FreeGameRecord> played;
        while (t.s.freeSpinMode == -1) {
            const int scatters = played.size() == 2 ? 3 : 0;
            QVERIFY(t.arrange([scatters](const MachineState& g) {
                return scatters == 3 ? g.scatterCount == 3 : g.scatterCount < 3;
            }));
            const int before = t.s.freeSpinsPlayed;
            QVERIFY(t.time.runUntil([&] { return t.s.freeSpinsPlayed > before; }, 20000));
            played.push_back({{t.s.reelStop[1], t.s.reelStop[2], t.s.reelStop[3], t.s.reelStop[4], t.s.reelStop[5]},
                              t.s.logoMorph, 0, t.s.gameWin});
        }
        QCOMPARE(int(played.size()), 21);
        QVERIFY(t.time.runUntil([&] { return t.ui.usable("takewin"); }, 20000));
        const i32 total = t.s.freeSpinWin;
        QVERIFY(t.press("takewin"));

        const GameRecord& g = t.newest();
        QCOMPARE(int(t.recorder.games().size()), 1);
        QCOMPARE(g.gameWin, awardingWin);
        QVERIFY(g.freeSpins.has_value());
        QCOMPARE(g.freeSpins->awarded, i16(21));
        QCOMPARE(g.freeSpins->games, played);
        QCOMPARE(g.freeSpins->total, total);
        QVERIFY(g.freeSpins->taken);
        QCOMPARE(g.bankBefore, bankBefore);
        QCOMPARE(g.bankAfter, t.s.bank);
        QCOMPARE(g.bankAfter, bankBefore - 25 + total);
        QCOMPARE(freeSpinText(g), "Free spins: 21 played, total " + moneyText(total).replace(1, 1, "\u00a0"));
        // The free games did not open records of their own.
        QCOMPARE(int(t.recorder.games().size()), 1);
    }

    // The ring position, the prize and its payment belong to the game that started the jackpot.
    void jackpotBelongsToItsGame()
    {
        RecallTable t;
        QVERIFY(t.arrange([](const MachineState& g) { return g.jackpotSymbolCount == 3; }));
        QVERIFY(t.press("btnspin"));
        QVERIFY(t.time.runUntil([&] { return t.s.showTicks == 0 && t.ui.visible("panfreespin") &&
                                             !t.time.isRunning(TimerId::tmrbell) &&
                                             !t.time.isRunning(TimerId::tmrdecidejackpot) &&
                                             !t.time.isRunning(TimerId::tmrshowjackpot); },
                                  120000));
        const GameRecord& g = t.newest();
        QVERIFY(g.jackpot.has_value());
        QCOMPARE(g.jackpot->position, t.s.ballTarget);
        QCOMPARE(g.jackpot->award, t.s.jackpotAward);
        QVERIFY(g.jackpot->paid);
        const std::string& prize = g.jackpot->prize;
        const i32 expected = prize == "bet10" ? t.s.prizeBet10 : prize == "bet20" ? t.s.prizeBet20
                             : prize == "bet30" ? t.s.prizeBet30 : -1;
        if (expected >= 0)
            QCOMPARE(g.jackpot->award, expected);
        else
            QVERIFY(prize == "grand" || prize == "major" || prize == "minor");
        QCOMPARE(g.bankAfter, t.s.bank);
        QCOMPARE(g.bankAfter, g.bankBefore - 25 + g.gameWin + g.jackpot->award);
        QCOMPARE(g.metersAfter, jackpotMetersOf(t.s));
    }

    void gambleStepsAndTake_data()
    {
        QTest::addColumn<bool>("secondWins");
        QTest::newRow("two cards won, then taken") << true;
        QTest::newRow("a card won, then one lost") << false;
    }
    // Each card of the gamble with its stake, choice and result, and the take, go to the game.
    void gambleStepsAndTake()
    {
        QFETCH(bool, secondWins);
        RecallTable t;
        QVERIFY(t.plainGame(true));
        QVERIFY(t.press("btnspin"));
        t.settle();
        const i32 win = t.s.gameWin;
        QVERIFY(t.press("doublebutton"));
        QVERIFY(t.arrangeCard(1));
        QVERIFY(t.press("betred"));
        QVERIFY(t.arrangeCard(secondWins ? 4 : 3));
        QVERIFY(t.press("suitbet", 4));
        if (secondWins)
            QVERIFY(t.press("cancelbet"));
        t.time.runFor(5000);

        const GameRecord& g = t.newest();
        QVERIFY(g.gamble.has_value());
        QCOMPARE(g.gamble->stake, win);
        QCOMPARE(int(g.gamble->steps.size()), 2);
        QCOMPARE(g.gamble->steps[0], (GambleStepRecord{win, "red", 1, true}));
        QCOMPARE(g.gamble->steps[1], (GambleStepRecord{2 * win, "spades", i16(secondWins ? 4 : 3), secondWins}));
        QCOMPARE(g.gamble->taken.has_value(), secondWins);
        if (secondWins)
            QCOMPARE(*g.gamble->taken, 8 * win);
        QCOMPARE(g.bankAfter, t.s.bank);
        QCOMPARE(g.bankAfter, g.bankBefore - 25 + (secondWins ? 8 * win : 0));
        const auto texts = gambleTexts(g);
        const auto dollars = [](i32 coins) { return moneyText(coins).replace(1, 1, "\u00a0"); };
        QCOMPARE(texts[0], "Gamble: red, card ace of hearts, won " + dollars(2 * win));
        QCOMPARE(texts.back(), secondWins ? "Taken " + dollars(8 * win)
                                          : "Gamble: spades, card ace of diamonds, lost " + dollars(2 * win));
    }

    // Twelve games keep the last ten, newest first; each drawn again from its record gives the
    // window the table had at that game, and the saved history is what the recall holds.
    void keepsTheLastTenAndDrawsThemAgain()
    {
        RecallTable t;
        t.s.machinepay = 4;
        std::vector<MachineState> shown;
        for (int game = 0; game < 12; ++game) {
            QVERIFY(t.plainGame(game % 2 == 0));
            QVERIFY(t.press("btnspin"));
            shown.push_back(t.s);
            t.settle();
        }
        const auto& games = t.recorder.games();
        QCOMPARE(int(games.size()), kRecallLength);
        for (int i = 0; i < kRecallLength; ++i) {
            const GameRecord& g = games[std::size_t(i)];
            const MachineState& then = shown[std::size_t(11 - i)];
            MachineState again;
            replayDraw(again, g.stops, g.logoMorph, g.linesPlayed, g.betPerLine, false);
            compareDraw(again, then);
        }
        t.recorder.save();
        QCOMPARE(t.history.games(1), games);
    }

    // Another slot reads its own history; deleting a player clears that slot's on disk at once.
    void slotsKeepTheirOwnHistory()
    {
        RecallTable t;
        QVERIFY(t.plainGame(true));
        QVERIFY(t.press("btnspin"));
        t.settle();
        const std::vector<GameRecord> first = t.recorder.games();
        t.recorder.useSlot(2);
        QVERIFY(t.recorder.games().empty());
        QCOMPARE(t.history.games(1), first);
        t.recorder.useSlot(1);
        QCOMPARE(t.recorder.games(), first);
        t.recorder.clearSlot(1);
        QVERIFY(t.recorder.games().empty());
        QVERIFY(t.history.games(1).empty());
    }
};

VELMO_TEST_CLASS(TestRecall, None)
#include "test_recall.moc"
