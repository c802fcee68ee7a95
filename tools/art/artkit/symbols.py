# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The fourteen reel symbols, each a full opaque 125 x 125 cell on the ivory reel band."""

import math

from . import parts as P
from .svg import Svg, clip_polygon, darken, lighten, star_points

CELL = 125
C = CELL / 2


def reel_face(svg, highlight=0.0):
    """The reel band: ivory, shaded at both sides like a drum, continuous from cell to cell."""
    svg.rect(0, 0, CELL, CELL, fill=svg.linear(
        [(0, "#a99cc4"), (0.12, "#e4ddf0"), (0.5, "#fffdf6"), (0.88, "#e4ddf0"), (1, "#a99cc4")], 0, 0, 1, 0))
    if highlight:
        svg.rect(0, 0, CELL, CELL, fill=svg.radial([(0, "#fff2a8", 0.9 * highlight), (0.7, "#ffd860", 0.35 * highlight),
                                                    (1, "#ffc830", 0.1 * highlight)]))


def halo(svg, colour, strength=0.55, r=56):
    svg.circle(C, C, r, fill=svg.radial([(0, lighten(colour, 0.6), strength), (0.6, colour, strength * 0.35),
                                         (1, colour, 0)]))


def crown(svg, glow_strength=1.0):
    halo(svg, "#ffc400", 0.7 * glow_strength, 60)
    for i in range(12):
        a = math.radians(i * 30 + 15)
        tip = (C + 64 * math.cos(a), 60 + 64 * math.sin(a))
        svg.poly([(C, 60), (C + 64 * math.cos(a - 0.09), 60 + 64 * math.sin(a - 0.09)), tip],
                 fill="#ffe680", opacity=0.35 * glow_strength)
    body = [(17, 40), (31, 68), (40, 44), (51, 66), (62.5, 24), (74, 66), (85, 44), (94, 68), (108, 40),
            (101, 88), (24, 88)]
    P.shadow_ellipse(svg, C + 2, 104, 44, 7)
    svg.poly(body, fill=P.gold_linear(svg), stroke=P.GOLD_DARK, width=2)
    # Red velvet showing between the points.
    svg.poly([(31, 68), (40, 50), (51, 66), (62.5, 34), (74, 66), (85, 50), (94, 68), (92, 76), (33, 76)],
             fill=svg.linear([(0, "#ff5a6a"), (1, "#8a0018")]), opacity=0.9)
    svg.poly([(31, 68), (40, 50), (51, 66), (62.5, 34), (74, 66), (85, 50), (94, 68)], fill="none",
             stroke=P.GOLD_HI, width=1.2, opacity=0.8)
    svg.rect(22, 76, 81, 20, 4, fill=svg.linear([(0, P.GOLD_HI), (0.4, P.GOLD), (0.6, P.GOLD_MID), (1, P.GOLD_DARK)]),
             stroke=P.GOLD_DARK, width=1.5)
    for x, colour in ((36, P.SAPPHIRE), (62.5, P.RUBY), (89, P.EMERALD)):
        svg.ellipse(x, 86, 7.5 if x == 62.5 else 6, 6, fill=svg.radial(
            [(0, lighten(colour, 0.7)), (0.5, colour), (1, darken(colour, 0.5))], cx=0.4, cy=0.35),
            stroke=P.GOLD_DARK, width=1)
        svg.circle(x - 2, 84, 1.6, fill="#ffffff", opacity=0.9)
    for x, y in ((17, 40), (40, 44), (62.5, 24), (85, 44), (108, 40)):
        svg.circle(x, y - 3, 5.5, fill=svg.radial([(0, "#ffffff"), (0.6, "#f0e6ff"), (1, "#a898c0")], cx=0.35, cy=0.3),
                   stroke="#6a5a80", width=0.8)
    P.sparkle(svg, 62.5, 20, 12)
    P.sparkle(svg, 100, 60, 7, opacity=0.9)
    P.sparkle(svg, 28, 102, 6, opacity=0.8)


