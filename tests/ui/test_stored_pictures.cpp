// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures the program holds ready-made are the ones its vector sources render, pixel for
// pixel; those the table opens with lie first and together, and the cabinet's pixels behind the
// reels last of all; and a pack that cannot be read gives no picture, so that it is rendered
// instead.
#include "assets/art/art.h"
#include "assets/art/catalogue.h"
#include "table/control_map.h"
#include "tests/support/scratch_table.h"
#include "tests/support/test_main.h"
#include "ui/table_window.h"

#include <QGraphicsView>
#include <QtTest>

#include <set>

namespace {

QString pictureName(const velmo::art::PictureRun& run, int index)
{
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(run.list.data(), run.list.size())).arg(index);
}

// Whether a piece of the cabinet lies wholly behind a reel window.
bool behindTheReels(const velmo::art::PicturePiece& piece)
{
    const QRectF twips(QPointF(piece.at) * velmo::kTwipsPerPixel, QSizeF(piece.image.size()) * velmo::kTwipsPerPixel);
    for (std::string_view name : velmo::kReelWindows) {
        const velmo::ControlDefinition* window = velmo::findControl(name);
        if (window && QRectF(window->left, window->top, window->width, window->height).contains(twips))
            return true;
    }
    return false;
}

} // namespace

class StoredPicturesTest final : public QObject {
    Q_OBJECT

private slots:
    // First: the pictures read before it are the table's own.
    void theTableOpensWithThePicturesPackedFirst();
    void everyPictureIsStoredAsItsSourceRenders();
    void unreadablePacksGiveNoPicture_data();
    void unreadablePacksGiveNoPicture();
};

void StoredPicturesTest::theTableOpensWithThePicturesPackedFirst()
{
    QVERIFY2(velmo::art::readyMadeRead().isEmpty(), "run first in its process");
    QTemporaryDir storeDir;
    auto program = velmo::testing::openScratchTable(storeDir);
    program->window().view()->viewport()->grab();
    const QStringList read = velmo::art::readyMadeRead();

    // The pack lies in the program in one block: a picture's place in it is its pixels' address.
    const uchar* lastOpening = nullptr;
    const uchar* firstLater = nullptr;
    const uchar* lastLater = nullptr;
    std::vector<const uchar*> behind;
    for (const velmo::art::PictureRun& run : velmo::art::catalogue()) {
        if (run.folder.empty())
            continue;
        for (int index = run.first; index <= run.last; ++index) {
            const bool opening = velmo::art::opensWithTable(run.list, index);
            QVERIFY2(read.contains(velmo::art::storedName(run.list, index)) == opening,
                     qPrintable(pictureName(run, index) + (opening ? QStringLiteral(" is not read as the table opens")
                                                                   : QStringLiteral(" is read as the table opens"))));
            for (const velmo::art::PicturePiece& piece : velmo::art::pictureInPieces(run.list, index)) {
                const uchar* bits = piece.image.constBits();
                if (run.list == "cabinet" && behindTheReels(piece))
                    behind.push_back(bits);
                else if (opening)
                    lastOpening = std::max(lastOpening, bits);
                else
                    firstLater = firstLater ? std::min(firstLater, bits) : bits;
                if (!opening)
                    lastLater = std::max(lastLater, bits);
            }
        }
    }
    QVERIFY(lastOpening && firstLater && lastOpening < firstLater);
    // Each reel window hides a piece of the cabinet of its own, which the table never reads.
    QCOMPARE(behind.size(), std::size(velmo::kReelWindows));
    for (const uchar* bits : behind)
        QVERIFY(bits > lastLater);
}

