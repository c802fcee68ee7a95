// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The table's keys. Each stands for what the mouse does on a control (a press, the pointer
// coming over it or leaving for the bare table), so a key goes the way of the click it stands
// for and meets the same guards; it acts only while that control is shown and enabled.

#include "engine/ports.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmo {

// Key codes as the window hands them to the table: letters (upper case), digits, the space bar
// and signs by their character; the keys that have no character by the names below.
namespace key {
inline constexpr int Other = 0x110000;   // a key the table has no use for
inline constexpr int Return = 0x110001;
inline constexpr int Escape = 0x110002;
inline constexpr int Insert = 0x110003;
inline constexpr int Left = 0x110004;
inline constexpr int Right = 0x110005;
inline constexpr int Up = 0x110006;
inline constexpr int Down = 0x110007;
inline constexpr int F1 = 0x110008;
inline constexpr int F10 = 0x110009;
inline constexpr int Menu = 0x11000A;
inline constexpr int F11 = 0x11000B;
inline constexpr int CtrlQ = 0x11000C;   // the desktop's key for leaving a program
} // namespace key

enum class KeyAction {
    Press,      // a press and release on the control, as the mouse gives them
    PointAt,    // the pointer coming over the control (the menu button opens the menu)
    PointAway,  // the pointer onto the bare table (the menu closes); needs the control shown
    SpaceBar,   // the window's own key handler, which spins
    KeyPage,    // the paytable window at its page of keys, as the menu's paytable opens it
    Leave,      // the menu opened and its exit pressed, as the mouse would: never inside a game
    FullScreen, // the display option switched between the own window and the full screen
    ShowLine,   // a payline drawn in the paylines view: the next or previous one, or one by its number
    MarkEntry,  // the keyboard's mark onto the next or previous entry of the open menu
    PressMarked,// a press of the marked entry; with none marked, the window's own key handler
};

// Where a key belongs on the page of keys.
enum class KeySection { Table, Gamble, Menu, Paylines };

struct KeyBinding {
    int key;
    KeyAction action;
    std::string_view control;   // empty: the window's own handler, always there
    int index = 0;
    // A key that steps a choice the button cycles through: +1 one further, -1 one back, 0 none.
    int step = 0;
    KeySection section = KeySection::Table;
    std::string_view what;      // what the player gets, for the page of keys; empty: told by another
};

// Every key of the table; where a key has several bindings, the first whose control the
// player can reach takes it.
std::span<const KeyBinding> tableKeys();

// The binding that takes `key` now, or nullptr.
const KeyBinding* bindingFor(int key, const std::function<bool(ControlRef)>& usable);

// The presses of a cycling button that make one `step` of a key from the choice shown, at
// `position` of 1..`count` (0: none of them): a step back is the rest of the cycle forward, and a
// key stops at the ends where the button goes round, so no key takes the least to the most. The
// button's own `index` may stand outside 1..`count` (0 at start-up, with 25 lines shown): its
// next press gives the first choice.
int stepPresses(int step, int index, int position, int count);

// "Space", "Return", "F1", "←", "A".
std::string keyName(int key);

struct KeyRow {
    KeySection section;
    std::string what;
    std::string keys;   // "T  Escape"
};
// The keys as a player reads them, one row for each thing to do, in the order of the bindings.
std::vector<KeyRow> keyList();

} // namespace velmo
