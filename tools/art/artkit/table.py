# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The cabinet face, the button bar and its buttons, the payline badges, the menu and small panels."""

import math

from . import parts as P
from .svg import Svg, darken, lighten, mix

REEL_LEFTS = (68, 203, 340, 475, 611)
REEL_TOP, REEL_W, REEL_H = 49, 125, 375
# Badge tops in pixels, one row per pair of badges.
BADGE_TOPS = [t / 15 for t in (765, 1215, 1650, 2085, 2535, 2970, 3405, 3855, 4290, 4725, 5175, 5610, 6045)]
BADGE_LEFTS = (35, 741)
LINE_COLOURS = ["00FFFF", "00FF00", "FFC0C0", "C000C0", "0000FF", "C04000", "FF0000", "C0C0FF", "0000C0",
                "FFE0C0", "FF00FF", "008080", "C0C000", "FFC0FF", "804040", "800000", "00C0C0", "FF8000",
                "FFFF00", "C000C0", "C000C0", "C000C0", "C000C0", "C000C0", "C000C0"]
BAR_BUTTONS = [(50, 109), (168, 103), (281, 106), (393, 106), (497, 104), (613, 116)]


def bulbs(svg, x0, x1, y, step, lit_every=2, phase=0, r=2.6):
    i = 0
    x = x0
    while x <= x1:
        lit = (i + phase) % lit_every == 0
        colour = "#fff3b0" if lit else "#c07a20"
        if lit:
            svg.circle(x, y, r * 2.6, fill=svg.radial([(0, "#ffe070", 0.7), (1, "#ffb000", 0)]))
        svg.circle(x, y, r, fill=svg.radial([(0, "#ffffff"), (0.5, colour), (1, darken(colour, 0.4))]),
                   stroke=P.GOLD_DARK, width=0.5)
        x += step
        i += 1


def plaque(svg, x, w, caption_w, title, window_top, window_bottom):
    """A jackpot plaque: the meter's name on a jewel-red tab, the amount in a window beside it."""
    y, h = 433, 32
    P.gold_bevel(svg, x, y, w, h, 8, t=2)
    svg.rect(x + 3, y + 3, caption_w, h - 6, 5, fill=svg.linear([(0, "#ff4a5e"), (0.5, "#b80820"), (1, "#5a0010")]))
    svg.rect(x + 4, y + 4, caption_w - 2, (h - 6) * 0.4, 4, fill="#ffffff", opacity=0.22)
    P.embossed_text(svg, x + 3 + caption_w / 2, y + 22, title, 13.5, outline="#3a0006", outline_width=1.2,
                    shadow=False, spacing=0.4)
    wx = x + caption_w + 6
    ww = w - caption_w - 9
    svg.rect(wx, y + 3, ww, h - 6, 5, fill=svg.linear([(0, window_top), (1, window_bottom)]),
             stroke=darken(P.GOLD_DARK, 0.3), width=1)
    svg.rect(wx + 2, y + 4, ww - 4, (h - 6) * 0.35, 3, fill="#ffffff", opacity=0.25)


def meter(svg, x, w, caption, dividers=()):
    y, h = 484, 28
    svg.text(x + w / 2, 480, caption, 9.5, fill=P.GOLD, stroke="#1a0800", width=0.4, spacing=0.8)
    P.framed_window(svg, x, y, w, h, r=4, t=2, top="#000000", bottom="#1c0c34")
    for d in dividers:
        svg.line(d, y + 3, d, y + h - 3, "#5a4080", 1)


