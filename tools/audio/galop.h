// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace audiogen {

// The free-spin tune: a brisk cabaret galop in 2/4 built on Offenbach's public-domain theme,
// arranged for a small band. Returns the bytes of a format-1 MIDI file (conductor track and
// nine instrument tracks, 192 ticks per quarter note).
std::vector<std::uint8_t> galopMidi();

} // namespace audiogen
