// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/audio/galop.h"

#include "tools/audio/midi_file.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace audiogen {

namespace {

// Builds a multi-track MIDI arrangement of a galop in 2/4. Each Section holds a list of bars of
// melody (lengths in eighths), one chord per bar, and flags for which instruments double the tune.
// Band turns sections into timed note events, one bar at a time, on ten MidiTrack objects, and
// advances a running tick so sections follow one another. For each bar it writes the melody and
// its doublings, a clarinet counterline, the oom-pah bass and horns, and the drums, all transposed
// by kKey plus the section's transpose. galopMidi sets the order of sections, plays them, adds a
// final chord and serialises the tracks.
constexpr int kDivision = 192;
constexpr long kEighth = kDivision / 2;
// Four eighths make 384 ticks, which is two quarters. play() advances by this amount per bar
// whatever the bar's notes add up to, so each bar's eighths must total 4 or its notes spill into
// the next bar or leave a gap.
constexpr long kBar = 4 * kEighth; // 2/4 time
// Added to every pitch, so a written 72 sounds as 74. It is also passed to the key signature as
// two sharps.
constexpr int kKey = 2;            // written in C, played in D
// Zero-based channel 9 is the General MIDI percussion channel, so Band() gives it no program
// change.
constexpr int kDrums = 9;

// One melody event. Its length in eighths advances the bar position even when key is 0.
struct N {
    int key; // 0 is a rest
    int eighths;
};

// Pitch classes can exceed 11 once transposed; nearest() places them in an octave. V7 has four
// tones, and oomPah uses that count to leave its root out of the horns.
struct Chord {
    int root;                // pitch class above C
    std::vector<int> tones;  // pitch classes, root first
};

const Chord I{0, {0, 4, 7}};
const Chord ii{2, {2, 5, 9}};
const Chord IV{5, {5, 9, 0}};
const Chord V7{7, {7, 11, 2, 5}};

// Sections are copied and adjusted in galopMidi. play() reads chords[b] for every bar b, so chords
// needs at least as many entries as bars. transpose is added to kKey, loudness is the base
// velocity, and the flags switch on the doublings, the busy clarinet line and the intro's roll.
struct Section {
    std::vector<std::vector<N>> bars;
    std::vector<Chord> chords;
    int transpose = 0;
    int loudness = 96;
    bool piccolo = false;
    bool trumpet = false;
    bool glock = false;
    bool busyCounter = false;
    bool intro = false;
};

Section themeA()
{
    Section s;
    s.bars = {
        {{72, 4}}, {{74, 1}, {77, 1}, {76, 1}, {74, 1}}, {{79, 1}, {79, 1}, {79, 1}, {81, 1}},
        {{76, 1}, {77, 1}, {74, 1}, {74, 1}}, {{74, 1}, {77, 1}, {76, 1}, {74, 1}},
        {{72, 1}, {84, 1}, {83, 1}, {81, 1}}, {{79, 1}, {77, 1}, {76, 1}, {74, 1}}, {{72, 2}, {67, 2}},
        {{72, 4}}, {{74, 1}, {77, 1}, {76, 1}, {74, 1}}, {{79, 1}, {79, 1}, {79, 1}, {81, 1}},
        {{76, 1}, {77, 1}, {74, 1}, {74, 1}}, {{74, 1}, {77, 1}, {76, 1}, {74, 1}},
        {{72, 1}, {79, 1}, {74, 1}, {76, 1}}, {{72, 2}, {0, 2}}, {{67, 1}, {0, 1}, {72, 1}, {0, 1}},
    };
    s.chords = {I, V7, I, V7, V7, I, V7, I, I, V7, I, V7, V7, I, I, I};
    return s;
}

Section themeB()
{
    Section s;
    const std::vector<N> up = {{76, 1}, {79, 1}, {84, 1}, {79, 1}};
    const std::vector<N> side = {{77, 1}, {81, 1}, {86, 1}, {81, 1}};
    s.bars = {
        up, up, side, side, {{79, 1}, {83, 1}, {86, 1}, {83, 1}}, {{79, 1}, {84, 1}, {83, 1}, {81, 1}},
        {{79, 1}, {77, 1}, {76, 1}, {74, 1}}, {{72, 1}, {76, 1}, {79, 1}, {0, 1}},
        up, up, side, side, {{79, 1}, {83, 1}, {86, 1}, {89, 1}}, {{88, 1}, {86, 1}, {84, 1}, {83, 1}},
        {{84, 1}, {79, 1}, {76, 1}, {79, 1}}, {{84, 2}, {0, 2}},
    };
    s.chords = {I, I, ii, ii, V7, V7, V7, I, I, I, ii, ii, V7, V7, I, I};
    s.trumpet = true;
    return s;
}

Section trio()
{
    Section s;
    s.bars = {
        {{76, 2}, {79, 2}}, {{84, 3}, {83, 1}}, {{81, 2}, {77, 2}}, {{81, 4}},
        {{79, 2}, {76, 2}}, {{72, 3}, {76, 1}}, {{74, 2}, {77, 2}}, {{79, 4}},
        {{76, 2}, {79, 2}}, {{84, 3}, {86, 1}}, {{89, 2}, {84, 2}}, {{81, 4}},
        {{79, 2}, {84, 2}}, {{83, 2}, {86, 2}}, {{84, 4}}, {{0, 2}, {79, 2}},
    };
    s.chords = {I, I, IV, IV, I, I, V7, V7, I, I, IV, IV, I, V7, I, V7};
    // Added to kKey in play(), so the trio sounds seven semitones above the written notes.
    s.transpose = 5;
    s.busyCounter = true;
    s.loudness = 86;
    return s;
}

Section intro()
{
    Section s;
    // Three empty bars sit under the snare roll, then a pickup rises into the first strain.
    s.bars = {{{0, 4}}, {{0, 4}}, {{0, 4}}, {{67, 1}, {69, 1}, {71, 1}, {0, 1}}};
    s.chords = {I, I, V7, V7};
    s.intro = true;
    s.loudness = 90;
    return s;
}

Section coda()
{
    Section s;
    const std::vector<N> run = {{72, 1}, {76, 1}, {79, 1}, {84, 1}};
    const std::vector<N> turn = {{74, 1}, {77, 1}, {83, 1}, {86, 1}};
    const std::vector<N> hits = {{84, 1}, {0, 1}, {79, 1}, {0, 1}};
    s.bars = {run, run, turn, turn, hits, hits, {{84, 2}, {0, 2}}, {{84, 1}, {0, 3}}};
    s.chords = {I, I, V7, V7, I, V7, I, I};
    // Being above 100 makes oomPah add the trombone an octave up.
    s.loudness = 118;
    s.piccolo = s.trumpet = s.glock = true;
    return s;
}

// Places a pitch class in the octave nearest to `near`.
int nearest(int pitchClass, int near)
{
    // The candidates are pitchClass, pitchClass+12 and so on below 128, starting from the given
    // value itself. Ties keep the lower one. For example, nearest(2, 42) tries 2, 14, 26, 38 and
    // 50 and returns 38.
    int best = pitchClass;
    for (int k = pitchClass; k < 128; k += 12)
        if (std::abs(k - near) < std::abs(best - near))
            best = k;
    return best;
}

// Track 0 is the conductor, with tempo and signatures. Tracks 1 to 9 hold one instrument each, in
// the order of voices below, which fixes what track(i) means in the methods: 1 violins, 2 piccolo,
// 3 trumpet, 4 clarinet, 5 horns, 6 trombone, 7 tuba, 8 glockenspiel, 9 drums.
class Band {
public:
    Band()
        : m_tracks(10)
    {
        MidiTrack& conductor = m_tracks[0];
        conductor.name("Galop");
        // This gives 2/4; the third argument is the denominator as a power of two.
        conductor.timeSignature(0, 2, 2);
        conductor.keySignature(0, kKey, false);
        // At 160 quarter notes a minute, a 384-tick bar lasts 0.75 seconds.
        conductor.tempo(0, 160);
        struct Voice {
            const char* name;
            int channel;
            int program;
            int volume;
            int pan;
        };
        const Voice voices[] = {
            {"Violins", 0, 40, 110, 50}, {"Piccolo", 1, 72, 80, 70}, {"Trumpet", 2, 56, 90, 80},
            {"Clarinet", 3, 71, 85, 40}, {"Horns", 4, 60, 75, 30}, {"Trombone", 5, 57, 80, 90},
            {"Tuba", 6, 58, 100, 64}, {"Glockenspiel", 7, 9, 70, 96}, {"Drums", kDrums, 0, 100, 64},
        };
        // The nine voices fill tracks 1 to 9, and each gets its program, volume and pan at tick 0,
        // before any note.
        for (int i = 0; i < 9; ++i) {
            MidiTrack& t = m_tracks[std::size_t(i + 1)];
            const Voice& v = voices[i];
            t.name(v.name);
            if (v.channel != kDrums)
                t.program(0, v.channel, v.program);
            t.control(0, v.channel, 7, v.volume);
            t.control(0, v.channel, 10, v.pan);
            t.control(0, v.channel, 91, 40);
        }
    }

