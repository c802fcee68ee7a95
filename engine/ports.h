// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The table's logic (table/, on the rules of engine/) reaches the outside world only through
// these four small interfaces. The program plugs in Qt, SDL and INI-file adapters; tests plug in
// fakes with a virtual clock.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmo {

// A control of the table addressed by its own name, and its index for control arrays
// (`lin` (7) is {"lin", 7}); index 0 means a single control.
struct ControlRef {
    std::string_view name;
    int index = 0;
};

enum class MessageIcon { None, Information, Question, Exclamation, Critical };
enum class MessageButtons { Ok, YesNo, KeepPlayingStop };
enum class MessageAnswer { Ok, Yes, No, KeepPlaying, Stop };

struct Message {
    std::string title;
    std::string text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

class Controls {
public:
    virtual ~Controls() = default;
    virtual void setVisible(ControlRef c, bool visible) = 0;
    virtual bool isVisible(ControlRef c) const = 0;
    virtual void setEnabled(ControlRef c, bool enabled) = 0;
    virtual bool isEnabled(ControlRef c) const = 0;
    virtual void setCaption(ControlRef c, std::string_view text) = 0;
    // Picture `picture` (from 1) of the named picture list.
    virtual void setPicture(ControlRef c, std::string_view list, int picture) = 0;
    // Picture `picture` with picture `overlay` of the same list drawn over it.
    virtual void setOverlayPicture(ControlRef c, std::string_view list, int picture, int overlay) = 0;
    // Places are twips inside the control's container.
    virtual void move(ControlRef c, int left, int top) = 0;
    virtual void setLine(ControlRef c, int x1, int y1, int x2, int y2, std::uint32_t rgb) = 0;
    virtual void setInterval(ControlRef c, int ms) { (void)c; (void)ms; }
    // The keyboard's mark around a control (an entry of the menu the arrows stand on).
    virtual void setMarked(ControlRef c, bool marked) { (void)c; (void)marked; }
    // Whether the window's own key handler sees keys (key preview) and takes input at all.
    virtual void setKeyPreview(bool on) = 0;
    virtual bool keyPreview() const { return true; }
    virtual void focusWindow() = 0;
    virtual void setWindowCaption(std::string_view text) = 0;
    virtual void setWindowEnabled(bool enabled) = 0;
    // False while another window holds the table.
    virtual bool isWindowEnabled() const { return true; }
    // Shows the message and returns; `answered` is called with the player's answer (at once
    // where there is nobody to ask).
    virtual void askMessage(const Message& m, std::function<void(MessageAnswer)> answered) = 0;
};

enum class TimerId {
    timerwild, tmrfrees, tmrshowbuttons, tmrtick, tmrautospin, Timerwincounter, Timerrespin,
    Timerscatters, tmrlineflash, tmrbell, tmrdecidejackpot, tmrshowjackpot,
};
// Follows the enumeration: its last timer ends the list.
inline constexpr int kTimerCount = static_cast<int>(TimerId::tmrshowjackpot) + 1;
std::string_view timerName(TimerId id);

class Time {
public:
    virtual ~Time() = default;
    // Starting a running timer changes nothing; its ticks arrive when pending events run.
    virtual void start(TimerId t) = 0;
    virtual void stop(TimerId t) = 0;
    virtual bool isRunning(TimerId t) const = 0;
    virtual void setInterval(TimerId t, int ms) = 0;
    // The waits of the game's steps (see table/task.h): `waiting` goes on after ms, input and
    // ticks held meanwhile; or once the input waiting and the ticks due have been handled.
    virtual void resumeAfter(int ms, std::coroutine_handle<> waiting) = 0;
    virtual void resumeAfterEvents(std::coroutine_handle<> waiting) = 0;
    // Milliseconds on a steady clock (only differences mean anything); a time that stands
    // still, as in a tool replaying games, reads 0.
    virtual std::int64_t elapsedMs() const { return 0; }
};

// A clip of the clip table, by its number (SoundId::Click is "RESOURCE_ID_130"), named for the
// moments it greets; a clip that serves several moments has a name for each.
enum class SoundId : std::int16_t {
    None = 0,
    CoinDrop = 102,           // loaded, never played
    Refused = 103,            // a spin without credit
    GambleLost = 103,
    ReelStop = 104,
    ScatterStopReel1 = 107,   // reels 1..4 stopping with a scatter in view
    ScatterStopReel2 = 108,
    ScatterStopReel3 = 109,
    ScatterStopReel4 = 110,
    ScatterStopReel5 = 111,   // reel 5 stopping with a scatter, two or more in view
    Tension = 139,            // a reel spinning long after scatters
    SpinStart = 140,
    Click = 130,              // the buttons; leaving the table
    Ready = 128,              // the table ready after start-up; the menu's windows
    MenuWindow = 128,
    // A game's win, by the band where the clip first serves; some come back for larger wins.
    Win1To10 = 105,
    Win11To21 = 112,
    Win22To30 = 117,
    Win31To40 = 114,
    Win41To50 = 115,
    Win101To120 = 118,
    Win121To150 = 119,
    Win151To200 = 120,
    Win301To600 = 122,
    Win601To750 = 123,
    Win751To1000 = 126,
    WinOver1000 = 124,
    GambleWonRed = 114,
    GambleWonBlack = 117,
    GambleWonHearts = 117,
    GambleWonClubs = 117,
    GambleWonDiamonds = 120,
    GambleWonSpades = 115,
    StakeTaken = 115,
    FreeSpinsAwarded = 121,
    SeriesCompleted = 125,
    SeriesTaken = 119,
    Bell = 138,
    BallRunning = 123,
    JackpotDecided = 125,
};
std::string resourceName(SoundId id);

class Sound {
public:
    virtual ~Sound() = default;
    virtual void loadClips() = 0;
    // Cuts off the clip in progress and starts this one; never waits.
    virtual void playSound(SoundId id) = 0;
    virtual void playSoundRepeating(SoundId id) = 0;
    virtual void stopSound() = 0;
    virtual void writeMusicFile() = 0;
    virtual void removeMusicFile() = 0;
    // Full path of the scratch music file, used in the sequencer's open command.
    virtual std::string musicFilePath() const = 0;
    // One sequencer command string: "open <path> type sequencer alias cancancan",
    // "play cancancan ", "close cancancan". Results are ignored by the game.
    virtual bool musicCommand(std::string_view command) = 0;
};

// Persistent text values by application, section and key. A read of a missing key gives "".
class Store {
public:
    virtual ~Store() = default;
    virtual std::string read(std::string_view app, std::string_view section, std::string_view key) = 0;
    virtual void write(std::string_view app, std::string_view section, std::string_view key,
                       std::string_view value) = 0;
    // Makes what was written so far reach the disk together, at the end of a full save.
    virtual void flush() {}
    // A file holding a record found damaged is kept as it was found, beside the one the next
    // save writes, so that nothing the player had is written over unseen.
    virtual void keepAside(std::string_view /*app*/) {}
};

} // namespace velmo
