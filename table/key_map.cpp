// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/key_map.h"

#include <algorithm>
#include <array>

namespace velmo {

namespace {

using enum KeyAction;

// A letter never means two things: a letter of the gamble or of the menu does nothing while
// its panel is closed, so no key can spend money on a thing the player did not ask for.
constexpr KeySection T = KeySection::Table, G = KeySection::Gamble, M = KeySection::Menu, V = KeySection::Paylines;

// Order decides, since bindingFor takes the first entry whose control is usable. With the menu
// shown, 'M' points away from menupic and closes it; with menupic hidden, the same key falls to
// btnopenmenu and opens it. Escape likewise tries the menu, then the gamble's cancelbet, then the
// paylines view. An entry with an empty what shows under another entry's row.
constexpr std::array kKeys{
    // Those of a panel over the table come before the table's own where they share a key.
    KeyBinding{key::Escape, PointAway, "menupic", 0, 0, M, "close the menu"},
    KeyBinding{'M', PointAway, "menupic", 0, 0, M, ""},
    KeyBinding{key::F10, PointAway, "menupic", 0, 0, M, ""},
    KeyBinding{key::Menu, PointAway, "menupic", 0, 0, M, ""},
    KeyBinding{key::Down, MarkEntry, "menupic", 0, 1, M, "move the mark"},
    KeyBinding{key::Up, MarkEntry, "menupic", 0, -1, M, "move the mark"},
    KeyBinding{' ', PressMarked, "menupic", 0, 0, M, "press the marked entry"},
    KeyBinding{key::Return, PressMarked, "menupic", 0, 0, M, "press the marked entry"},
    KeyBinding{'Y', Press, "myplay", 0, 0, M, "my play"},
    KeyBinding{'L', Press, "lastgames", 0, 0, M, "last games"},
    KeyBinding{'I', Press, "about", 0, 0, M, "about"},
    KeyBinding{'P', Press, "mnuviewpaytable", 0, 0, M, "paytable"},
    KeyBinding{'V', Press, "viewpaylines", 0, 0, M, "view the paylines"},
    KeyBinding{'X', Press, "xit", 0, 0, M, "exit"},
    KeyBinding{'Q', Press, "xit", 0, 0, M, "exit"},
    KeyBinding{'R', Press, "betred", 0, 0, G, "red"},
    KeyBinding{'B', Press, "betblack", 0, 0, G, "black"},
    KeyBinding{'H', Press, "suitbet", 1, 0, G, "hearts"},
    KeyBinding{'C', Press, "suitbet", 2, 0, G, "clubs"},
    KeyBinding{'D', Press, "suitbet", 3, 0, G, "diamonds"},
    KeyBinding{'S', Press, "suitbet", 4, 0, G, "spades"},
    KeyBinding{'T', Press, "cancelbet", 0, 0, G, "take the win"},
    KeyBinding{key::Escape, Press, "cancelbet", 0, 0, G, "take the win"},
    // The paylines view hides the button bar, so its arrows free for the lines.
    KeyBinding{key::Down, ShowLine, "Btnreturn2game", 0, 1, V, "step through the lines"},
    KeyBinding{key::Right, ShowLine, "Btnreturn2game", 0, 1, V, "step through the lines"},
    KeyBinding{key::Up, ShowLine, "Btnreturn2game", 0, -1, V, "step through the lines"},
    KeyBinding{key::Left, ShowLine, "Btnreturn2game", 0, -1, V, "step through the lines"},
    KeyBinding{'1', ShowLine, "Btnreturn2game", 0, 0, V, "a line by its number"},
    KeyBinding{'2', ShowLine, "Btnreturn2game", 0, 0, V, "a line by its number"},
    KeyBinding{'3', ShowLine, "Btnreturn2game", 0, 0, V, "a line by its number"},
    KeyBinding{'4', ShowLine, "Btnreturn2game", 0, 0, V, "a line by its number"},
    KeyBinding{'5', ShowLine, "Btnreturn2game", 0, 0, V, "a line by its number"},
    KeyBinding{'6', ShowLine, "Btnreturn2game", 0, 0, V, "a line by its number"},
    KeyBinding{'7', ShowLine, "Btnreturn2game", 0, 0, V, "a line by its number"},
    KeyBinding{'8', ShowLine, "Btnreturn2game", 0, 0, V, "a line by its number"},
    KeyBinding{'9', ShowLine, "Btnreturn2game", 0, 0, V, "a line by its number"},
    KeyBinding{'0', ShowLine, "Btnreturn2game", 0, 0, V, "a line by its number"},
    KeyBinding{key::Escape, Press, "Btnreturn2game", 0, 0, V, "back to the game"},
    KeyBinding{key::Return, Press, "Btnreturn2game", 0, 0, V, "back to the game"},
    KeyBinding{' ', SpaceBar, "", 0, 0, T, "spin"},
    KeyBinding{key::Insert, Press, "coinsin", 0, 0, T, "insert credit"},
    KeyBinding{key::Right, Press, "payline", 0, 1, T, "more lines, up to 25"},
    KeyBinding{key::Left, Press, "payline", 0, -1, T, "fewer lines, down to 1"},
    KeyBinding{key::Up, Press, "btnbet", 0, 1, T, "more coins a line, up to 20"},
    KeyBinding{'+', Press, "btnbet", 0, 1, T, "more coins a line, up to 20"},
    KeyBinding{key::Down, Press, "btnbet", 0, -1, T, "fewer coins a line, down to 1"},
    KeyBinding{'-', Press, "btnbet", 0, -1, T, "fewer coins a line, down to 1"},
    KeyBinding{'A', Press, "autoplayon", 0, 0, T, "autoplay on and off"},
    KeyBinding{'G', Press, "doublebutton", 0, 0, T, "gamble the win"},
    KeyBinding{'T', Press, "takewin", 0, 0, T, "take the free spins' total"},
    KeyBinding{'O', Press, "btnoptions", 0, 0, T, "options"},
    KeyBinding{'M', PointAt, "btnopenmenu", 0, 0, T, "open and close the menu"},
    KeyBinding{key::F10, PointAt, "btnopenmenu", 0, 0, T, "open and close the menu"},
    KeyBinding{key::Menu, PointAt, "btnopenmenu", 0, 0, T, "open and close the menu"},
    KeyBinding{key::Return, SpaceBar, "", 0, 0, T, "spin"},
    KeyBinding{key::F1, KeyPage, "btnopenmenu", 0, 0, T, "these keys"},
    KeyBinding{key::F11, FullScreen, "", 0, 0, T, "window or full screen"},
    KeyBinding{key::CtrlQ, Leave, "btnopenmenu", 0, 0, T, "leave the game"},
};

} // namespace

// The span views the static table, so its order is the one bindingFor and keyList use.
std::span<const KeyBinding> tableKeys() { return kKeys; }

// A linear scan in table order. An entry with no control matches on its code alone, so Space and
// Return reach the window's handler whenever no earlier binding claims them. An unbound code gives
// nullptr.
const KeyBinding* bindingFor(int code, const std::function<bool(ControlRef)>& usable)
{
    for (const KeyBinding& b : kKeys)
        if (b.key == code && (b.control.empty() || usable({b.control, b.index})))
            return &b;
    return nullptr;
}

// Example with 25 lines, the button at index 3 and 3 shown: step +1 targets 4, and (4 - 3 + 25) %
// 25 gives 1 press. Step -1 targets 2, and (2 - 3 + 25) % 25 gives 24 presses round the cycle.
// From position 1, step -1 targets 0 and gives none.
int stepPresses(int step, int index, int position, int count)
{
    const int target = position + step;
    if (target < 1 || target > count)
        return 0;
    if (index >= 1 && index <= count)
        return (target - index + count) % count;
    // An index outside 1..count gives no presses when negative. Otherwise the count starts from
    // the first choice, so target presses land on target.
    return index < 0 ? 0 : target;
}

// Arrows and the minus sign are named by Unicode signs. Space is caught here because the printable
// range below leaves it out.
std::string keyName(int code)
{
    switch (code) {
    case ' ': return "Space";
    case key::Return: return "Return";
    case key::Escape: return "Escape";
    case key::Insert: return "Insert";
    case key::Left: return "\u2190";
    case key::Right: return "\u2192";
    case key::Up: return "\u2191";
    case key::Down: return "\u2193";
    case key::F1: return "F1";
    case key::F10: return "F10";
    case key::Menu: return "Menu";
    case key::F11: return "F11";
    case key::CtrlQ: return "Ctrl+Q";
    case '-': return "\u2212";
    default: break;
    }
    // Printable ASCII from '!' to '~' names itself; any other code gives an empty string.
    if (code > ' ' && code < 0x7F)
        return std::string(1, static_cast<char>(code));
    return {};
}

// The digits row becomes '0–9' only on an exact string match, which holds while the digit bindings
// stay in the order 1..9, 0.
std::vector<KeyRow> keyList()
{
    std::vector<KeyRow> rows;
    for (const KeyBinding& b : kKeys) {
        if (b.what.empty())
            continue;
        const std::string name = keyName(b.key);
        // Rows merge by section and what, so one row gathers every key for a thing in binding
        // order, joined by two spaces.
        auto it = std::find_if(rows.begin(), rows.end(), [&](const KeyRow& r) { return r.section == b.section && r.what == b.what; });
        if (it == rows.end())
            rows.push_back({b.section, std::string(b.what), name});
        else
            it->keys += "  " + name;
    }
    // Ten digits read as one key.
    for (KeyRow& r : rows)
        if (r.keys == "1  2  3  4  5  6  7  8  9  0")
            r.keys = "0\u20139";
    return rows;
}

} // namespace velmo
