// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reel strips, the cell numbering and the paylines agree with each other.
#include "engine/paylines.h"
#include "engine/reels.h"
#include "tests/support/test_main.h"

#include <QTest>
#include <set>

using namespace velmo;

class TestTables : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every reel's three row lists hold each of the 25 lines exactly once, in ascending order.
    void rowListsPartitionTheLines()
    {
        for (int reel = 1; reel <= kReelCount; ++reel) {
            std::multiset<int> seen;
            for (Row row : {Row::Top, Row::Middle, Row::Bottom}) {
                const auto lines = rowLines(reel, row);
                QVERIFY(std::is_sorted(lines.begin(), lines.end()));
                for (int line : lines) {
                    QCOMPARE(lineRow(line, reel), row);
                    seen.insert(line);
                }
            }
            QCOMPARE(seen.size(), std::size_t(kLineCount));
            QCOMPARE(std::set<int>(seen.begin(), seen.end()).size(), std::size_t(kLineCount));
        }
    }

    void rowLinesOfKnownCells_data()
    {
        QTest::addColumn<int>("reel");
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("reel 1 top") << 1 << 0 << QList<int>{2, 4, 6, 12, 14, 18, 24};
        QTest::newRow("reel 1 middle") << 1 << 1 << QList<int>{1, 8, 9, 10, 11, 15, 17, 20, 21, 22, 23};
        QTest::newRow("reel 1 bottom") << 1 << 2 << QList<int>{3, 5, 7, 13, 16, 19, 25};
        QTest::newRow("reel 3 top") << 3 << 0 << QList<int>{2, 5, 8, 10, 14, 18, 21, 24};
        QTest::newRow("reel 4 middle") << 4 << 1 << QList<int>{1, 4, 5, 10, 11, 12, 13, 14, 16, 24, 25};
    }
    void rowLinesOfKnownCells()
    {
        QFETCH(int, reel);
        QFETCH(int, row);
        QFETCH(QList<int>, lines);
        const auto actual = rowLines(reel, static_cast<Row>(row));
        QCOMPARE(QList<int>(actual.begin(), actual.end()), lines);
    }

    // Cells run down reel 1, up reel 2, down reel 3, up reel 4, down reel 5.
    void cellIndexIsSerpentine()
    {
        const int expected[3][5] = {{1, 6, 7, 12, 13}, {2, 5, 8, 11, 14}, {3, 4, 9, 10, 15}};
        for (int reel = 1; reel <= kReelCount; ++reel)
            for (int row = 0; row < 3; ++row) {
                const int cell = cellIndex(reel, static_cast<Row>(row));
                QCOMPARE(cell, expected[row][reel - 1]);
                QCOMPARE(cellPlace(cell).reel, reel);
                QCOMPARE(static_cast<int>(cellPlace(cell).row), row);
                QVERIFY(cellOnReel(cell, reel));
            }
    }

    // The tall reel picture shows strip position p in cell p+1, with its own spare cells around.
    void pictureCellsFrameTheStrip()
    {
        for (int reel = 1; reel <= kReelCount; ++reel)
            for (int position = 1; position <= kStripLength; ++position)
                QCOMPARE(pictureCell(reel, position + 1), stripSymbol(reel, position));
        QCOMPARE(pictureCell(4, 1), Symbol::SCATTER);
        QCOMPARE(pictureCell(2, 26), Symbol::WILD);
        QCOMPARE(pictureCell(5, 29), Symbol::SYM8);
        QCOMPARE(pictureCell(3, 28), Symbol::SYM10);
    }

    // The specials land only where the machine's design puts them.
    void specialStops_data()
    {
        QTest::addColumn<int>("reel");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QList<int>>("stops");
        QTest::newRow("no wild on reel 1") << 1 << "WILD" << QList<int>{};
        QTest::newRow("wild reel 2") << 2 << "WILD" << QList<int>{1, 2};
        QTest::newRow("wild reel 3") << 3 << "WILD" << QList<int>{10, 11, 12};
        QTest::newRow("wild reel 4") << 4 << "WILD" << QList<int>{9, 10, 11};
        QTest::newRow("no wild on reel 5") << 5 << "WILD" << QList<int>{};
        QTest::newRow("scatter reel 1") << 1 << "SCATTER" << QList<int>{10, 11, 12};
        QTest::newRow("scatter reel 2") << 2 << "SCATTER" << QList<int>{7, 8, 9};
        QTest::newRow("scatter reel 3") << 3 << "SCATTER" << QList<int>{4, 5, 6};
        QTest::newRow("scatter reel 4") << 4 << "SCATTER" << QList<int>{5, 6, 7};
        QTest::newRow("scatter reel 5") << 5 << "SCATTER" << QList<int>{7, 8, 9};
        QTest::newRow("poster reel 1") << 1 << "POSTER" << QList<int>{15, 16, 17};
        QTest::newRow("poster reel 2") << 2 << "POSTER" << QList<int>{14, 15, 16};
        QTest::newRow("logo reel 3") << 3 << "LOGO" << QList<int>{17, 18, 19};
    }
    void specialStops()
    {
        QFETCH(int, reel);
        QFETCH(QString, symbol);
        QFETCH(QList<int>, stops);
        const Symbol wanted = *symbolFromName(symbol.toStdString());
        QList<int> found;
        for (int stop = 1; stop <= kStopCount; ++stop)
            for (int row = 0; row < 3; ++row)
                if (stripSymbol(reel, stop + row) == wanted)
                    found << stop;
        QCOMPARE(found, stops);
    }
};

VELMO_TEST_CLASS(TestTables, None)
#include "test_tables.moc"
