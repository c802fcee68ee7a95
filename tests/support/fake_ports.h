// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fakes of the game's ports for tests: a table of controls that starts as the window does, a
// virtual clock whose timers fire only when pending events run, a sound log and a memory store.
// Whole games, autoplay sessions and feature series then run in milliseconds.

#include "table/control_map.h"
#include "records/game_recorder.h"
#include "engine/ports.h"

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
    MessageAnswer showMessage(const Message& m) override;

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
    ControlState& at(ControlRef c);
    std::map<std::pair<std::string, int>, ControlState> m_controls;
};

class FakeTime final : public Time {
public:
    FakeTime();

    void start(TimerId t) override;
    void stop(TimerId t) override { timer(t).running = false; }
    bool isRunning(TimerId t) const override { return m_timers[static_cast<int>(t)].running; }
    void setInterval(TimerId t, int ms) override;
    void pause(int ms) override;
    void processEvents() override;
    std::int64_t elapsedMs() const override { return now; }

    // The window's main loop for `ms` of virtual time: input as it was queued, timers as they
    // fall due.
    void runFor(std::int64_t ms);
    // Runs the main loop until the condition holds or `limitMs` of virtual time have passed.
    bool runUntil(const std::function<bool()>& condition, std::int64_t limitMs);
    // Input that arrives at the next point where pending events run.
    void queueInput(std::function<void()> input) { m_input.push_back(std::move(input)); }
    // Input that arrives at virtual time `when`: at the first point where pending events run
    // from then on (in the middle of an animation, after a pause), or from the main loop.
    void inputAt(std::int64_t when, std::function<void()> input);

    std::function<void(TimerId)> onTick;
    std::int64_t now = 0;
    std::vector<int> pauses;             // every pause, in order
    int processEventsCalls = 0;
    int interval(TimerId t) const { return m_timers[static_cast<int>(t)].interval; }
    // When a timer was last started while stopped.
    std::int64_t startedAt(TimerId t) const { return m_timers[static_cast<int>(t)].startedAt; }

private:
    struct TimerState {
        bool running = false;
        int interval = 0;
        std::int64_t due = 0;
        std::int64_t startedAt = -1;
    };
    TimerState& timer(TimerId t) { return m_timers[static_cast<int>(t)]; }
    void fire(TimerId t);
    bool fireOneDue(std::int64_t upTo);

    void deliverInput(std::int64_t upTo);
    bool deliverOneTimedInput(std::int64_t upTo);

    TimerState m_timers[kTimerCount];
    int m_timerDepth = 0;
    std::deque<std::function<void()>> m_input;
    std::multimap<std::int64_t, std::function<void()>> m_timedInput;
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
    void write(int slot, const StoredHistory& history) override
    {
        stored[slot] = history;
        ++saves;
    }
    std::vector<GameRecord>& games(int slot) { return stored[slot].games; }
    std::map<int, StoredHistory> stored;
    int saves = 0;
};

} // namespace velmo::testing
