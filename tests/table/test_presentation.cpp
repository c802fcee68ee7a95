// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the player sees of a game: the reels' spin, the win counter, the winning lines and the
// paylines view.
#include "engine/money.h"
#include "engine/reels.h"
#include "table/win_caption.h"
#include "table/payline_drawing.h"
#include "engine/paylines.h"
#include "table/reel_animation.h"
#include "tests/support/table_fixture.h"
#include "tests/support/test_main.h"

#include <QTest>

using namespace velmo;
using namespace velmo::testing;

namespace {

MachineState restingAt(std::initializer_list<int> stops, int reelspeed)
{
    MachineState s;
    s.reelspeed = static_cast<i16>(reelspeed);
    s.soundonoff = -1;
    int reel = 1;
    for (int stop : stops)
        s.reelTop[reel++] = restTop(stop);
    return s;
}

// A reel-1 stop that shows `symbol` on the line's cell.
i16 stopShowing(Symbol symbol, int line)
{
    for (int stop = 1; stop <= kStopCount; ++stop)
        if (stripSymbol(1, stop + static_cast<int>(lineRow(line, 1))) == symbol)
            return static_cast<i16>(stop);
    return 0;
}

int count(const std::vector<ReelStep>& steps, ReelStep::Kind kind, int value = -1)
{
    int n = 0;
    for (const auto& step : steps)
        n += step.kind == kind && (value < 0 || step.value == value);
    return n;
}

std::vector<int> clips(const std::vector<ReelStep>& steps)
{
    std::vector<int> result;
    for (const auto& step : steps)
        if (step.kind == ReelStep::Sound)
            result.push_back(step.value);
    return result;
}

std::vector<int> topsOf(const std::vector<ReelStep>& steps, int reel)
{
    std::vector<int> result;
    for (const auto& step : steps)
        if (step.kind == ReelStep::Move && step.reel == reel)
            result.push_back(step.value);
    return result;
}

} // namespace

