// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/audio/clips.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audiogen {

// renderClip reads id, rate, channels, bits and fileBytes from each entry. The clip's length
// follows from fileBytes, and ids missing from its switch go to renderJingle.
const std::vector<ClipFormat>& clipTable()
{
    static const std::vector<ClipFormat> table = {
        {101, 11025, 8, 1, 4140},   {102, 22050, 8, 1, 5180},   {103, 11025, 8, 1, 6892},
        {104, 22050, 16, 1, 5080},  {105, 11025, 8, 1, 12572},  {107, 44100, 16, 2, 82640},
        {108, 44100, 16, 2, 86352}, {109, 44100, 16, 2, 86352}, {110, 44100, 16, 2, 88208},
        {111, 44100, 16, 2, 84496}, {112, 44100, 8, 1, 14688},  {114, 44100, 8, 1, 95360},
        {115, 44100, 8, 1, 77524},  {117, 44100, 8, 1, 65784},  {118, 44100, 8, 1, 111428},
        {119, 44100, 8, 1, 111352}, {120, 44100, 8, 1, 35696},  {121, 11025, 8, 1, 33288},
        {122, 44100, 8, 1, 105884}, {123, 44100, 8, 1, 113156}, {124, 44100, 8, 1, 221888},
        {125, 11025, 8, 1, 64808},  {126, 44100, 8, 1, 111420}, {128, 11025, 8, 1, 1596},
        {130, 22050, 8, 1, 2184},   {131, 11025, 8, 1, 25384},  {138, 8000, 8, 1, 19116},
        {139, 11025, 8, 1, 55556},  {140, 44100, 8, 1, 35292},
    };
    return table;
}

// Each note gets an equal share of amp, so a three-note chord at 0.9 plays each note at 0.3. An
// empty note list adds nothing.
void chord(Canvas& c, const std::vector<int>& notes, double start, double duration,
           const Timbre& t, double amp, float pan)
{
    for (int n : notes)
        tone(c, {start, duration, noteHz(n), amp / double(notes.size()), pan}, t);
}

// The span is cut into count equal slots, and each coin falls at a random point in its own slot,
// so coins stay in order and evenly spread. For example, 0.5 s at 20 per second gives 10 coins. A
// count of 0 adds nothing. Pitches fall between notes 86 and 100.
void coinShower(Canvas& c, double start, double end, double perSecond, double amp, Noise& noise)
{
    const Fm fm = coinFm();
    const int count = int((end - start) * perSecond);
    for (int i = 0; i < count; ++i) {
        const double at = start + (end - start) * (i + noise.uniform()) / count;
        const double pitch = 86 + 14 * noise.uniform();
        // Later coins fall more softly, so the shower settles rather than stops.
        const double fall = 1.0 - 0.6 * (at - start) / (end - start);
        fmTone(c, {at, 0.15, noteHz(pitch), amp * fall * (0.5 + 0.5 * noise.uniform()),
                   float(noise.next() * 0.6)}, fm);
    }
}

// A band-limited noise burst from 3 to 12 kHz whose envelope takes its second stage from a third
// of the duration.
void cymbal(Canvas& c, double start, double duration, double amp, Noise& noise)
{
    NoiseBand band;
    band.lowCut0 = band.lowCut1 = 3000;
    band.highCut0 = band.highCut1 = 12000;
    band.env = {0.002, duration / 3.0, 0.05};
    noiseBurst(c, {start, duration, 0, amp}, band, noise);
}

