// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiogen {

namespace {
// Implements the synthesiser. Renderers turn a Note into samples added frame by frame onto a
// Canvas, and Canvas::finish then scales and fades the sum. tone sums sine partials that share one
// phase accumulator, fmTone modulates a carrier with a second oscillator, and noiseBurst filters
// Noise through a low-pass minus a slower low-pass. Each frame's level comes from Envelope::at,
// and the stock timbres are presets for these renderers.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Rounds to the nearest frame; 0.5 seconds at 22050 Hz is frame 11025.
long frameOf(const Canvas& c, double seconds) { return std::lround(seconds * c.rate()); }

// Frequency at time t of a note that may glide exponentially to another pitch.
double freqAt(const Note& n, double t)
{
    // Halfway through a note gliding from 440 to 880 Hz, the frequency is 440 times root 2, about
    // 622 Hz. Past the end it stays at glideTo.
    if (n.glideTo <= 0.0 || n.duration <= 0.0)
        return n.freq;
    return n.freq * std::pow(n.glideTo / n.freq, std::clamp(t / n.duration, 0.0, 1.0));
}
} // namespace

// Equal temperament from 440 Hz at note 69; note 60 gives about 261.6 Hz.
double noteHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

float Noise::next()
{
    // Xorshift with shifts 13, 17 and 5. A non-zero state never becomes zero, and the constructor
    // maps seed 0 to 1.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // The state runs from 1 to 2^32-1, so the result lies in [-1, 1).
    return float(m_state / 2147483648.0 - 1.0);
}

double Noise::uniform()
{
    // Draws from the same sequence as next(), so mixing the two calls changes later values of
    // both.
    next();
    return m_state / 4294967296.0;
}

Canvas::Canvas(int rate, int channels, std::size_t frames)
    : m_rate(rate), m_channels(channels), m_left(frames, 0.f),
      m_right(channels == 2 ? frames : 0, 0.f)
{
}

void Canvas::add(long frame, float value, float pan)
{
    const long n = long(frames());
    // Wrap maps any frame into range, negative ones too: frame -1 of 100 lands on 99.
    if (m_wrap)
        frame = ((frame % n) + n) % n;
    if (frame < 0 || frame >= n)
        return;
    if (m_channels == 1) {
        m_left[frame] += value;
        return;
    }
    // Constant-power pan. Pan -1 gives angle 0, sending everything left, scaled by root 2. Pan 0
    // gives pi/4, where cos and sin times root 2 are both 1, so a centred sample reaches each side
    // unchanged.
    const double angle = (double(pan) + 1.0) * std::numbers::pi / 4.0;
    m_left[frame] += float(value * std::cos(angle) * std::numbers::sqrt2);
    m_right[frame] += float(value * std::sin(angle) * std::numbers::sqrt2);
}

float Canvas::peak() const
{
    float p = 0.f;
    for (float v : m_left)
        p = std::max(p, std::abs(v));
    for (float v : m_right)
        p = std::max(p, std::abs(v));
    return p;
}

void Canvas::applyGain(const std::function<double(double)>& gain)
{
    for (std::size_t i = 0; i < frames(); ++i) {
        const float g = float(gain(double(i) / m_rate));
        m_left[i] *= g;
        if (m_channels == 2)
            m_right[i] *= g;
    }
}

void Canvas::finish(float target, double fadeSeconds)
{
    const float p = peak();
    // A silent canvas stays silent instead of dividing by zero.
    const float gain = p > 0.f ? target / p : 0.f;
    // The fade is capped at half the clip so the two ramps at most meet. With 0.01 s at 44100 Hz,
    // the first and last 441 frames ramp, and frame 0 and the last frame both reach 0.
    const std::size_t fade = std::min(frames() / 2, std::size_t(fadeSeconds * m_rate));
    for (std::size_t i = 0; i < frames(); ++i) {
        float g = gain;
        if (fade > 0 && i < fade)
            g *= float(i) / float(fade);
        if (fade > 0 && frames() - 1 - i < fade)
            g *= float(frames() - 1 - i) / float(fade);
        m_left[i] *= g;
        if (m_channels == 2)
            m_right[i] *= g;
    }
}

double Envelope::at(double t, double duration) const
{
    // The level is zero outside the note. The attack rises linearly to 1, then the decay falls
    // exponentially from the attack's end (to about 0.37 after one time constant). The release
    // multiplies in a linear fall over the last release seconds.
    if (t < 0.0 || t > duration)
        return 0.0;
    double level = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    if (decay > 0.0)
        level *= std::exp(-std::max(0.0, t - attack) / decay);
    if (release > 0.0)
        level *= std::min(1.0, (duration - t) / release);
    return level;
}

void tone(Canvas& c, const Note& n, const Timbre& t)
{
    const long first = frameOf(c, n.start);
    const long count = frameOf(c, n.duration);
    // Partials at or above 0.45 of the rate are skipped frame by frame. At 22050 Hz anything from
    // 9922.5 Hz up is left out, so a rising glide can drop upper partials partway through.
    const double nyquist = 0.45 * c.rate();
    std::vector<double> phases(t.partials.size(), 0.0);
    // Accumulating phase, rather than multiplying time by frequency, keeps glides and vibrato
    // continuous. Every partial uses this one phase times its ratio, so the partials stay locked
    // together.
    double base = 0.0; // phase of the fundamental, in cycles
    for (long i = 0; i < count; ++i) {
        const double time = double(i) / c.rate();
        double f = freqAt(n, time);
        if (t.vibratoDepth > 0.0)
            f *= 1.0 + t.vibratoDepth * std::sin(kTwoPi * t.vibratoHz * time);
        base += f / c.rate();
        double sum = 0.0;
        for (std::size_t k = 0; k < t.partials.size(); ++k) {
            const Partial& p = t.partials[k];
            if (f * p.ratio >= nyquist)
                continue;
            Envelope e = t.env;
            // Each partial's decay is the timbre's decay times its decayScale, so struck timbres
            // lose their high partials first.
            e.decay *= p.decayScale;
            sum += p.amp * e.at(time, n.duration) * std::sin(kTwoPi * base * p.ratio);
        }
        c.add(first + i, float(n.amp * sum), n.pan);
    }
}