    // Sets the transposition and base velocity for the whole section, then writes every bar at
    // m_tick plus its offset. The four writers may add events in any order because MidiTrack sorts
    // them; only m_counter carries state from bar to bar and from one section into the next.
    void play(const Section& s)
    {
        m_transpose = kKey + s.transpose;
        m_loud = s.loudness;
        for (std::size_t b = 0; b < s.bars.size(); ++b) {
            const long bar = m_tick + long(b) * kBar;
            const Chord& chord = s.chords[b];
            melodyBar(s, s.bars[b], bar);
            counterBar(s, chord, bar);
            oomPah(s, chord, bar, b);
            drums(s, bar, b);
        }
        // The next section starts right after this one, whether or not its last bar had sound.
        m_tick += long(s.bars.size()) * kBar;
    }

    void finale()
    {
        // The last chord, held under a cymbal crash.
        const long at = m_tick;
        // The horns (track 5) play C, E, G and C plus kKey, and the tuba holds 38, all for one bar
        // from m_tick.
        for (int k : {60, 64, 67, 72})
            track(5).note(at, kBar, 4, k + kKey, 110);
        track(7).note(at, kBar, 6, 36 + kKey, 120);
        track(9).note(at, kBar, kDrums, 49, 127);
        track(9).note(at, kEighth, kDrums, 36, 127);
        m_tick += 2 * kBar;
    }

