#pragma once

// The look the paytable's pages share: the palette, the lettering and the panels the text
// stands on, so the pictures of the pays and of the odds read as one book.

#include <QColor>
#include <QFont>
#include <QPainter>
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

inline void text(QPainter& p, QRectF where, const QString& s, const QFont& f, QColor colour,
                 int flags = Qt::AlignLeft | Qt::AlignTop)
{
    p.setFont(f);
    p.setPen(colour);
    p.drawText(where, flags | Qt::TextWordWrap, s);
}

} // namespace velmo::paytable_style
