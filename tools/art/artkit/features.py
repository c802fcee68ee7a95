# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Feature pictures: scatter and wild animations, the ringing poster, the gamble cards, the jackpot screen
and the free-spin banners."""

import math

from . import parts as P
from . import symbols as S
from .svg import Svg, darken, fmt, invert_colours, lighten, star_points

WILD_LOOP = 22  # frames 6..27 of the expanding wild repeat
RAY_PERIOD = 360 / 16


def scatter_frame(k):
    svg = Svg(125, 125)
    pulse = 0.5 - 0.5 * math.cos(2 * math.pi * (k - 1) / 7)
    S.scatter_picture(svg, pulse=pulse, spin=(k - 1) * 360 / 7 / 3)
    return svg.render()


def plain_cover():
    svg = Svg(125, 125)
    S.reel_face(svg, highlight=0.55)
    svg.rect(1.5, 1.5, 122, 122, 6, fill="none", stroke="#ffd040", width=3, opacity=0.7)
    return svg.render()


def wild_column(svg, top, height, t, pulse):
    S.wild_tile(svg, 0, top, 125, height, phase=t * RAY_PERIOD, pulse=pulse)
    fill = [(0, "#fffbe0"), (0.4, "#ffd640"), (0.6, "#e08a10"), (1, "#ffe890")]
    if height < 150:
        # Too short to stack the letters while it first bursts open.
        P.embossed_text(svg, 62.5, top + height / 2 + 13, "WILD", 37, outline="#5a0010", spacing=-1, fill_stops=fill)
    else:
        scale = height / 375
        step = 78 * scale
        first = top + height / 2 - 1.5 * step
        size = 64 * scale
        for i, letter in enumerate("WILD"):
            P.embossed_text(svg, 62.5, first + i * step + size * 0.36, letter, size, outline="#5a0010", fill_stops=fill)
    # Twinkles drift down the column and wrap, so the loop has no seam.
    for j in range(5):
        y = top + 10 + ((j / 5 + t) % 1.0) * (height - 20)
        x = 22 + (j * 37) % 82
        P.sparkle(svg, x, y, 6 + 4 * math.sin(2 * math.pi * (t + j / 5)) ** 2, opacity=0.85)


def wild_frame(k):
    svg = Svg(125, 375)
    if k <= 5:
        height = (55, 130, 210, 295, 375)[k - 1]
        top = (375 - height) / 2
        svg.rect(0, top - 6, 125, height + 12, fill=svg.linear([(0, "#ff80f0", 0), (0.5, "#ff80f0", 0.6),
                                                               (1, "#ff80f0", 0)]))
        wild_column(svg, top, height, 0.0, 1.0 - 0.1 * k)
    else:
        step = (k - 6) % WILD_LOOP
        t = step / WILD_LOOP
        wild_column(svg, 0, 375, t, 0.5 - 0.5 * math.cos(2 * math.pi * t))
    return svg.render()


RING = [(-6, 0.3, -18, 1), (6, 0.6, 18, 2), (-5, 0.9, -16, 3), (5, 1.0, 16, 3), (-3, 0.8, -10, 2),
        (3, 0.5, 10, 1), (0, 0.3, 0, 0)]


def morphing(k):
    svg = Svg(125, 125)
    if k == 1:
        S.poster(svg)
    elif k <= 8:
        shake, glow, swing, rings = RING[k - 2]
        S.poster(svg, shake=shake, glow=glow, swing=swing, rings=rings)
    else:
        S.poster(svg)
        return invert_colours(svg.render())
    return svg.render()


# -- cards --------------------------------------------------------------------

def card_back(svg, x, y, w, h):
    svg.rect(x, y, w, h, 7, fill="#ffffff", stroke="#8a8098", width=1)
    ix, iy, iw, ih = x + 5, y + 5, w - 10, h - 10
    svg.rect(ix, iy, iw, ih, 4, fill=svg.linear([(0, "#4a1a90"), (1, "#1a0640")]), stroke=P.GOLD, width=1.4)
    step = 11
    cols = int(iw // step)
    rows = int(ih // step)
    ox = ix + (iw - cols * step) / 2
    oy = iy + (ih - rows * step) / 2
    for r in range(rows):
        for c in range(cols):
            cx, cy = ox + (c + 0.5) * step, oy + (r + 0.5) * step
            colour = "#6a34b8" if (r + c) % 2 else "#2c0c60"
            svg.poly([(cx, cy - 4.5), (cx + 4.5, cy), (cx, cy + 4.5), (cx - 4.5, cy)], fill=colour)
    cx, cy = x + w / 2, y + h / 2
    svg.ellipse(cx, cy, w * 0.36, h * 0.14, fill=svg.radial([(0, "#5a2aa0"), (1, "#1a0640")]), stroke=P.GOLD, width=1.6)
    svg.text(cx, cy + 6, "VELMO", w * 0.17, fill=P.GOLD, stroke="#2a0800", width=0.6)
    svg.rect(ix, iy, iw, ih * 0.3, 4, fill="#ffffff", opacity=0.08)


def card_face(suit):
    svg = Svg(103, 156)
    colour = P.SUIT_COLOUR[suit]
    svg.rect(0.5, 0.5, 102, 155, 8, fill=svg.linear([(0, "#ffffff"), (1, "#eeeaf4")]), stroke="#8a8098", width=1)
    svg.rect(4, 4, 95, 148, 6, fill="none", stroke=P.GOLD, width=1, opacity=0.7)
    for flip in (False, True):
        if flip:
            svg.begin("rotate(180 51.5 78)")
        svg.text(14, 25, "A", 20, family="Times New Roman", fill=colour)
        svg.path(P.suit_path(suit, 14, 37, 14), fill=colour)
        if flip:
            svg.end()
    svg.circle(51.5, 78, 34, fill=svg.radial([(0, "#fff6d0"), (1, "#fff6d0", 0)]))
    P.glossy_suit(svg, suit, 51.5, 78, 62)
    return svg.render()


def back_picture():
    svg = Svg(100, 153)
    card_back(svg, 0.5, 0.5, 99, 152)
    return svg.render()


def suit_mark(suit):
    svg = Svg(50, 50)
    svg.rect(1, 1, 48, 48, 9, fill=P.gold_linear(svg), stroke=P.GOLD_DARK, width=0.8)
    svg.rect(3.5, 3.5, 43, 43, 7, fill=svg.linear([(0, "#ffffff"), (1, "#e4def0")]))
    P.glossy_suit(svg, suit, 25, 25.5, 34)
    return svg.render()


CARD_SLOT = "#000820"  # the empty slot of the gamble panel behind the card


def reveal(k):
    """Overlay k of 15: the card turns over about its upright axis. Overlays 1..7 show the back
    narrowing towards its edge, 8 the edge itself, 9..15 an ever wider face in shade; around the
    card the overlay is the panel's empty slot."""
    svg = Svg(103, 156)
    cx = 51.5
    angle = math.radians(90 * k / 8)  # 0 = flat, 90 = edge on
    # Whole pixels, so the slot and the card meet without a seam of half-covered pixels.
    width = max(round(103 * abs(math.cos(angle))), 2)
    left = round(cx - width / 2)
    svg.rect(0, 0, left, 156, fill=CARD_SLOT)
    svg.rect(left + width, 0, 103 - left - width, 156, fill=CARD_SLOT)
    if k < 8:
        # Under the back's soft edges, so no half-covered pixel lets the face through.
        svg.rect(left, 8, width, 140, fill="#8a8098")
        svg.begin(f"translate({fmt(cx)} 0) scale({fmt(width / 103)} 1) translate({fmt(-cx)} 0)")
        card_back(svg, 0.5, 0.5, 102, 155)
        svg.end()
        # The back turns its face from the light.
        svg.rect(left, 0, width, 156, fill=svg.linear([(0, "#000000", 0.1 + 0.5 * k / 8), (1, "#000000", 0.5 * k / 8)],
                                                      x2=1, y2=0))
    elif k == 8:
        svg.rect(left, 0.5, width, 155, fill="#d8d0e8")
    else:
        # The face comes round into the light.
        shade = 0.55 * (15 - k) / 7
        svg.rect(left, 0, width, 156, fill=svg.linear([(0, "#000000", shade * 0.4), (1, "#000000", shade)],
                                                      x2=1, y2=0))
        svg.line(left + 0.5, 1, left + 0.5, 155, "#8a8098", 1)
        svg.line(left + width - 0.5, 1, left + width - 0.5, 155, "#8a8098", 1)
    return svg.render()