def cabinet():
    svg = Svg(800, 600)
    svg.rect(0, 0, 800, 600, fill=svg.linear([(0, "#3a1670"), (0.35, "#1e0a46"), (0.8, "#12052c"), (1, "#07020f")]))
    svg.rect(0, 0, 800, 600, fill=svg.radial([(0, "#7a40d0", 0.35), (1, "#7a40d0", 0)], cx=0.5, cy=0.0, r=0.7))
    # side pillars of lacquer with a vertical sheen
    for x in (0, 782):
        svg.rect(x, 0, 18, 600, fill=svg.linear([(0, "#12052a"), (0.5, "#6a38b0"), (1, "#12052a")], 0, 0, 1, 0))
    # marquee
    svg.rect(150, 2, 500, 32, 14, fill=svg.linear([(0, "#2a0a50"), (1, "#0a0218")]), stroke=P.GOLD, width=2)
    bulbs(svg, 166, 634, 8, 13)
    bulbs(svg, 166, 634, 28, 13, phase=1)
    svg.rect(300, 4, 200, 28, 12, fill=svg.linear([(0, "#4a1a8a"), (1, "#14042c")]), stroke=P.GOLD_MID, width=1.5)
    P.embossed_text(svg, 400, 28, "VELMO", 26, outline="#2a0800", outline_width=2.4, spacing=3)
    # reel bezel
    P.gold_bevel(svg, 22, 36, 756, 396, 16, t=4)
    svg.rect(28, 42, 744, 384, 12, fill=svg.linear([(0, "#05010c"), (0.5, "#14082a"), (1, "#05010c")]))
    for x in REEL_LEFTS:
        svg.rect(x - 3, REEL_TOP - 3, REEL_W + 6, REEL_H + 6, 3, fill=svg.linear(
            [(0, P.GOLD_DARK), (0.5, P.GOLD), (1, P.GOLD_DARK)], 0, 0, 1, 0))
        svg.rect(x - 1, REEL_TOP - 1, REEL_W + 2, REEL_H + 2, fill="#000000")
    # badge sockets on both rails
    for left in BADGE_LEFTS:
        svg.rect(left - 5, 45, 33, 386, 10, fill=svg.linear([(0, "#1a0a34"), (0.5, "#2a1450"), (1, "#1a0a34")], 0, 0, 1, 0),
                 stroke="#4a2a7a", width=1)
        for top in BADGE_TOPS:
            cx, cy = left + 11.5, top + 11.5
            svg.circle(cx, cy, 12.5, fill=svg.radial([(0, "#000000"), (1, "#2a1a40")]), stroke=P.GOLD_MID, width=1)
    # jackpot plaques
    plaque(svg, 98, 172, 72, "GRAND", "#ffffff", "#c8dcff")
    plaque(svg, 330, 184, 74, "MAJOR", "#2a0010", "#600020")
    plaque(svg, 558, 158, 74, "MINOR", "#fff8d8", "#f0c860")
    # money meters
    meter(svg, 72, 148, "CREDIT", dividers=(144,))
    meter(svg, 224, 68, "LINES")
    meter(svg, 296, 70, "BET")
    meter(svg, 370, 84, "TOTAL BET")
    meter(svg, 484, 120, "WIN")
    for x in (462, 476):
        svg.poly([(x - 4, 498), (x, 492), (x + 4, 498), (x, 504)], fill=P.GOLD, stroke=P.GOLD_DARK, width=0.6)
    # tray for the options and menu buttons
    svg.rect(606, 466, 170, 50, 10, fill=svg.linear([(0, "#05010c"), (1, "#24104a")]), stroke=P.GOLD_MID, width=1.2)
    svg.rect(0, 516, 800, 84, fill=svg.linear([(0, "#1a0a38"), (1, "#05010c")]))
    svg.line(0, 517, 800, 517, P.GOLD, 2)
    return svg.render()


def linepic(index):
    line = (index - 1) % 25 + 1
    lit = index <= 25
    colour = "#" + LINE_COLOURS[line - 1].lower()
    svg = Svg(23, 23)
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    bright = (0.3 * r + 0.59 * g + 0.11 * b) / 255 > 0.5
    if lit:
        svg.circle(11.5, 11.5, 11.2, fill=P.gold_linear(svg))
        svg.circle(11.5, 11.5, 9.6, fill=svg.radial([(0, lighten(colour, 0.55)), (0.6, colour), (1, darken(colour, 0.45))],
                                                    cx=0.4, cy=0.35), stroke=darken(colour, 0.6), width=0.6)
        svg.ellipse(11.5, 7, 6, 3, fill="#ffffff", opacity=0.45)
        ink, rim = ("#0a0514", "#ffffff") if bright else ("#ffffff", "#000000")
    else:
        svg.circle(11.5, 11.5, 11.2, fill="#3a2c50")
        svg.circle(11.5, 11.5, 9.6, fill=svg.radial([(0, "#2e2244"), (1, "#120a20")]), stroke="#4a3a60", width=0.6)
        ink, rim = mix(colour, "#6a6078", 0.65), None
    size = 11 if line < 10 else 10
    if rim:
        svg.text(11.5, 15.6, str(line), size, fill=ink, stroke=rim, width=1.4, opacity=0.6)
    svg.text(11.5, 15.6, str(line), size, fill=ink, spacing=-0.4 if line >= 10 else None)
    return svg.render()


