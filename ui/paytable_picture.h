// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace velmo {

// The paytable picture of the paytable window, drawn from the game's own pay tables, reel
// strips and symbol art, so it can never disagree with what the game pays.
inline constexpr QSize kPaytableSize{538, 570};

QImage paytablePicture(qreal devicePixelRatio = 1.0);
// What the paytable picture says, as text for a screen reader, from the same tables.
QString paytableReading();

} // namespace velmo