# -- jackpot screen -------------------------------------------------------------

RING_PLACES = [(-50, -120), (1700, -120), (3300, -120), (5050, -120), (6700, -120), (8350, -120), (8350, 1300),
               (8350, 2650), (8350, 4050), (6700, 4050), (5050, 4050), (3300, 4050), (1700, 4050), (-50, 4050),
               (-50, 2650), (-50, 1300)]
RING_PRIZES = ["X20", "X10", "X20", "GRAND", "X10", "MINOR", "X10", "X30", "X20", "X10", "MINOR", "X10", "MAJOR",
               "X10", "X20", "X30"]
JACKPOT_COLOURS = {"GRAND": "#1f5de0", "MAJOR": "#d3122c", "MINOR": "#12a050"}


def jackpot_frame():
    svg = Svg(675, 380)
    P.gold_bevel(svg, 0, 0, 675, 380, 18, t=5)
    svg.rect(7, 7, 661, 366, 13, fill=svg.radial([(0, "#4a1a8a"), (0.7, "#1a0640"), (1, "#0a0220")]))
    centres = [(x / 15 + 58, y / 15 + 60) for x, y in RING_PLACES]
    track = " ".join(f"{'M' if i == 0 else 'L'}{x:.1f},{y:.1f}" for i, (x, y) in enumerate(centres)) + " Z"
    svg.path(track, fill="none", stroke=P.GOLD_DARK, width=14)
    svg.path(track, fill="none", stroke=P.GOLD, width=8)
    svg.path(track, fill="none", stroke="#fff3c0", width=2)
    svg.rect(118, 104, 440, 172, 14, fill=svg.linear([(0, "#05010c"), (1, "#2a0f57")]), stroke=P.GOLD, width=2)
    svg.circle(338, 190, 150, fill=svg.radial([(0, "#ff60e0", 0.35), (1, "#ff60e0", 0)]))
    # The title keeps to the plate's top: below it, in the dark well, the bet-multiple prize is
    # written (lbljackpotwon, 128..545 x 168..225), and gold lettering reads there at any scale.
    P.embossed_text(svg, 338, 152, "JACKPOT", 42, outline="#3a0006", spacing=4)
    svg.rect(126, 164, 424, 66, 10, fill="#05010c", stroke=P.GOLD_DARK, width=1.5)
    for (cx, cy), prize in zip(centres, RING_PRIZES):
        colour = JACKPOT_COLOURS.get(prize, "#6a2ab0")
        svg.circle(cx, cy, 44, fill=P.gold_linear(svg), stroke=P.GOLD_DARK, width=1.5)
        svg.circle(cx, cy, 38, fill=svg.radial([(0, lighten(colour, 0.35)), (0.7, colour), (1, darken(colour, 0.55))],
                                               cx=0.45, cy=0.35))
        svg.ellipse(cx, cy - 20, 24, 11, fill="#ffffff", opacity=0.25)
        if prize in JACKPOT_COLOURS:
            P.embossed_text(svg, cx, cy + 6, prize, 16, outline="#1a0008", outline_width=1.4, shadow=False)
        else:
            svg.text(cx, cy - 5, "BET", 12, fill="#ffffff", stroke="#1a0030", width=0.5)
            P.embossed_text(svg, cx, cy + 19, prize, 22, outline="#1a0008", outline_width=1.6, shadow=False)
    return svg.render()