    std::vector<std::uint8_t> bytes() const { return midiFile(m_tracks, kDivision); }

private:
    MidiTrack& track(int i) { return m_tracks[std::size_t(i)]; }

    // Violins carry every note. The piccolo an octave up, the trumpet in unison and the
    // glockenspiel an octave up on the downbeat only join when the section's flags ask for them.
    void melodyBar(const Section& s, const std::vector<N>& notes, long bar)
    {
        long at = bar;
        for (const N& n : notes) {
            const long len = n.eighths * kEighth;
            if (n.key > 0) {
                const int key = n.key + m_transpose;
                // A single eighth sounds for 72 of its 96 ticks, and longer notes lose 12 ticks (a
                // quarter sounds for 180), so repeated notes stay separate.
                const long sounding = n.eighths == 1 ? kEighth * 3 / 4 : len - 12;
                // The first note of the bar gets 8 more velocity; MidiTrack clamps anything past
                // 127.
                const int vel = m_loud + (at == bar ? 8 : 0);
                track(1).note(at, sounding, 0, key, vel);
                if (s.piccolo)
                    track(2).note(at, sounding, 1, key + 12, vel - 10);
                if (s.trumpet)
                    track(3).note(at, sounding, 2, key, vel - 6);
                if (s.glock && at == bar)
                    track(8).note(at, kEighth, 7, key + 12, vel - 20);
            }
            // Rests advance the position too.
            at += len;
        }
    }

    // Clarinet: a quiet line of chord tones, running in eighths in the trio.
    void counterBar(const Section& s, const Chord& c, long bar)
    {
        if (s.intro)
            return;
        const int tr = m_transpose;
        if (s.busyCounter) {
            const int order[] = {0, 1, 2, 1};
            for (int i = 0; i < 4; ++i) {
                m_counter = nearest(c.tones[std::size_t(order[i])] + tr, i == 0 ? 64 : m_counter + 2);
                track(4).note(bar + i * kEighth, kEighth - 10, 3, m_counter, m_loud - 18);
            }
            return;
        }
        // Otherwise the line plays two quarter-note halves on tones 1 and 2 of the chord. Each
        // takes the octave nearest the previous clarinet note and is kept within 58 to 74.
        for (int i = 0; i < 2; ++i) {
            m_counter = nearest(c.tones[std::size_t(1 + i)] + tr, m_counter);
            m_counter = std::clamp(m_counter, 58, 74);
            track(4).note(bar + i * 2 * kEighth, 2 * kEighth - 16, 3, m_counter, m_loud - 20);
        }
    }

