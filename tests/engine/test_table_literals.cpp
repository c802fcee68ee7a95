// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's tables, entry by entry, against the machine's design written out by hand: a wrong
// strip symbol, payline row or pay is a wrong payout, so none of them may be derived from the
// tables under test.
#include "engine/machine_state.h"
#include "engine/paylines.h"
#include "engine/paytable.h"
#include "engine/reels.h"
#include "tests/support/test_main.h"

#include <QTest>
#include <algorithm>

using namespace velmo;

namespace {

// Names the table, the entry and both values when they differ.
#define COMPARE_ENTRY(actual, expected, where)                                                            \
    QVERIFY2((actual) == (expected),                                                                      \
             qPrintable(QString("%1: the game has %2, the design %3").arg(where).arg(actual).arg(expected)))

QString nameOf(Symbol s) { return QString::fromUtf8(symbolName(s).data(), int(symbolName(s).size())); }

// Strip positions 1..24 (rows) of reels 1..5 (columns).
constexpr const char* kStrips[24][5] = {
    {"SYM4", "SYM6", "SYM1", "SYM5", "SYM6"},
    {"SYM9", "WILD", "SYM6", "SYM4", "SYM10"},
    {"SYM7", "SYM7", "SYM8", "SYM3", "SYM7"},
    {"SYM6", "SYM8", "SYM10", "SYM7", "SYM8"},
    {"SYM10", "SYM6", "SYM4", "SYM6", "SYM4"},
    {"SYM9", "SYM9", "SCATTER", "SYM3", "SYM5"},
    {"SYM5", "SYM8", "SYM5", "SCATTER", "SYM9"},
    {"SYM6", "SYM3", "SYM10", "SYM5", "SYM1"},
    {"SYM8", "SCATTER", "SYM3", "SYM4", "SCATTER"},
    {"SYM3", "SYM5", "SYM4", "SYM8", "SYM5"},
    {"SYM6", "SYM4", "SYM2", "WILD", "SYM6"},
    {"SCATTER", "SYM8", "WILD", "SYM9", "SYM3"},
    {"SYM9", "SYM9", "SYM10", "SYM6", "SYM8"},
    {"SYM3", "SYM2", "SYM9", "SYM7", "SYM4"},
    {"SYM8", "SYM7", "SYM8", "SYM10", "SYM9"},
    {"SYM2", "POSTER", "SYM5", "SYM6", "SYM10"},
    {"POSTER", "SYM10", "SYM1", "SYM9", "SYM5"},
    {"SYM4", "SYM2", "SYM2", "SYM1", "SYM2"},
    {"SYM7", "SYM8", "LOGO", "SYM2", "SYM1"},
    {"SYM10", "SYM9", "SYM5", "SYM6", "SYM3"},
    {"SYM7", "SYM1", "SYM9", "SYM5", "SYM7"},
    {"SYM1", "SYM3", "SYM7", "SYM8", "SYM9"},
    {"SYM6", "SYM6", "SYM4", "SYM10", "SYM6"},
    {"SYM10", "SYM5", "SYM6", "SYM1", "SYM10"},
};

// The reel pictures' cells outside every window: cell 1 above the strip, 26..29 below it.
constexpr int kSpareCells[5] = {1, 26, 27, 28, 29};
constexpr const char* kSpares[5][5] = {
    {"SYM6", "SYM7", "SYM10", "SCATTER", "SYM7"},
    {"SYM5", "WILD", "SYM5", "WILD", "SYM8"},
    {"SYM8", "SYM7", "SYM8", "SYM7", "SYM1"},
    {"SYM7", "SYM8", "SYM10", "SYM5", "SYM3"},
    {"SYM10", "SYM9", "SYM7", "SYM9", "SYM8"},
};

// Row of lines 1..25 on reels 1..5.
constexpr const char* kLines[25] = {
    "MMMMM", "TTTTT", "BBBBB", "TMBMT", "BMTMB", "TTMTT", "BBMBB", "MTTTM", "MBBBM", "MMTMM",
    "MMBMM", "TMMMT", "BMMMB", "TMTMT", "MTMTM", "BMBMB", "MBMBM", "TBTBT", "BTBTB", "MTBTM",
    "MBTBM", "MTMBM", "MBMTM", "TTTMB", "BBBMT",
};
// Window cells by row (top, middle, bottom) and reel.
constexpr int kCells[3][5] = {{1, 6, 7, 12, 13}, {2, 5, 8, 11, 14}, {3, 4, 9, 10, 15}};

// Multiples of the line bet for 2, 3, 4 and 5 of a kind of SYM1..SYM10; 0 where nothing pays.
constexpr int kPays[10][4] = {
    {0, 300, 600, 1500}, {0, 200, 450, 1000}, {0, 150, 300, 800}, {0, 100, 200, 500}, {0, 100, 200, 500},
    {0, 50, 100, 300},   {0, 15, 50, 175},    {0, 10, 20, 100},   {0, 5, 20, 100},    {2, 10, 20, 100},
};

} // namespace