def brilliant(svg):
    """A diamond seen from the side: crown facets above the girdle, pavilion below."""
    halo(svg, "#8fe8ff", 0.6)
    ice = "#cdf6ff"
    girdle = [(12 + i * 16.83, 50) for i in range(7)]
    top = [(38 + i * 12.25, 27) for i in range(5)]
    culet = (62.5, 108)
    P.shadow_ellipse(svg, C + 2, 110, 30, 5)
    shades = ["#ffffff", "#a8e6ff", "#e8fbff", "#6cc8f0", "#f4feff", "#8cd6f4", "#d8f6ff"]
    # crown
    crown_pts = [girdle[0], top[0], girdle[1], top[1], girdle[2], top[2], girdle[3], top[3], girdle[4], top[4],
                 girdle[5], top[4], girdle[6]]
    svg.poly([girdle[0], top[0], top[4], girdle[6]], fill=ice, stroke="#2a6a90", width=2)
    for i in range(len(crown_pts) - 2):
        svg.poly(crown_pts[i:i + 3], fill=shades[i % len(shades)], stroke="#5aaed0", width=0.5)
    svg.poly(top + [(top[-1][0] - 4, 33), (top[0][0] + 4, 33)], fill=svg.linear(
        [(0, "#ffffff"), (1, "#bdeeff")]), stroke="#5aaed0", width=0.5)
    # pavilion
    mid = [(girdle[i][0] + (culet[0] - girdle[i][0]) * 0.35, 50 + (culet[1] - 50) * 0.35) for i in range(7)]
    for i in range(6):
        svg.poly([girdle[i], girdle[i + 1], mid[i + 1], mid[i]],
                 fill=shades[(i * 3 + 1) % len(shades)], stroke="#5aaed0", width=0.5)
        svg.poly([mid[i], mid[i + 1], culet], fill=darken(shades[(i * 2 + 3) % len(shades)], 0.08 + 0.04 * (i % 2)),
                 stroke="#5aaed0", width=0.5)
    svg.poly([girdle[0], top[0], top[4], girdle[6], culet], fill="none", stroke="#1f5a80", width=2)
    svg.line(girdle[0][0], 50, girdle[6][0], 50, "#ffffff", 1.2)
    P.sparkle(svg, 44, 33, 13)
    P.sparkle(svg, 86, 72, 8, opacity=0.9)
    P.sparkle(svg, 104, 24, 6, opacity=0.8)


def heart_ring(cx, cy, s, k=1.0, dy=0.0):
    pts = []
    for i in range(18):
        t = 2 * math.pi * i / 18
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((cx + x * s * k, cy + y * s * k + dy))
    return pts


def ruby(svg):
    halo(svg, "#ff4060", 0.45)
    rings = [heart_ring(C, 64, 2.85), heart_ring(C, 64, 2.85, 0.78, -2), heart_ring(C, 64, 2.85, 0.5, -4)]
    P.faceted_gem(svg, rings, P.RUBY, C, 62, sparkle_at=[(46, 42, 10), (86, 82, 5)])


def emerald(svg):
    halo(svg, "#40ff90", 0.4)

    def octagon(w, h, cut):
        x0, y0, x1, y1 = C - w / 2, C - h / 2, C + w / 2, C + h / 2
        return [(x0 + cut, y0), (x1 - cut, y0), (x1, y0 + cut), (x1, y1 - cut),
                (x1 - cut, y1), (x0 + cut, y1), (x0, y1 - cut), (x0, y0 + cut)]
    rings = [octagon(76, 94, 17), octagon(62, 80, 13), octagon(48, 66, 10), octagon(34, 52, 7)]
    P.faceted_gem(svg, rings, P.EMERALD, C, C, sparkle_at=[(44, 30, 10), (88, 96, 5)])


def sapphire(svg):
    halo(svg, "#6090ff", 0.45)
    outline = P.polygon(C, C, 46, 44, 16)
    rings = [outline, P.polygon(C, C, 34, 32, 16, rotation=-90 + 11.25), P.polygon(C, C, 22, 21, 16)]
    P.faceted_gem(svg, rings, P.SAPPHIRE, C, C, sparkle_at=[(46, 40, 10), (90, 86, 5)])


def trillion(cx, cy, r, k=1.0, dy=0.0):
    pts = []
    for corner in range(3):
        a0 = math.radians(-90 + corner * 120)
        a1 = math.radians(-90 + (corner + 1) * 120)
        for j in range(5):
            t = j / 5
            a = a0 + (a1 - a0) * t
            # Sides bow outwards, corners are slightly rounded.
            bulge = 1 - 0.42 * math.sin(math.pi * t) if j else 0.9
            pts.append((cx + r * k * bulge * math.cos(a), cy + r * k * bulge * math.sin(a) + dy))
    return pts