void fmTone(Canvas& c, const Note& n, const Fm& fm)
{
    const long first = frameOf(c, n.start);
    const long count = frameOf(c, n.duration);
    double carrier = 0.0;
    double modulator = 0.0;
    for (long i = 0; i < count; ++i) {
        const double time = double(i) / c.rate();
        const double f = freqAt(n, time);
        carrier += f / c.rate();
        modulator += f * fm.ratio / c.rate();
        // The index shrinks near the Nyquist limit so sidebands don't fold back.
        const double room = std::clamp((0.45 * c.rate() - f) / (f * fm.ratio + 1.0), 0.0, 1.0);
        // room is 1 well below the limit: at 22050 Hz with ratio 3.47, a 1000 Hz note gets 1 and a
        // 3000 Hz note about 0.66. The index also decays with time constant indexDecay.
        const double index = fm.index * room * std::exp(-time / fm.indexDecay);
        const double v = std::sin(kTwoPi * carrier + index * std::sin(kTwoPi * modulator));
        c.add(first + i, float(n.amp * fm.env.at(time, n.duration) * v), n.pan);
    }
}

void noiseBurst(Canvas& c, const Note& n, const NoiseBand& band, Noise& noise)
{
    const long first = frameOf(c, n.start);
    const long count = frameOf(c, n.duration);
    double low = 0.0;  // state of the low-pass
    double slow = 0.0; // state of the low-pass whose output is taken away (high-pass)
    for (long i = 0; i < count; ++i) {
        const double time = double(i) / c.rate();
        // Position in the burst runs from 0 to 1; the floor on duration avoids dividing by zero.
        const double x = std::clamp(time / std::max(n.duration, 1e-6), 0.0, 1.0);
        // The corners sweep exponentially from their start to their end values, and the low-pass
        // corner is kept below 0.45 of the rate.
        const double hi = std::min(band.highCut0 * std::pow(band.highCut1 / band.highCut0, x), 0.45 * c.rate());
        const double lo = band.lowCut0 * std::pow(band.lowCut1 / band.lowCut0, x);
        // One-pole coefficients, 1 - exp(-2 pi fc / rate).
        const double aHi = 1.0 - std::exp(-kTwoPi * hi / c.rate());
        const double aLo = 1.0 - std::exp(-kTwoPi * lo / c.rate());
        low += aHi * (noise.next() - low);
        slow += aLo * (low - slow);
        // Subtracting the slower low-pass leaves the band between the two corners.
        c.add(first + i, float(n.amp * band.env.at(time, n.duration) * (low - slow)), n.pan);
    }
}

Timbre bellTimbre(double decay)
{
    Timbre t;
    // Each entry is ratio, amplitude and decay scale: a partial an octave below that outlasts the
    // rest, and higher ones that die sooner.
    t.partials = {{0.5, 0.35, 1.6}, {1.0, 1.0, 1.0}, {1.19, 0.45, 0.8}, {1.56, 0.35, 0.6},
                  {2.0, 0.5, 0.55}, {2.51, 0.3, 0.4}, {3.01, 0.18, 0.3}};
    t.env = {0.002, decay, 0.05};
    return t;
}

Timbre chimeTimbre(double decay)
{
    Timbre t;
    // Inharmonic ratios above the fundamental, each decaying faster than the one before.
    t.partials = {{1.0, 1.0, 1.0}, {2.76, 0.45, 0.5}, {5.40, 0.22, 0.3}, {8.93, 0.1, 0.2}};
    t.env = {0.002, decay, 0.03};
    return t;
}

Timbre brassTimbre()
{
    Timbre t;
    for (int h = 1; h <= 10; ++h)
        t.partials.push_back({double(h), 1.0 / (0.6 + 0.5 * h), 1.0});
    t.env = {0.025, 0.0, 0.06};
    t.vibratoHz = 5.5;
    t.vibratoDepth = 0.004;
    return t;
}

Timbre buzzTimbre()
{
    Timbre t;
    // Odd harmonics at 1/h, as in a square wave, then even harmonics 0.3% sharp at 0.3/h.
    for (int h = 1; h <= 15; h += 2)
        t.partials.push_back({double(h), 1.0 / h, 1.0});
    for (int h = 2; h <= 8; h += 2)
        t.partials.push_back({double(h) * 1.003, 0.3 / h, 1.0});
    t.env = {0.01, 0.0, 0.03};
    return t;
}

Timbre padTimbre()
{
    Timbre t;
    // Six harmonics near 1/h, plus a copy 0.5% sharp that beats against the fundamental about 1.1
    // times a second at 220 Hz. decayScale keeps its default of 1.
    t.partials = {{1.0, 1.0}, {2.0, 0.5}, {3.0, 0.33}, {4.0, 0.25}, {5.0, 0.2}, {6.0, 0.16}, {1.005, 0.7}};
    t.env = {0.3, 0.0, 0.3};
    return t;
}

Fm coinFm()
{
    Fm fm;
    // The non-integer ratio gives inharmonic sidebands. The index starts at 2.5 and falls with a
    // 50 ms time constant.
    fm.ratio = 3.47;
    fm.index = 2.5;
    fm.indexDecay = 0.05;
    fm.env = {0.001, 0.12, 0.02};
    return fm;
}

} // namespace audiogen
