// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/audio/midi_file.h"

#include <algorithm>

namespace audiogen {

namespace {
// Serialises note and meta events into a standard MIDI file. Each MidiTrack keeps its events as a
// tick, a sort order and raw bytes. chunk() sorts a copy, writes delta times as variable-length
// numbers and drops repeated status bytes, and midiFile() puts the header in front of every
// track's chunk. At the same tick, order 0 (meta events and note-offs) comes before order 1
// (program and controller), which comes before order 2 (note-ons).
void putVarLen(std::vector<std::uint8_t>& out, unsigned long v)
{
    std::uint8_t bytes[5];
    int n = 0;
    // Numbers are written seven bits per byte, most significant group first, with the top bit set
    // on all but the last byte; 200 is written as 0x81 0x48.
    bytes[n++] = std::uint8_t(v & 0x7f);
    while ((v >>= 7) != 0)
        bytes[n++] = std::uint8_t(0x80 | (v & 0x7f));
    while (n > 0)
        out.push_back(bytes[--n]);
}

void putBigEndian(std::vector<std::uint8_t>& out, unsigned long v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(std::uint8_t((v >> (8 * i)) & 0xff));
}

std::uint8_t clamp7(int v) { return std::uint8_t(std::clamp(v, 0, 127)); }
} // namespace

void MidiTrack::meta(long tick, int type, const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> bytes = {0xff, std::uint8_t(type)};
    putVarLen(bytes, data.size());
    bytes.insert(bytes.end(), data.begin(), data.end());
    m_events.push_back({tick, 0, bytes});
}

void MidiTrack::name(const std::string& text) { meta(0, 0x03, {text.begin(), text.end()}); }

void MidiTrack::tempo(long tick, int bpm)
{
    std::vector<std::uint8_t> data;
    // The tempo is stored as microseconds per quarter note in three bytes; 160 gives 375000.
    putBigEndian(data, 60000000ul / unsigned(bpm), 3);
    meta(tick, 0x51, data);
}

void MidiTrack::timeSignature(long tick, int numerator, int denominatorPower)
{
    // The last two bytes are the file standard's clocks-per-metronome-click and
    // thirty-second-notes-per-quarter fields.
    meta(tick, 0x58, {std::uint8_t(numerator), std::uint8_t(denominatorPower), 24, 8});
}

void MidiTrack::keySignature(long tick, int sharps, bool minor)
{
    // Negative counts are flats; the int8 cast keeps them as a two's-complement byte.
    meta(tick, 0x59, {std::uint8_t(std::int8_t(sharps)), std::uint8_t(minor ? 1 : 0)});
}

void MidiTrack::program(long tick, int channel, int prog)
{
    // Order 1 puts a program or controller change before any note-on at the same tick.
    m_events.push_back({tick, 1, {std::uint8_t(0xc0 | channel), clamp7(prog)}});
}

void MidiTrack::control(long tick, int channel, int controller, int value)
{
    m_events.push_back({tick, 1, {std::uint8_t(0xb0 | channel), clamp7(controller), clamp7(value)}});
}

void MidiTrack::note(long tick, long length, int channel, int key, int velocity)
{
    // A note-on of velocity 0 ends the note; it shares the running status with the note-ons.
    m_events.push_back({tick, 2, {std::uint8_t(0x90 | channel), clamp7(key), clamp7(velocity)}});
    // The length is at least one tick, so the note-off, which sorts ahead of note-ons at a shared
    // tick, never lands before its own note-on.
    m_events.push_back({tick + std::max(1l, length), 0, {std::uint8_t(0x90 | channel), clamp7(key), 0}});
}

std::vector<std::uint8_t> MidiTrack::chunk() const
{
    // Sorting a copy keeps chunk() const. The stable sort keeps insertion order among events with
    // equal tick and order.
    std::vector<Event> events = m_events;
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> body;
    long last = 0;
    std::uint8_t status = 0;
    for (const Event& e : events) {
        putVarLen(body, unsigned(e.tick - last));
        last = e.tick;
        // Only channel messages start or continue running status. A meta event resets it, so the
        // next channel message writes its status byte again.
        const bool channelMessage = e.bytes[0] < 0xf0;
        if (channelMessage && e.bytes[0] == status) {
            body.insert(body.end(), e.bytes.begin() + 1, e.bytes.end());
        } else {
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
            status = channelMessage ? e.bytes[0] : 0;
        }
    }
    // The end-of-track meta event, at delta 0.
    body.insert(body.end(), {0x00, 0xff, 0x2f, 0x00});
    std::vector<std::uint8_t> out = {'M', 'T', 'r', 'k'};
    putBigEndian(out, body.size(), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<std::uint8_t> midiFile(const std::vector<MidiTrack>& tracks, int division)
{
    // The header chunk has length 6 and format 1, followed by the track count and the ticks per
    // quarter.
    std::vector<std::uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    putBigEndian(out, tracks.size(), 2);
    putBigEndian(out, unsigned(division), 2);
    for (const MidiTrack& t : tracks) {
        const std::vector<std::uint8_t> c = t.chunk();
        out.insert(out.end(), c.begin(), c.end());
    }
    return out;
}

} // namespace audiogen