def bar_button(width, colour, label, size=17, small=None, icon=None):
    svg = Svg(width, 54)
    P.glossy_button(svg, 1, 1, width - 2, 52, P.BUTTON_COLOURS[colour], r=14)
    cx = width / 2
    if icon:
        icon(svg)
        cx = width / 2 + 10
    if small:
        svg.text(cx, 22, small, 10, fill="#ffffff", opacity=0.9)
        P.button_label(svg, cx, 40, label, size)
    else:
        P.button_label(svg, cx, 27 + size * 0.36, label, size)
    return svg.render()


def coin_icon(svg):
    for dy, op in ((6, 1), (0, 1)):
        svg.ellipse(22, 27 + dy, 11, 11, fill=svg.radial([(0, P.GOLD_HI), (0.6, P.GOLD), (1, P.GOLD_DARK)], cx=0.4, cy=0.35),
                    stroke="#5a3000", width=1, opacity=op)
    svg.text(22, 32, "$", 14, fill="#7a4a06", stroke="#fff3c0", width=0.3)


def options_button():
    svg = Svg(75, 45)
    P.glossy_button(svg, 1, 1, 73, 43, "#3a1a70", r=10)
    # a small gear over the word
    cx, cy = 37.5, 15
    teeth = []
    for i in range(16):
        a = math.radians(i * 22.5)
        rr = 8 if i % 2 == 0 else 6
        teeth.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    svg.poly(teeth, fill=P.gold_linear(svg), stroke=P.GOLD_DARK, width=0.6)
    svg.circle(cx, cy, 2.6, fill="#2a0f57")
    P.button_label(svg, 37.5, 37, "OPTIONS", 10.5, colour=P.GOLD_HI, outline="#1a0800")
    return svg.render()


def menu_button():
    svg = Svg(79, 45)
    P.glossy_button(svg, 1, 1, 77, 43, "#3a1a70", r=10)
    for y in (9, 14, 19):
        svg.rect(30, y, 19, 3, 1.5, fill=P.GOLD, stroke=P.GOLD_DARK, width=0.4)
    P.button_label(svg, 39.5, 37, "MENU", 12, colour=P.GOLD_HI, outline="#1a0800", spacing=0.8)
    return svg.render()


def small_button(width, height, label, colour="#3a1a70", ink=P.GOLD_HI, size=13):
    svg = Svg(width, height)
    P.glossy_button(svg, 0.5, 0.5, width - 1, height - 1, colour, r=height * 0.3)
    P.button_label(svg, width / 2, height / 2 + size * 0.36, label, size, colour=ink, outline="#1a0008", spacing=0.5)
    return svg.render()


def button_bar():
    svg = Svg(803, 81)
    svg.rect(0, 0, 803, 81, fill=svg.linear([(0, "#3a1a6a"), (0.1, "#1e0a40"), (0.75, "#12062a"), (1, "#05010c")]))
    svg.rect(0, 0, 803, 2, fill=P.GOLD)
    for x, w in BAR_BUTTONS:
        svg.rect(x - 3, 0, w + 6, 59, 16, fill=svg.linear([(0, "#000000"), (1, "#2a1450")]), stroke=P.GOLD_DARK, width=1)
    svg.rect(0, 63, 803, 18, fill=svg.linear([(0, P.GOLD_HI), (0.2, P.GOLD), (0.5, P.GOLD_MID), (0.55, P.GOLD_DARK),
                                               (1, "#3a2004")]))
    svg.rect(3, 66, 797, 12, 6, fill=svg.linear([(0, "#14042c"), (1, "#2a0f57")]))
    bulbs(svg, 14, 790, 72, 16, r=2.2)
    return svg.render()