def ball(colour):
    svg = Svg(120, 120)
    svg.circle(60, 60, 60, fill=svg.radial([(0, lighten(colour, 0.6), 0.9), (0.55, colour, 0.5), (1, colour, 0)]))
    svg.circle(60, 60, 40, fill=svg.radial([(0, "#ffffff"), (0.25, lighten(colour, 0.4)), (0.75, colour),
                                            (1, darken(colour, 0.6))], cx=0.4, cy=0.35, fx=0.35, fy=0.3),
               stroke=darken(colour, 0.5), width=1)
    svg.poly(star_points(60, 62, 16, 7), fill="#ffffff", opacity=0.85)
    svg.ellipse(50, 40, 17, 9, fill="#ffffff", opacity=0.6)
    P.sparkle(svg, 88, 30, 9)
    return svg.render()


def jackpot_win(k):
    level = ("MINOR", "MAJOR", "GRAND")[(k - 1) // 4]
    step = (k - 1) % 4
    colour = JACKPOT_COLOURS[level]
    svg = Svg(429, 162)
    P.gold_bevel(svg, 0, 0, 429, 162, 20, t=5)
    svg.rect(7, 7, 415, 148, 15, fill=svg.radial([(0, lighten(colour, 0.3 + 0.15 * (step % 2))), (0.6, colour),
                                                  (1, darken(colour, 0.6))]))
    S.rays(svg, 214.5, 81, 18, 260, "#ffffff", 0.08 + 0.05 * (step % 2), phase=step * 5)
    from .table import bulbs
    bulbs(svg, 24, 405, 15, 14, phase=step % 2, r=2.6)
    bulbs(svg, 24, 405, 147, 14, phase=(step + 1) % 2, r=2.6)
    hot = step in (1, 3)
    face = [(0, "#ffffff"), (0.5, "#fff6c0"), (1, "#ffe070")] if hot else None
    P.embossed_text(svg, 214.5, 74, level, 52, outline="#200008", spacing=5, fill_stops=face)
    P.embossed_text(svg, 214.5, 126, "JACKPOT", 40, outline="#200008", spacing=4,
                    fill_stops=None if hot else [(0, "#ffffff"), (0.5, "#fff6c0"), (1, "#ffe070")])
    for x in (38, 391):
        svg.poly(star_points(x, 100, 16 if hot else 13, 7 if hot else 5.5), fill=P.GOLD, stroke=P.GOLD_DARK, width=1)
    return svg.render()


# -- gamble panel and small plaques ---------------------------------------------

def gamble_panel():
    svg = Svg(274, 390)
    svg.rect(0, 0, 274, 390, 12, fill=svg.linear([(0, "#0c2470"), (0.5, "#06144a"), (1, "#020828")]))
    svg.rect(1.5, 1.5, 271, 387, 11, fill="none", stroke=P.GOLD, width=3)
    svg.rect(5, 5, 264, 70, 9, fill="#ffffff", opacity=0.05)
    svg.rect(82, 69, 110, 163, 8, fill=P.gold_linear(svg), stroke=P.GOLD_DARK, width=1)
    svg.rect(85, 72, 104, 157, 6, fill="#000820")
    for x, y in ((26, 74), (195, 74), (26, 176), (195, 176)):
        svg.rect(x - 3, y - 3, 60, 60, 10, fill="#020618", stroke=P.GOLD_MID, width=1)
    for x, w in ((4, 64), (73, 100), (179, 64)):
        svg.rect(x - 2, 230, w + 4, 30, 9, fill="#020618", stroke=P.GOLD_DARK, width=1)
    for x in (33, 73, 113, 153, 193):
        svg.rect(x - 2, 262, 37, 37, 6, fill="#020618", stroke=P.GOLD_MID, width=1)
    svg.text(137, 316, "CARD HISTORY", 10, fill=P.GOLD, spacing=1.5)
    svg.text(137, 380, "COLOUR PAYS x2   -   SUIT PAYS x4", 9.5, fill="#c8d4ff", spacing=0.4)
    return svg.render()


def result_plaque(label, colour):
    svg = Svg(150, 30)
    P.glossy_button(svg, 0.5, 0.5, 149, 29, colour, r=9)
    P.button_label(svg, 75, 21.5, label, 17, colour="#fff6c8", outline="#1a0008", spacing=1.5)
    return svg.render()


def banner(width, height, text, size, canvas_width=None):
    """A banner `width` wide on a picture `canvas_width` wide: the rest stays clear, so a label
    the banner's control overlaps still shows."""
    svg = Svg(canvas_width or width, height)
    P.gold_bevel(svg, 0, 0, width, height, height * 0.3, t=4)
    svg.rect(6, 6, width - 12, height - 12, height * 0.25, fill=svg.linear(
        [(0, "#ff4ad0"), (0.45, "#a0109a"), (1, "#3a0656")]))
    svg.rect(8, 7, width - 16, (height - 12) * 0.42, height * 0.2, fill="#ffffff", opacity=0.18)
    for x in (height * 0.5, width - height * 0.5):
        svg.circle(x, height / 2, height * 0.36, fill=svg.radial([(0, "#fff080", 0.8), (1, "#ffb000", 0)]))
        S.beveled_star(svg, x, height / 2 + 1, height * 0.3, height * 0.13)
    P.embossed_text(svg, width / 2, height / 2 + size * 0.36, text, size, outline="#300010", spacing=2)
    return svg.render()


def close_sign():
    svg = Svg(60, 86)
    pts = P.polygon(30, 30, 28, 28, 8, rotation=-90 + 22.5)
    svg.poly(pts, fill=P.gold_linear(svg), stroke=P.GOLD_DARK, width=1)
    svg.poly(P.polygon(30, 30, 24, 24, 8, rotation=-90 + 22.5), fill=svg.radial(
        [(0, "#ff5a6a"), (0.7, "#c00018"), (1, "#600010")], cx=0.45, cy=0.35))
    for a, b, c, d in ((19, 19, 41, 41), (41, 19, 19, 41)):
        svg.line(a, b, c, d, "#600010", 9)
        svg.line(a, b, c, d, "#ffffff", 6)
    svg.ellipse(30, 17, 15, 6, fill="#ffffff", opacity=0.3)
    svg.rect(3, 64, 54, 20, 8, fill=svg.linear([(0, "#4a1a8a"), (1, "#14042c")]), stroke=P.GOLD, width=1.2)
    svg.text(30, 78.5, "CLOSE", 12, fill=P.GOLD_HI, stroke="#1a0800", width=0.4, spacing=0.5)
    return svg.render()


def pictures():
    for k in range(1, 9):
        yield "ImageList1", k, scatter_frame(k if k <= 7 else 4)
    yield "ImageList1", 9, plain_cover()
    for k in range(1, 29):
        yield "ImageList2", k, wild_frame(k if k <= 27 else 6)
    for k in range(1, 10):
        yield "morphing", k, morphing(k)
    for k in range(1, 13):
        yield "jackpotwin", k, jackpot_win(k)
    for i, suit in enumerate(P.SUITS, 1):
        yield "imagelistcards", i, card_face(suit)
    yield "imagelistcards", 5, back_picture()
    for i, suit in enumerate(P.SUITS, 6):
        yield "imagelistcards", i, suit_mark(suit)
    for k in range(1, 16):
        yield "imagelistcards", 9 + k, reveal(k)
    yield "pandouble", 1, gamble_panel()
    yield "jackpotframe", 1, jackpot_frame()
    yield "jackpotball1", 1, ball("#ffb000")
    yield "jackpotball2", 1, ball("#e0143c")
    yield "jackpotball3", 1, ball("#1f6de0")
    yield "gamblewin", 1, result_plaque("YOU WIN", "#1fa23a")
    yield "gamblelose", 1, result_plaque("YOU LOSE", "#c0142a")
    # The spins-left count stands just past the banner's right end.
    yield "ctlfrees", 1, banner(462, 65, "FREE SPINS", 38, canvas_width=473)
    yield "freespinscompleted", 1, banner(577, 73, "FREE SPINS COMPLETED", 36)
    yield "ctrlfreesleft", 1, banner(569, 80, "FREE SPINS LEFT", 42)
    yield "btnunloadpays", 1, close_sign()
