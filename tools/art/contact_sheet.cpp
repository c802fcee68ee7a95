// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// velmo-contact-sheet OUT.png [--scale S]: every picture of every list on one labelled sheet.
#include "assets/art/art.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTextStream>

#include <vector>

namespace {

// Spacing between neighbouring pictures and blocks, in nominal pixels.
constexpr int kGap = 10;
// Height reserved under each picture row for the index caption.
constexpr int kCaption = 14;
// Height reserved above a block's first row for its list name.
constexpr int kHeading = 24;
constexpr int kColumnWidth = 1800; // everything but the reel strips, which stand in a column of their own

// One picture's position on the sheet, found by layOut, then scaled and drawn by main.
struct Placed {
    QString list;
    int index;
    QRect rect; // in nominal pixels
};

// Everything main draws: each picture's rectangle, each list name's top-left point, and the
// unscaled sheet size.
struct Layout {
    std::vector<Placed> pictures;
    std::vector<std::pair<QString, QPoint>> headings;
    QSize size;
};

// Lists picked out here are stacked in their own columns to the right of kColumnWidth instead of
// flowing along the shelves.
bool isReel(const QString &list) { return list.startsWith(QLatin1String("reel")); }

// One list as a block: its heading, then its pictures wrapped to the column width.
struct Block {
    QString list;
    std::vector<Placed> pictures; // relative to the block
    QSize size;
};

// Pictures go left to right and wrap when the next one would pass kColumnWidth. A picture wider
// than the column still gets a row of its own, because a row only wraps once x is past 0. For
// example, two 1000 px pictures land at x 0 and then, since 1010 + 1000 > 1800, at x 0 on the next
// row.
Block layOutList(const QString &list)
{
    Block block{list, {}, {}};
    const std::string name = list.toStdString();
    int x = 0;
    // The first row starts below the heading space.
    int y = kHeading;
    int rowHeight = 0;
    int width = 0;
    for (int index = 1; index <= velmo::art::pictureCount(name); ++index) {
        const QSize size = velmo::art::pictureSize(name, index);
        if (x + size.width() > kColumnWidth && x > 0) {
            x = 0;
            y += rowHeight + kCaption + kGap;
            rowHeight = 0;
        }
        block.pictures.push_back({list, index, QRect(QPoint(x, y), size)});
        // A narrow picture still advances at least 24 px, which leaves room for its index caption.
        x += std::max(size.width(), 24) + kGap;
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, size.height());
    }
    // The heading's width is estimated at 10 px a character, so a long list name can widen a block
    // that holds small pictures.
    const int headingWidth = int(list.size()) * 10 + kGap;
    block.size = QSize(std::max(width, headingWidth), y + rowHeight + kCaption);
    return block;
}

// Blocks that are not reels are placed on shelves from the top-left. Reel blocks stand side by
// side starting at reelX, so the sheet's width is wherever the last reel block ends.
Layout layOut()
{
    Layout layout;
    int x = kGap;
    int y = kGap;
    int shelfHeight = 0;
    int reelX = kColumnWidth + 2 * kGap;
    auto place = [&layout](const Block &block, QPoint at) {
        layout.headings.emplace_back(block.list, at);
        for (Placed p : block.pictures) {
            p.rect.translate(at);
            layout.pictures.push_back(p);
        }
    };
    const QStringList lists = velmo::art::listNames();
    for (const QString &list : lists) {
        const Block block = layOutList(list);
        if (isReel(list)) {
            place(block, QPoint(reelX, kGap));
            reelX += block.size.width() + 2 * kGap;
            continue;
        }
        // Blocks flow along shelves, so the many single pictures share rows.
        if (x + block.size.width() > kColumnWidth && x > kGap) {
            x = kGap;
            y += shelfHeight + 2 * kGap;
            shelfHeight = 0;
        }
        place(block, QPoint(x, y));
        x += block.size.width() + 2 * kGap;
        shelfHeight = std::max(shelfHeight, block.size.height());
    }
    // A reel column can reach lower than the last shelf, so every picture's bottom plus its
    // caption is checked as well.
    int height = y + shelfHeight + kGap;
    for (const Placed &p : layout.pictures)
        height = std::max(height, p.rect.bottom() + kGap + kCaption);
    // With no reel lists, the width is kColumnWidth + 2 * kGap.
    layout.size = QSize(reelX, height);
    return layout;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    qreal scale = 1.0;
    // --scale may appear anywhere. It is removed together with its value, so only the output path
    // should be left.
    if (const qsizetype at = args.indexOf(QLatin1String("--scale")); at >= 0 && at + 1 < args.size()) {
        scale = args.at(at + 1).toDouble();
        args.remove(at, 2);
    }
    if (args.size() != 1 || !(scale > 0)) {
        QTextStream(stderr) << "usage: velmo-contact-sheet OUT.png [--scale S]\n";
        return 2;
    }

    const Layout layout = layOut();
    // Rendering and layout share one scale, so everything is laid out in nominal pixels and
    // multiplied only when drawn.
    QImage sheet((QSizeF(layout.size) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x3a, 0x3a, 0x40));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont heading(QStringLiteral("Arial"));
    heading.setPixelSize(qRound(16 * scale));
    heading.setBold(true);
    QFont caption(QStringLiteral("Arial"));
    caption.setPixelSize(qRound(10 * scale));

    painter.setPen(QColor(0xff, 0xe0, 0x80));
    painter.setFont(heading);
    for (const auto &[list, at] : layout.headings)
        painter.drawText(QPointF(at.x() * scale, (at.y() + 16) * scale), list);

    painter.setFont(caption);
    for (const Placed &p : layout.pictures) {
        // The checker area is sized from the rendered image rather than p.rect * scale, so it
        // follows the picture's actual pixel size.
        const QImage image = velmo::art::picture(p.list.toStdString(), p.index, scale);
        const QPointF topLeft = QPointF(p.rect.topLeft()) * scale;
        // A checkerboard shows which parts of a picture are transparent.
        const QRectF area(topLeft, QSizeF(image.size()));
        painter.fillRect(area, QBrush(QColor(0x55, 0x55, 0x5c), Qt::Dense4Pattern));
        painter.drawImage(topLeft, image);
        painter.setPen(QColor(0xc8, 0xc8, 0xd0));
        // The index is written 12 px below the rectangle's bottom row, inside the kCaption band.
        painter.drawText(QPointF(topLeft.x(), (p.rect.bottom() + 12) * scale), QString::number(p.index));
    }
    painter.end();
    // Exit code 2 means wrong usage and 1 means the sheet could not be written.
    if (!sheet.save(args.first())) {
        QTextStream(stderr) << "cannot write " << args.first() << '\n';
        return 1;
    }
    return 0;
}
