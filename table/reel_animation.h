// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/game_context.h"
#include "table/durations.h"
#include "table/meters.h"

#include <vector>

namespace velmo {

using durations::ReelSpeed;

// The row of a stored reelspeed. A value without a row takes the row of the nearest code
// (a tie goes to the slower speed).
const ReelSpeed& reelSpeed(int reelspeed);

// Reels 2..5 that spin 20 turns instead of the standard ones, by the scatter signature.
bool spinsLong(int reel, int scatterSignature);

// What the spin of the reels shows, step by step: the animation is worked out as data first,
// so a test can read every frame, then played on the table.
struct ReelStep {
    enum Kind { Move, Pause, Sound, Events, ShowCredit } kind;
    int reel = 0;    // Move: the strip picture 1..5
    int value = 0;   // Move: top in twips; Pause: ms; Sound: clip
};

std::vector<ReelStep> reelAnimation(const MachineState& s);
Task<> playReelAnimation(GameContext& ctx, Meters& meters, std::vector<ReelStep> steps);

} // namespace velmo
