// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/symbols.h"

namespace velmo {

namespace pay_data {
// Pays for 2, 3, 4 and 5 of a kind, SYM1..SYM10.
inline constexpr int kPays[kLineSymbolCount][4] = {
    {0, 300, 600, 1500}, {0, 200, 450, 1000}, {0, 150, 300, 800}, {0, 100, 200, 500},
    {0, 100, 200, 500},  {0, 50, 100, 300},   {0, 15, 50, 175},   {0, 10, 20, 100},
    {0, 5, 20, 100},     {2, 10, 20, 100},
};
} // namespace pay_data

// How a line wins. A line code is the sum of the weights of the reels whose cell on the line
// shows the symbol or belongs to a wild reel; only the codes of an unbroken run from reel 1
// pay. A run of two (codes 15, 25, 35, 45) pays for SYM10 alone: for every other symbol such a
// code is no win at all, so it neither pays nor marks the line as won.
int matchCount(int lineCode, Symbol s);

// Multiple of betPerLine that `match` of a kind pays for a line symbol, 0 when it pays nothing.
constexpr int payMultiple(Symbol s, int match)
{
    if (static_cast<int>(s) < 1 || !isLineSymbol(s) || match < 2 || match > 5)
        return 0;
    return pay_data::kPays[static_cast<int>(s) - 1][match - 2];
}

// Multiple of the total bet that scatters anywhere pay (2 -> 1, 3 -> 5, 4 -> 10, 5 -> 20).
constexpr int scatterMultiple(int scatterCount)
{
    switch (scatterCount) {
    case 2: return 1;
    case 3: return 5;
    case 4: return 10;
    case 5: return 20;
    default: return 0;
    }
}

// Spins added to a series by 3, 4 or 5 scatters (the awarding game included), else 0.
int freeSpinsAward(int scatterCount);

} // namespace velmo
