// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace velmo {

namespace {

// A title bar and borders, as a window manager adds them; a window not yet shown has no frame
// to measure. Platforms that draw no frames add none.
QSize frameAllowance()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return {0, 0};
    return {12, 40};
}

} // namespace

qreal fittingScale(const QScreen* screen, QSizeF size, qreal wanted)
{
    if (!screen || size.isEmpty() || !(wanted > 0))
        return wanted;
    const QSize room = screen->availableGeometry().size() - frameAllowance();
    return std::min({wanted, room.width() / size.width(), room.height() / size.height()});
}

void keepOnScreen(QWidget& w)
{
    const QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    // A window's position is its frame's.
    const QSize frame = w.isVisible() ? w.frameGeometry().size() : w.size() + frameAllowance();
    // One that cannot lie inside whatever its place keeps the place it was given.
    if (frame.width() > room.width() || frame.height() > room.height())
        return;
    QPoint corner = w.pos();
    corner.setX(std::max(room.left(), std::min(corner.x(), room.right() + 1 - frame.width())));
    corner.setY(std::max(room.top(), std::min(corner.y(), room.bottom() + 1 - frame.height())));
    if (corner != w.pos())
        w.move(corner);
}

} // namespace velmo
