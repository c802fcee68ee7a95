// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures the program holds ready-made are the ones its vector sources render, pixel for
// pixel, and a stored picture that cannot be read is rendered instead.
#include "assets/art/art.h"
#include "assets/art/catalogue.h"
#include "tests/support/test_main.h"

#include <QResource>
#include <QtTest>

class StoredPicturesTest final : public QObject {
    Q_OBJECT

private slots:
    void everyPictureIsStoredAsItsSourceRenders();
    void unreadableBytesAreNoPicture_data();
    void unreadableBytesAreNoPicture();
};

void StoredPicturesTest::everyPictureIsStoredAsItsSourceRenders()
{
    for (const velmo::art::PictureRun& run : velmo::art::catalogue()) {
        if (run.folder.empty())
            continue;
        for (int index = run.first; index <= run.last; ++index) {
            const QString name = QStringLiteral("%1 %2").arg(QString::fromUtf8(run.list.data(), run.list.size())).arg(index);
            QVERIFY2(QResource(QStringLiteral(":/stored-pictures/") + velmo::art::storedName(run.list, index)).isValid(),
                     qPrintable(name + QStringLiteral(" is not stored")));
            const QImage shown = velmo::art::picture(run.list, index, 1.0);
            const QImage rendered = velmo::art::renderFromSource(run.list, index, QSize(run.width, run.height));
            QVERIFY2(shown.format() == rendered.format() && shown == rendered, qPrintable(name + QStringLiteral(" differs")));
            // Read in place: a picture drawn on is a copy, and the stored one stays as it was.
            QImage drawnOn = shown;
            drawnOn.fill(Qt::red);
            QCOMPARE(velmo::art::picture(run.list, index, 1.0), rendered);
        }
    }
}

void StoredPicturesTest::unreadableBytesAreNoPicture_data()
{
    QImage image(3, 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgba(10, 20, 30, 40));
    const QByteArray good = velmo::art::storedPixels(image);
    QCOMPARE(velmo::art::fromStoredPixels(good), image);
    QVERIFY(velmo::art::storedPixels(image.convertToFormat(QImage::Format_Indexed8)).isEmpty());

    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header only") << good.left(16);
    QTest::newRow("a row short") << good.chopped(3 * 4);
    QTest::newRow("a byte over") << good + '\0';
    QByteArray magic = good;
    magic[0] = 'X';
    QTest::newRow("another file") << magic;
    QByteArray format = good;
    format[4] = char(QImage::Format_Indexed8);
    QTest::newRow("a format without four bytes a pixel") << format;
    QByteArray width = good;
    width[8] = char(0xFF);
    width[11] = char(0xFF);
    QTest::newRow("negative width") << width;
}

void StoredPicturesTest::unreadableBytesAreNoPicture()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(velmo::art::fromStoredPixels(bytes).isNull());
}

VELMO_TEST_CLASS(StoredPicturesTest, Gui)
#include "test_stored_pictures.moc"
