// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where every control of the table stands when the window opens: place and size in twips
// inside its container, state, texts, font and colours. The window is built from this table and
// the test fakes start from it, so the layout is written once.

#include "engine/ports.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace velmo {

enum class ControlKind {
    PictureBox,     // windowed; may hold children and a picture
    Image,          // windowless picture
    Label,          // windowless text
    CommandButton,
    PictureButton,  // windowed picture that takes clicks
    Panel,          // windowed box with a caption
    Line,
    Banner,         // a fixed picture (user control)
};

inline constexpr std::uint32_t kTransparent = 0xFF000000u;

struct ControlFont {
    std::string_view family = "Comic Sans MS";
    double points = 8.25;
    bool bold = true;
    bool italic = false;
};

struct ControlDefinition {
    std::string_view name;
    int index = 0;
    ControlKind kind = ControlKind::PictureBox;
    std::string_view parent;      // empty: the window itself
    int left = 0, top = 0;
    int width = 0, height = 0;    // a label of width 0 is sized to its text
    int x2 = 0, y2 = 0;           // a line runs from (left, top) to (x2, y2)
    bool visible = true;
    bool enabled = true;
    std::string_view text;
    std::string_view tooltip;
    std::string_view picture;     // picture list of its first picture, shown from picture 1
    ControlFont font{};
    std::uint32_t foreground = 0x000000;
    std::uint32_t background = kTransparent;
    bool centred = false;
    // Windowed controls stand in front of windowless ones of the same container; among
    // windowed controls a higher layer stands in front. A line with a layer stands among the
    // windowed controls.
    int layer = 0;
};

// The five reel windows, left to right: each shows its strip through itself, on black.
inline constexpr std::string_view kReelWindows[5] = {"Picture1", "Picture2", "Picture3", "Picture4", "Picture5"};

// Every control of the table, containers before their children.
std::span<const ControlDefinition> tableControls();
const ControlDefinition* findControl(std::string_view name, int index = 0);
// Whether the player can reach the control: it and every container of it shown and enabled.
bool isUsable(const Controls& ui, ControlRef c);

// Window client area and first place on the screen, in twips. The client area is the cabinet
// picture, 800 x 600 pixels, exactly: a window a few pixels larger showed a white seam beside it.
inline constexpr int kTableWidth = 12000, kTableHeight = 9000;
inline constexpr int kTableLeft = 45, kTableTop = 435;
inline constexpr int kTwipsPerPixel = 15;
// The window's client area at the table's own size, in pixels (800 x 600).
inline constexpr int kClientWidth = kTableWidth / kTwipsPerPixel;
inline constexpr int kClientHeight = kTableHeight / kTwipsPerPixel;

} // namespace velmo
