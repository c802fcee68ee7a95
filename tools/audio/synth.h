// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small offline synthesiser: every clip is rendered into a Canvas in floating point, then
// written as PCM. Everything is deterministic so the build is reproducible.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace audiogen {

double noteHz(double midiNote);

// Deterministic noise; each clip seeds its own so clips don't change when others do.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_state(seed ? seed : 1u) {}
    float next(); // uniform in [-1, 1]
    double uniform(); // uniform in [0, 1)

private:
    std::uint32_t m_state;
};

class Canvas {
public:
    Canvas(int rate, int channels, std::size_t frames);
    int rate() const { return m_rate; }
    int channels() const { return m_channels; }
    std::size_t frames() const { return m_left.size(); }
    double seconds() const { return double(frames()) / m_rate; }
    // Adds one sample; pan -1 is left, +1 right. With `wrap` a sample past the end lands
    // at the start, which makes a clip loop without a seam.
    void add(long frame, float value, float pan = 0.f);
    void setWrap(bool wrap) { m_wrap = wrap; }
    const std::vector<float>& left() const { return m_left; }
    const std::vector<float>& right() const { return m_right; }
    float peak() const;
    // Multiplies every sample by gain(seconds), e.g. a swell or a tremolo.
    void applyGain(const std::function<double(double)>& gain);
    // Scales to the given peak and fades the very ends so no clip starts or stops with a click.
    void finish(float peak, double fadeSeconds);

private:
    int m_rate;
    int m_channels;
    bool m_wrap = false;
    std::vector<float> m_left;
    std::vector<float> m_right;
};

struct Envelope {
    double attack = 0.005;  // linear rise, seconds
    double decay = 0.0;     // exponential time constant; 0 holds the level
    double release = 0.02;  // linear fall at the end of the note
    double at(double t, double duration) const;
};

struct Partial {
    double ratio;
    double amp;
    double decayScale = 1.0; // higher partials of struck things die sooner
};

struct Timbre {
    std::vector<Partial> partials;
    Envelope env;
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0; // relative frequency swing
};

struct Note {
    double start;    // seconds
    double duration; // seconds
    double freq;     // Hz at the start
    double amp = 1.0;
    float pan = 0.f;
    double glideTo = 0.0; // Hz at the end when non-zero (exponential glide)
};

// Additive tone: sums the timbre's partials, leaving out those above the clip's Nyquist limit.
void tone(Canvas& c, const Note& n, const Timbre& t);

// Two-operator FM: a bright, metallic strike whose modulation index falls away.
struct Fm {
    double ratio = 3.5;
    double index = 2.0;
    double indexDecay = 0.1; // time constant of the index, seconds
    Envelope env;
};
void fmTone(Canvas& c, const Note& n, const Fm& fm);

// Band of noise between two one-pole filters whose corners can sweep during the burst.
struct NoiseBand {
    double lowCut0 = 200, lowCut1 = 200;     // high-pass corner, start and end (Hz)
    double highCut0 = 4000, highCut1 = 4000; // low-pass corner, start and end (Hz)
    Envelope env;
};
void noiseBurst(Canvas& c, const Note& n, const NoiseBand& band, Noise& noise);

// Stock timbres.
Timbre bellTimbre(double decay);
Timbre chimeTimbre(double decay);
Timbre brassTimbre();
Timbre buzzTimbre();
Timbre padTimbre();
Fm coinFm();

} // namespace audiogen
