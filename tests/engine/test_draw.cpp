// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What one reel's window adds to the game result: line codes, wild reels, scatters, posters.
#include "engine/draw.h"
#include "engine/paylines.h"
#include "tests/support/still_clock.h"
#include "tests/support/test_main.h"

#include <QTest>

using namespace velmo;
using velmo::testing::FixedClock;

namespace {

MachineState placed(std::initializer_list<int> stops, int logoMorph = 1, bool freeSpin = false)
{
    MachineState s;
    s.freeSpinMode = freeSpin ? -1 : 0;
    resetDrawResult(s);
    s.logoMorph = static_cast<i16>(logoMorph);
    int reel = 1;
    for (int stop : stops)
        placeReel(s, reel++, stop);
    return s;
}

} // namespace

class TestDraw : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A wild anywhere in the window makes all three cells wild: reel 2 at stop 1 shows it in the
    // middle only, yet adds its weight on every line and for every symbol.
    void wildCountsForTheWholeReel()
    {
        const auto s = placed({3, 1});
        QCOMPARE(s.wildCell[2], i16(5));
        const LineCodes codes = lineCodes(s);
        for (int line = 1; line <= kLineCount; ++line) {
            QCOMPARE(s.lineWildWeight[line], i16(7));
            for (int sym = 1; sym <= kLineSymbolCount; ++sym) {
                const bool reel1Shows = stripSymbol(1, 3 + static_cast<int>(lineRow(line, 1))) == Symbol(sym);
                QCOMPARE(codes[sym][line], i16((reel1Shows ? 8 : 0) + 7));
            }
        }
    }

    void reel4WildAddsTenOnce_data()
    {
        QTest::addColumn<int>("stop");
        QTest::newRow("bottom") << 9;
        QTest::newRow("middle") << 10;
        QTest::newRow("top") << 11;
    }
    void reel4WildAddsTenOnce()
    {
        QFETCH(int, stop);
        MachineState s;
        resetDrawResult(s);
        placeReel(s, 4, stop);
        const LineCodes codes = lineCodes(s);
        for (int line = 1; line <= kLineCount; ++line)
            for (int sym = 1; sym <= kLineSymbolCount; ++sym)
                QCOMPARE(codes[sym][line], i16(10));
        QVERIFY(s.wildCell[4] >= 10 && s.wildCell[4] <= 12);
    }

    // The logo counts as a poster only when its coin shows 1, and never in free spins.
    void logoAndPosters_data()
    {
        QTest::addColumn<int>("logoMorph");
        QTest::addColumn<bool>("freeSpin");
        QTest::addColumn<int>("count");
        QTest::newRow("logo turns poster") << 1 << false << 3;
        QTest::newRow("logo turns negative") << 2 << false << 2;
        QTest::newRow("free spin counts none") << 1 << true << 0;
    }
    void logoAndPosters()
    {
        QFETCH(int, logoMorph);
        QFETCH(bool, freeSpin);
        QFETCH(int, count);
        const auto s = placed({17, 16, 17, 1, 1}, logoMorph, freeSpin);
        QCOMPARE(s.jackpotSymbolCount, i16(count));
        QCOMPARE(s.jackpotSymbolCell[1], i16(1));   // reel 1 top
        QCOMPARE(s.jackpotSymbolCell[2], i16(6));   // reel 2 top
        QCOMPARE(s.jackpotSymbolCell[3], i16(9));   // reel 3 bottom
    }

    void scatterOnEveryReel()
    {
        const auto s = placed({12, 9, 6, 7, 9});
        QCOMPARE(s.scatterCount, i16(5));
        QCOMPARE(s.scatterSignature, i16(51));
        QCOMPARE(s.scatterCell[1], i16(1));
        QCOMPARE(s.scatterCell[2], i16(6));
        QCOMPARE(s.scatterCell[3], i16(7));
        QCOMPARE(s.scatterCell[4], i16(12));
        QCOMPARE(s.scatterCell[5], i16(13));
    }

    // A draw sets the picture's rest position, draws the logo coin before reel 3 and never
    // leaves 1..22; the reset clears what the last game left.
    void drawStaysInRangeAndResetClears()
    {
        FixedClock<42> clock;
        RandomSource rng(clock, 7);
        MachineState s;
        for (int game = 0; game < 5000; ++game) {
            resetDrawResult(s);
            QCOMPARE(s.logoMorph, i16(0));
            QCOMPARE(s.scatterCount, i16(0));
            QCOMPARE(s.lineWildWeight[25], i16(0));
            for (int reel = 1; reel <= kReelCount; ++reel) {
                drawReel(s, rng, reel);
                QVERIFY(s.reelStop[reel] >= 1 && s.reelStop[reel] <= kStopCount);
                QCOMPARE(s.reelTop[reel], -1875 * s.reelStop[reel]);
            }
            QVERIFY(s.logoMorph == 1 || s.logoMorph == 2);
        }
    }
};

VELMO_TEST_CLASS(TestDraw, None)
#include "test_draw.moc"
