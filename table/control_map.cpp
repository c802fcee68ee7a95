// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/control_map.h"

#include <vector>

namespace velmo {

namespace {

using enum ControlKind;

// The colours sit in the low 24 bits, so none of them equals kTransparent (0xFF000000), the value
// that means no background is painted.
constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kYellow = 0xFFFF00, kBlue = 0x0000FF;
constexpr std::uint32_t kRed = 0xFF0000, kDarkBlue = 0x000080, kSpinsLeftPlate = 0x1A0640;

// The fields follow ControlFont's order (family, points, bold, italic), so all three fonts are
// bold and upright.
constexpr ControlFont kTimes825{"Times New Roman", 8.25, true, false};
constexpr ControlFont kTimes975{"Times New Roman", 9.75, true, false};
constexpr ControlFont kArial12{"Arial", 12, true, false};

// Sets only the name, kind, parent, place, size and layer. Every other field keeps
// ControlDefinition's default: index 0, visible, enabled, no picture or text, and a transparent
// background.
ControlDefinition box(std::string_view name, ControlKind kind, std::string_view parent, int left, int top, int width,
                int height, int layer)
{
    ControlDefinition c;
    c.name = name;
    c.kind = kind;
    c.parent = parent;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.layer = layer;
    return c;
}

// Always makes a windowless Label on the window itself, with an empty parent and layer 0. A label
// that belongs inside a container gets its parent set afterwards, as risklab, lblblackred, lblsuit
// and lbljackpotwon do.
ControlDefinition label(std::string_view name, int left, int top, int width, int height, ControlFont font,
                  std::uint32_t fg, std::uint32_t bg, bool centred)
{
    ControlDefinition c = box(name, Label, {}, left, top, width, height, 0);
    c.font = font;
    c.foreground = fg;
    c.background = bg;
    c.centred = centred;
    return c;
}

// Takes the definition by value, lets the callable change that copy, and returns it. This lets a
// control be built and adjusted in one expression passed to add.
template <class F>
ControlDefinition with(ControlDefinition c, F change)
{
    change(c);
    return c;
}

// The vector's order is the order tableControls and findControl see. All top-level controls come
// first, and each container is added before any child that names it as parent.
std::vector<ControlDefinition> build()
{
    std::vector<ControlDefinition> v;
    const auto add = [&v](ControlDefinition c) { v.push_back(c); };
    // The same callable is used in two ways: called inside the lambdas, and passed directly as the
    // change for spinsleft and lblwinline.
    const auto hidden = [](ControlDefinition& c) { c.visible = false; };

    // Top-level windowed controls; those listed first stand in front.
    add(with(box("pandouble", PictureBox, {}, 3660, 480, 4140, 5880, 30), [&](ControlDefinition& c) {
        // Layer 30 is the highest of the top-level controls, so the gamble panel, once shown,
        // stands in front of every other windowed control on the table.
        hidden(c);
        c.background = kDarkBlue;
        c.picture = "pandouble";
    }));
    // Layer 29 keeps the jackpot screen behind only the gamble panel.
    add(with(box("jackpotframe", PictureBox, {}, 1395, 690, 10155, 5730, 29), [&](ControlDefinition& c) {
        hidden(c);
        c.picture = "jackpotframe";
    }));
    // Two buttons taller than the four of the game's first menu, grown upwards: MY PLAY and LAST
    // GAMES go on top and the others keep their places on the table.
    add(with(box("menupic", PictureBox, {}, 9660, 3210, 1815, 3855, 28), [&](ControlDefinition& c) {
        // The black box lies behind the six menu buttons that are added later as its children.
        hidden(c);
        c.background = kBlack;
    }));
    add(with(box("btnopenmenu", PictureBox, {}, 10383, 7020, 1185, 675, 27), [](ControlDefinition& c) { c.picture = "btnopenmenu"; }));
    add(with(box("btnoptions", PictureBox, {}, 9184, 7020, 1125, 675, 26), [](ControlDefinition& c) {
        c.picture = "btnoptions";
        c.tooltip = "Options, CLICK to VIEW";
    }));
    add(with(box("btnstartall", CommandButton, {}, 105, 7035, 435, 540, 25), [&](ControlDefinition& c) {
        hidden(c);
        c.text = "Command1";
    }));
    // Layer 24 is above panfreespin's 23, so takewin stands in front of the button bar it overlaps
    // (7980 to 8490 lies inside 7780 to 9070).
    add(with(box("takewin", PictureButton, {}, 9840, 7980, 1710, 510, 24), [&](ControlDefinition& c) {
        hidden(c);
        c.picture = "takewin";
    }));
    // Spans from -31 to 12029, a little past both edges of the 12000-twip table. It is the
    // container of the six bar buttons.
    add(with(box("panfreespin", PictureBox, {}, -31, 7780, 12060, 1290, 23), [](ControlDefinition& c) {
        c.picture = "panfreespin";
        c.tooltip = "For ease  use SPACE BAR to spin reels";
    }));
    // The notice must be read, so it stands in front of the reels.
    add(with(box("pannomoney", Panel, {}, 1440, 2880, 9405, 2220, 22), [&](ControlDefinition& c) {
        // Layer 22 puts the notice above the reel windows (10) and the Lineflash lines (21).
        hidden(c);
        c.picture = "pannomoney";
        c.text = "Not enough credit for this bet !, reduce your bet or click the \"Coins  or Notes Button \" for more credit.";
        c.font = ControlFont{"Comic Sans MS", 8.25, true, false};
        c.foreground = kYellow;
        c.centred = true;
    }));
    // Why autoplay stopped, in the same place and look; its text comes with the limit.
    add(with(box("panlimits", Panel, {}, 1440, 2880, 9405, 2220, 22), [&](ControlDefinition& c) {
        // Has the same place, layer, picture and font as pannomoney, but no text of its own.
        hidden(c);
        c.picture = "pannomoney";
        c.font = ControlFont{"Comic Sans MS", 8.25, true, false};
        c.foreground = kYellow;
        c.centred = true;
    }));
    // Each window is 1875 wide. For example, reel 1 covers 1025 to 2900 and reel 2 starts at 3039,
    // leaving a gap of 139 twips.
    constexpr int kReelLefts[5] = {1025, 3039, 5094, 7124, 9164};
    // Counts down, so the windows are listed right to left. All share layer 10, and each comes
    // before the strip and overlays added into it further down.
    for (int reel = 5; reel >= 1; --reel) {
        add(with(box(kReelWindows[reel - 1], PictureBox, {}, kReelLefts[reel - 1], 730, 1875, 5625, 10),
                 [](ControlDefinition& c) { c.background = kBlack; }));
    }
    // Layer 9 is just below the reel windows.
    add(with(box("Btnreturn2game", PictureButton, {}, 369, 7850, 11235, 870, 9), [&](ControlDefinition& c) {
        hidden(c);
        c.picture = "Btnreturn2game";
    }));
    // Left of takewin, which waits beside it: over it, the button hid the banner's star.
    add(with(box("freespinscompleted1", Banner, {}, 900, 7800, 8655, 1095, 8), [&](ControlDefinition& c) {
        hidden(c);
        c.picture = "freespinscompleted";
    }));
    add(with(box("ctrlfreesleft1", Banner, {}, 1906, 7950, 8535, 1200, 7), [&](ControlDefinition& c) {
        hidden(c);
        c.picture = "ctrlfreesleft";
    }));
    add(with(box("ctlfrees1", Banner, {}, 1600, 7840, 7095, 975, 6), [&](ControlDefinition& c) {
        hidden(c);
        c.picture = "ctlfrees";
    }));

    // Meters and captions drawn on the table's surface.
    add(label("lbltotallast", 5985, 7335, 750, 225, kTimes825, kWhite, kBlack, false));
    // A width and height of 0 size the meter to its text. Only lbltotallast is given a fixed 750 ×
    // 225 box.
    add(label("lblbet", 4545, 7335, 0, 0, kTimes825, kYellow, kBlack, true));
    add(label("lbllast", 5625, 7335, 0, 0, kTimes975, kYellow, kBlack, true));
    // kTransparent lets the cabinet picture show behind the text.
    add(label("Lblcredit", 2220, 7350, 0, 0, kTimes825, kWhite, kTransparent, true));
    add(label("panelbank", 1215, 7335, 0, 0, kTimes975, kYellow, kBlack, true));
    add(label("lbllines", 3405, 7335, 0, 0, kTimes975, kYellow, kBlack, true));
    // The three jackpot meters share the top 6600, from right to left: minor, major, grand.
    add(label("lblminor", 9584, 6600, 1020, 315, kArial12, kBlack, kTransparent, false));
    add(label("lblmajor", 6150, 6600, 1410, 315, kArial12, kYellow, kTransparent, false));
    add(label("lblgrand", 2665, 6600, 1230, 315, kArial12, kBlue, kTransparent, false));
    // A labelled counter on a dark plate right of the series banner: a bare red number on the
    // cabinet's purple could not be read.
    add(with(label("spinsleft", 9210, 7860, 2655, 1050, ControlFont{"Comic Sans MS", 15.75, true, false}, kYellow,
                   kSpinsLeftPlate, true),
             hidden));
    add(label("lblwin", 8295, 7335, 0, 0, kTimes975, kWhite, kTransparent, false));
    add(label("LABWIN", 7365, 7350, 0, 0, kTimes975, kYellow, kTransparent, true));
    // Names the win on show, in the marquee over the reels, while a won line or scatter pays.
    add(with(label("lblwinline", 2400, 75, 7200, 390, kArial12, 0xFFD040, 0x14042C, true), hidden));

    // Payline badges: line numbers at both sides of the reels, top to bottom.
    constexpr int kBadgeTops[13] = {765, 1215, 1650, 2085, 2535, 2970, 3405, 3855, 4290, 4725, 5175, 5610, 6045};
    // The left column holds badges 1 to 13 and the right column 14 to 26, each number once. Row i
    // pairs kLeftColumn[i] with kRightColumn[i].
    constexpr int kLeftColumn[13] = {4, 6, 2, 12, 8, 10, 1, 11, 9, 13, 3, 7, 5};
    constexpr int kRightColumn[13] = {25, 14, 18, 15, 22, 21, 26, 20, 23, 17, 16, 19, 24};
    // Each of the 13 rows gives two badges, one at left 525 and one at 11115, for 26 in all.
    for (int i = 0; i < 13; ++i)
        for (auto [index, left] : {std::pair{kLeftColumn[i], 525}, std::pair{kRightColumn[i], 11115}}) {
            // Every badge is named "lin" and is told apart only by index, so a lookup must pass
            // that index to findControl.
            ControlDefinition c = box("lin", Image, {}, left, kBadgeTops[i], 390, 405, 0);
            c.index = index;
            // Only badge 20 starts disabled.
            c.enabled = index != 20;
            c.picture = "linepics";
            add(c);
        }

    // Each row is x1, y1, x2, y2. The first segment is vertical (840, 6720 to 6840), and the other
    // five lie on y 6840. For example, segment 2 runs 360 twips from 1080 to 1440.
    constexpr int kSegments[6][4] = {{840, 6720, 840, 6840},   {1080, 6840, 1440, 6840}, {1800, 6840, 2040, 6840},
                                     {2400, 6840, 2640, 6840}, {2880, 6840, 3240, 6840}, {3480, 6840, 3840, 6840}};
    // A won line is drawn over the reel windows, across the symbols that make its win, under the
    // panels that cover the reels.
    for (int k = 1; k <= 6; ++k) {
        // The segment's start becomes left/top and its end x2/y2; width and height stay 0.
        ControlDefinition c = box("Lineflash", Line, {}, kSegments[k - 1][0], kSegments[k - 1][1], 0, 0, 21);
        c.index = k;
        c.x2 = kSegments[k - 1][2];
        c.y2 = kSegments[k - 1][3];
        c.visible = false;
        add(c);
    }

    // The gamble panel.
    constexpr int kHistoryLefts[5] = {500, 1100, 1700, 2300, 2900};
    // The five history cards are children of the gamble panel, with indexes 1 to 5. Their left
    // edges step by 600, so each 495-wide card leaves a 105-twip gap.
    for (int i = 1; i <= 5; ++i) {
        ControlDefinition c = box("historypic", PictureButton, "pandouble", kHistoryLefts[i - 1], 3960, 495, 495, 1);
        c.index = i;
        c.visible = false;
        add(c);
    }
    constexpr std::string_view kSuitTips[4] = {"Bet on Hearts", "Bet on Clubs", "Bet on Diamonds", "Bet on Spades"};
    // A 2 × 2 grid of suit buttons at x 390 or 2925 and y 1110 or 2640. Index i takes the i-th
    // tooltip, so index 1 is hearts and index 4 is spades.
    constexpr int kSuitPlaces[4][2] = {{390, 1110}, {2925, 1110}, {390, 2640}, {2925, 2640}};
    for (int i = 1; i <= 4; ++i) {
        ControlDefinition c = box("suitbet", PictureButton, "pandouble", kSuitPlaces[i - 1][0], kSuitPlaces[i - 1][1], 810, 810, 1);
        c.index = i;
        c.tooltip = kSuitTips[i - 1];
        c.picture = "imagelistcards";
        add(c);
    }
    // Red, cancel and black form one row at top 3480: 60 to 1080, 1100 to 2660, and 2680 to 3700.
    add(with(box("betred", PictureButton, "pandouble", 60, 3480, 1020, 450, 1), [](ControlDefinition& c) {
        c.picture = "betred";
        c.tooltip = "Bet on Red";
    }));
    add(with(box("cancelbet", PictureButton, "pandouble", 1100, 3480, 1560, 450, 1), [](ControlDefinition& c) {
        c.picture = "cancelbet";
        c.tooltip = "Chicken out and take win";
    }));
    add(with(box("betblack", PictureButton, "pandouble", 2680, 3480, 1020, 450, 1), [](ControlDefinition& c) {
        c.picture = "betblack";
        c.tooltip = "Bet on Black";
    }));
    // label always places on the window, so the parent is switched to the gamble panel afterwards.
    add(with(label("risklab", 615, 195, 2895, 540, ControlFont{"Times New Roman", 18, true, false}, kYellow, kTransparent, true),
             [](ControlDefinition& c) { c.parent = "pandouble"; }));
    // The card sits between the suit columns, 1275 to 2835, clear of the left buttons ending at
    // 1200 and the right ones starting at 2925.
    add(with(box("piccardholder", Image, "pandouble", 1275, 1080, 1560, 2355, 0), [](ControlDefinition& c) {
        c.picture = "imagelistcards";
    }));
    add(with(label("lblblackred", 240, 750, 0, 0, ControlFont{"Times New Roman", 12, true, false}, kWhite, kTransparent, false),
             [](ControlDefinition& c) { c.parent = "pandouble"; }));
    add(with(label("lblsuit", 240, 525, 0, 0, ControlFont{"Times New Roman", 12, true, false}, kWhite, kTransparent, false),
             [&](ControlDefinition& c) {
                 c.parent = "pandouble";
                 hidden(c);
             }));
    // gamblelose and gamblewin share exactly the same box, and both start hidden.
    add(with(box("gamblelose", Image, "pandouble", 1000, 5000, 2250, 450, 0), [&](ControlDefinition& c) {
        hidden(c);
        c.picture = "gamblelose";
    }));
    add(with(box("gamblewin", Image, "pandouble", 1000, 5000, 2250, 450, 0), [&](ControlDefinition& c) {
        hidden(c);
        c.picture = "gamblewin";
    }));

    // The jackpot screen.
    add(with(box("jackpotpicture", Image, "jackpotframe", 1840, 1650, 6420, 2430, 0), [&](ControlDefinition& c) {
        hidden(c);
        c.picture = "jackpotwin";
    }));
    // Yellow, in the screen's dark well below its title: dark blue there could not be read.
    add(with(label("lbljackpotwon", 1920, 2520, 6255, 855, ControlFont{"Comic Sans MS", 27.75, true, true}, kYellow,
                   kTransparent, true),
             [&](ControlDefinition& c) {
                 c.parent = "jackpotframe";
                 hidden(c);
             }));
    // The three balls are children of the jackpot screen at layer 1. They start visible, but their
    // container starts hidden.
    add(with(box("jackpotball11", Banner, "jackpotframe", 2280, 1000, 1695, 1815, 1), [](ControlDefinition& c) { c.picture = "jackpotball1"; }));
    add(with(box("jackpotball21", Banner, "jackpotframe", 4680, 1000, 1815, 1815, 1), [](ControlDefinition& c) { c.picture = "jackpotball2"; }));
    add(with(box("jackpotball31", Banner, "jackpotframe", 7440, 1000, 1695, 1815, 1), [](ControlDefinition& c) { c.picture = "jackpotball3"; }));

    // The menu panel.
    constexpr std::string_view kMenu[6] = {"myplay", "lastgames", "about", "mnuviewpaytable", "viewpaylines", "xit"};
    // Menu buttons step 600 down from 120. The sixth starts at 120 + 600 × 5 = 3120 and ends at
    // 3630, inside menupic's height of 3855.
    for (int i = 0; i < 6; ++i)
        add(with(box(kMenu[i], PictureButton, "menupic", 120, 120 + 600 * i, 1560, 510, 1),
                 [&](ControlDefinition& c) { c.picture = kMenu[i]; }));

    // The button bar.
    struct BarButton {
        std::string_view name;
        int left, width;
        std::string_view tooltip;
    };
    constexpr BarButton kBar[6] = {
        {"coinsin", 750, 1635, "Insert credit: each press adds $ 50 (5000 coins)"},
        {"payline", 2520, 1545, "CLICK to select LINES 1 to 25"},
        {"btnbet", 4220, 1590, "CLICK to choose how many coins to bet per LINE"},
        {"btnspin", 5895, 1590, "Spin the reels"},
        {"doublebutton", 7455, 1560, "Gamble your win"},
        {"autoplayon", 9200, 1740, "CLICK to turn AUTOPLAY ON or OFF"},
    };
    // Each bar button is a child of panfreespin at top 30, and its 810 height fits within the
    // panel's 1290.
    for (const auto& b : kBar)
        add(with(box(b.name, PictureBox, "panfreespin", b.left, 30, b.width, 810, 1), [&](ControlDefinition& c) {
            c.picture = b.name;
            c.tooltip = b.tooltip;
            // A string_view compared with a literal compares the characters, so only doublebutton
            // starts disabled.
            c.enabled = b.name != "doublebutton";
        }));

    // The reel windows: strip picture behind three cell overlays and the wild overlay.
    constexpr std::string_view kReelNames[5] = {"reel1", "reel2", "reel3", "reel4", "reel5"};
    // The vertical offset of each reel's strip inside its window; reels 2 and 3 start shifted.
    constexpr int kStripTops[5] = {0, -30, 45, 0, 0};
    // The cell numbers run downward on reels 1, 3 and 5 and upward on reels 2 and 4, so row 0 of
    // reel 2 is cell 6.
    constexpr int kCells[5][3] = {{1, 2, 3}, {6, 5, 4}, {7, 8, 9}, {12, 11, 10}, {13, 14, 15}};
    for (int reel = 1; reel <= 5; ++reel) {
        // The strip is 54375 tall, which is 29 cells of 1875 twips each.
        add(with(box(kReelNames[reel - 1], Image, kReelWindows[reel - 1], 0, kStripTops[reel - 1], 1875, 54375, 0),
                 [&](ControlDefinition& c) { c.picture = kReelNames[reel - 1]; }));
        for (int row = 0; row < 3; ++row) {
            // The three overlays sit at tops 0, 1875 and 3750, filling the 5625-tall window
            // exactly (3 × 1875).
            ControlDefinition c = box("flasher", PictureBox, kReelWindows[reel - 1], 0, 1875 * row, 1875, 1875, 1);
            c.index = kCells[reel - 1][row];
            c.visible = false;
            c.picture = "ImageList1";
            add(c);
        }
    }
    // The wild overlays belong to the windows named as their parents (Picture2, Picture3 and
    // Picture4), not to the number in their own names. Layer 2 puts them in front of the cell
    // overlays.
    add(with(box("wildimage1", PictureBox, "Picture2", 0, 0, 1875, 5625, 2), [&](ControlDefinition& c) {
        hidden(c);
        c.picture = "ImageList2";
    }));
    add(with(box("wildimage3", PictureBox, "Picture3", 0, 0, 1875, 5595, 2), [&](ControlDefinition& c) {
        hidden(c);
        c.picture = "ImageList2";
    }));
    add(with(box("wildimage2", PictureBox, "Picture4", 0, 0, 1875, 5625, 2), [&](ControlDefinition& c) {
        hidden(c);
        c.picture = "ImageList2";
    }));
    return v;
}

} // namespace

std::span<const ControlDefinition> tableControls()
{
    // The table is built once, on the first call. Later calls return a span over the same static
    // vector, so pointers from findControl stay valid for the life of the program.
    static const std::vector<ControlDefinition> controls = build();
    return controls;
}

const ControlDefinition* findControl(std::string_view name, int index)
{
    // A linear search that returns the first entry matching both name and index. Without an index
    // argument it looks for index 0.
    for (const auto& c : tableControls())
        if (c.name == name && c.index == index)
            return &c;
    return nullptr;
}

bool isUsable(const Controls& ui, ControlRef c)
{
    const ControlDefinition* spec = findControl(c.name, c.index);
    // A control that is not in the table counts as unusable.
    if (!spec)
        return false;
    // Walks up from the control through each container, looking every parent up with index 0. An
    // empty parent, meaning the window, ends the walk. A parent name with no entry also ends it,
    // and the result is then true.
    for (; spec; spec = spec->parent.empty() ? nullptr : findControl(spec->parent)) {
        const ControlRef ref{spec->name, spec->index};
        // These checks read the live state from ui, not the definition's starting values. For
        // example, a suitbet button is unusable whenever its container pandouble is hidden, even
        // if the button itself is shown.
        if (!ui.isVisible(ref) || !ui.isEnabled(ref))
            return false;
    }
    return true;
}

} // namespace velmo
