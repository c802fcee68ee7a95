// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The look the paytable's pages share: the palette, the lettering and the panels the text
// stands on, so the pictures of the pays and of the odds read as one book.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSize>
#include <QString>

namespace velmo::paytable_style {

inline const QColor kGold(0xF6, 0xC8, 0x4C), kPaleGold(0xFF, 0xE9, 0xA8), kInk(0xF2, 0xEC, 0xFF);
inline const QColor kPanel(0x2A, 0x0D, 0x4E), kPanelEdge(0xB0, 0x86, 0x2A);

inline QFont comic(int pixels, bool bold = true)
{
    QFont f(QStringLiteral("Comic Sans MS"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

inline void panel(QPainter& p, QRectF where)
{
    p.setPen(QPen(kPanelEdge, 1.5));
    p.setBrush(kPanel);
    p.drawRoundedRect(where, 8, 8);
}

// The night-sky page with its gold frame that every page of the book is drawn on.
inline void page(QPainter& p, QSize size)
{
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x3B, 0x0F, 0x6B));
    sky.setColorAt(1, QColor(0x12, 0x04, 0x2A));
    p.fillRect(QRect(QPoint(0, 0), size), sky);
    p.setPen(QPen(kGold, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3), 10, 10);
}

// A blank page of `size` at `ratio` device pixels a pixel, ready to draw on.
inline QImage blankPage(QSize size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    page(p, size);
    return image;
}

inline void text(QPainter& p, QRectF where, const QString& s, const QFont& f, QColor colour,
                 int flags = Qt::AlignLeft | Qt::AlignTop)
{
    p.setFont(f);
    p.setPen(colour);
    p.drawText(where, flags | Qt::TextWordWrap, s);
}

} // namespace velmo::paytable_style
