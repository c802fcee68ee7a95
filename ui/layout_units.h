// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The layout data counts in twips and writes its texts in UTF-8; the windows take them here.

#include "table/control_map.h"

#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace velmo {

inline QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Twips as pixels at the table's own size.
inline int px(int twips)
{
    return qRound(double(twips) / kTwipsPerPixel);
}

inline QRect place(int left, int top, int width, int height)
{
    return {px(left), px(top), px(width), px(height)};
}

// Points as the window system of the game's design turns them into pixels.
inline int fontPixels(double points, double scale = 1.0)
{
    return std::max(1, int(std::lround(points * 96.0 / 72.0 * scale)));
}

} // namespace velmo
