// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/audio/wave_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace audiogen {

namespace {
// Encodes a Canvas as a PCM WAVE file: a 44-byte RIFF header with one fmt chunk and one data
// chunk, then interleaved samples quantised to 8 or 16 bits, all little-endian. writeFile puts any
// byte vector on disk. Mono 8-bit audio with 1000 frames gives 1000 data bytes and a 1044-byte
// file.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(std::uint8_t(v & 0xff));
    out.push_back(std::uint8_t((v >> 8) & 0xff));
}

// Low half first, as every RIFF field is little-endian.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

void putTag(std::vector<std::uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(tag[i]));
}

void putSample(std::vector<std::uint8_t>& out, float v, int bits)
{
    v = std::clamp(v, -1.f, 1.f);
    if (bits == 8) {
        // 8-bit samples are unsigned around 128: -1 gives 1, 0 gives 128 and 1 gives 255.
        out.push_back(std::uint8_t(128 + std::lround(v * 127.f)));
    } else {
        // 16-bit samples are signed, from -32767 to 32767.
        put16(out, std::uint16_t(std::int16_t(std::lround(v * 32767.f))));
    }
}
} // namespace

std::vector<std::uint8_t> waveBytes(const Canvas& canvas, int bitsPerSample)
{
    const std::uint32_t blockAlign = std::uint32_t(canvas.channels() * bitsPerSample / 8);
    const std::uint32_t dataBytes = std::uint32_t(canvas.frames()) * blockAlign;
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size counts everything after its own first eight bytes.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, std::uint32_t(canvas.channels()));
    put32(out, std::uint32_t(canvas.rate()));
    // Byte rate: 44100 Hz stereo 16-bit gives 176400.
    put32(out, std::uint32_t(canvas.rate()) * blockAlign);
    put16(out, blockAlign);
    put16(out, std::uint32_t(bitsPerSample));
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::size_t i = 0; i < canvas.frames(); ++i) {
        putSample(out, canvas.left()[i], bitsPerSample);
        if (canvas.channels() == 2)
            putSample(out, canvas.right()[i], bitsPerSample);
    }
    return out;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // Truncates any existing file; a failed open or write leaves the stream false.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(f);
}

} // namespace audiogen
