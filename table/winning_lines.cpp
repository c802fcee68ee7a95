// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/winning_lines.h"

#include "table/durations.h"
#include "table/control_map.h"
#include "table/payline_drawing.h"
#include "engine/paylines.h"

namespace velmo {

void drawPayline(GameContext& ctx, int line, bool visible)
{
    const PaylineDrawing& drawing = paylineDrawing(line);
    // Segments fill the Lineflash controls from 1 upward, one control each.
    int k = 1;
    for (const Segment& seg : drawing.segments) {
        ctx.ui.setLine({"Lineflash", k}, seg.x1, seg.y1, seg.x2, seg.y2, drawing.colour);
        ctx.ui.setVisible({"Lineflash", k}, visible);
        ++k;
    }
}

int badgePicture(int marker, int linesPlayed)
{
    if (marker == 26)
        return 1;
    // Lit pictures come first in linepics and unlit ones kLineCount further on: with 10 lines
    // played, marker 12 takes picture 12 + kLineCount.
    return marker <= linesPlayed ? marker : marker + kLineCount;
}

void clearWinningLine(GameContext& ctx)
{
    // All six line controls go, whatever the length of the line last drawn.
    for (int k = 1; k <= 6; ++k)
        ctx.hide("Lineflash", k);
    ctx.hide("lblwinline");
    // Each badge is set back from its blink picture to lit or unlit by the lines now played.
    for (int marker = 1; marker <= 26; ++marker)
        ctx.ui.setPicture({"lin", marker}, "linepics", badgePicture(marker, ctx.s.linesPlayed));
}

void WinningLines::showCaption(int line)
{
    // Tests and tools that tick the display without a draw name the pays at the current bet.
    const Stake stake = m_stake.betPerLine > 0 ? m_stake : Stake{m_ctx.s.betPerLine, m_ctx.s.totalBet()};
    const std::string caption = winCaption(m_ctx.s, line, stake);
    if (!caption.empty())
        m_ctx.caption("lblwinline", caption);
    // An empty caption hides the label and leaves its old text in place.
    m_ctx.ui.setVisible({"lblwinline"}, !caption.empty());
}

Task<> WinningLines::tick()
{
    MachineState& s = m_ctx.s;
    const int played = std::min<int>(s.linesPlayed, kLineCount);
    bool anyWon = false;
    for (int line = 1; line <= played; ++line)
        anyWon = anyWon || s.lineWon[line] >= 1;
    if (!anyWon) {
        // A win of scatters alone is still named.
        showCaption(0);
        m_ctx.stop(TimerId::tmrlineflash);
        co_return;
    }

    checked::add(s.flashTick, 1);
    checked::add(s.blinkPhase, 1);
    for (;;) {
        if (s.flashLine > played || s.flashLine < 0) {
            s.flashLine = 1;
            s.flashTick = 1;
        }
        if (s.lineWon[s.flashLine] == 0 || s.flashTick > 5) {
            ++s.flashLine;
            s.flashTick = 1;
            continue;
        }
        break;
    }
    // Together with the increment above, blinkPhase runs 1, 0, 1, 0 across ticks.
    if (s.blinkPhase > 1)
        s.blinkPhase = 0;
    // The fifth tick ends the line's turn off: the line hidden and its badge back on its usual
    // picture.
    if (s.flashTick == 5)
        s.blinkPhase = 0;

    const int line = s.flashLine;
    drawPayline(m_ctx, line, s.blinkPhase != 0);
    // The badge blinks between lit and unlit: hidden, it would leave a hole in the cabinet.
    for (int marker : paylineDrawing(line).markers)
        if (marker != 0)
            m_ctx.ui.setPicture({"lin", marker}, "linepics",
                                s.blinkPhase != 1 ? badgePicture(marker, played) : line + kLineCount);
    showCaption(line);

    const int match = s.lineMatch[line];
    const int counted = match >= 2 && match <= 5 ? match : 0;
    for (int reel = 1; reel <= counted; ++reel) {
        const int cell = lineCell(line, reel);
        // The cell of a wild reel's own wild stays covered while its line blinks.
        if (reel >= 2 && reel <= 4 && cell == s.wildCell[reel])
            m_ctx.show("flasher", cell);
        else
            m_ctx.ui.setVisible({"flasher", cell}, s.blinkPhase != 0);
    }
    // Events run before the hold, so input is handled on every tick before the display waits
    // kLineShown.
    co_await m_ctx.letEventsRun();
    co_await m_ctx.wait(durations::kLineShown);
}

void PaylinesView::pointerOverMarker(int marker)
{
    const int line = marker == 26 ? 1 : marker;
    if (line < 1 || line > kLineCount)
        return;
    drawPayline(m_ctx, line, true);
    // drawPayline touches only the line's own segment controls, so the rest up to 6 are hidden
    // here, or a longer line drawn before would keep its tail.
    for (int k = static_cast<int>(paylineDrawing(line).segments.size()) + 1; k <= 6; ++k)
        m_ctx.hide("Lineflash", k);
    // The marquee names the line only while the view is open.
    if (m_ctx.ui.isVisible({"Btnreturn2game"}))
        showLine(line);
}

void PaylinesView::stepLine(int step)
{
    m_typed = 0;
    const int from = m_line == 0 ? (step > 0 ? 0 : 1) : m_line;
    pointerOverMarker((from - 1 + step + kLineCount) % kLineCount + 1);
}

void PaylinesView::digit(int d)
{
    if (d < 0 || d > 9)
        return;
    const int both = m_typed * 10 + d;
    if (m_typed != 0 && both <= kLineCount) {
        m_typed = 0;
        pointerOverMarker(both);
        return;
    }
    m_typed = 0;
    if (d == 0)
        return;
    pointerOverMarker(d);
    // Only 1 and 2 begin a line of two.
    if (d * 10 <= kLineCount)
        m_typed = d;
}

void PaylinesView::showLine(int line)
{
    // Named in the marquee, which a reader hears as it changes: the number and the rows it runs on.
    static constexpr const char* kRows[] = {"top", "middle", "bottom"};
    m_line = line;
    std::string caption = "LINE " + std::to_string(line) + ":";
    for (int reel = 1; reel <= kReelCount; ++reel)
        caption += std::string(reel == 1 ? " " : ", ") + kRows[static_cast<int>(lineRow(line, reel))];
    m_ctx.caption("lblwinline", caption);
    m_ctx.show("lblwinline");
}

namespace {
constexpr std::string_view kStrips[] = {"reel1", "reel2", "reel3", "reel4", "reel5"};
} // namespace

Task<> PaylinesView::open()
{
    m_ctx.play(SoundId::MenuWindow);
    m_ctx.hide("takewin");
    m_ctx.stop(TimerId::tmrlineflash);
    m_ctx.stop(TimerId::tmrautospin);
    clearWinningLine(m_ctx);
    co_await m_ctx.letEventsRun();
    m_ctx.hide("panfreespin");
    for (int reel = 0; reel < kReelCount; ++reel) {
        m_ctx.hide(kStrips[reel]);
        m_ctx.hide(kReelWindows[reel]);
    }
    for (int i = 1; i <= 26; ++i) {
        m_ctx.enable("lin", i);
        m_ctx.show("lin", i);
    }
    co_await m_ctx.letEventsRun();
    m_ctx.stop(TimerId::tmrlineflash);
    m_ctx.stop(TimerId::Timerscatters);
    for (int cell = 1; cell <= kCellCount; ++cell)
        m_ctx.hide("flasher", cell);
    // Key preview stays off while the view is open; close turns it back on.
    m_ctx.ui.setKeyPreview(false);
    m_ctx.show("Btnreturn2game");
    co_await m_ctx.letEventsRun();
    m_ctx.hide("menupic");
}

void PaylinesView::close()
{
    m_ctx.start(TimerId::tmrlineflash);
    if (m_ctx.s.autoplayMode != 0)
        m_ctx.start(TimerId::tmrautospin);
    for (int k = 1; k <= 6; ++k)
        m_ctx.hide("Lineflash", k);
    for (int reel = 0; reel < kReelCount; ++reel) {
        m_ctx.show(kStrips[reel]);
        m_ctx.show(kReelWindows[reel]);
    }
    for (int cell = 1; cell <= kCellCount; ++cell)
        m_ctx.hide("flasher", cell);
    m_ctx.show("panfreespin");
    // A series total still waiting needs its button back, or it could never be taken.
    if (m_ctx.s.freeSpinMode == 0 && m_ctx.s.freeSpinsAwarded > 0)
        m_ctx.show("takewin");
    m_ctx.ui.setKeyPreview(true);
    m_ctx.hide("Btnreturn2game");
    m_ctx.hide("lblwinline");
    m_line = m_typed = 0;
    // Badges 1 through kLineCount stay shown but disabled once the view closes; badge 26 is only
    // shown.
    for (int i = 1; i <= kLineCount; ++i) {
        m_ctx.disable("lin", i);
        m_ctx.show("lin", i);
    }
    m_ctx.show("lin", 26);
}

} // namespace velmo