def amethyst(svg):
    halo(svg, "#c070ff", 0.45)
    rings = [trillion(C, 68, 62), trillion(C, 68, 62, 0.72, -1), trillion(C, 68, 62, 0.44, -2)]
    P.faceted_gem(svg, rings, P.AMETHYST, C, 68, sparkle_at=[(52, 46, 9)])


def pear_ring(cx, cy, s, k=1.0, dy=0.0):
    pts = []
    for i in range(16):
        t = 2 * math.pi * i / 16
        x = math.sin(t) * (1 - 0.55 * (1 + math.cos(t)) / 2) * 0.9
        y = -math.cos(t)
        pts.append((cx + x * s * k, cy + y * s * k * 1.12 + dy))
    return pts


def topaz(svg):
    halo(svg, "#ffb040", 0.35, 48)
    rings = [pear_ring(C, 66, 40), pear_ring(C, 66, 40, 0.7, 2), pear_ring(C, 66, 40, 0.42, 4)]
    P.faceted_gem(svg, rings, P.TOPAZ, C, 66, sparkle_at=[(54, 56, 7)])


def card_letter(svg, letter, colour):
    halo(svg, colour, 0.35, 54)
    svg.circle(C, C, 46, fill="none", stroke=lighten(colour, 0.4), width=2, opacity=0.5)
    y = 96
    size = 92
    svg.text(C + 3, y + 4, letter, size, family="Times New Roman", fill="#000000", stroke="#000000", width=6,
             opacity=0.35)
    svg.text(C, y, letter, size, family="Times New Roman", fill=P.GOLD_DARK, stroke=P.GOLD_DARK, width=10)
    svg.text(C, y, letter, size, family="Times New Roman", fill=P.GOLD, stroke=P.gold_linear(svg), width=7)
    svg.text(C, y, letter, size, family="Times New Roman", fill=svg.linear(
        [(0, lighten(colour, 0.6)), (0.45, colour), (1, darken(colour, 0.55))]), stroke=darken(colour, 0.6), width=1.6)
    svg.ellipse(C - 10, 40, 22, 7, fill="#ffffff", opacity=0.3)


def rays(svg, cx, cy, n, length, colour, opacity, phase=0.0, width_deg=None, within=None):
    half = (width_deg or 180 / n) / 2
    for i in range(n):
        a = math.radians(phase + i * 360 / n)
        d = math.radians(half)
        ray = [(cx, cy), (cx + length * math.cos(a - d), cy + length * math.sin(a - d)),
               (cx + length * math.cos(a + d), cy + length * math.sin(a + d))]
        if within:
            ray = clip_polygon(ray, *within)
        if len(ray) >= 3:
            svg.poly(ray, fill=colour, opacity=opacity)


def wild_tile(svg, x, y, w, h, phase=0.0, pulse=0.5, words=("WILD",)):
    """The wild's own tile: a magenta sunburst in a gold frame; also drawn reel-high by the wild animation."""
    cx, cy = x + w / 2, y + h / 2
    svg.rect(x, y, w, h, fill=svg.radial([(0, "#ff4ad8"), (0.45, "#a0109a"), (1, "#32054a")]))
    rays(svg, cx, cy, 16, max(w, h), "#ffd0ff", 0.14 + 0.08 * pulse, phase, within=(x, y, x + w, y + h))
    svg.circle(cx, cy, min(w, h) * 0.55, fill=svg.radial([(0, "#fff0a0", 0.55 + 0.3 * pulse), (1, "#ff60e0", 0)]))
    P.gold_bevel(svg, x + 2, y + 2, w - 4, h - 4, 10, t=3)
    svg.rect(x + 7, y + 7, w - 14, h - 14, 7, fill="none", stroke="#000000", width=1, opacity=0.4)
    # The bevel covered the burst: draw it again inside the rim.
    svg.rect(x + 6, y + 6, w - 12, h - 12, 7, fill=svg.radial([(0, "#ff5ae0"), (0.5, "#b0129e"), (1, "#3a0656")]))
    rays(svg, cx, cy, 16, max(w, h), "#ffe0ff", 0.12 + 0.1 * pulse, phase, within=(x + 6, y + 6, x + w - 6, y + h - 6))
    svg.circle(cx, cy, min(w, h) * 0.5, fill=svg.radial([(0, "#fff4b0", 0.5 + 0.35 * pulse), (1, "#ff60e0", 0)]))


