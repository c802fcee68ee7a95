// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/audio/synth.h"

#include <cstdint>
#include <string>
#include <vector>

namespace audiogen {

// The bytes of a canonical 44-byte-header PCM WAVE file. 8-bit samples are unsigned,
// 16-bit samples signed little-endian, as the format requires.
std::vector<std::uint8_t> waveBytes(const Canvas& canvas, int bitsPerSample);

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace audiogen
