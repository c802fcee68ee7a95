# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Shared pieces of the look: the palette, gold trim, glossy buttons, faceted gems, glows and embossed text."""

import math

from .svg import darken, fmt, lighten, star_points

# One palette for the whole machine: royal purple lacquer, polished gold, jewel accents.
PURPLE_DEEP = "#12062a"
PURPLE = "#2a0f57"
PURPLE_LIGHT = "#5a2aa0"
GOLD_HI = "#fff7cf"
GOLD = "#f6c343"
GOLD_MID = "#d89a1c"
GOLD_DARK = "#7a4a06"
RED = "#d3122c"
RUBY = "#e0143c"
EMERALD = "#12b050"
SAPPHIRE = "#1f5de0"
AMETHYST = "#9a3cf0"
TOPAZ = "#ff9a1a"
ICE = "#bff4ff"
CREAM = "#fffaf0"

BUTTON_COLOURS = {
    "green": "#1fa23a",
    "blue": "#1f5fd6",
    "amber": "#f08a00",
    "red": "#d8142a",
    "purple": "#8a2ad0",
    "teal": "#0f9aa8",
    "black": "#26262e",
    "gold": "#d89a1c",
}


def gold_linear(svg, horizontal=False):
    stops = [(0, GOLD_HI), (0.3, GOLD), (0.52, GOLD_MID), (0.58, GOLD_DARK), (0.75, GOLD), (1, "#b07a10")]
    return svg.linear(stops, 0, 0, 1, 0) if horizontal else svg.linear(stops)


def gold_bevel(svg, x, y, w, h, r, t=4):
    """A polished gold rim: bright outer edge, darker inner edge, like a cast frame."""
    svg.rect(x, y, w, h, r, fill=gold_linear(svg), stroke=GOLD_DARK, width=1)
    svg.rect(x + t, y + t, w - 2 * t, h - 2 * t, max(r - t, 0),
             fill=svg.linear([(0, "#8a5a0a"), (0.5, GOLD), (1, GOLD_HI)]))


def inset_panel(svg, x, y, w, h, r, top="#05010d", bottom="#2a1450"):
    """A recessed dark window: darker at the top where the rim casts its shadow."""
    svg.rect(x, y, w, h, r, fill=svg.linear([(0, top), (1, bottom)]))
    svg.rect(x, y, w, h * 0.45, r, fill=svg.linear([(0, "#000000", 0.5), (1, "#000000", 0)]))


def framed_window(svg, x, y, w, h, r=6, t=3, top="#05010d", bottom="#2a1450"):
    gold_bevel(svg, x - t, y - t, w + 2 * t, h + 2 * t, r + t, t=max(t - 1, 1))
    inset_panel(svg, x, y, w, h, r, top, bottom)


def glow(svg, cx, cy, r, colour, strength=1.0):
    svg.circle(cx, cy, r, fill=svg.radial([(0, colour, 0.9 * strength), (0.45, colour, 0.45 * strength),
                                            (1, colour, 0)]))


def sparkle(svg, cx, cy, size, colour="#ffffff", opacity=1.0):
    """A four-pointed twinkle with a soft core."""
    s = size
    svg.circle(cx, cy, s * 0.9, fill=svg.radial([(0, colour, 0.8 * opacity), (1, colour, 0)]))
    pts = star_points(cx, cy, s, s * 0.16, n=4, rotation=-90)
    svg.poly(pts, fill=colour, opacity=opacity)


def shadow_ellipse(svg, cx, cy, rx, ry, opacity=0.45):
    svg.ellipse(cx, cy, rx, ry, fill=svg.radial([(0, "#000000", opacity), (1, "#000000", 0)]))


def embossed_text(svg, x, y, content, size, fill_stops=None, outline="#3a0a00", outline_width=None,
                  family="Arial", weight="bold", shadow=True, spacing=None, highlight=True):
    """Casino lettering: drop shadow, thick dark outline, metallic gradient face and a thin bright rim."""
    ow = outline_width if outline_width is not None else max(size * 0.12, 1.0)
    if fill_stops is None:
        fill_stops = [(0, GOLD_HI), (0.45, GOLD), (0.55, GOLD_MID), (1, "#fff0a0")]
    if shadow:
        svg.text(x + size * 0.04, y + size * 0.07, content, size, family=family, weight=weight,
                 spacing=spacing, fill="#000000", stroke="#000000", width=ow * 1.6, opacity=0.55)
    svg.text(x, y, content, size, family=family, weight=weight, spacing=spacing,
             fill=outline, stroke=outline, width=ow * 2)
    svg.text(x, y, content, size, family=family, weight=weight, spacing=spacing,
             fill=svg.linear(fill_stops), stroke=lighten(fill_stops[0][1], 0.5) if highlight else None,
             width=max(ow * 0.25, 0.4))


