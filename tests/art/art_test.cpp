// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/art/art.h"
#include "engine/reels.h"
#include "engine/symbols.h"
#include "tests/support/test_main.h"

#include <QtTest>

namespace {

struct PictureList {
    const char *name;
    int count;
};

// The picture lists the window addresses, with their lengths.
constexpr PictureList kLists[] = {
    {"cabinet", 1}, {"symbols", 14}, {"reel1", 1}, {"reel2", 1}, {"reel3", 1}, {"reel4", 1}, {"reel5", 1},
    {"ImageList1", 9}, {"ImageList2", 28}, {"morphing", 9}, {"jackpotwin", 12}, {"linepics", 50},
    {"imagelistcards", 24}, {"coinsin", 1}, {"payline", 1}, {"btnbet", 1}, {"btnspin", 1}, {"doublebutton", 1},
    {"autoplayon", 1}, {"btnoptions", 1}, {"btnopenmenu", 1}, {"myplay", 1}, {"lastgames", 1}, {"recallbuttons", 3}, {"about", 1}, {"mnuviewpaytable", 1},
    {"viewpaylines", 1}, {"xit", 1}, {"takewin", 1}, {"Btnreturn2game", 1}, {"betred", 1}, {"betblack", 1},
    {"cancelbet", 1}, {"panfreespin", 1}, {"pandouble", 1}, {"pannomoney", 1}, {"jackpotframe", 1},
    {"jackpotball1", 1}, {"jackpotball2", 1}, {"jackpotball3", 1}, {"gamblewin", 1}, {"gamblelose", 1},
    {"ctlfrees", 1}, {"freespinscompleted", 1}, {"ctrlfreesleft", 1}, {"btnunloadpays", 1}, {"icon", 1},
};

// Rows are read as 32-bit QRgb values, which holds for the two formats the render test checks
// before calling this; any alpha above 0 counts as visible.
bool anyVisiblePixel(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) > 0)
                return true;
    }
    return false;
}

// The first pixel with alpha below 255 fails the picture.
bool fullyOpaque(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

// Pictures that stand in for a reel cell or the whole table must hide what lies under them.
bool mustBeOpaque(const QString &list, int index)
{
    static const QStringList opaque = {QStringLiteral("cabinet"), QStringLiteral("symbols"), QStringLiteral("morphing"),
                                       QStringLiteral("ImageList1"), QStringLiteral("panfreespin"),
                                       QStringLiteral("reel1"), QStringLiteral("reel5")};
    // So frame 6 onward of the wild animation must cover the whole reel.
    if (list == QLatin1String("ImageList2"))
        return index > 5; // the first frames grow from the middle and leave the rest of the reel visible
    return opaque.contains(list);
}

} // namespace

// Each _data slot fills the rows of the test slot of the same name, which QtTest runs once per
// row.
class ArtTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listsHaveTheirCounts_data();
    void listsHaveTheirCounts();
    void everyPictureRendersAtItsSize_data();
    void everyPictureRendersAtItsSize();
    void sizesFollowTheWindowLayout_data();
    void sizesFollowTheWindowLayout();
    void reelStripCellsAreTheSymbolPictures_data();
    void reelStripCellsAreTheSymbolPictures();
    void unknownPicturesAreNull_data();
    void unknownPicturesAreNull();
    // Not data-driven: it checks the cache with fixed requests.
    void repeatedRequestsShareOneImage();
};

void ArtTest::listsHaveTheirCounts_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("count");
    // Rows are named after the list, such as symbols with 14.
    for (const PictureList &spec : kLists)
        QTest::newRow(spec.name) << QString::fromLatin1(spec.name) << spec.count;
}

// Every list the window uses exists with its full length, and there are no others.
void ArtTest::listsHaveTheirCounts()
{
    QFETCH(QString, list);
    QFETCH(int, count);
    QCOMPARE(velmo::art::pictureCount(list.toStdString()), count);
    // The list is named exactly once, and the name count matching kLists means a list missing from
    // the table fails every row.
    QCOMPARE(velmo::art::listNames().count(list), 1);
    QCOMPARE(velmo::art::listNames().size(), qsizetype(std::size(kLists)));
}

void ArtTest::everyPictureRendersAtItsSize_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<qreal>("scale");
    // Two rows per list, named like symbols@2x.
    for (const PictureList &spec : kLists)
        for (const qreal scale : {1.0, 2.0})
            QTest::addRow("%s@%gx", spec.name, scale) << QString::fromLatin1(spec.name) << scale;
}

