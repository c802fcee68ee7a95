// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/stored_number.h"
#include "tests/support/test_main.h"

#include <QTest>

#include <limits>

class TestStoredNumber : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A stored text becomes the field's value only when it is a whole decimal number that fits
    // the field; anything else leaves the field as it was.
    void conversion_data();
    void conversion();
};

void TestStoredNumber::conversion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok16");
    QTest::addColumn<int>("value16");
    QTest::addColumn<bool>("ok32");
    QTest::addColumn<int>("value32");

    // It must match the 99 that conversion() puts in both fields, since every failing row expects
    // its field untouched.
    constexpr int kept = 99; // the field's value before the conversion
    // Signs, leading zeros and surrounding blanks, tab and CR included, are accepted, and "-0"
    // reads as plain 0.
    QTest::newRow("plain") << "123" << true << 123 << true << 123;
    QTest::newRow("negative as written") << "-250" << true << -250 << true << -250;
    QTest::newRow("zero") << "0" << true << 0 << true << 0;
    QTest::newRow("minus zero") << "-0" << true << 0 << true << 0;
    QTest::newRow("leading zeros") << "007" << true << 7 << true << 7;
    QTest::newRow("blanks around") << "  42 " << true << 42 << true << 42;
    QTest::newRow("tab and CR around") << "\t-7\r" << true << -7 << true << -7;
    QTest::newRow("plus sign") << "+12" << true << 12 << true << 12;
    // These are the range edges: 32767 and -32768 fit 16 bits, one step beyond fails there but
    // still fits 32 bits, and 2147483648 or -2147483649 fail both widths.
    QTest::newRow("int16 max") << "32767" << true << 32767 << true << 32767;
    QTest::newRow("int16 min") << "-32768" << true << -32768 << true << -32768;
    QTest::newRow("above int16") << "32768" << false << kept << true << 32768;
    QTest::newRow("below int16") << "-32769" << false << kept << true << -32769;
    QTest::newRow("int32 max") << "2147483647" << false << kept << true << std::numeric_limits<int>::max();
    QTest::newRow("int32 min") << "-2147483648" << false << kept << true << std::numeric_limits<int>::min();
    QTest::newRow("above int32") << "2147483648" << false << kept << false << kept;
    QTest::newRow("below int32") << "-2147483649" << false << kept << false << kept;
    // Forty digits exceed even 64 bits, so a conversion that wrapped around instead of failing
    // would be caught here.
    QTest::newRow("40 digits") << QString(40, u'9') << false << kept << false << kept;
    QTest::newRow("minus 40 digits") << u'-' + QString(40, u'1') << false << kept << false << kept;
    // Only a sign and digits may stand between the surrounding blanks: no second sign, inner
    // blank, hex prefix, point, exponent, separator or trailing letters.
    QTest::newRow("empty") << "" << false << kept << false << kept;
    QTest::newRow("blanks only") << "   " << false << kept << false << kept;
    QTest::newRow("sign only") << "-" << false << kept << false << kept;
    QTest::newRow("plus minus") << "+-5" << false << kept << false << kept;
    QTest::newRow("double plus") << "++5" << false << kept << false << kept;
    QTest::newRow("blank after sign") << "- 5" << false << kept << false << kept;
    QTest::newRow("blank inside") << "4 2" << false << kept << false << kept;
    QTest::newRow("hex with ampersand") << "&H10" << false << kept << false << kept;
    QTest::newRow("hex C style") << "0x10" << false << kept << false << kept;
    QTest::newRow("fraction") << "12.5" << false << kept << false << kept;
    QTest::newRow("whole with point") << "12." << false << kept << false << kept;
    QTest::newRow("exponent") << "1e3" << false << kept << false << kept;
    QTest::newRow("thousands separator") << "1,000" << false << kept << false << kept;
    QTest::newRow("trailing letters") << "12abc" << false << kept << false << kept;
    QTest::newRow("word") << "fast" << false << kept << false << kept;
    // U+0663 is a digit in Unicode but not an ASCII one; it reaches the converter as multibyte
    // UTF-8 and must be refused.
    QTest::newRow("arabic-indic digit") << QString(QChar(0x0663)) << false << kept << false << kept;
}

void TestStoredNumber::conversion()
{
    QFETCH(QString, text);
    QFETCH(bool, ok16);
    QFETCH(int, value16);
    QFETCH(bool, ok32);
    QFETCH(int, value32);

    // The converter takes a std::string, and toStdString hands it the UTF-8 bytes of the row's
    // text.
    const std::string utf8 = text.toStdString();
    std::int16_t field16 = 99;
    std::int32_t field32 = 99;
    // Each field is passed by reference and starts at 99, so a failed read shows both in the false
    // return and in the value that must stay 99.
    QCOMPARE(velmo::readStoredNumber(field16, utf8), ok16);
    QCOMPARE(int(field16), value16);
    QCOMPARE(velmo::readStoredNumber(field32, utf8), ok32);
    QCOMPARE(int(field32), value32);
}

VELMO_TEST_CLASS(TestStoredNumber, Core)
#include "test_stored_number.moc"
