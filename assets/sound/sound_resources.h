// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ports.h"

#include <QString>

#include <array>

namespace velmo {

// The one place that knows where an embedded clip lives: ":/sounds/RESOURCE_ID_130", in the
// folder ":/sounds".
QString clipFolder();
QString clipResourcePath(SoundId id);

// The embedded free-spin tune (the MIDI resource 1).
QString musicResourcePath();

// The clips read at start-up, in the order the table reads them. 101 and 131 are left out:
// nothing plays them.
inline constexpr std::array<SoundId, 27> kStartupClips = [] {
    using enum SoundId;
    return std::array<SoundId, 27>{
        CoinDrop,         Refused,      ReelStop,     Win1To10,          ScatterStopReel1, ScatterStopReel2,
        ScatterStopReel3, ScatterStopReel4, ScatterStopReel5, Win11To21, Win31To40,      Win41To50,
        Win22To30,        Win101To120,  Win121To150,  Win151To200,       FreeSpinsAwarded, Win301To600,
        Win601To750,      WinOver1000,  SeriesCompleted, Win751To1000,   Ready,            Click,
        Bell,             Tension,      SpinStart,
    };
}();

} // namespace velmo