// Each picture is drawn, crisp at the requested scale, never blank, and opaque where it must cover.
void ArtTest::everyPictureRendersAtItsSize()
{
    QFETCH(QString, list);
    QFETCH(qreal, scale);
    const std::string name = list.toStdString();
    // Indices run from 1 through the list's count.
    for (int index = 1; index <= velmo::art::pictureCount(name); ++index) {
        const QSize nominal = velmo::art::pictureSize(name, index);
        // Each index needs a non-empty nominal size before it is drawn.
        QVERIFY2(nominal.isValid() && !nominal.isEmpty(), qPrintable(QStringLiteral("%1 %2").arg(list).arg(index)));
        const QImage image = velmo::art::picture(name, index, scale);
        QVERIFY2(!image.isNull(), qPrintable(QStringLiteral("%1 %2").arg(list).arg(index)));
        // QSize times a scale rounds each side, so at 2x a picture is exactly twice its nominal
        // size.
        QCOMPARE(image.size(), nominal * scale);
        // Opaque pictures come without alpha; the others keep it.
        QVERIFY(image.format() == (image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32));
        QVERIFY2(anyVisiblePixel(image), qPrintable(QStringLiteral("%1 %2 is blank").arg(list).arg(index)));
        // Lists outside the opaque set are checked only for a visible pixel.
        if (mustBeOpaque(list, index))
            QVERIFY2(fullyOpaque(image), qPrintable(QStringLiteral("%1 %2 lets through").arg(list).arg(index)));
    }
}

void ArtTest::sizesFollowTheWindowLayout_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("index");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QSize>("size");
    QTest::newRow("cabinet") << "cabinet" << 1 << 1.0 << QSize(800, 600);
    // At 1x the strip test needs the height to be 125 times kPictureCellCount, so 3625 means 29
    // cells.
    QTest::newRow("reel strip") << "reel3" << 1 << 1.0 << QSize(125, 3625);
    QTest::newRow("wild frame") << "ImageList2" << 28 << 1.0 << QSize(125, 375);
    QTest::newRow("card face") << "imagelistcards" << 4 << 1.0 << QSize(103, 156);
    QTest::newRow("card back") << "imagelistcards" << 5 << 1.0 << QSize(100, 153);
    QTest::newRow("suit mark") << "imagelistcards" << 9 << 1.0 << QSize(50, 50);
    QTest::newRow("reveal overlay") << "imagelistcards" << 10 << 1.0 << QSize(103, 156);
    QTest::newRow("button bar") << "panfreespin" << 1 << 1.0 << QSize(803, 81);
    QTest::newRow("badge at 2x") << "linepics" << 50 << 2.0 << QSize(46, 46);
    // Sides round: 125 × 1.5 = 187.5 becomes 188.
    QTest::newRow("symbol at 1.5x rounds") << "symbols" << 1 << 1.5 << QSize(188, 188);
    // 100 × 153 at 1.5 gives 150 × 229.5, which rounds to 230.
    QTest::newRow("card back at 1.5x rounds") << "imagelistcards" << 5 << 1.5 << QSize(150, 230);
}

void ArtTest::sizesFollowTheWindowLayout()
{
    QFETCH(QString, list);
    QFETCH(int, index);
    QFETCH(qreal, scale);
    QFETCH(QSize, size);
    const std::string name = list.toStdString();
    // pictureSize takes no scale and gives the nominal size, so it is compared only in the 1x
    // rows.
    if (scale == 1.0)
        QCOMPARE(velmo::art::pictureSize(name, index), size);
    QCOMPARE(velmo::art::picture(name, index, scale).size(), size);
}

void ArtTest::reelStripCellsAreTheSymbolPictures_data()
{
    QTest::addColumn<int>("reel");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("prefetched");
    for (int reel = 1; reel <= velmo::kReelCount; ++reel)
        for (const qreal scale : {1.0, 2.0})
            QTest::addRow("reel %d @%gx", reel, scale) << reel << scale << false;
    // Symbols rendered on worker threads while the strip is composed here, waiting for them.
    for (int reel = 1; reel <= velmo::kReelCount; ++reel)
        QTest::addRow("reel %d @3x, prefetched", reel) << reel << 3.0 << true;
}

