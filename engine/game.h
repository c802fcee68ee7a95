#pragma once

#include "machine_state.h"
#include "random.h"

namespace velmo {

// Plays one game until the payout control lets it stand: reset, five draws, evaluation and
// settlement, again after every void. `beforeDraw` runs before each draw (the table uses it to
// clear its displays). Returns how many draws were voided.
template <class BeforeDraw>
int playGame(MachineState& s, RandomSource& rng, BeforeDraw&& beforeDraw);

int playGame(MachineState& s, RandomSource& rng);

} // namespace velmo

#include "draw.h"
#include "evaluation.h"

namespace velmo {

template <class BeforeDraw>
int playGame(MachineState& s, RandomSource& rng, BeforeDraw&& beforeDraw)
{
    for (int voids = 0;; ++voids) {
        beforeDraw();
        resetDrawResult(s);
        for (int reel = 1; reel <= kReelCount; ++reel)
            drawReel(s, rng, reel);
        evaluateGame(s);
        if (settleGame(s, rng))
            return voids;
    }
}

} // namespace velmo
