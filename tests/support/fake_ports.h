// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fakes of the game's ports for tests: a table of controls that starts as the window does, a
// sound log and a memory store; the clock is the game's own virtual one (table/virtual_clock.h).
// Whole games, autoplay sessions and feature series then run in milliseconds.

#include "table/control_map.h"
#include "records/game_recorder.h"
#include "engine/ports.h"
#include "table/virtual_clock.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmo::testing {

struct ControlState {
    bool visible = true;
    bool enabled = true;
    std::string caption;
    std::string list;
    int picture = 0;
    int overlay = 0;
    int left = 0, top = 0;
    int x2 = 0, y2 = 0;
    std::uint32_t colour = 0;
    bool marked = false;
};

class FakeControls final : public Controls {
public:
    FakeControls();

    void setVisible(ControlRef c, bool visible) override { at(c).visible = visible; }
    bool isVisible(ControlRef c) const override { return get(c).visible; }
    void setEnabled(ControlRef c, bool enabled) override { at(c).enabled = enabled; }
    bool isEnabled(ControlRef c) const override { return get(c).enabled; }
    void setCaption(ControlRef c, std::string_view text) override { at(c).caption = text; }
    void setPicture(ControlRef c, std::string_view list, int picture) override;
    void setOverlayPicture(ControlRef c, std::string_view list, int picture, int overlay) override;
    void move(ControlRef c, int left, int top) override;
    void setLine(ControlRef c, int x1, int y1, int x2, int y2, std::uint32_t rgb) override;
    void setMarked(ControlRef c, bool marked) override { at(c).marked = marked; }
    void setKeyPreview(bool on) override { keysPreviewed = on; }
    bool keyPreview() const override { return keysPreviewed; }
    void focusWindow() override { ++focusCount; }
    void setWindowCaption(std::string_view text) override { windowCaption = text; }
    void setWindowEnabled(bool enabled) override { windowEnabled = enabled; }
    bool isWindowEnabled() const override { return windowEnabled; }
    void askMessage(const Message& m, std::function<void(MessageAnswer)> answered) override;

    const ControlState& get(ControlRef c) const;
    std::string caption(std::string_view name, int index = 0) const { return get({name, index}).caption; }
    bool visible(std::string_view name, int index = 0) const { return get({name, index}).visible; }
    bool enabled(std::string_view name, int index = 0) const { return get({name, index}).enabled; }
    // Whether the player could use the control now: shown, enabled, its containers shown and
    // the window enabled.
    bool usable(std::string_view name, int index = 0) const;

    bool keysPreviewed = true;
    bool windowEnabled = true;
    int focusCount = 0;
    std::string windowCaption = "Slots_Velmo";
    std::vector<Message> messages;
    std::deque<MessageAnswer> answers;   // given to message boxes in turn; OK, No or KeepPlaying when empty
    // Sees each message box while it is open; an answer it gives goes before the queued ones.
    std::function<std::optional<MessageAnswer>(const Message&)> onMessage;
    // Every move of a control, in order: what an animation showed.
    std::vector<std::pair<std::string, int>> moves;

private:
    MessageAnswer answerFor(const Message& m);
    ControlState& at(ControlRef c);
    std::map<std::pair<std::string, int>, ControlState> m_controls;
};

class FakeSound final : public Sound {
public:
    void loadClips() override { log.push_back("load"); }
    void playSound(SoundId id) override { log.push_back("play " + std::to_string(static_cast<int>(id))); }
    void playSoundRepeating(SoundId id) override { log.push_back("repeat " + std::to_string(static_cast<int>(id))); }
    void stopSound() override { log.push_back("stop"); }
    void writeMusicFile() override { log.push_back("write music"); }
    void removeMusicFile() override { log.push_back("remove music"); }
    std::string musicFilePath() const override { return "/run/user/1000/tarvio-video-slots/cancancan.midi"; }
    bool musicCommand(std::string_view command) override
    {
        log.push_back("mci " + std::string(command));
        return true;
    }
    // The clips played, by number, in order.
    std::vector<int> clips() const;
    std::vector<std::string> log;
};

// A store in memory, keyed "app/section/key", that remembers the order of its reads, writes
// and flushes.
class MemoryStore final : public Store {
public:
    struct Write {
        std::string at;   // "app/section/key"
        std::string value;
        bool operator==(const Write&) const = default;
    };
    static std::string address(std::string_view app, std::string_view section, std::string_view key);

    std::string read(std::string_view app, std::string_view section, std::string_view key) override;
    void write(std::string_view app, std::string_view section, std::string_view key, std::string_view value) override;
    void flush() override { flushedAfter.push_back(writes.size()); }

    // Behind the program's back, as another program or a hand would.
    void set(std::string_view app, std::string_view section, std::string_view key, std::string_view value);
    void erase(std::string_view app, std::string_view section, std::string_view key);
    // "<absent>" for a key never written.
    std::string get(std::string_view app, std::string_view section, std::string_view key) const;

    std::map<std::string, std::string> values;
    std::vector<std::string> reads;
    std::vector<Write> writes;
    std::vector<std::size_t> flushedAfter;   // the number of writes made before each flush
};

// The recall's history of each slot, kept in memory.
class MemoryHistory final : public HistoryStore {
public:
    StoredHistory read(int slot) override { return stored[slot]; }
    bool write(int slot, const StoredHistory& history) override
    {
        stored[slot] = history;
        ++saves;
        return true;
    }
    std::vector<GameRecord>& games(int slot) { return stored[slot].games; }
    std::map<int, StoredHistory> stored;
    int saves = 0;
};

} // namespace velmo::testing
