// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// velmo_audiogen OUTDIR: writes every clip as OUTDIR/RESOURCE_ID_nnn.wav and the free-spin
// tune as OUTDIR/cancancan.midi. Run by the build; the output depends only on this code.

#include "tools/audio/clips.h"
#include "tools/audio/galop.h"
#include "tools/audio/wave_file.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    for (const audiogen::ClipFormat& spec : audiogen::clipTable()) {
        const audiogen::Canvas canvas = audiogen::renderClip(spec);
        const std::string path = dir + "/RESOURCE_ID_" + std::to_string(spec.id) + ".wav";
        if (!audiogen::writeFile(path, audiogen::waveBytes(canvas, spec.bits))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    const std::string midi = dir + "/cancancan.midi";
    if (!audiogen::writeFile(midi, audiogen::galopMidi())) {
        std::fprintf(stderr, "cannot write %s\n", midi.c_str());
        return 1;
    }
    return 0;
}
