#pragma once

#include "reels.h"

#include <span>

namespace velmo {

inline constexpr int kLineCount = 25;

// Row that line 1..25 takes on reel 1..5.
Row lineRow(int line, int reel);

// Lines whose row on this reel is the given row, in ascending order.
std::span<const std::int8_t> rowLines(int reel, Row row);

// Window cell that line takes on reel.
inline int lineCell(int line, int reel) { return cellIndex(reel, lineRow(line, reel)); }

} // namespace velmo
