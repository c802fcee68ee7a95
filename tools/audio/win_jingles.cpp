// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/audio/clips.h"

// Wins grow with their size: a ping or two for small change, chime runs, then brass
// fanfares with a shower of coins, up to the five-second celebration.

namespace audiogen {

namespace {

// One note of a tune: note goes to noteHz, and a note of 0 or below is a rest that sounds nothing
// but still takes its beats; beats is counted in units of the beat length the caller passes.
struct Step {
    int note;
    double beats;
};

// A melody in beats of `beat` seconds; returns the time after its last note.
double melody(Canvas& c, const std::vector<Step>& steps, double start, double beat,
              const Timbre& t, double amp, double hold = 0.9)
{
    // The clock moves by each step's full length but the note sounds for only hold of it. With
    // beat 0.2 and hold 0.9, a 0.5-beat step sounds 0.09 s and the next starts at 0.1 s. The
    // returned time lets callers chain phrases.
    double at = start;
    for (const Step& s : steps) {
        if (s.note > 0)
            tone(c, {at, s.beats * beat * hold, noteHz(s.note), amp}, t);
        at += s.beats * beat;
    }
    return at;
}

// The notes start step seconds apart and each rings for ring seconds, with a chime timbre built
// from a third of ring; ring 0.6 gives chimeTimbre(0.2).
void arpeggio(Canvas& c, const std::vector<int>& notes, double start, double step,
              double ring, double amp)
{
    for (std::size_t i = 0; i < notes.size(); ++i)
        tone(c, {start + step * double(i), ring, noteHz(notes[i]), amp}, chimeTimbre(ring / 3));
}

// Runs the steps through melody with one fixed timbre and a hold of 0.95, so bass notes sound a
// little longer than melody's default of 0.9 of each step.
void bass(Canvas& c, const std::vector<Step>& steps, double start, double beat, double amp)
{
    Timbre t{{{1, 1}, {2, 0.5}, {3, 0.25}, {4, 0.12}}, {0.01, 0.4, 0.05}};
    melody(c, steps, start, beat, t, amp, 0.95);
}

// The shared shape of the larger wins: a four-step pickup up to key, then key + 7 held four beats.
// From the pickup's end a chord, a bass line, a high bell and a cymbal fill the rest of the
// canvas. A coin shower is added when coins is above 0.
void fanfare(Canvas& c, Noise& noise, int key, double beat, double coins)
{
    // Every sustained part runs to the canvas's own length, so the canvas size the caller chose
    // sets how long the fanfare rings.
    const double len = c.seconds();
    const Timbre brass = brassTimbre();
    // The pickup is 0.5 + 0.5 + 1 + 1 = 3 beats, so end is 3 * beat; beat 0.16 puts end at 0.48 s.
    double end = melody(c, {{key - 5, 0.5}, {key - 5, 0.5}, {key, 1}, {key + 4, 1}}, 0.0, beat, brass, 0.6);
    melody(c, {{key + 7, 4}}, end, beat, brass, 0.6);
    // The chord, bass, bell and cymbal all start at end rather than after the held top note, so
    // they enter together with it.
    chord(c, {key - 12, key - 8, key - 5}, end, len - end, brass, 0.7);
    bass(c, {{key - 24, 1}, {key - 17, 1}, {key - 24, 2}}, end, beat, 0.5);
    tone(c, {end, len - end, noteHz(key + 24), 0.25}, bellTimbre(0.6));
    // The shower starts halfway through the pickup (0.24 s at beat 0.16) and stops 0.3 s before
    // the canvas ends.
    if (coins > 0)
        coinShower(c, end * 0.5, len - 0.3, coins, 0.25, noise);
    cymbal(c, end, len - end, 0.35, noise);
}

} // namespace

// Draws the jingle for id onto c and returns true, or returns false without touching c for an id
// it does not know. Most cases size their parts from c.seconds(), so c must already have its final
// length.
bool renderJingle(int id, Canvas& c, Noise& noise)
{
    const double len = c.seconds();
    const Timbre brass = brassTimbre();
    switch (id) {
    case 105: // 1-10 coins: two small pings
        tone(c, {0.0, 0.9, noteHz(84), 0.7}, chimeTimbre(0.25));
        // The second ping starts 0.12 s in and rings to the very end of the canvas.
        tone(c, {0.12, len - 0.12, noteHz(91), 0.7}, chimeTimbre(0.3));
        return true;
    case 112:
        // Three FM tones start 0.06 s apart and each lasts to the end; the pitch expression gives
        // notes 88, 91 and 96 for i = 0, 1 and 2.
        for (int i = 0; i < 3; ++i)
            fmTone(c, {0.06 * i, len - 0.06 * i, noteHz(88 + (i == 1 ? 3 : i * 4)), 0.7}, coinFm());
        return true;
    case 120:
        // The four notes start 0.08 s apart and each rings len - 0.24, so the last one, starting
        // at 0.24 s, ends exactly at len.
        arpeggio(c, {84, 88, 91, 96}, 0.0, 0.08, len - 0.24, 0.7);
        coinShower(c, 0.2, 0.6, 8, 0.3, noise);
        return true;
    case 117:
        arpeggio(c, {72, 76, 79, 84, 88}, 0.0, 0.09, 0.6, 0.7);
        // The five arpeggio notes start by 0.36 s, so this chord enters at 0.5 s just after the
        // run.
        chord(c, {84, 88, 91}, 0.5, len - 0.5, chimeTimbre(0.35), 1.2);
        coinShower(c, 0.5, 1.3, 10, 0.3, noise);
        return true;
    case 115:
        // Three pickup notes of 0.1 s each (half a 0.2 s beat); the chord enters at 0.3 s, just as
        // the pickup ends.
        melody(c, {{67, 0.5}, {72, 0.5}, {76, 0.5}}, 0.0, 0.2, brass, 0.6);
        chord(c, {67, 72, 76, 79}, 0.3, len - 0.3, brass, 0.9);
        arpeggio(c, {84, 88, 91, 96}, 0.3, 0.07, 0.8, 0.4);
        coinShower(c, 0.4, len - 0.3, 10, 0.25, noise);
        return true;
    case 114:
        // The four short notes start at 0, 0.1, 0.2 and 0.3 s, so the chord at 0.4 s enters under
        // the held 79.
        melody(c, {{72, 0.5}, {72, 0.5}, {72, 0.5}, {76, 0.5}, {79, 3}}, 0.0, 0.2, brass, 0.6);
        chord(c, {60, 64, 67}, 0.4, len - 0.4, brass, 0.6);
        arpeggio(c, {79, 84, 88, 91, 96, 100}, 0.4, 0.1, 1.0, 0.35);
        coinShower(c, 0.6, len - 0.3, 12, 0.25, noise);
        return true;
    // Cases 118 and 119 differ only in key, 72 against 77.
    case 118: fanfare(c, noise, 72, 0.16, 18); return true;
    case 119: fanfare(c, noise, 77, 0.16, 18); return true;
    case 122:
        // A beat of 0.14 puts the fanfare's end at 0.42 s; the extra arpeggio follows at 0.6 s.
        fanfare(c, noise, 74, 0.14, 24);
        arpeggio(c, {86, 90, 93, 98}, 0.6, 0.08, 1.2, 0.3);
        return true;
    case 126:
        fanfare(c, noise, 76, 0.14, 30);
        chord(c, {83, 88, 92}, 0.7, len - 0.7, bellTimbre(0.5), 0.6);
        return true;
    case 124: { // more than 1000 coins: the celebration
        const double beat = 0.15;
        // Five beats of 0.15 s: the first phrase ends at 0.75 s, under a four-beat bass from 0.
        double at = melody(c, {{67, 0.5}, {67, 0.5}, {72, 1}, {76, 1}, {79, 2}}, 0.0, beat, brass, 0.6);
        bass(c, {{48, 1}, {55, 1}, {48, 1}, {55, 1}}, 0.0, beat, 0.4);
        // Eight half-beat notes at 0.8 of the beat (0.12 s) take 0.48 s, moving at to 1.23 s.
        at = melody(c, {{72, 0.5}, {74, 0.5}, {76, 0.5}, {77, 0.5}, {79, 0.5}, {81, 0.5}, {83, 0.5}, {84, 0.5}},
                    at, beat * 0.8, brass, 0.5);
        // Kept as the start of the third phrase, where the second bass line and the first cymbal
        // begin.
        const double second = at;
        // Five more beats of 0.15 s move at to 1.98 s.
        at = melody(c, {{72, 0.5}, {72, 0.5}, {77, 1}, {81, 1}, {84, 2}}, at, beat, brass, 0.6);
        bass(c, {{53, 1}, {60, 1}, {53, 1}, {60, 1}}, second, beat, 0.4);
        // Eight 0.07 s notes 0.06 s apart alternate 84 and 86, starting on 84; the last starts
        // 0.42 s in and ends 0.49 s in, so the 0.5 s step that follows clears it.
        for (int i = 0; i < 8; ++i) // trill before the last chord
            tone(c, {at + i * 0.06, 0.07, noteHz(i % 2 ? 86 : 84), 0.4}, brass);
        at += 0.5;
        chord(c, {60, 64, 67, 72, 76}, at, len - at, brass, 1.0);
        bass(c, {{36, 8}}, at, 0.5, 0.5);
        chord(c, {96, 100, 103}, at, len - at, bellTimbre(0.8), 0.5);
        arpeggio(c, {84, 88, 91, 96, 100, 103, 108}, at, 0.06, 1.5, 0.3);
        // The coin shower spans almost the whole piece, from 0.3 s to 0.4 s before the end.
        coinShower(c, 0.3, len - 0.4, 26, 0.25, noise);
        cymbal(c, second, 1.0, 0.3, noise);
        cymbal(c, at, len - at, 0.45, noise);
        return true;
    }
    case 121: { // free spins awarded
        const double beat = 0.2;
        // Three beats of 0.2 s end the first phrase at 0.6 s; the second starts one beat later at
        // 0.8 s and ends at 1.4 s.
        double at = melody(c, {{67, 0.5}, {67, 0.5}, {72, 2}}, 0.0, beat, brass, 0.6);
        at = melody(c, {{76, 0.5}, {76, 0.5}, {79, 2}}, at + beat, beat, brass, 0.6);
        chord(c, {60, 64, 67, 72}, at, len - at, brass, 0.9);
        tone(c, {at, len - at, noteHz(84), 0.35}, bellTimbre(0.7));
        // The bass runs on its own slower beat of 0.3 s, ten beats from the start.
        bass(c, {{36, 2}, {43, 2}, {36, 6}}, 0.0, beat * 1.5, 0.4);
        return true;
    }
    case 125: { // series over / jackpot decided: a cadence I-IV-V-I under a longer tune
        const double beat = 0.22;
        // The tune is 16 beats of 0.22 s, so at comes to 3.52 s.
        double at = melody(c, {{72, 1}, {76, 1}, {79, 2}, {77, 1}, {81, 1}, {84, 2},
                               {83, 1}, {79, 1}, {74, 1}, {77, 1}, {76, 4}}, 0.0, beat, brass, 0.5);
        // The first three chords each last four beats, starting at beats 0, 4 and 8; the last one
        // starts at beat 12, under the tune's closing four-beat note.
        chord(c, {60, 64, 67}, 0.0, 4 * beat, brass, 0.5);
        chord(c, {60, 65, 69}, 4 * beat, 4 * beat, brass, 0.5);
        chord(c, {59, 62, 67}, 8 * beat, 4 * beat, brass, 0.5);
        chord(c, {55, 60, 64, 72}, at - 4 * beat, len - at + 4 * beat, brass, 0.7);
        bass(c, {{36, 4}, {41, 4}, {43, 4}, {36, 8}}, 0.0, beat, 0.45);
        tone(c, {at, len - at, noteHz(84), 0.4}, bellTimbre(0.9));
        tone(c, {at + 0.3, len - at - 0.3, noteHz(91), 0.3}, bellTimbre(0.9));
        // The gain is full until 1.5 s before the end, then falls in a straight line to 0.3 at
        // len; at t = len - 0.75 it is 0.65. The fade ends at 0.3 of full level, not at silence.
        c.applyGain([len](double t) { return t < len - 1.5 ? 1.0 : 0.3 + 0.7 * (len - t) / 1.5; });
        return true;
    }
    default:
        return false;
    }
}

} // namespace audiogen
