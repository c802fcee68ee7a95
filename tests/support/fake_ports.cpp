// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/fake_ports.h"

#include "table/durations.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace velmo::testing {

namespace {
// Copies the view's text into a std::string so the map key owns it; a control is found only by
// name and index together.
std::pair<std::string, int> key(ControlRef c) { return {std::string(c.name), c.index}; }
} // namespace

// Makes one state per entry of tableControls(), keyed as key() keys it, so the fake starts with
// the same controls, places, captions and pictures as the window, and at() can refuse any other
// name.
FakeControls::FakeControls()
{
    for (const ControlDefinition& spec : tableControls()) {
        ControlState& c = m_controls[{std::string(spec.name), spec.index}];
        c.visible = spec.visible;
        c.enabled = spec.enabled;
        c.caption = spec.text;
        c.list = spec.picture;
        // A control with no picture list starts at picture 0, and one with a list starts at
        // picture 1.
        c.picture = spec.picture.empty() ? 0 : 1;
        c.left = spec.left;
        c.top = spec.top;
        c.x2 = spec.x2;
        c.y2 = spec.y2;
    }
}

namespace {

// The window ignores a control it does not have; the fake stops the test instead, so that a
// misspelt name in the logic or in a test cannot pass unseen.
[[noreturn]] void unknownControl(ControlRef c)
{
    // The precision comes from the view's size because a string_view need not end in a null
    // character.
    std::fprintf(stderr, "FATAL: the table has no control \"%.*s\" (index %d)\n", static_cast<int>(c.name.size()),
                 c.name.data(), c.index);
    std::abort();
}

} // namespace

// The writable lookup behind every setter. It uses find rather than operator[], so an unknown name
// stops the test instead of quietly adding a new control.
ControlState& FakeControls::at(ControlRef c)
{
    auto it = m_controls.find(key(c));
    if (it == m_controls.end())
        unknownControl(c);
    return it->second;
}

// The read-only twin of at(), used by the getters and by tests, with the same stop on an unknown
// control.
const ControlState& FakeControls::get(ControlRef c) const
{
    auto it = m_controls.find(key(c));
    if (it == m_controls.end())
        unknownControl(c);
    return it->second;
}

// A disabled window makes every control unusable; otherwise isUsable judges the control from the
// states held here.
bool FakeControls::usable(std::string_view name, int index) const
{
    return windowEnabled && isUsable(*this, {name, index});
}

// Clears any overlay a previous setOverlayPicture left, so a plain picture never shows an old
// overlay.
void FakeControls::setPicture(ControlRef c, std::string_view list, int picture)
{
    ControlState& s = at(c);
    s.list = list;
    s.picture = picture;
    s.overlay = 0;
}

void FakeControls::setOverlayPicture(ControlRef c, std::string_view list, int picture, int overlay)
{
    ControlState& s = at(c);
    s.list = list;
    s.picture = picture;
    s.overlay = overlay;
}

// Only the name and the new top are logged, in call order; a test of an animation reads vertical
// movement from moves, and the left position is not kept there.
void FakeControls::move(ControlRef c, int left, int top)
{
    ControlState& s = at(c);
    s.left = left;
    s.top = top;
    moves.emplace_back(std::string(c.name), top);
}

void FakeControls::setLine(ControlRef c, int x1, int y1, int x2, int y2, std::uint32_t rgb)
{
    ControlState& s = at(c);
    s.left = x1;
    s.top = y1;
    s.x2 = x2;
    s.y2 = y2;
    s.colour = rgb;
}

// The box is recorded before it is answered, and the callback runs inside askMessage, so whatever
// the caller does on the answer has happened before this returns.
void FakeControls::askMessage(const Message& m, std::function<void(MessageAnswer)> answered)
{
    messages.push_back(m);
    answered(answerFor(m));
}

// The hook is asked first, and an answer from it leaves the queue untouched. Otherwise the queued
// answers are given in turn. With the queue empty the default is KeepPlaying for KeepPlayingStop
// boxes, No for YesNo and Ok for any other box.
MessageAnswer FakeControls::answerFor(const Message& m)
{
    if (onMessage)
        if (const std::optional<MessageAnswer> answer = onMessage(m))
            return *answer;
    if (answers.empty()) {
        if (m.buttons == MessageButtons::KeepPlayingStop)
            return MessageAnswer::KeepPlaying;
        return m.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

// Only entries that begin with "play " count. For example, the log {"load", "play 3", "repeat 7",
// "play 12"} gives {3, 12}.
std::vector<int> FakeSound::clips() const
{
    std::vector<int> result;
    for (const auto& entry : log)
        if (entry.rfind("play ", 0) == 0)
            result.push_back(std::stoi(entry.substr(5)));
    return result;
}

std::string MemoryStore::address(std::string_view app, std::string_view section, std::string_view key)
{
    return std::string(app) + "/" + std::string(section) + "/" + std::string(key);
}

// The address is logged before the lookup, so a read of a key never written is recorded too, and
// it returns an empty string.
std::string MemoryStore::read(std::string_view app, std::string_view section, std::string_view key)
{
    reads.push_back(address(app, section, key));
    const auto it = values.find(reads.back());
    return it == values.end() ? std::string() : it->second;
}

// Goes through set and then logs the write, so a value put in by set alone, behind the program's
// back, never shows in writes.
void MemoryStore::write(std::string_view app, std::string_view section, std::string_view key, std::string_view value)
{
    set(app, section, key, value);
    writes.push_back({address(app, section, key), std::string(value)});
}

void MemoryStore::set(std::string_view app, std::string_view section, std::string_view key, std::string_view value)
{
    values[address(app, section, key)] = value;
}

void MemoryStore::erase(std::string_view app, std::string_view section, std::string_view key)
{
    values.erase(address(app, section, key));
}

// Unlike read, this neither logs anything nor returns "" for a missing key, so a test can tell a
// key never written from one holding an empty string.
std::string MemoryStore::get(std::string_view app, std::string_view section, std::string_view key) const
{
    const auto it = values.find(address(app, section, key));
    return it == values.end() ? std::string("<absent>") : it->second;
}

} // namespace velmo::testing
