// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <limits>
#include <string_view>
#include <vector>

// Every picture of the table, addressed as (list name, index from 1) like the picture lists of the window.
namespace velmo::art {

// 0 for an unknown list.
int pictureCount(std::string_view list);

// Nominal size in pixels; an invalid size for an unknown list or index.
QSize pictureSize(std::string_view list, int index);
// The size in pixels that picture() renders at that scale.
QSize pictureSize(std::string_view list, int index, qreal scale);

// Rendered at nominal size × scale from the vector sources, so 2× stays crisp; cached (the reel
// strips excepted: they are composed anew each time). A picture without transparent pixels comes
// without alpha. A null image for an unknown list or index. At its nominal size a picture comes
// ready-made where the program holds it (rendered from the same sources when it was built), so
// that a start at the usual scale renders nothing.
QImage picture(std::string_view list, int index, qreal scale = 1.0);
// The same, rendered to exactly `size` pixels: for a control whose edges fall between pixels.
QImage picture(std::string_view list, int index, QSize size);

// A reel strip is its cells' symbol pictures stacked on black, each in the whole pixel rows
// between its own top and the next cell's. The cells of a strip of `size` pixels that cover any
// of the rows from `firstRow` up to `endRow`, top down; none for a list that is no strip. Drawn
// in place, they show what the composed strip shows, without holding the whole strip.
bool isStrip(std::string_view list);
struct StripCell {
    int top = 0;
    QImage picture;   // the strip's width, the cell's rows high
};
std::vector<StripCell> stripCells(std::string_view list, int index, QSize size, int firstRow = 0,
                                  int endRow = std::numeric_limits<int>::max());

// A picture, or a piece of one, and where it lies in the whole.
struct PicturePiece {
    QPoint at;
    QImage image;
};
// The picture at that scale in pieces, each to be drawn at its place. At its nominal size a
// picture the program holds in pieces comes so, read in place, and no piece is read before it is
// drawn; any other picture comes whole, as picture() gives it. None for an unknown list or index.
std::vector<PicturePiece> pictureInPieces(std::string_view list, int index, qreal scale = 1.0);

// Starts rendering the picture at that scale on a worker thread, so that picture() finds it
// ready or waits for it instead of rendering it again; for a reel strip, the symbols it is
// composed of. Start-up renders the largest pictures side by side this way.
void prefetch(std::string_view list, int index, qreal scale);

QStringList listNames();

// What the build holds ready-made: the pictures at their nominal size, as rendered from the vector
// sources even where the program holds them already, packed into one block in the order given,
// and one picture of such a pack read back, exact and in its own format: in place, or composed
// of its pieces (a null image for a name the pack lacks or bytes that are no pack; an empty pack
// for a picture in a format the pack cannot hold). The pieces of a picture share its name and
// its format and lie each at its place in it.
QImage renderFromSource(std::string_view list, int index, QSize size);
struct PackedPicture {
    QString name;
    QImage image;
    QPoint at;
};
QByteArray packPictures(const std::vector<PackedPicture>& pictures);
QImage fromPack(const QByteArray& pack, QStringView name);
// The pieces of one picture in a pack, each read in place; none where any of them is unreadable.
std::vector<PicturePiece> piecesFromPack(const QByteArray& pack, QStringView name);
// A picture cut so that each rectangle of `apart` is a piece of its own, and the rest in as few
// pieces as the rows those rectangles cross allow. The rectangles must not overlap.
struct CutPicture {
    std::vector<PicturePiece> kept, apart;
};
CutPicture cutApart(const QImage& picture, const std::vector<QRect>& apart);
// A picture's name in the pack the program holds: "<folder>/<NN>".
QString storedName(std::string_view list, int index);
// The picture as the program holds it ready-made at its nominal size; null where it holds none.
QImage readyMade(std::string_view list, int index);
// The names of the ready-made pictures read so far, in the order first read.
QStringList readyMadeRead();

} // namespace velmo::art