    // The oom on the beats (tuba, trombone an octave up), the pah of the horns between them.
    void oomPah(const Section& s, const Chord& c, long bar, std::size_t index)
    {
        const int root = nearest(c.root + m_transpose, 42);
        const int fifth = nearest(c.root + 7 + m_transpose, root < 40 ? 43 : 36);
        track(7).note(bar, kEighth - 8, 6, root, m_loud);
        // The second beat alternates: even bar indices take the fifth, and odd ones repeat the
        // root.
        track(7).note(bar + 2 * kEighth, kEighth - 8, 6, index % 2 ? root : fifth, m_loud - 8);
        // The trombone doubles an octave up only outside the intro, in sections of loudness 100 or
        // more.
        if (!s.intro && s.loudness >= 100) {
            track(6).note(bar, kEighth - 8, 5, root + 12, m_loud - 12);
            track(6).note(bar + 2 * kEighth, kEighth - 8, 5, (index % 2 ? root : fifth) + 12, m_loud - 20);
        }
        // The horns play on the two off-beat eighths, with each chord tone placed near 62.
        for (int half : {1, 3}) {
            const std::size_t skip = c.tones.size() > 3 ? 1 : 0; // leave out the root of V7
            for (std::size_t t = skip; t < c.tones.size(); ++t)
                track(5).note(bar + half * kEighth, kEighth - 20, 4, nearest(c.tones[t] + m_transpose, 62),
                              m_loud - 22);
        }
    }

    void drums(const Section& s, long bar, std::size_t index)
    {
        MidiTrack& d = track(9);
        if (s.intro) {
            // A snare roll that swells into the first strain.
            for (int i = 0; i < 8; ++i)
                d.note(bar + i * kEighth / 2, 20, kDrums, 38, 50 + int(index) * 15 + i * 2);
            // Velocities rise with the bar index. The roll goes from 50–64 in bar 0 to 95–109 in
            // bar 3, and the kick rises from 80 to 110.
            d.note(bar, kEighth, kDrums, 36, 80 + int(index) * 10);
            return;
        }
        // Only the first bar of each section gets note 49, held for a whole bar.
        if (index == 0)
            d.note(bar, kBar, kDrums, 49, std::min(127, m_loud + 10));
        // Note 36 falls on both beats, note 38 on the off-beats, and note 42 in sixteenths
        // alternating louder and softer; note 54 joins on the off-beats when the trumpet plays.
        d.note(bar, kEighth / 2, kDrums, 36, m_loud);
        d.note(bar + 2 * kEighth, kEighth / 2, kDrums, 36, m_loud - 10);
        for (int half : {1, 3})
            d.note(bar + half * kEighth, kEighth / 2, kDrums, 38, m_loud - 14);
        for (int i = 0; i < 8; ++i)
            d.note(bar + i * kEighth / 2, 24, kDrums, 42, m_loud - (i % 2 ? 50 : 34));
        if (s.trumpet)
            for (int half : {1, 3})
                d.note(bar + half * kEighth, kEighth / 2, kDrums, 54, m_loud - 30);
    }

    std::vector<MidiTrack> m_tracks;
    // The start tick of the next section.
    long m_tick = 0;
    // m_transpose and m_loud are overwritten by every play(); their initial values are not read by
    // finale().
    int m_transpose = kKey;
    int m_loud = 96;
    // The last clarinet pitch, carried across bars and sections so the counterline moves in small
    // steps.
    int m_counter = 64;
};

} // namespace

// There are thirteen sections counting the intro: 4 bars, then eleven of 16 and one of 8, for 188
// bars. That is about 141 seconds at 0.75 s a bar, followed by the one-bar final chord.
std::vector<std::uint8_t> galopMidi()
{
    Band band;
    Section a = themeA();
    // aLoud and tutti build on copies, each adding doublings and velocity: aLoud reaches 106 with
    // piccolo and glockenspiel, and tutti reaches 116 with trumpet and the busy clarinet.
    Section aLoud = a;
    aLoud.piccolo = true;
    aLoud.glock = true;
    aLoud.loudness = 106;
    Section tutti = aLoud;
    tutti.trumpet = true;
    tutti.loudness = 116;
    tutti.busyCounter = true;
    Section b = themeB();
    // Raised from 96 to 100, which also brings in the trombone in oomPah.
    b.loudness = 100;
    Section bLoud = b;
    bLoud.loudness = 110;
    bLoud.piccolo = true;
    bLoud.busyCounter = true;
    Section trioLoud = trio();
    trioLoud.loudness = 104;
    trioLoud.glock = true;

    band.play(intro());
    for (const Section& s : {a, aLoud, b, bLoud, a, trio(), trioLoud, b, bLoud, aLoud, tutti, coda()})
        band.play(s);
    band.finale();
    return band.bytes();
}

} // namespace audiogen
