// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

namespace velmo::art {

// A run of pictures of one list that share a size and a source folder.
struct PictureRun {
    std::string_view list;
    int first;
    int last;
    int width;
    int height;
    std::string_view folder; // pictures are ":/art/<folder>/<NN>.svg"; empty: a reel strip composed of symbols
};

std::span<const PictureRun> catalogue();

// The run holding (list, index), or nullptr.
const PictureRun *findRun(std::string_view list, int index);

// Whether the table shows the picture as it opens. The build packs these first, so that the
// start pages in one stretch of the program and nothing of the pictures around them.
bool opensWithTable(std::string_view list, int index);

} // namespace velmo::art