def glossy_button(svg, x, y, w, h, colour, r=None, rim=True):
    """An arcade push button: gold rim, a domed colour face and a glass highlight across the top."""
    r = h * 0.32 if r is None else r
    if rim:
        svg.rect(x, y, w, h, r, fill=gold_linear(svg), stroke=GOLD_DARK, width=0.8)
        x, y, w, h, r = x + 2.5, y + 2.5, w - 5, h - 5, max(r - 2.5, 1)
    svg.rect(x, y, w, h, r, fill=darken(colour, 0.55))
    svg.rect(x + 1, y + 1, w - 2, h - 2, max(r - 1, 1),
             fill=svg.linear([(0, lighten(colour, 0.35)), (0.5, colour), (1, darken(colour, 0.35))]))
    svg.rect(x + 1, y + 1, w - 2, h - 2, max(r - 1, 1),
             fill=svg.radial([(0, lighten(colour, 0.45), 0.8), (1, colour, 0)], cx=0.5, cy=1.0, r=0.7))
    svg.rect(x + 3, y + 2, w - 6, h * 0.45, max(r - 3, 1),
             fill=svg.linear([(0, "#ffffff", 0.75), (1, "#ffffff", 0.08)]))


def button_label(svg, cx, cy, content, size, colour="#ffffff", outline="#200010", spacing=None):
    svg.text(cx + 0.6, cy + 1.2, content, size, fill="#000000", opacity=0.5, spacing=spacing)
    svg.text(cx, cy, content, size, fill=colour, stroke=outline, width=max(size * 0.08, 0.6), spacing=spacing)
    svg.text(cx, cy, content, size, fill=colour, spacing=spacing)


# -- gems -------------------------------------------------------------------

def _facet_shade(colour, angle, depth):
    """Light comes from the upper left; a facet facing it is bright, one facing away is deep."""
    light = math.cos(math.radians(angle - 225))
    c = lighten(colour, 0.55 * light) if light > 0 else darken(colour, -0.5 * light)
    return darken(c, depth) if depth > 0 else lighten(c, -depth)


def faceted_gem(svg, rings, colour, cx, cy, sparkle_at=None):
    """rings are matching polygons from the outline inwards; the bands between them are cut into lit facets
    and the last one is the table."""
    outline, table = rings[0], rings[-1]
    xs = [p[0] for p in outline]
    shadow_ellipse(svg, cx + 2, max(p[1] for p in outline) + 2, (max(xs) - min(xs)) * 0.42, 5)
    svg.poly(outline, fill=darken(colour, 0.6), stroke=darken(colour, 0.7), width=2)
    edge = lighten(colour, 0.35)
    for depth, (outer, inner) in enumerate(zip(rings, rings[1:])):
        n = len(outer)
        for i in range(n):
            a, b = outer[i], outer[(i + 1) % n]
            c, d = inner[(i + 1) % n], inner[i]
            mx, my = (a[0] + b[0]) / 2 - cx, (a[1] + b[1]) / 2 - cy
            angle = math.degrees(math.atan2(my, mx))
            # Two triangles per facet, so neighbouring cuts catch the light differently.
            svg.poly([a, b, d], fill=_facet_shade(colour, angle - 14, 0.06 - depth * 0.08), stroke=edge, width=0.35)
            svg.poly([b, c, d], fill=_facet_shade(colour, angle + 14, -0.06 - depth * 0.08), stroke=edge, width=0.35)
    tx = sum(p[0] for p in table) / len(table)
    ty = sum(p[1] for p in table) / len(table)
    svg.poly(table, fill=svg.radial([(0, lighten(colour, 0.6)), (0.6, lighten(colour, 0.15)), (1, colour)],
                                    cx=0.35, cy=0.3, r=0.85), stroke=lighten(colour, 0.6), width=0.6)
    xs = [p[0] for p in table]
    ys = [p[1] for p in table]
    w = max(xs) - min(xs)
    h = max(ys) - min(ys)
    svg.ellipse(tx - w * 0.12, ty - h * 0.2, w * 0.3, h * 0.16, fill="#ffffff", opacity=0.4)
    svg.poly(outline, fill="none", stroke=darken(colour, 0.65), width=1.3)
    for sx, sy, size in sparkle_at or []:
        sparkle(svg, sx, sy, size)