// A strip cell shows exactly the symbol the reel table puts there, so a stopped reel shows the drawn result.
void ArtTest::reelStripCellsAreTheSymbolPictures()
{
    QFETCH(int, reel);
    QFETCH(qreal, scale);
    QFETCH(bool, prefetched);
    // Prefetching first makes the strip wait on symbol pictures rendered elsewhere; the result
    // must match the rows drawn without it.
    if (prefetched)
        velmo::art::prefetch("reel" + std::to_string(reel), 1, scale);
    const QImage strip = velmo::art::picture("reel" + std::to_string(reel), 1, scale);
    // The same rounding the picture sizes use: 375 at 3x, 250 at 2x.
    const int cell = qRound(125 * scale);
    // A strip is one column of cells, kPictureCellCount of them, the top cell first.
    QCOMPARE(strip.height(), cell * velmo::kPictureCellCount);
    for (int c = 1; c <= velmo::kPictureCellCount; ++c) {
        const velmo::Symbol symbol = velmo::pictureCell(reel, c);
        // A Symbol's value is its index in the symbols list.
        const QImage expected = velmo::art::picture("symbols", static_cast<int>(symbol), scale);
        // Cell c starts (c - 1) cells down: cell 3 at 3x starts at 750.
        const QImage actual = strip.copy(0, (c - 1) * cell, cell, cell);
        // QImage equality compares size, format and pixels, so the whole cell must match.
        QVERIFY2(actual == expected, qPrintable(QStringLiteral("reel %1 cell %2 is not %3")
                                                    .arg(reel).arg(c)
                                                    .arg(QString::fromStdString(std::string(velmo::symbolName(symbol))))));
    }
}

void ArtTest::unknownPicturesAreNull_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("index");
    QTest::addColumn<qreal>("scale");
    // A near neighbour of jackpotwin and, below, ImageList1 in the wrong case: names must match
    // exactly.
    QTest::newRow("unknown list") << "jackpotwon" << 1 << 1.0;
    QTest::newRow("empty name") << "" << 1 << 1.0;
    QTest::newRow("case matters") << "imagelist1" << 1 << 1.0;
    QTest::newRow("index 0") << "symbols" << 0 << 1.0;
    // symbols holds 14 pictures, so 15 is one past the end.
    QTest::newRow("past the end") << "symbols" << 15 << 1.0;
    QTest::newRow("past a single picture") << "icon" << 2 << 1.0;
    QTest::newRow("reel 6") << "reel6" << 1 << 1.0;
    // A scale of zero or below gives a null image even for a valid picture.
    QTest::newRow("zero scale") << "symbols" << 1 << 0.0;
    QTest::newRow("negative scale") << "symbols" << 1 << -1.0;
}

void ArtTest::unknownPicturesAreNull()
{
    QFETCH(QString, list);
    QFETCH(int, index);
    QFETCH(qreal, scale);
    const std::string name = list.toStdString();
    QVERIFY(velmo::art::picture(name, index, scale).isNull());
    // pictureSize has no scale, so the scale rows, whose list and index are valid, skip it.
    if (scale > 0)
        QVERIFY(!velmo::art::pictureSize(name, index).isValid());
}

// The table asks for the same pictures many times a second; they are rendered once.
void ArtTest::repeatedRequestsShareOneImage()
{
    const QImage first = velmo::art::picture("ImageList2", 7, 2.0);
    const QImage again = velmo::art::picture("ImageList2", 7, 2.0);
    // Equal cacheKeys mean both requests hold the same image data, not two renders of it.
    QCOMPARE(again.cacheKey(), first.cacheKey());
    // Each scale is its own image.
    QVERIFY(velmo::art::picture("ImageList2", 7, 1.0).cacheKey() != first.cacheKey());
    // An unknown list counts no pictures.
    QCOMPARE(velmo::art::pictureCount("nothing"), 0);

    // One rendered on a worker thread is then the one every request shares.
    velmo::art::prefetch("cabinet", 1, 1.25);
    const QImage prefetched = velmo::art::picture("cabinet", 1, 1.25);
    // 800 × 600 at 1.25 is 1000 × 750.
    QCOMPARE(prefetched.size(), QSize(1000, 750));
    QCOMPARE(velmo::art::picture("cabinet", 1, 1.25).cacheKey(), prefetched.cacheKey());
}

VELMO_TEST_CLASS(ArtTest, Gui)
#include "art_test.moc"