def wild(svg):
    wild_tile(svg, 0, 0, CELL, CELL)
    P.sparkle(svg, 24, 26, 9)
    P.sparkle(svg, 102, 100, 8)
    P.embossed_text(svg, C, 76, "WILD", 37, outline="#5a0010", spacing=-1,
                    fill_stops=[(0, "#fffbe0"), (0.4, "#ffd640"), (0.6, "#e08a10"), (1, "#ffe890")])


def beveled_star(svg, cx, cy, outer, inner, light="#fff3a0", dark="#c27a06", n=5, rotation=-90):
    pts = star_points(cx, cy, outer, inner, n, rotation)
    svg.poly(pts, fill=P.GOLD_DARK, stroke="#5a3000", width=2.5)
    for i in range(0, 2 * n, 2):
        tip = pts[i]
        left = pts[i - 1]
        right = pts[(i + 1) % (2 * n)]
        svg.poly([(cx, cy), left, tip], fill=light)
        svg.poly([(cx, cy), tip, right], fill=dark)
    svg.poly(pts, fill="none", stroke="#fff8d0", width=0.8, opacity=0.8)


def scatter_picture(svg, pulse=0.0, spin=0.0, background=True):
    """The scatter star; pulse 0..1 and spin (degrees) animate its glow and twinkles."""
    if background:
        reel_face(svg)
    svg.circle(C, 54, 58, fill=svg.radial([(0, "#fff7a0", 0.75 + 0.25 * pulse), (0.5, "#ffb000", 0.3 + 0.4 * pulse),
                                           (1, "#ff8000", 0)]))
    rays(svg, C, 54, 12, 60 + 8 * pulse, "#ffe060", 0.25 + 0.3 * pulse, spin)
    grow = 1 + 0.1 * pulse
    P.shadow_ellipse(svg, C + 2, 92, 34, 5, 0.35)
    beveled_star(svg, C, 54, 47 * grow, 20 * grow)
    svg.circle(C, 54, 11 * grow, fill=svg.radial([(0, "#ffb0c0"), (0.5, P.RUBY), (1, "#600010")], cx=0.4, cy=0.35),
               stroke=P.GOLD_DARK, width=1)
    svg.circle(C - 3, 51, 3, fill="#ffffff", opacity=0.8)
    # ribbon
    svg.poly([(6, 88), (20, 84), (20, 110), (6, 112), (12, 100)], fill="#7a0014")
    svg.poly([(119, 88), (105, 84), (105, 110), (119, 112), (113, 100)], fill="#7a0014")
    svg.rect(15, 84, 95, 26, 4, fill=svg.linear([(0, "#ff4a5a"), (0.5, "#c00018"), (1, "#7a0010")]),
             stroke=P.GOLD, width=2)
    svg.text(C, 103, "SCATTER", 16.5, fill="#fff4c0", stroke="#400008", width=0.8, spacing=0.3)
    for k in range(3):
        a = math.radians(spin * 2 + k * 120)
        P.sparkle(svg, C + 50 * math.cos(a), 54 + 40 * math.sin(a), 6 + 5 * pulse, opacity=0.6 + 0.4 * pulse)


def scatter(svg):
    scatter_picture(svg)


def bell(svg, cx, cy, s, swing=0.0):
    svg.begin(f"rotate({swing:.2f} {cx:.2f} {cy - 22 * s:.2f})")
    svg.circle(cx, cy - 22 * s, 4 * s, fill=P.gold_linear(svg), stroke=P.GOLD_DARK, width=1)
    svg.circle(cx, cy + 20 * s, 5 * s, fill=svg.radial([(0, P.GOLD_HI), (1, P.GOLD_DARK)]), stroke="#5a3000", width=1)
    d = (f"M{cx - 20 * s:.2f},{cy + 14 * s:.2f} C{cx - 18 * s:.2f},{cy - 2 * s:.2f} {cx - 16 * s:.2f},{cy - 19 * s:.2f} "
         f"{cx:.2f},{cy - 19 * s:.2f} C{cx + 16 * s:.2f},{cy - 19 * s:.2f} {cx + 18 * s:.2f},{cy - 2 * s:.2f} "
         f"{cx + 20 * s:.2f},{cy + 14 * s:.2f} L{cx + 24 * s:.2f},{cy + 19 * s:.2f} L{cx - 24 * s:.2f},{cy + 19 * s:.2f} Z")
    svg.path(d, fill=svg.linear([(0, P.GOLD_DARK), (0.3, P.GOLD), (0.45, P.GOLD_HI), (0.7, P.GOLD_MID), (1, "#6a3c04")],
                                0, 0, 1, 0), stroke="#5a3000", width=1.4)
    svg.rect(cx - 24 * s, cy + 13 * s, 48 * s, 6 * s, 2 * s, fill=P.gold_linear(svg), stroke="#5a3000", width=1)
    svg.end()


