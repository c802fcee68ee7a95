// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/art/catalogue.h"

namespace velmo::art {

namespace {

// Names, counts and sizes follow the window's picture lists; the SVG files are written by tools/art/make_art.py.
constexpr PictureRun kCatalogue[] = {
    {"cabinet", 1, 1, 800, 600, "cabinet"},
    {"symbols", 1, 14, 125, 125, "symbols"},
    {"reel1", 1, 1, 125, 3625, ""},
    {"reel2", 1, 1, 125, 3625, ""},
    {"reel3", 1, 1, 125, 3625, ""},
    {"reel4", 1, 1, 125, 3625, ""},
    {"reel5", 1, 1, 125, 3625, ""},
    {"ImageList1", 1, 9, 125, 125, "ImageList1"},
    {"ImageList2", 1, 28, 125, 375, "ImageList2"},
    {"morphing", 1, 9, 125, 125, "morphing"},
    {"jackpotwin", 1, 12, 429, 162, "jackpotwin"},
    {"linepics", 1, 50, 23, 23, "linepics"},
    {"imagelistcards", 1, 4, 103, 156, "imagelistcards"},
    {"imagelistcards", 5, 5, 100, 153, "imagelistcards"},
    {"imagelistcards", 6, 9, 50, 50, "imagelistcards"},
    {"imagelistcards", 10, 24, 103, 156, "imagelistcards"},
    {"coinsin", 1, 1, 109, 54, "coinsin"},
    {"payline", 1, 1, 103, 54, "payline"},
    {"btnbet", 1, 1, 106, 54, "btnbet"},
    {"btnspin", 1, 1, 106, 54, "btnspin"},
    {"doublebutton", 1, 1, 104, 54, "doublebutton"},
    {"autoplayon", 1, 1, 116, 54, "autoplayon"},
    {"btnoptions", 1, 1, 75, 45, "btnoptions"},
    {"btnopenmenu", 1, 1, 79, 45, "btnopenmenu"},
    {"myplay", 1, 1, 100, 30, "myplay"},
    {"lastgames", 1, 1, 100, 30, "lastgames"},
    {"recallbuttons", 1, 3, 100, 30, "recallbuttons"},
    {"about", 1, 1, 100, 30, "about"},
    {"mnuviewpaytable", 1, 1, 100, 30, "mnuviewpaytable"},
    {"viewpaylines", 1, 1, 100, 30, "viewpaylines"},
    {"xit", 1, 1, 100, 30, "xit"},
    {"takewin", 1, 1, 110, 30, "takewin"},
    {"Btnreturn2game", 1, 1, 747, 56, "Btnreturn2game"},
    {"betred", 1, 1, 64, 26, "betred"},
    {"betblack", 1, 1, 64, 26, "betblack"},
    {"cancelbet", 1, 1, 100, 26, "cancelbet"},
    {"panfreespin", 1, 1, 803, 81, "panfreespin"},
    {"pandouble", 1, 1, 274, 390, "pandouble"},
    {"pannomoney", 1, 1, 627, 148, "pannomoney"},
    {"jackpotframe", 1, 1, 675, 380, "jackpotframe"},
    {"jackpotball1", 1, 1, 120, 120, "jackpotball1"},
    {"jackpotball2", 1, 1, 120, 120, "jackpotball2"},
    {"jackpotball3", 1, 1, 120, 120, "jackpotball3"},
    {"gamblewin", 1, 1, 150, 30, "gamblewin"},
    {"gamblelose", 1, 1, 150, 30, "gamblelose"},
    {"ctlfrees", 1, 1, 473, 65, "ctlfrees"},
    {"freespinscompleted", 1, 1, 577, 73, "freespinscompleted"},
    {"ctrlfreesleft", 1, 1, 569, 80, "ctrlfreesleft"},
    {"btnunloadpays", 1, 1, 60, 86, "btnunloadpays"},
    {"icon", 1, 1, 32, 32, "icon"},
};

// A stretch of indexes, first to last inclusive, within one list. Unlike PictureRun it carries no
// size or folder, since it only marks which pictures the table shows as it opens.
struct PictureRange {
    std::string_view list;
    int first;
    int last;
};

// The cabinet, every symbol (the reels are drawn from them), the payline badges and the controls
// in sight on a table at rest.
constexpr PictureRange kOpening[] = {
    {"cabinet", 1, 1},    {"symbols", 1, 14},     {"linepics", 1, 25},   {"panfreespin", 1, 1},
    {"coinsin", 1, 1},    {"payline", 1, 1},      {"btnbet", 1, 1},      {"btnspin", 1, 1},
    {"doublebutton", 1, 1}, {"autoplayon", 1, 1}, {"btnoptions", 1, 1},  {"btnopenmenu", 1, 1},
    {"icon", 1, 1},
};

} // namespace

// Scans kOpening in order for a range of the same list that holds the index. For example,
// ("linepics", 30) is false: the catalogue's linepics run covers 1 to 50, but only 1 to 25 are
// listed here.
bool opensWithTable(std::string_view list, int index)
{
    for (const PictureRange &range : kOpening)
        if (range.list == list && index >= range.first && index <= range.last)
            return true;
    // Reached for a list not in kOpening and for an index outside every one of its ranges,
    // including 0 or below.
    return false;
}

// The span views the constexpr array, so it stays valid for the whole run of the program.
// pictureCount and listNames walk it in the order written here.
std::span<const PictureRun> catalogue() { return kCatalogue; }

// The first run in table order that holds the index wins. imagelistcards is split into runs 1–4,
// 5, 6–9 and 10–24, so index 7 yields the 50 by 50 run. The pointer points into the static array
// and never dangles.
const PictureRun *findRun(std::string_view list, int index)
{
    for (const PictureRun &run : kCatalogue)
        if (run.list == list && index >= run.first && index <= run.last)
            return &run;
    // Also reached for index 0, since every run starts at 1.
    return nullptr;
}

} // namespace velmo::art
