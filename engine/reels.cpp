// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/reels.h"

namespace velmo {

using namespace reel_data;

Symbol pictureCell(int reel, int cell)
{
    if (cell == 1)
        return kPictureTop[reel - 1];
    if (cell > kStripLength + 1)
        return kPictureBottom[cell - kStripLength - 2][reel - 1];
    return stripSymbol(reel, cell - 1);
}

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