namespace {

void click(Canvas& c, Noise& noise)
{
    NoiseBand band;
    band.lowCut0 = band.lowCut1 = 1500;
    band.highCut0 = band.highCut1 = 9000;
    band.env = {0.0005, 0.004, 0.005};
    noiseBurst(c, {0.0, 0.03, 0, 1.0}, band, noise);
    tone(c, {0.0, 0.09, 2300, 0.5}, chimeTimbre(0.012));
    tone(c, {0.004, 0.09, 420, 0.6}, Timbre{{{1, 1}, {2.3, 0.3}}, {0.001, 0.02, 0.02}});
}

void readyBlip(Canvas& c)
{
    tone(c, {0.0, 0.06, noteHz(81), 0.8}, chimeTimbre(0.05));
    tone(c, {0.05, 0.09, noteHz(88), 1.0}, chimeTimbre(0.05));
}

void refusalBuzz(Canvas& c)
{
    tone(c, {0.0, 0.26, 110, 1.0}, buzzTimbre());
    tone(c, {0.31, 0.3, 98, 1.0, 0, 92}, buzzTimbre());
}

// A low tone a little over a tenth of a second long, plus a short band of noise that gives it its
// attack.
void thunk(Canvas& c, Noise& noise, double start, double amp, float pan)
{
    tone(c, {start, 0.11, 160, amp, pan, 55}, Timbre{{{1, 1}, {2, 0.5}, {3, 0.2}}, {0.001, 0.035, 0.01}});
    NoiseBand band;
    band.lowCut0 = band.lowCut1 = 100;
    band.highCut0 = band.highCut1 = 2500;
    band.env = {0.0005, 0.006, 0.005};
    noiseBurst(c, {start, 0.025, 0, amp * 0.8, pan}, band, noise);
}

// Reel n (1..5) of a scatter stop: a thunk and a chime a step higher per reel, placed from
// left to right like the reels themselves.
void scatterChime(Canvas& c, Noise& noise, int reel)
{
    // The reel number must be 1 to 5 because it indexes notes directly. Reel 1 gets note 76 and
    // pan -0.7, reel 3 is centred, and reel 5 gets note 88 and pan 0.7.
    static const int notes[] = {76, 79, 81, 84, 88};
    const int note = notes[reel - 1];
    const float pan = float(reel - 3) * 0.35f;
    const double len = c.seconds();
    thunk(c, noise, 0.0, 0.35, pan);
    tone(c, {0.005, len - 0.005, noteHz(note), 0.8, pan}, chimeTimbre(0.16));
    tone(c, {0.005, len - 0.005, noteHz(note + 7), 0.35, pan}, chimeTimbre(0.12));
    fmTone(c, {0.01, 0.2, noteHz(note + 12), 0.25, pan}, coinFm());
    // A softer echo from the other side gives the stop some room.
    tone(c, {0.12, len - 0.12, noteHz(note + 12), 0.2, -pan}, chimeTimbre(0.1));
}

// Four held pad notes sit under a rising pulse, and then a gain envelope shapes the whole clip.
void tensionDrone(Canvas& c)
{
    const double len = c.seconds();
    for (int n : {33, 40, 45, 52})
        tone(c, {0.0, len, noteHz(n), 0.5, 0, noteHz(n + 12)}, padTimbre());
    // A pulse that climbs a semitone at a time and quickens.
    double at = 0.0;
    // The gap between pulses shrinks by 0.012 s per step, from 0.32 s down to its 0.12 s floor,
    // which it first holds at step 17. No pulse starts in the last 0.15 s.
    for (int step = 0; at < len - 0.15; ++step) {
        tone(c, {at, 0.18, noteHz(64 + step), 0.35}, chimeTimbre(0.06));
        at += std::max(0.12, 0.32 - 0.012 * step);
    }
    // The swell climbs from 0.25 to 1.0 over the clip. The tremolo keeps the gain between 0.6 and
    // 1.0.
    c.applyGain([len](double t) {
        const double swell = 0.25 + 0.75 * t / len;
        const double tremolo = 0.8 + 0.2 * std::sin(2 * std::numbers::pi * (4 + 4 * t / len) * t);
        return swell * tremolo;
    });
}

void ringingBell(Canvas& c)
{
    const double len = c.seconds();
    int i = 0;
    // Strikes come 14 times a second, alternating amplitude 1.0 and 0.8, and each rings to the end
    // of the clip. None starts in the last 0.45 s.
    for (double at = 0.0; at < len - 0.45; at += 1.0 / 14.0, ++i)
        tone(c, {at, len - at, 1100, i % 2 ? 0.8 : 1.0}, bellTimbre(0.25));
}

void whoosh(Canvas& c, Noise& noise)
{
    NoiseBand band;
    band.lowCut0 = 200;
    band.lowCut1 = 2500;
    band.highCut0 = 700;
    band.highCut1 = 9000;
    band.env = {0.3, 0.25, 0.25};
    noiseBurst(c, {0.0, c.seconds(), 0, 1.0}, band, noise);
    tone(c, {0.05, 0.7, 220, 0.15, 0, 880}, Timbre{{{1, 1}, {2, 0.4}}, {0.3, 0.0, 0.3}});
}

// The ball circling the prize ring: ticks past the lamps, a sparkling figure and a rumble,
// all laid out round the clip so it repeats without a seam.
void ballRun(Canvas& c, Noise& noise)
{
    c.setWrap(true);
    const double len = c.seconds();
    const int ticks = 32;
    for (int i = 0; i < ticks; ++i) {
        const double at = len * i / ticks;
        NoiseBand band;
        band.lowCut0 = band.lowCut1 = 2000;
        band.highCut0 = band.highCut1 = 8000;
        band.env = {0.0005, 0.004, 0.004};
        noiseBurst(c, {at, 0.02, 0, 0.5}, band, noise);
        tone(c, {at, 0.07, noteHz(i % 2 ? 96 : 100), 0.15}, chimeTimbre(0.02));
    }
    static const int figure[] = {72, 76, 79, 84, 88, 84, 79, 76};
    for (int i = 0; i < 8; ++i)
        tone(c, {len * i / 8, 0.5, noteHz(figure[i]), 0.45}, chimeTimbre(0.12));
    // Whole numbers of cycles over the loop keep the rumble continuous at the seam.
    Timbre hum{{{1, 1}, {2, 0.3}}, {0.0, 0.0, 0.0}};
    for (int k : {140, 210, 280})
        tone(c, {0.0, len, k / len, 0.25}, hum);
}

void coinDrop(Canvas& c, Noise& noise)
{
    thunk(c, noise, 0.0, 0.4, 0.f);
    fmTone(c, {0.01, 0.2, noteHz(90), 0.8}, coinFm());
    fmTone(c, {0.09, 0.13, noteHz(93), 0.5}, coinFm());
}

void softPop(Canvas& c)
{
    tone(c, {0.0, 0.2, noteHz(67), 0.8}, chimeTimbre(0.08));
    tone(c, {0.12, 0.25, noteHz(74), 0.8}, chimeTimbre(0.08));
}

void fallingCascade(Canvas& c)
{
    int i = 0;
    for (int n : {88, 84, 81, 79, 76, 72, 69, 67, 64, 60})
        tone(c, {0.15 * i++, 0.8, noteHz(n), 0.7}, chimeTimbre(0.25));
}

} // namespace