class TestPresentation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Frames: reel 1 turns 6 times, reels 2-5 their standard turns, reel 5 settles in 31 frames.
    void framesPerSpeed_data()
    {
        QTest::addColumn<int>("reelspeed");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("pause");
        QTest::newRow("speed 1") << 1 << 6 * 3 + 4 * 10 * 3 + 31 << 2;
        QTest::newRow("speed 2") << 2 << 6 * 5 + 4 * 6 * 5 + 31 << 4;
        QTest::newRow("speed 3") << 4 << 6 * 6 + 4 * 6 * 6 + 31 << 7;
        QTest::newRow("speed 4") << 8 << 6 * 7 + 4 * 7 * 7 + 31 << 12;
        QTest::newRow("speed 5") << 10 << 229 << 15;
    }
    void framesPerSpeed()
    {
        QFETCH(int, reelspeed);
        QFETCH(int, frames);
        QFETCH(int, pause);
        const auto steps = reelAnimation(restingAt({5, 5, 5, 5, 5}, reelspeed));
        QCOMPARE(count(steps, ReelStep::Pause), frames);
        QCOMPARE(count(steps, ReelStep::Pause, pause), frames);
        QCOMPARE(count(steps, ReelStep::Sound, 139), 0);
    }

    // Every reel ends exactly at rest; a stopped reel shows 580 below rest and rises 20 a frame.
    void reelsSettleAtRest()
    {
        const auto s = restingAt({3, 8, 13, 18, 22}, 1);
        const auto steps = reelAnimation(s);
        for (int reel = 1; reel <= kReelCount; ++reel)
            QCOMPARE(topsOf(steps, reel).back(), s.reelTop[reel]);
        const auto reel2 = topsOf(steps, 2);
        const auto settleStart = std::find(reel2.begin(), reel2.end(), s.reelTop[2] + 580);
        QVERIFY(settleStart != reel2.end());
        QCOMPARE(std::vector<int>(settleStart, settleStart + 3),
                 (std::vector<int>{s.reelTop[2] + 580, s.reelTop[2] + 560, s.reelTop[2] + 540}));
        // Speed 1: a turn is three frames, t - 4050, t - 2175 and t - 300.
        const auto reel1 = topsOf(steps, 1);
        const int t = s.reelTop[1];
        QCOMPARE(std::vector<int>(reel1.begin(), reel1.begin() + 3), (std::vector<int>{t - 4050, t - 2175, t - 300}));
    }

    // Reel 5 on stop 1 rises above its window during its own phase.
    void reel5OnStopOneShowsTheBlackAbove()
    {
        const auto tops = topsOf(reelAnimation(restingAt({1, 1, 1, 1, 1}, 2)), 5);
        QVERIFY(std::find(tops.begin(), tops.end(), 1055) != tops.end());
        QCOMPARE(tops.back(), -1875);
    }

    // Early scatters make the later reels spin long, with the tension drone.
    void longSpins_data()
    {
        QTest::addColumn<int>("signature");
        QTest::addColumn<QList<int>>("turns");   // reels 2..5 at speed 2 (standard 6)
        QTest::addColumn<int>("tension");
        QTest::newRow("reels 2 and 3") << 13 << QList<int>{6, 6, 20, 20} << 2;
        QTest::newRow("reels 1 and 2") << 15 << QList<int>{6, 20, 20, 20} << 3;
        QTest::newRow("reels 3 and 4") << 16 << QList<int>{6, 6, 6, 20} << 1;
        QTest::newRow("reels 1, 2, 3 and 5") << 41 << QList<int>{6, 6, 6, 6} << 0;
        QTest::newRow("all five") << 51 << QList<int>{6, 6, 6, 6} << 0;
    }
    void longSpins()
    {
        QFETCH(int, signature);
        QFETCH(QList<int>, turns);
        QFETCH(int, tension);
        auto s = restingAt({5, 5, 5, 5, 5}, 2);
        s.scatterSignature = static_cast<i16>(signature);
        const auto steps = reelAnimation(s);
        QCOMPARE(count(steps, ReelStep::Sound, 139), tension);
        const int fpt = 5;
        int frames = 6 * fpt + 31;
        for (int n : turns)
            frames += n * fpt;
        QCOMPARE(count(steps, ReelStep::Pause), frames);
        s.freeSpinMode = -1;
        QCOMPARE(count(reelAnimation(s), ReelStep::Sound), 0);
    }

    void stopSounds_data()
    {
        QTest::addColumn<QList<int>>("scatterCells");
        QTest::addColumn<int>("scatterCount");
        QTest::addColumn<QList<int>>("clips");
        QTest::newRow("no scatter") << QList<int>{0, 0, 0, 0, 0} << 0 << QList<int>{104, 104, 104, 104, 104};
        QTest::newRow("only reel 5") << QList<int>{0, 0, 0, 0, 14} << 1 << QList<int>{104, 104, 104, 104, 104};
        QTest::newRow("reels 1, 2 and 5") << QList<int>{2, 5, 0, 0, 14} << 3 << QList<int>{107, 108, 139, 104, 139, 104, 139, 104, 111};
        QTest::newRow("reel 4 alone") << QList<int>{0, 0, 0, 11, 0} << 1 << QList<int>{104, 104, 104, 110, 104};
    }
    void stopSounds()
    {
        QFETCH(QList<int>, scatterCells);
        QFETCH(int, scatterCount);
        QFETCH(QList<int>, clips);
        auto s = restingAt({5, 5, 5, 5, 5}, 2);
        int signature = 0;
        for (int reel = 1; reel <= 5; ++reel) {
            s.scatterCell[reel] = static_cast<i16>(scatterCells[reel - 1]);
            signature += scatterCells[reel - 1] ? reelWeight(reel) : 0;
        }
        s.scatterSignature = static_cast<i16>(signature);
        s.scatterCount = static_cast<i16>(scatterCount);
        const auto played = ::clips(reelAnimation(s));
        QCOMPARE(QList<int>(played.begin(), played.end()), clips);
    }

    void unknownSpeedsTakeTheNearestRow_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("speedNumber");
        QTest::newRow("3 ties to the slower") << 3 << 3;
        QTest::newRow("6 ties to the slower") << 6 << 4;
        QTest::newRow("9 ties to the slower") << 9 << 5;
        QTest::newRow("huge") << 32767 << 5;
        QTest::newRow("negative") << -5 << 1;
    }
    void unknownSpeedsTakeTheNearestRow()
    {
        QFETCH(int, stored);
        QFETCH(int, speedNumber);
        QCOMPARE(reelSpeed(stored).speedNumber, speedNumber);
    }

    // The win meters count up in growing steps; the credit meters follow at the end only.
    void winCounter_data()
    {
        QTest::addColumn<int>("win");
        QTest::addColumn<int>("winroll");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QList<int>>("firstShown");
        QTest::newRow("1 coin") << 1 << 1 << 1 << QList<int>{1};
        QTest::newRow("250 coins") << 250 << 1 << 16
                                   << QList<int>{1, 11, 21, 31, 41, 51, 61, 71, 81, 91, 101, 121, 151, 191, 231, 250};
        QTest::newRow("1000 coins") << 1000 << 1 << 24 << QList<int>{1, 11};
        QTest::newRow("5000 coins") << 5000 << 1 << 34 << QList<int>{1, 11};
        QTest::newRow("counter off") << 5000 << 0 << 1 << QList<int>{5000};
    }
    void winCounter()
    {
        QFETCH(int, win);
        QFETCH(int, winroll);
        QFETCH(int, ticks);
        QFETCH(QList<int>, firstShown);
        TableFixture t;
        t.s.winroll = static_cast<i16>(winroll);
        t.s.bank = 7000 + win;
        t.s.gameWin = win;
        t.s.winCountStep = 1;
        t.s.winCounted = 0;
        t.ui.setCaption({"panelbank"}, "7000");
        t.time.start(TimerId::Timerwincounter);
        QList<int> shown;
        while (t.time.isRunning(TimerId::Timerwincounter) && shown.size() < 100) {
            t.deliver([&] { return t.table.meters().winCounterTick(); });
            shown << std::stoi(t.ui.caption("LABWIN"));
            if (t.time.isRunning(TimerId::Timerwincounter))
                QCOMPARE(t.ui.caption("panelbank"), std::string("7000"));
        }
        QCOMPARE(shown.size(), ticks);
        QCOMPARE(shown.mid(0, firstShown.size()), firstShown);
        QCOMPARE(shown.back(), win);
        QCOMPARE(t.ui.caption("lblwin"), moneyText(win));
        QCOMPARE(t.ui.caption("panelbank"), std::to_string(7000 + win));
        QCOMPARE(t.s.winCounted, 0);
        if (win == 1000)
            QCOMPARE(shown.mid(19), (QList<int>{551, 611, 711, 861, 1000}));
    }

    // One winning line from a fresh window: off, on, off, on, off, then on, off, on, off, off.
    void singleLineBlinks()
    {
        TableFixture t;
        t.s.lineWon[7] = 7;
        t.s.lineMatch[7] = 3;
        t.s.blinkPhase = 26;   // as every draw leaves it
        const bool expected[] = {false, true, false, true, false, true, false, true, false, false, true};
        for (bool on : expected) {
            t.deliver([&] { return t.table.winningLines().tick(); });
            QCOMPARE(t.s.flashLine, i16(7));
            QCOMPARE(t.ui.visible("Lineflash", 1), on);
            // The badge blinks the other way, unlit instead of gone.
            QVERIFY(t.ui.visible("lin", 7));
            QCOMPARE(t.ui.get({"lin", 7}).picture, on ? 7 + 25 : 7);
            for (int reel = 1; reel <= 5; ++reel)
                QCOMPARE(t.ui.visible("flasher", lineCell(7, reel)), on && reel <= 3);
        }
        QCOMPARE(t.time.pauses, std::vector<int>(std::size(expected), 150));
        // Line 7 is drawn in its own four segments and colour.
        QCOMPARE(t.ui.get({"Lineflash", 4}).colour, std::uint32_t(0xFF0000));
        QCOMPARE(t.ui.get({"Lineflash", 4}).x2, 11160);
    }

    // The caption names the line, the symbol, how many and the pay from the paytable at the
    // game's stake; scatters by their count and pay on the total bet.
    void winCaptions_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("symbol");
        QTest::addColumn<int>("match");
        QTest::addColumn<int>("scatters");
        QTest::addColumn<int>("betPerLine");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("caption");
        QTest::newRow("three K") << 7 << int(Symbol::SYM7) << 3 << 0 << 1 << 25 << QStringLiteral("LINE 7 — 3 × K — 15");
        QTest::newRow("five crowns at the top bet") << 1 << int(Symbol::SYM1) << 5 << 0 << 20 << 25
                                                    << QStringLiteral("LINE 1 — 5 × CROWN — 30000");
        QTest::newRow("two topaz") << 3 << int(Symbol::SYM10) << 2 << 0 << 2 << 10 << QStringLiteral("LINE 3 — 2 × TOPAZ — 4");
        QTest::newRow("scatters alone") << 0 << 0 << 0 << 3 << 1 << 25 << QStringLiteral("3 × SCATTER — 125");
        QTest::newRow("a line and scatters") << 7 << int(Symbol::SYM7) << 3 << 2 << 2 << 5
                                             << QStringLiteral("LINE 7 — 3 × K — 30   2 × SCATTER — 10");
        QTest::newRow("one scatter pays nothing") << 0 << 0 << 0 << 1 << 1 << 25 << QString();
    }
    void winCaptions()
    {
        QFETCH(int, line);
        QFETCH(int, symbol);
        QFETCH(int, match);
        QFETCH(int, scatters);
        QFETCH(int, betPerLine);
        QFETCH(int, lines);
        QFETCH(QString, caption);
        MachineState s;
        s.reelStop[1] = line > 0 ? stopShowing(static_cast<Symbol>(symbol), line) : 1;
        QVERIFY(s.reelStop[1] > 0);
        if (line > 0) {
            s.lineWon[line] = static_cast<i16>(line);
            s.lineMatch[line] = static_cast<i16>(match);
        }
        s.scatterCount = static_cast<i16>(scatters);
        s.betPerLine = static_cast<i16>(betPerLine);
        s.linesPlayed = static_cast<i16>(lines);
        QCOMPARE(QString::fromStdString(winCaption(s, line, {s.betPerLine, s.totalBet()})), caption);
    }

    // A played game's won line is named while it shows, at the stake it was played even when the
    // bet changes meanwhile; opening the gamble takes the line, its caption and its unlit badge
    // off the table, and a lost card leaves nothing of them behind.
    void wonLineLeavesNothingBehind()
    {
        TableFixture t(7);
        t.insertCredit();
        QVERIFY(t.arrange([](const MachineState& g) {
            return g.lineWon[1] == 1 && g.scatterCount < 2 && g.jackpotSymbolCount < 3 && g.wildCell[2] + g.wildCell[3] + g.wildCell[4] == 0;
        }));
        QVERIFY(t.press("btnspin"));
        QVERIFY(t.time.runUntil([&] { return t.ui.visible("Lineflash", 1); }, 5000));
        const std::string caption = t.ui.caption("lblwinline");
        QVERIFY2(caption.starts_with("LINE 1 — "), caption.c_str());
        QVERIFY(t.ui.visible("lblwinline"));
        QCOMPARE(t.ui.get({"lin", 1}).picture, 1 + 25);   // unlit while the line is drawn
        QVERIFY(t.time.runUntil([&] { return !t.time.isRunning(TimerId::Timerwincounter); }, 10000));
        QVERIFY(t.press("btnbet"));
        QCOMPARE(t.s.betPerLine, i16(2));
        QVERIFY(t.time.runUntil([&] { return t.ui.visible("Lineflash", 1); }, 5000));
        QCOMPARE(t.ui.caption("lblwinline"), caption);

        QVERIFY(t.press("doublebutton"));
        const auto clean = [&] {
            for (int k = 1; k <= 6; ++k)
                QVERIFY(!t.ui.visible("Lineflash", k));
            QVERIFY(!t.ui.visible("lblwinline"));
            for (int marker = 1; marker <= 26; ++marker) {
                QVERIFY(t.ui.visible("lin", marker));
                QCOMPARE(t.ui.get({"lin", marker}).picture, marker == 26 ? 1 : marker);
            }
        };
        clean();
        QVERIFY(t.arrangeCard(1));
        QVERIFY(t.press("betblack"));
        QVERIFY(!t.ui.visible("pandouble"));
        t.time.runFor(2000);
        clean();
    }

    // The winning-line display pauses 150 ms in every 100 ms tick: its ticks come 250 ms apart (a line
    // shows for 1.25 s), and the win counter keeps its 50 ms steps in between, one of them owed
    // from the pause: three steps per line tick.
    void winningLinesAndCounterShareTheTime()
    {
        TableFixture t;
        t.s.lineWon[7] = 7;
        t.s.lineMatch[7] = 3;
        t.s.blinkPhase = 26;
        t.s.bank = 90000;
        t.s.gameWin = 50000;   // counts for longer than the test looks
        t.s.winroll = 1;
        t.s.winCountStep = 1;
        std::vector<std::int64_t> lineTicks;
        std::vector<int> stepsBetween;
        const auto tick = t.time.tickHandler();
        t.time.setTickHandler([&, tick](TimerId id) {
            if (id == TimerId::tmrlineflash) {
                lineTicks.push_back(t.time.now);
                stepsBetween.push_back(0);
            } else if (id == TimerId::Timerwincounter && !stepsBetween.empty()) {
                ++stepsBetween.back();
            }
            return tick(id);
        });
        t.time.start(TimerId::tmrlineflash);
        t.time.start(TimerId::Timerwincounter);
        t.time.runFor(2500);
        QCOMPARE(lineTicks.size(), std::size_t(10));
        for (std::size_t i = 1; i < lineTicks.size(); ++i)
            QCOMPARE(lineTicks[i] - lineTicks[i - 1], std::int64_t(250));
        QCOMPARE(lineTicks[5] - lineTicks[0], std::int64_t(1250));   // one line's five ticks
        stepsBetween.pop_back();
        QCOMPARE(stepsBetween, std::vector<int>(stepsBetween.size(), 3));
    }

    void linesTakeTurns()
    {
        TableFixture t;
        t.s.linesPlayed = 10;
        for (int line : {3, 10, 12}) {
            t.s.lineWon[line] = static_cast<i16>(line);
            t.s.lineMatch[line] = 3;
        }
        QList<int> shown;
        for (int tick = 0; tick < 15; ++tick) {
            t.deliver([&] { return t.table.winningLines().tick(); });
            shown << t.s.flashLine;
        }
        // Line 12 won but is not played.
        QCOMPARE(shown, (QList<int>{3, 3, 3, 3, 3, 10, 10, 10, 10, 10, 3, 3, 3, 3, 3}));
    }

    void noWinningLineStopsTheDisplay()
    {
        TableFixture t;
        t.s.linesPlayed = 1;
        t.s.lineWon[2] = 2;   // won, but not played
        t.time.start(TimerId::tmrlineflash);
        t.deliver([&] { return t.table.winningLines().tick(); });
        QVERIFY(!t.time.isRunning(TimerId::tmrlineflash));
        QVERIFY(t.time.pauses.empty());
        QVERIFY(!t.ui.visible("Lineflash", 1));
    }

    // The cell of a wild reel's own wild stays covered while its line blinks.
    void wildCellStaysShown()
    {
        TableFixture t;
        t.s.lineWon[1] = 1;
        t.s.lineMatch[1] = 3;
        t.s.wildCell[2] = 5;   // reel 2 middle: line 1's cell
        t.s.blinkPhase = 26;
        t.deliver([&] { return t.table.winningLines().tick(); });   // an off phase
        QVERIFY(t.ui.visible("flasher", 5));
        QVERIFY(!t.ui.visible("flasher", 2));
        QVERIFY(!t.ui.visible("flasher", 8));
    }

    void paylinesView()
    {
        TableFixture t;
        t.ui.setVisible({"takewin"}, true);
        // In normal play only the right-hand badge of line 1 answers the pointer.
        QVERIFY(!t.ui.usable("lin", 14));
        QVERIFY(t.ui.usable("lin", 26));

        t.ui.setVisible({"menupic"}, true);
        QVERIFY(t.press("viewpaylines"));
        QVERIFY(!t.ui.visible("takewin"));
        QVERIFY(!t.ui.visible("Picture3"));
        QVERIFY(!t.ui.visible("panfreespin"));
        QVERIFY(t.ui.visible("Btnreturn2game"));
        QVERIFY(!t.ui.visible("menupic"));
        QVERIFY(t.ui.usable("lin", 14));

        t.table.pointerMove({"lin", 14});
        for (int k = 1; k <= 6; ++k)
            QVERIFY(t.ui.visible("Lineflash", k));
        QCOMPARE(t.ui.get({"Lineflash", 6}).left, 11160);   // drawn right to left, as listed
        t.table.pointerMove({"lin", 2});
        QVERIFY(t.ui.visible("Lineflash", 1));
        QCOMPARE(t.ui.get({"Lineflash", 1}).colour, std::uint32_t(0x00FF00));
        for (int k = 2; k <= 6; ++k)
            QVERIFY(!t.ui.visible("Lineflash", k));
        t.table.pointerMove({"lin", 26});
        const ControlState viaSecond = t.ui.get({"Lineflash", 1});
        t.table.pointerMove({"lin", 1});
        QCOMPARE(t.ui.get({"Lineflash", 1}).top, viaSecond.top);
        QCOMPARE(t.ui.get({"Lineflash", 1}).colour, std::uint32_t(0x00FFFF));

        QVERIFY(t.press("Btnreturn2game"));
        QVERIFY(!t.ui.visible("takewin"));
        QVERIFY(t.ui.visible("Picture3"));
        QVERIFY(t.ui.visible("reel3"));
        QVERIFY(t.ui.visible("panfreespin"));
        QVERIFY(!t.ui.usable("lin", 14));
        QVERIFY(t.ui.usable("lin", 26));
        for (int k = 1; k <= 6; ++k)
            QVERIFY(!t.ui.visible("Lineflash", k));
        // The display resumes; with no won line it stops at once.
        t.time.runFor(100);
        QVERIFY(!t.time.isRunning(TimerId::tmrlineflash));
        QVERIFY(!t.ui.visible("Lineflash", 1));
    }

    // A whole game on the table: the strips end at the drawn stops and the win is counted.
    void wholeGameOnTheTable()
    {
        TableFixture t(4);
        t.insertCredit();
        QVERIFY(t.arrange([](const MachineState& g) { return g.lineMatch[1] > 0 && g.scatterCount < 2; }));
        QVERIFY(t.press("btnspin"));
        QVERIFY(t.s.lineMatch[1] > 0);
        for (int reel = 1; reel <= kReelCount; ++reel)
            QCOMPARE(t.ui.get({std::string("reel") + char('0' + reel), 0}).top, t.s.reelTop[reel]);
        QVERIFY(t.time.runUntil([&] { return !t.time.isRunning(TimerId::Timerwincounter); }, 10000));
        QCOMPARE(t.ui.caption("LABWIN"), std::to_string(t.s.gameWin));
        QCOMPARE(t.ui.caption("panelbank"), std::to_string(t.s.bank));
        QVERIFY(t.time.isRunning(TimerId::tmrlineflash));
    }
};

VELMO_TEST_CLASS(TestPresentation, None)
#include "test_presentation.moc"