def return_bar():
    svg = Svg(747, 56)
    P.glossy_button(svg, 1, 1, 745, 54, P.BUTTON_COLOURS["red"], r=18)
    P.embossed_text(svg, 373.5, 37, "RETURN TO GAME", 26, outline="#3a0008", spacing=3, outline_width=2)
    for x in (30, 717):
        svg.poly([(x - 12, 28), (x, 16), (x + 12, 28), (x, 40)], fill=P.GOLD, stroke=P.GOLD_DARK, width=1)
    return svg.render()


def no_money_panel():
    svg = Svg(627, 148)
    P.gold_bevel(svg, 0, 0, 627, 148, 16, t=5)
    svg.rect(8, 8, 611, 132, 11, fill=svg.linear([(0, "#5a0a2a"), (0.5, "#2a0630"), (1, "#12031c")]))
    svg.rect(8, 8, 611, 40, 11, fill="#ffffff", opacity=0.06)
    bulbs(svg, 26, 601, 18, 15, r=2.4)
    bulbs(svg, 26, 601, 130, 15, phase=1, r=2.4)
    return svg.render()


def icon():
    svg = Svg(32, 32)
    svg.rect(0.5, 0.5, 31, 31, 7, fill=P.gold_linear(svg))
    svg.rect(2.5, 2.5, 27, 27, 5, fill=svg.radial([(0, P.PURPLE_LIGHT), (1, P.PURPLE_DEEP)], cy=0.3))
    # The letter as an outline, so the icon looks the same wherever the desktop draws it.
    svg.poly([(8.6, 9.2), (12.9, 9.2), (16, 19.6), (19.1, 9.2), (23.4, 9.2), (18.1, 25), (13.9, 25)],
             fill=svg.linear([(0, P.GOLD_HI), (0.5, P.GOLD), (1, P.GOLD_MID)]), stroke="#2a0800", width=1.2)
    svg.circle(25, 8, 3.4, fill=svg.radial([(0, "#ffb0c0"), (0.5, P.RUBY), (1, "#600010")], cx=0.4, cy=0.35))
    return svg.render()


def pictures():
    yield "cabinet", 1, cabinet()
    for i in range(1, 51):
        yield "linepics", i, linepic(i)
    yield "coinsin", 1, bar_button(109, "green", "CREDIT", 16, small="INSERT", icon=coin_icon)
    yield "payline", 1, bar_button(103, "blue", "LINES", 19)
    yield "btnbet", 1, bar_button(106, "amber", "BET", 22)
    yield "btnspin", 1, bar_button(106, "red", "SPIN", 24)
    yield "doublebutton", 1, bar_button(104, "purple", "GAMBLE", 16)
    yield "autoplayon", 1, bar_button(116, "teal", "AUTO", 19, small="ON / OFF")
    yield "btnoptions", 1, options_button()
    yield "btnopenmenu", 1, menu_button()
    yield "myplay", 1, small_button(100, 30, "MY PLAY", size=12)
    yield "lastgames", 1, small_button(100, 30, "LAST GAMES", size=11)
    # The recall window's own buttons: newer, older, close.
    yield "recallbuttons", 1, small_button(100, 30, "NEWER", size=12)
    yield "recallbuttons", 2, small_button(100, 30, "OLDER", size=12)
    yield "recallbuttons", 3, small_button(100, 30, "CLOSE", colour="#8a0a1e")
    yield "about", 1, small_button(100, 30, "ABOUT")
    yield "mnuviewpaytable", 1, small_button(100, 30, "PAYTABLE", size=12)
    yield "viewpaylines", 1, small_button(100, 30, "PAYLINES", size=12)
    yield "xit", 1, small_button(100, 30, "EXIT", colour="#8a0a1e")
    yield "takewin", 1, small_button(110, 30, "TAKE WIN", colour=P.BUTTON_COLOURS["green"], ink="#ffffff")
    yield "Btnreturn2game", 1, return_bar()
    yield "betred", 1, small_button(64, 26, "RED", colour=P.BUTTON_COLOURS["red"], ink="#ffffff", size=12)
    yield "betblack", 1, small_button(64, 26, "BLACK", colour=P.BUTTON_COLOURS["black"], ink="#ffffff", size=11)
    yield "cancelbet", 1, small_button(100, 26, "TAKE WIN", colour=P.BUTTON_COLOURS["green"], ink="#ffffff", size=12)
    yield "panfreespin", 1, button_bar()
    yield "pannomoney", 1, no_money_panel()
    yield "icon", 1, icon()
