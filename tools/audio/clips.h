// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/audio/synth.h"

#include <vector>

namespace audiogen {

// One clip of the table: its number and its exact PCM format and file size.
struct ClipFormat {
    int id;
    int rate;
    int bits;
    int channels;
    int fileBytes; // whole WAVE file, 44-byte header included
};

const std::vector<ClipFormat>& clipTable();

// Renders the clip's sound into a canvas of exactly the table's length.
Canvas renderClip(const ClipFormat& spec);

// Win jingles and fanfares (win_jingles.cpp); false when `id` is not one of them.
bool renderJingle(int id, Canvas& c, Noise& noise);

// Shared little figures.
void chord(Canvas& c, const std::vector<int>& notes, double start, double duration,
           const Timbre& t, double amp, float pan = 0.f);
void coinShower(Canvas& c, double start, double end, double perSecond, double amp, Noise& noise);
void cymbal(Canvas& c, double start, double duration, double amp, Noise& noise);

} // namespace audiogen
