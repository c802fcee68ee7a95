#include "reels.h"

namespace velmo {

namespace {

using enum Symbol;

// Rows are strip positions 1..24, columns reels 1..5.
constexpr Symbol kStrips[kStripLength][kReelCount] = {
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
constexpr Symbol kPictureTop[kReelCount] = {SYM6, SYM7, SYM10, SCATTER, SYM7};
constexpr Symbol kPictureBottom[4][kReelCount] = {
    {SYM5, WILD, SYM5, WILD, SYM8},
    {SYM8, SYM7, SYM8, SYM7, SYM1},
    {SYM7, SYM8, SYM10, SYM5, SYM3},
    {SYM10, SYM9, SYM7, SYM9, SYM8},
};

constexpr int kWeights[kReelCount] = {8, 7, 6, 10, 20};

// Cell numbers of the top, middle and bottom row of each reel.
constexpr int kCells[kReelCount][3] = {
    {1, 2, 3}, {6, 5, 4}, {7, 8, 9}, {12, 11, 10}, {13, 14, 15},
};

} // namespace

int reelWeight(int reel) { return kWeights[reel - 1]; }

Symbol stripSymbol(int reel, int position) { return kStrips[position - 1][reel - 1]; }

Symbol pictureCell(int reel, int cell)
{
    if (cell == 1)
        return kPictureTop[reel - 1];
    if (cell > kStripLength + 1)
        return kPictureBottom[cell - kStripLength - 2][reel - 1];
    return stripSymbol(reel, cell - 1);
}

int cellIndex(int reel, Row row) { return kCells[reel - 1][static_cast<int>(row)]; }

CellPlace cellPlace(int cell)
{
    for (int reel = 1; reel <= kReelCount; ++reel)
        for (int row = 0; row < 3; ++row)
            if (kCells[reel - 1][row] == cell)
                return {reel, static_cast<Row>(row)};
    return {0, Row::Top};
}

bool cellOnReel(int cell, int reel) { return cell >= 1 && cell <= kCellCount && (cell - 1) / 3 + 1 == reel; }

} // namespace velmo