def poster(svg, shake=0.0, glow=0.0, swing=0.0, rings=0):
    reel_face(svg)
    if glow:
        svg.circle(C, C, 66, fill=svg.radial([(0, "#fff080", 0.9 * glow), (0.6, "#ffb000", 0.5 * glow), (1, "#ff8000", 0)]))
    svg.begin(f"rotate({shake:.2f} {C} {C})")
    P.shadow_ellipse(svg, C + 3, 118, 46, 5, 0.4)
    P.gold_bevel(svg, 14, 8, 97, 110, 8, t=4)
    svg.rect(21, 15, 83, 96, 4, fill=svg.linear([(0, "#fff8e0"), (1, "#f0d8a0")]), stroke="#a07010", width=1)
    svg.rect(21, 15, 83, 24, 4, fill=svg.linear([(0, "#ff3a4a"), (1, "#a00018")]))
    svg.text(C, 32.5, "JACKPOT", 14.5, fill="#fff0b0", stroke="#500008", width=0.6, spacing=0.2)
    bell(svg, C, 70, 1.0, swing)
    for x in (32, 93):
        svg.poly(star_points(x, 98, 6, 2.6), fill=P.RED, stroke="#600010", width=0.6)
    svg.text(C, 104, "$ $ $", 12, fill="#0a7a2a", stroke="#003010", width=0.4)
    svg.end()
    for k in range(rings):
        r = 30 + 10 * k
        for side in (-1, 1):
            a0, a1 = math.radians(-40), math.radians(40)
            x0 = C + side * r * math.cos(a0)
            y0 = 66 + r * math.sin(a0)
            x1 = C + side * r * math.cos(a1)
            y1 = 66 + r * math.sin(a1)
            svg.path(f"M{x0:.2f},{y0:.2f} A{r},{r} 0 0 {1 if side > 0 else 0} {x1:.2f},{y1:.2f}", fill="none",
                     stroke="#ff2020", width=2.5, opacity=0.85 - 0.2 * k)


def logo_badge(svg, cx, cy, w, h, size):
    P.shadow_ellipse(svg, cx + 2, cy + h / 2 + 4, w * 0.45, 6, 0.4)
    svg.ellipse(cx, cy, w / 2, h / 2, fill=P.gold_linear(svg), stroke=P.GOLD_DARK, width=1.5)
    svg.ellipse(cx, cy, w / 2 - 4, h / 2 - 4, fill=svg.radial([(0, P.PURPLE_LIGHT), (0.7, P.PURPLE), (1, P.PURPLE_DEEP)],
                                                              cy=0.35))
    svg.ellipse(cx, cy - h * 0.2, w * 0.38, h * 0.16, fill="#ffffff", opacity=0.14)
    P.embossed_text(svg, cx, cy + size * 0.35, "VELMO", size, outline="#2a0800", spacing=0.5)


def logo(svg):
    reel_face(svg)
    halo(svg, "#c080ff", 0.5, 60)
    # A little crown on the badge ties the logo to the top symbol.
    svg.poly([(44, 40), (50, 24), (56, 34), (62.5, 18), (69, 34), (75, 24), (81, 40)], fill=P.gold_linear(svg),
             stroke=P.GOLD_DARK, width=1.2)
    for x, y in ((50, 24), (62.5, 18), (75, 24)):
        svg.circle(x, y, 2.6, fill="#ffffff", stroke="#806090", width=0.5)
    logo_badge(svg, C, 68, 116, 58, 27)
    P.sparkle(svg, 100, 44, 8)
    P.sparkle(svg, 24, 92, 6)


PAINTERS = [
    crown, brilliant, ruby, emerald, sapphire, amethyst,
    lambda s: card_letter(s, "K", "#2a5ae8"),
    lambda s: card_letter(s, "Q", "#e01860"),
    lambda s: card_letter(s, "J", "#14a040"),
    topaz, wild, scatter, poster, logo,
]


def symbol(index):
    svg = Svg(CELL, CELL)
    painter = PAINTERS[index - 1]
    if painter not in (wild, scatter, poster, logo):
        reel_face(svg)
    painter(svg)
    return svg.render()
