#pragma once

#include "symbols.h"

#include <array>
#include <cstdint>

namespace velmo {

inline constexpr int kReelCount = 5;
inline constexpr int kStopCount = 22;        // a stop n shows strip positions n, n+1, n+2
inline constexpr int kStripLength = 24;
inline constexpr int kPictureCellCount = 29;  // strip picture: one spare cell above, four below
inline constexpr int kCellCount = 15;
inline constexpr int kCellTwips = 1875;

enum class Row : std::int8_t { Top = 0, Middle = 1, Bottom = 2 };

// Weights make every set of reels sum to a unique number (line codes, scatter signature).
int reelWeight(int reel);

// Strip position 1..24 of reel 1..5.
Symbol stripSymbol(int reel, int position);

// Cell 1..29 of the reel's tall picture; cell p+1 shows strip position p.
Symbol pictureCell(int reel, int cell);

// Window cells are numbered in the serpentine order of the overlays: down reel 1, up reel 2, ...
int cellIndex(int reel, Row row);
struct CellPlace { int reel; Row row; };
CellPlace cellPlace(int cell);
bool cellOnReel(int cell, int reel);

// Rest position of a reel's picture after stop n, in twips.
constexpr std::int32_t restTop(int stop) { return -kCellTwips * stop; }

} // namespace velmo