// The sample count comes from the clip's file size minus a 44-byte WAV header, divided by the
// bytes per frame. For example, 101 is 8-bit mono, so (4140 - 44) / 1 = 4096 frames, about 0.37 s
// at 11025 Hz. 107 is 16-bit stereo, so 82596 / 4 = 20649 frames.
Canvas renderClip(const ClipFormat& spec)
{
    const int blockAlign = spec.channels * spec.bits / 8;
    Canvas c(spec.rate, spec.channels, std::size_t((spec.fileBytes - 44) / blockAlign));
    // The noise seed comes only from the id (the unsigned product wraps), so each clip renders the
    // same on every run.
    Noise noise(std::uint32_t(spec.id) * 2654435761u);
    double fade = 0.004;
    float peak = 0.9f;
    switch (spec.id) {
    case 101: softPop(c); break;
    case 102: coinDrop(c, noise); break;
    case 103: refusalBuzz(c); break;
    case 104: thunk(c, noise, 0.0, 1.0, 0.f); fade = 0.001; break;
    // Ids 107 to 111 map to reels 1 to 5.
    case 107: case 108: case 109: case 110: case 111: scatterChime(c, noise, spec.id - 106); break;
    // The looping clip gets no fade, so its wrapped start and end meet without a dip.
    case 123: ballRun(c, noise); fade = 0.0; break;
    case 128: readyBlip(c); break;
    case 130: click(c, noise); fade = 0.001; break;
    case 131: fallingCascade(c); break;
    case 138: ringingBell(c); break;
    case 139: tensionDrone(c); break;
    case 140: whoosh(c, noise); break;
    default: renderJingle(spec.id, c, noise); break;
    }
    c.finish(peak, fade);
    return c;
}

} // namespace audiogen
