#pragma once

#include "ports.h"

#include <QString>

#include <array>

namespace velmo {

// The one place that knows where an embedded clip lives: ":/sounds/RESOURCE_ID_130".
QString clipResourcePath(SoundId id);

// The embedded free-spin tune (the MIDI resource 1).
QString musicResourcePath();

// The clips read at start-up, in the order the table reads them. 101 and 131 are left out:
// nothing plays them.
inline constexpr std::array<SoundId, 27> kStartupClips = {
    SoundId{102}, SoundId{103}, SoundId{104}, SoundId{105}, SoundId{107}, SoundId{108}, SoundId{109},
    SoundId{110}, SoundId{111}, SoundId{112}, SoundId{114}, SoundId{115}, SoundId{117}, SoundId{118},
    SoundId{119}, SoundId{120}, SoundId{121}, SoundId{122}, SoundId{123}, SoundId{124}, SoundId{125},
    SoundId{126}, SoundId{128}, SoundId{130}, SoundId{138}, SoundId{139}, SoundId{140},
};

} // namespace velmo
