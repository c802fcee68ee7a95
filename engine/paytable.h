#pragma once

#include "symbols.h"

namespace velmo {

// How a line wins. A line code is the sum of the weights of the reels whose cell on the line
// shows the symbol or belongs to a wild reel; only the codes of an unbroken run from reel 1
// pay. A run of two (codes 15, 25, 35, 45) pays for SYM10 alone: for every other symbol such a
// code is no win at all, so it neither pays nor marks the line as won.
int matchCount(int lineCode, Symbol s);

// Multiple of betPerLine that `match` of a kind pays for a line symbol, 0 when it pays nothing.
int payMultiple(Symbol s, int match);

// Multiple of the total bet that scatters anywhere pay (2 -> 1, 3 -> 5, 4 -> 10, 5 -> 20).
int scatterMultiple(int scatterCount);

// Spins added to a series by 3, 4 or 5 scatters (the awarding game included), else 0.
int freeSpinsAward(int scatterCount);

} // namespace velmo
