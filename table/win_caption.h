// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/machine_state.h"

#include <string>

namespace velmo {

// The stake a game was played at, so that a win on show keeps naming the pay it was paid even
// after the player turns the bet or lines buttons.
struct Stake {
    i16 betPerLine = 0;
    i16 totalBet = 0;
};

// What the caption over the reels says while a win is on show: "LINE 7 — 3 × K — 15" for a
// won line, "3 × SCATTER — 125" for paying scatters, both side by side when the game paid both.
// `line` 0 names the scatters alone; empty when there is nothing to name.
std::string winCaption(const MachineState& s, int line, Stake stake);

} // namespace velmo
