// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game_context.h"

namespace velmo {

// Sets the line controls 1..n to payline `line`'s segments and colour, shown or hidden;
// controls above n are left as they are.
void drawPayline(GameContext& ctx, int line, bool visible);

// The winning-line display: each won line in turn, blinking for five ticks of tmrlineflash,
// its badge blinking the other way and the cells of its win blinking with it.
class WinningLines {
public:
    explicit WinningLines(GameContext& ctx) : m_ctx(ctx) {}
    void tick();

private:
    GameContext& m_ctx;
};

// The paylines view of the menu: the reels make way and each badge draws its line under the
// pointer.
class PaylinesView {
public:
    explicit PaylinesView(GameContext& ctx) : m_ctx(ctx) {}
    void open();                 // viewpaylines clicked
    void close();                // Btnreturn2game clicked
    void pointerOverMarker(int marker);

private:
    GameContext& m_ctx;
};

} // namespace velmo
