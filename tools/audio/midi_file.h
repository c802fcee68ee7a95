// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audiogen {

// One track of a standard MIDI file; events may be added in any order.
class MidiTrack {
public:
    void name(const std::string& text);
    void tempo(long tick, int bpm);
    void timeSignature(long tick, int numerator, int denominatorPower);
    void keySignature(long tick, int sharps, bool minor);
    void program(long tick, int channel, int program);
    void control(long tick, int channel, int controller, int value);
    // A note from `tick` lasting `length` ticks.
    void note(long tick, long length, int channel, int key, int velocity);
    std::vector<std::uint8_t> chunk() const;

private:
    struct Event {
        long tick;
        int order; // note-offs first at the same tick, so repeated notes retrigger
        std::vector<std::uint8_t> bytes;
    };
    void meta(long tick, int type, const std::vector<std::uint8_t>& data);
    std::vector<Event> m_events;
};

// A format-1 file of the given tracks.
std::vector<std::uint8_t> midiFile(const std::vector<MidiTrack>& tracks, int division);

} // namespace audiogen
