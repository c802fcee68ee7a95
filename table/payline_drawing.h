// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace velmo {

struct Segment {
    int x1, y1, x2, y2;   // twips on the table
};

// How a payline is drawn across the table by the six line controls: its segments (1..6),
// one colour, and the badges that stand for it (line 1 has a second one, `lin` 26).
struct PaylineDrawing {
    std::uint32_t colour;   // 0xRRGGBB
    std::span<const Segment> segments;
    std::array<int, 2> markers;   // the second is 0 when there is none
};

// Lines 1..25. The end points are used exactly as listed, odd ones included.
const PaylineDrawing& paylineDrawing(int line);

} // namespace velmo
