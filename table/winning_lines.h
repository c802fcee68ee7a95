// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/game_context.h"
#include "table/win_caption.h"

namespace velmo {

// Sets the line controls 1..n to payline `line`'s segments and colour, shown or hidden;
// controls above n are left as they are.
void drawPayline(GameContext& ctx, int line, bool visible);

// The picture of badge `lin` (marker): lit for a played line, unlit above linesPlayed; the
// second badge of line 1 (26) is always lit.
int badgePicture(int marker, int linesPlayed);

// Takes a won line off the table: its segments, its caption and a badge left unlit by the blink.
// Whatever stops the display before the next game calls it, or the line would stay half drawn.
void clearWinningLine(GameContext& ctx);

// The winning-line display: each won line in turn, blinking for five ticks of tmrlineflash,
// its badge blinking the other way and the cells of its win blinking with it. The caption over
// the reels names the line and its pay while it is on show.
class WinningLines {
public:
    explicit WinningLines(GameContext& ctx) : m_ctx(ctx) {}
    Task<> tick();
    // A game has been drawn at the current bet: the caption names its pays at that stake.
    void gameDrawn() { m_stake = {m_ctx.s.betPerLine, m_ctx.s.totalBet()}; }

private:
    void showCaption(int line);

    GameContext& m_ctx;
    Stake m_stake;
};

// The paylines view of the menu: the reels make way and each badge draws its line under the
// pointer.
class PaylinesView {
public:
    explicit PaylinesView(GameContext& ctx) : m_ctx(ctx) {}
    Task<> open();              // viewpaylines clicked
    void close();                // Btnreturn2game clicked
    void pointerOverMarker(int marker);
    // The keyboard's way to the lines while the view is open: the next (+1) or previous (-1)
    // line, going round; a digit names a line, and a second digit right after it makes a line
    // of two (1 then 2 is line 12) while there is one.
    void stepLine(int step);
    void digit(int d);
    int lineShown() const { return m_line; }

private:
    void showLine(int line);

    GameContext& m_ctx;
    int m_line = 0;       // the line drawn in the view, 0 none yet
    int m_typed = 0;      // a digit that may begin a line of two, 0 none
};

} // namespace velmo
