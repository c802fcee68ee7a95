// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The money form of the meters and the rule that an out-of-range result is not carried out.
#include "engine/checked.h"
#include "engine/machine_state.h"
#include "engine/money.h"
#include "tests/support/test_main.h"

#include <QTest>

using namespace velmo;

class TestMoney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void moneyForm_data()
    {
        QTest::addColumn<qlonglong>("coins");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("whole");
        QTest::newRow("dollars and dimes") << 1250LL << "$ 12.5" << "1250";
        QTest::newRow("whole dollars") << 5000LL << "$ 50" << "5000";
        QTest::newRow("cents") << 5LL << "$ 0.05" << "5";
        QTest::newRow("one coin") << 1LL << "$ 0.01" << "1";
        QTest::newRow("zero") << 0LL << "$ 0" << "0";
        QTest::newRow("negative") << -250LL << "$ -2.5" << "-250";
        QTest::newRow("grand floor") << 200000LL << "$ 2000" << "200000";
        QTest::newRow("largest credit") << 2147483647LL << "$ 21474836.47" << "2147483647";
    }
    void moneyForm()
    {
        QFETCH(qlonglong, coins);
        QFETCH(QString, money);
        QFETCH(QString, whole);
        QCOMPARE(QString::fromStdString(moneyText(coins)), money);
        QCOMPARE(QString::fromStdString(wholeText(coins)), whole);
    }

    // A statement that would leave the field's range keeps the old value.
    void overflowLeavesTheField()
    {
        std::int32_t bank = 2147483000;
        QVERIFY(!checked::add(bank, 5000));
        QCOMPARE(bank, 2147483000);
        QVERIFY(checked::add(bank, 647));
        QCOMPARE(bank, 2147483647);

        std::int16_t spins = -32768;
        QVERIFY(!checked::sub(spins, 1));
        QCOMPARE(spins, std::int16_t(-32768));
    }

    // Products are formed in 16 bits: 11 x 20 x 25 fits, 132 x 10 x 25 does not.
    void sixteenBitProducts()
    {
        QCOMPARE(checked::product16({11, 20, 25}).value_or(-1), std::int16_t(5500));
        QVERIFY(!checked::product16({132, 10, 25}));
        QVERIFY(!checked::product16({200, 200, 0}));   // the intermediate already overflows
    }

    void jackpotMetersGrowOrRiseToTheirFloor()
    {
        MachineState s;
        s.grand = 199999;
        s.major = 25000;
        s.minor = 2147483640;
        growJackpotMeters(s);
        QCOMPARE(s.grand, 200000);
        QCOMPARE(s.major, 25030);
        QCOMPARE(s.minor, 2147483640);
        growJackpotMeters(s);
        QCOMPARE(s.grand, 200050);
    }
};

VELMO_TEST_CLASS(TestMoney, None)
#include "test_money.moc"
