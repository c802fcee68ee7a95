// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picture_button.h"

#include <QPainter>

namespace velmo {

// Saves and restores the painter so the dashed white pen and empty brush set here never leak into
// the caller's later painting.
void focusMark(QPainter& p, const QRectF& where, qreal radius)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1.5, Qt::DashLine));
    p.drawRoundedRect(where, radius, radius);
    p.restore();
}

// Flat and never auto-default, so Return in a dialog does not press it; StrongFocus lets Tab and a
// click both give it the keyboard.
PictureButton::PictureButton(QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QPixmap picture = icon().pixmap(iconSize(), devicePixelRatioF(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
    const QSizeF size = QSizeF(picture.size()) / picture.devicePixelRatio();
    // The picture is centred by its device-independent size and drawn one pixel lower while the
    // button is held down, so a press looks like a sink.
    const QRectF where(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2 + (isDown() ? 1 : 0)), size);
    p.drawPixmap(where, picture, QRectF(picture.rect()));
    if (hasFocus())
        focusMark(p, QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 6);
}

} // namespace velmo