class TestTableLiterals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The strips, and the tall pictures the spin animation scrolls: picture cell p+1 shows strip
    // position p, the other cells are spares.
    void reelStripsAndPictures()
    {
        for (int reel = 1; reel <= 5; ++reel) {
            for (int position = 1; position <= 24; ++position) {
                const QString expected(kStrips[position - 1][reel - 1]);
                COMPARE_ENTRY(nameOf(stripSymbol(reel, position)), expected,
                              QString("strip of reel %1, position %2").arg(reel).arg(position));
                COMPARE_ENTRY(nameOf(pictureCell(reel, position + 1)), expected,
                              QString("picture of reel %1, cell %2").arg(reel).arg(position + 1));
            }
            for (int i = 0; i < 5; ++i)
                COMPARE_ENTRY(nameOf(pictureCell(reel, kSpareCells[i])), QString(kSpares[i][reel - 1]),
                              QString("picture of reel %1, cell %2").arg(reel).arg(kSpareCells[i]));
        }
    }

    // Each line's row and window cell on every reel, and the lines that cross each cell.
    void paylines()
    {
        for (int line = 1; line <= 25; ++line)
            for (int reel = 1; reel <= 5; ++reel) {
                const char row = kLines[line - 1][reel - 1];
                const int rowIndex = row == 'T' ? 0 : row == 'M' ? 1 : 2;
                const QString where = QString("payline %1, reel %2").arg(line).arg(reel);
                const QString rowShown(QLatin1Char("TMB"[int(lineRow(line, reel))]));
                COMPARE_ENTRY(rowShown, QString(QLatin1Char(row)), where + " row");
                COMPARE_ENTRY(lineCell(line, reel), kCells[rowIndex][reel - 1], where + " cell");
                const auto crossing = rowLines(reel, static_cast<Row>(rowIndex));
                COMPARE_ENTRY(int(std::count(crossing.begin(), crossing.end(), line)), 1, where + " crossing its cell");
            }
    }

    void paytable()
    {
        for (int symbol = 1; symbol <= 10; ++symbol)
            for (int match = 2; match <= 5; ++match)
                COMPARE_ENTRY(payMultiple(static_cast<Symbol>(symbol), match), kPays[symbol - 1][match - 2],
                              QString("paytable SYM%1, %2 of a kind").arg(symbol).arg(match));
        for (Symbol special : {Symbol::WILD, Symbol::SCATTER, Symbol::POSTER, Symbol::LOGO})
            for (int match = 2; match <= 5; ++match)
                COMPARE_ENTRY(payMultiple(special, match), 0,
                              QString("paytable %1, %2 of a kind").arg(nameOf(special)).arg(match));
    }

    // A line code names the reels that match; only an unbroken run from reel 1 pays, and a run
    // of two only for SYM10.
    void lineCodes()
    {
        // Code -> match count for SYM10; other symbols pay the same except for the runs of two.
        int sym10[52] = {};
        for (int code : {15, 25, 35, 45})
            sym10[code] = 2;
        sym10[21] = sym10[41] = 3;
        sym10[31] = 4;
        sym10[51] = 5;
        for (int code = 0; code <= 51; ++code) {
            COMPARE_ENTRY(matchCount(code, Symbol::SYM10), sym10[code], QString("line code %1, SYM10").arg(code));
            for (int symbol = 1; symbol <= 9; ++symbol)
                COMPARE_ENTRY(matchCount(code, static_cast<Symbol>(symbol)), sym10[code] == 2 ? 0 : sym10[code],
                              QString("line code %1, SYM%2").arg(code).arg(symbol));
        }
    }

    // Scatter pay in multiples of the total bet and the spins an award adds, by scatter count.
    void scatterPayAndAwards()
    {
        const int pays[6] = {0, 0, 1, 5, 10, 20};
        const int spins[6] = {0, 0, 0, 11, 16, 21};
        for (int count = 0; count <= 5; ++count) {
            COMPARE_ENTRY(scatterMultiple(count), pays[count], QString("scatter pay, %1 scatters").arg(count));
            COMPARE_ENTRY(freeSpinsAward(count), spins[count], QString("free-spin award, %1 scatters").arg(count));
        }
    }

    void reelWeights()
    {
        const int weights[5] = {8, 7, 6, 10, 20};
        for (int reel = 1; reel <= 5; ++reel)
            COMPARE_ENTRY(reelWeight(reel), weights[reel - 1], QString("weight of reel %1").arg(reel));
    }

    void betSteps()
    {
        const int perLine[7] = {0, 1, 2, 3, 5, 10, 20};
        const int lines[6] = {0, 1, 5, 10, 15, 25};
        for (int i = 1; i <= 6; ++i)
            COMPARE_ENTRY(int(kBetPerLine[std::size_t(i)]), perLine[i], QString("bet per line, betIndex %1").arg(i));
        for (int i = 1; i <= 5; ++i)
            COMPARE_ENTRY(int(kLinesPlayed[std::size_t(i)]), lines[i], QString("lines played, linesIndex %1").arg(i));
    }
};

VELMO_TEST_CLASS(TestTableLiterals, None)
#include "test_table_literals.moc"
