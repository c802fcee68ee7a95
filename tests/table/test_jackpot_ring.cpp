// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The jackpot ring as drawn on the jackpot screen: where the ball rests at each of the sixteen
// places and what each place pays, written out by hand.
#include "table/jackpot.h"
#include "tests/support/test_main.h"

#include <QTest>

using namespace velmo;

namespace {

using Prize = Jackpot::Prize;

struct Place {
    int left, top;
    Prize prize;
};

// Clockwise from the top left corner.
constexpr Place kRing[16] = {
    {-50, -120, Prize::Bet20}, {1700, -120, Prize::Bet10}, {3300, -120, Prize::Bet20}, {5050, -120, Prize::Grand},
    {6700, -120, Prize::Bet10}, {8350, -120, Prize::Minor}, {8350, 1300, Prize::Bet10}, {8350, 2650, Prize::Bet30},
    {8350, 4050, Prize::Bet20}, {6700, 4050, Prize::Bet10}, {5050, 4050, Prize::Minor}, {3300, 4050, Prize::Bet10},
    {1700, 4050, Prize::Major}, {-50, 4050, Prize::Bet10},  {-50, 2650, Prize::Bet20}, {-50, 1300, Prize::Bet30},
};

} // namespace

class TestJackpotRing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placesAndPrizes()
    {
        // In the order of Jackpot::Prize.
        const QString names[] = {"10 x bet", "20 x bet", "30 x bet", "grand", "major", "minor"};
        for (int position = 1; position <= 16; ++position) {
            const Place& want = kRing[position - 1];
            const auto place = Jackpot::ringPlace(position);
            const auto where = [&](const char* what, const QString& actual, const QString& expected) {
                return QString("ring place %1, %2: the game has %3, the design %4")
                    .arg(position).arg(what, actual, expected);
            };
            QVERIFY2(place.left == want.left,
                     qPrintable(where("left", QString::number(place.left), QString::number(want.left))));
            QVERIFY2(place.top == want.top,
                     qPrintable(where("top", QString::number(place.top), QString::number(want.top))));
            const QString prize = names[static_cast<int>(Jackpot::ringPrize(position))];
            QVERIFY2(prize == names[static_cast<int>(want.prize)],
                     qPrintable(where("prize", prize, names[static_cast<int>(want.prize)])));
        }
        // Ten, twenty and thirty times the total bet.
        QCOMPARE(Jackpot::betMultiple(Prize::Bet10), 10);
        QCOMPARE(Jackpot::betMultiple(Prize::Bet20), 20);
        QCOMPARE(Jackpot::betMultiple(Prize::Bet30), 30);
    }
};

VELMO_TEST_CLASS(TestJackpotRing, None)
#include "test_jackpot_ring.moc"