void StoredPicturesTest::everyPictureIsStoredAsItsSourceRenders()
{
    for (const velmo::art::PictureRun& run : velmo::art::catalogue()) {
        if (run.folder.empty())
            continue;
        for (int index = run.first; index <= run.last; ++index) {
            const QString name = pictureName(run, index);
            QVERIFY2(!velmo::art::readyMade(run.list, index).isNull(), qPrintable(name + QStringLiteral(" is not stored")));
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

void StoredPicturesTest::unreadablePacksGiveNoPicture_data()
{
    QImage opaque(3, 2, QImage::Format_RGB32);
    opaque.fill(qRgb(10, 20, 30));
    QImage clear(5, 1, QImage::Format_ARGB32_Premultiplied);
    clear.fill(qRgba(10, 20, 30, 40));
    const QByteArray good = velmo::art::packPictures({{QStringLiteral("a/01"), opaque, {}}, {QStringLiteral("b/01"), clear, {}}});
    QCOMPARE(velmo::art::fromPack(good, u"a/01"), opaque);
    QCOMPARE(velmo::art::fromPack(good, u"b/01"), clear);
    QVERIFY(velmo::art::packPictures({{QStringLiteral("a/01"), opaque.convertToFormat(QImage::Format_Indexed8), {}}}).isEmpty());
    QVERIFY(velmo::art::packPictures({{QString(24, u'x'), opaque, {}}}).isEmpty());

    // A picture in pieces comes back whole, and each piece in place where it lies.
    QImage whole(4, 3, QImage::Format_RGB32);
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            whole.setPixel(x, y, qRgb(x * 50, y * 80, 7));
    const velmo::art::CutPicture cut = velmo::art::cutApart(whole, {QRect(1, 1, 2, 1)});
    QCOMPARE(cut.apart.size(), size_t(1));
    QCOMPARE(cut.apart.front().at, QPoint(1, 1));
    QCOMPARE(cut.kept.size(), size_t(4));   // the rows above and below, the two sides of the hole
    std::vector<velmo::art::PackedPicture> pieces;
    for (const auto* part : {&cut.kept, &cut.apart})
        for (const velmo::art::PicturePiece& piece : *part)
            pieces.push_back({QStringLiteral("w/01"), piece.image, piece.at});
    const QByteArray cutPack = velmo::art::packPictures(pieces);
    QCOMPARE(velmo::art::fromPack(cutPack, u"w/01"), whole);
    QCOMPARE(velmo::art::piecesFromPack(cutPack, u"w/01").size(), size_t(5));

    // The header is 8 bytes, each entry 56: its name (24), format, width, height, bytes a line,
    // its place in its picture (x and y) and its offset. The second picture's rows are the last
    // bytes of the pack.
    constexpr int kSecond = 8 + 56;
    QTest::addColumn<QByteArray>("pack");
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("a/01");
    QTest::newRow("header only") << good.left(8) << QStringLiteral("a/01");
    QTest::newRow("a name it lacks") << good << QStringLiteral("c/01");
    QTest::newRow("a name's beginning") << good << QStringLiteral("a/0");
    QTest::newRow("a row short") << good.chopped(5 * 4) << QStringLiteral("b/01");
    QByteArray magic = good;
    magic[0] = 'X';
    QTest::newRow("another file") << magic << QStringLiteral("a/01");
    QByteArray count = good;
    count[4] = char(0x7F);
    QTest::newRow("more entries than bytes") << count << QStringLiteral("a/01");
    QByteArray format = good;
    format[kSecond + 24] = char(QImage::Format_Indexed8);
    QTest::newRow("a format without four bytes a pixel") << format << QStringLiteral("b/01");
    QByteArray width = good;
    width[kSecond + 28] = char(0xFF);
    width[kSecond + 31] = char(0xFF);
    QTest::newRow("negative width") << width << QStringLiteral("b/01");
    QByteArray line = good;
    line[kSecond + 36] = char(4 * 5 - 4);
    QTest::newRow("rows shorter than the width") << line << QStringLiteral("b/01");
    QByteArray offset = good;
    offset[kSecond + 55] = char(0x80);
    QTest::newRow("rows far beyond the pack") << offset << QStringLiteral("b/01");
    QByteArray place = good;
    place[kSecond + 43] = char(0x80);
    QTest::newRow("a piece before its picture") << place << QStringLiteral("b/01");
    QByteArray mixed = velmo::art::packPictures(pieces);
    mixed[8 + 24] = char(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("pieces in two formats") << mixed << QStringLiteral("w/01");
}

void StoredPicturesTest::unreadablePacksGiveNoPicture()
{
    QFETCH(QByteArray, pack);
    QFETCH(QString, name);
    QVERIFY(velmo::art::fromPack(pack, name).isNull());
}

VELMO_TEST_CLASS(StoredPicturesTest, Gui)
#include "test_stored_pictures.moc"