def polygon(cx, cy, rx, ry, n, rotation=-90):
    pts = []
    for i in range(n):
        a = math.radians(rotation + i * 360 / n)
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return pts


# -- card suits ---------------------------------------------------------------

def suit_path(suit, cx, cy, s):
    """Suit outline centred on (cx, cy), s is about the mark's height."""
    def p(x, y):
        return f"{fmt(cx + x * s)},{fmt(cy + y * s)}"
    if suit == "hearts":
        return (f"M{p(0, 0.42)} C{p(-0.18, 0.25)} {p(-0.5, 0.05)} {p(-0.5, -0.16)} "
                f"C{p(-0.5, -0.4)} {p(-0.22, -0.5)} {p(0, -0.26)} "
                f"C{p(0.22, -0.5)} {p(0.5, -0.4)} {p(0.5, -0.16)} "
                f"C{p(0.5, 0.05)} {p(0.18, 0.25)} {p(0, 0.42)} Z")
    if suit == "diamonds":
        return (f"M{p(0, -0.5)} C{p(0.14, -0.3)} {p(0.26, -0.14)} {p(0.38, 0)} "
                f"C{p(0.26, 0.14)} {p(0.14, 0.3)} {p(0, 0.5)} C{p(-0.14, 0.3)} {p(-0.26, 0.14)} {p(-0.38, 0)} "
                f"C{p(-0.26, -0.14)} {p(-0.14, -0.3)} {p(0, -0.5)} Z")
    if suit == "spades":
        return (f"M{p(0, -0.5)} C{p(0.2, -0.25)} {p(0.5, -0.1)} {p(0.5, 0.12)} "
                f"C{p(0.5, 0.32)} {p(0.25, 0.38)} {p(0.06, 0.22)} "
                f"C{p(0.08, 0.36)} {p(0.14, 0.44)} {p(0.22, 0.5)} L{p(-0.22, 0.5)} "
                f"C{p(-0.14, 0.44)} {p(-0.08, 0.36)} {p(-0.06, 0.22)} "
                f"C{p(-0.25, 0.38)} {p(-0.5, 0.32)} {p(-0.5, 0.12)} "
                f"C{p(-0.5, -0.1)} {p(-0.2, -0.25)} {p(0, -0.5)} Z")
    # clubs: three lobes and a flared stem
    def lobe(x, y, r):
        return (f"M{p(x - r, y)} A{fmt(r * s)},{fmt(r * s)} 0 1 1 {p(x + r, y)} "
                f"A{fmt(r * s)},{fmt(r * s)} 0 1 1 {p(x - r, y)} Z ")
    return (lobe(0, -0.24, 0.22) + lobe(-0.25, 0.1, 0.22) + lobe(0.25, 0.1, 0.22) +
            f"M{p(-0.08, 0)} L{p(0.08, 0)} L{p(0.08, 0.2)} C{p(0.1, 0.36)} {p(0.16, 0.44)} {p(0.24, 0.5)} "
            f"L{p(-0.24, 0.5)} C{p(-0.16, 0.44)} {p(-0.1, 0.36)} {p(-0.08, 0.2)} Z")


SUITS = ["hearts", "clubs", "diamonds", "spades"]
SUIT_COLOUR = {"hearts": "#d8102a", "diamonds": "#d8102a", "clubs": "#1a1a24", "spades": "#1a1a24"}


def glossy_suit(svg, suit, cx, cy, s):
    colour = SUIT_COLOUR[suit]
    base = "#e0142e" if colour != "#1a1a24" else "#2c2c3a"
    d = suit_path(suit, cx, cy, s)
    svg.path(suit_path(suit, cx + s * 0.03, cy + s * 0.05, s), fill="#000000", opacity=0.3)
    svg.path(d, fill=svg.linear([(0, lighten(base, 0.35)), (0.55, base), (1, darken(base, 0.45))]),
             stroke=darken(base, 0.6), width=max(s * 0.025, 0.6))
    svg.ellipse(cx - s * 0.14, cy - s * 0.2, s * 0.17, s * 0.1, fill="#ffffff", opacity=0.45)
