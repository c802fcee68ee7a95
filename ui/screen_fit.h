// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Windows that fit the screen: at a large QT_SCALE_FACTOR, or on a small screen, the table and
// its windows are drawn smaller (their pictures rendered for the size they show at, so crisp)
// rather than reach past the screen's available area.

#include <QSizeF>

class QScreen;
class QWidget;

namespace velmo {

// The largest scale, at most `wanted`, at which a window whose inside measures `size` at scale 1
// fits the available area of `screen` with its frame.
qreal fittingScale(const QScreen* screen, QSizeF size, qreal wanted = 1.0);

// `w` moved, as little as it takes, into the available area of its screen, where it can lie whole.
void keepOnScreen(QWidget& w);

} // namespace velmo
