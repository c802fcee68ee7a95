#pragma once

#include "machine_state.h"
#include "random.h"

namespace velmo {

// Zeroes the result of the last draw (the state part of the per-game reset).
void resetDrawResult(MachineState& s);

// Draws the stop of one reel (1..5) and adds its window to the game result. Reels are drawn
// 1 to 5, right after resetDrawResult.
void drawReel(MachineState& s, RandomSource& rng, int reel);

} // namespace velmo
