// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/draw.h"

namespace velmo {

LineCodes lineCodes(const MachineState& s)
{
    LineCodes codes{};
    for (int reel = 1; reel <= kReelCount; ++reel) {
        const int stop = s.reelStop[reel];
        if (stop < 1 || stop > kStopCount)
            continue;
        const auto weight = static_cast<i16>(reelWeight(reel));
        const bool wild = line_masks::windowHasWild(reel, stop);
        for (int line = 1; line <= kLineCount; ++line) {
            const Symbol seen = stripSymbol(reel, stop + static_cast<int>(lineRow(line, reel)));
            for (int sym = 1; sym <= kLineSymbolCount; ++sym)
                if (wild || seen == static_cast<Symbol>(sym))
                    codes[sym][line] = static_cast<i16>(codes[sym][line] + weight);
        }
    }
    return codes;
}

} // namespace velmo
