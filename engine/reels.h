// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/symbols.h"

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

namespace reel_data {
using enum Symbol;

// Rows are strip positions 1..24, columns reels 1..5.
inline constexpr Symbol kStrips[kStripLength][kReelCount] = {
    {SYM4, SYM6, SYM1, SYM5, SYM6},
    {SYM9, WILD, SYM6, SYM4, SYM10},
    {SYM7, SYM7, SYM8, SYM3, SYM7},
    {SYM6, SYM8, SYM10, SYM7, SYM8},
    {SYM10, SYM6, SYM4, SYM6, SYM4},
    {SYM9, SYM9, SCATTER, SYM3, SYM5},
    {SYM5, SYM8, SYM5, SCATTER, SYM9},
    {SYM6, SYM3, SYM10, SYM5, SYM1},
    {SYM8, SCATTER, SYM3, SYM4, SCATTER},
    {SYM3, SYM5, SYM4, SYM8, SYM5},
    {SYM6, SYM4, SYM2, WILD, SYM6},
    {SCATTER, SYM8, WILD, SYM9, SYM3},
    {SYM9, SYM9, SYM10, SYM6, SYM8},
    {SYM3, SYM2, SYM9, SYM7, SYM4},
    {SYM8, SYM7, SYM8, SYM10, SYM9},
    {SYM2, POSTER, SYM5, SYM6, SYM10},
    {POSTER, SYM10, SYM1, SYM9, SYM5},
    {SYM4, SYM2, SYM2, SYM1, SYM2},
    {SYM7, SYM8, LOGO, SYM2, SYM1},
    {SYM10, SYM9, SYM5, SYM6, SYM3},
    {SYM7, SYM1, SYM9, SYM5, SYM7},
    {SYM1, SYM3, SYM7, SYM8, SYM9},
    {SYM6, SYM6, SYM4, SYM10, SYM6},
    {SYM10, SYM5, SYM6, SYM1, SYM10},
};

// Picture cells outside every window, there only for the spin animation.
inline constexpr Symbol kPictureTop[kReelCount] = {SYM6, SYM7, SYM10, SCATTER, SYM7};
inline constexpr Symbol kPictureBottom[4][kReelCount] = {
    {SYM5, WILD, SYM5, WILD, SYM8},
    {SYM8, SYM7, SYM8, SYM7, SYM1},
    {SYM7, SYM8, SYM10, SYM5, SYM3},
    {SYM10, SYM9, SYM7, SYM9, SYM8},
};

inline constexpr int kWeights[kReelCount] = {8, 7, 6, 10, 20};

// Cell numbers of the top, middle and bottom row of each reel.
inline constexpr int kCells[kReelCount][3] = {
    {1, 2, 3}, {6, 5, 4}, {7, 8, 9}, {12, 11, 10}, {13, 14, 15},
};

} // namespace reel_data

// Weights make every set of reels sum to a unique number (line codes, scatter signature).
constexpr int reelWeight(int reel) { return reel_data::kWeights[reel - 1]; }

// Strip position 1..24 of reel 1..5.
constexpr Symbol stripSymbol(int reel, int position) { return reel_data::kStrips[position - 1][reel - 1]; }

// Cell 1..29 of the reel's tall picture; cell p+1 shows strip position p.
Symbol pictureCell(int reel, int cell);

// Window cells are numbered in the serpentine order of the overlays: down reel 1, up reel 2, ...
constexpr int cellIndex(int reel, Row row) { return reel_data::kCells[reel - 1][static_cast<int>(row)]; }
struct CellPlace { int reel; Row row; };
CellPlace cellPlace(int cell);
bool cellOnReel(int cell, int reel);

// Rest position of a reel's picture after stop n, in twips.
constexpr std::int32_t restTop(int stop) { return -kCellTwips * stop; }

} // namespace velmo
