# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A small SVG writer limited to what Qt's SVG renderer draws: shapes, paths, gradients, text, opacity.

Qt's renderer has no filters, masks or clip paths, so glows are radial gradients and light is layered fills.
"""

import math
import re


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def mix(a, b, t):
    """Blend two #rrggbb colours, t=0 gives a."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def invert_colours(text):
    """The photographic negative of every #rrggbb colour in an SVG text."""
    return re.sub(r"#([0-9a-fA-F]{6})\b",
                  lambda m: "#" + f"{0xFFFFFF - int(m.group(1), 16):06x}", text)


class Svg:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self.count = 0

    # -- definitions -------------------------------------------------------
    def _id(self, prefix):
        self.count += 1
        return f"{prefix}{self.count}"

    @staticmethod
    def _stops(stops):
        out = []
        for stop in stops:
            offset, colour = stop[0], stop[1]
            opacity = stop[2] if len(stop) > 2 else 1
            extra = f' stop-opacity="{fmt(opacity)}"' if opacity != 1 else ""
            out.append(f'<stop offset="{fmt(float(offset))}" stop-color="{colour}"{extra}/>')
        return "".join(out)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        gid = self._id("l")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs.append(
            f'<linearGradient id="{gid}"{units} x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}">'
            f"{self._stops(stops)}</linearGradient>")
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self._id("r")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        focus = ""
        if fx is not None:
            focus = f' fx="{fmt(fx)}" fy="{fmt(fy)}"'
        self.defs.append(
            f'<radialGradient id="{gid}"{units} cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"{focus}>'
            f"{self._stops(stops)}</radialGradient>")
        return f"url(#{gid})"

    # -- drawing -------------------------------------------------------------
    @staticmethod
    def _style(fill="none", stroke=None, width=1, opacity=1, join="round", extra=""):
        s = f' fill="{fill}"'
        if stroke:
            s += f' stroke="{stroke}" stroke-width="{fmt(float(width))}" stroke-linejoin="{join}"'
        if opacity != 1:
            s += f' opacity="{fmt(float(opacity))}"'
        return s + extra

    def raw(self, text):
        self.body.append(text)

    def rect(self, x, y, w, h, r=0, **style):
        rr = f' rx="{fmt(float(r))}" ry="{fmt(float(r))}"' if r else ""
        self.body.append(f'<rect x="{fmt(float(x))}" y="{fmt(float(y))}" width="{fmt(float(w))}" '
                         f'height="{fmt(float(h))}"{rr}{self._style(**style)}/>')

    def circle(self, cx, cy, r, **style):
        self.body.append(f'<circle cx="{fmt(float(cx))}" cy="{fmt(float(cy))}" r="{fmt(float(r))}"{self._style(**style)}/>')

    def ellipse(self, cx, cy, rx, ry, **style):
        self.body.append(f'<ellipse cx="{fmt(float(cx))}" cy="{fmt(float(cy))}" rx="{fmt(float(rx))}" '
                         f'ry="{fmt(float(ry))}"{self._style(**style)}/>')

    def path(self, d, **style):
        self.body.append(f'<path d="{d}"{self._style(**style)}/>')

    def poly(self, points, **style):
        pts = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)
        self.body.append(f'<polygon points="{pts}"{self._style(**style)}/>')

    def line(self, x1, y1, x2, y2, stroke, width=1, opacity=1, cap="round"):
        op = f' opacity="{fmt(float(opacity))}"' if opacity != 1 else ""
        self.body.append(f'<line x1="{fmt(float(x1))}" y1="{fmt(float(y1))}" x2="{fmt(float(x2))}" y2="{fmt(float(y2))}" '
                         f'stroke="{stroke}" stroke-width="{fmt(float(width))}" stroke-linecap="{cap}"{op}/>')

    def text(self, x, y, content, size, family="Arial", weight="bold", anchor="middle", spacing=None,
             style_attr=None, **style):
        sp = f' letter-spacing="{fmt(float(spacing))}"' if spacing is not None else ""
        st = f' font-style="{style_attr}"' if style_attr else ""
        self.body.append(f'<text x="{fmt(float(x))}" y="{fmt(float(y))}" font-family="{family}" '
                         f'font-size="{fmt(float(size))}" font-weight="{weight}"{st} text-anchor="{anchor}"{sp}'
                         f'{self._style(**style)}>{content}</text>')

    def begin(self, transform=None, opacity=1):
        attrs = ""
        if transform:
            attrs += f' transform="{transform}"'
        if opacity != 1:
            attrs += f' opacity="{fmt(float(opacity))}"'
        self.body.append(f"<g{attrs}>")

    def end(self):
        self.body.append("</g>")

    def render(self):
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
                f'width="{self.width}" height="{self.height}" viewBox="0 0 {self.width} {self.height}">\n'
                f'<defs>{"".join(self.defs)}</defs>\n' + "\n".join(self.body) + "\n</svg>\n")


def star_points(cx, cy, outer, inner, n=5, rotation=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rotation + i * 180 / n)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def clip_polygon(points, x0, y0, x1, y1):
    """Sutherland-Hodgman clip to a rectangle, because Qt's SVG renderer ignores clip paths."""
    def clip(pts, inside, cross):
        out = []
        for i, cur in enumerate(pts):
            prev = pts[i - 1]
            if inside(cur):
                if not inside(prev):
                    out.append(cross(prev, cur))
                out.append(cur)
            elif inside(prev):
                out.append(cross(prev, cur))
        return out

    def at_x(x):
        return lambda p, q: (x, p[1] + (q[1] - p[1]) * (x - p[0]) / (q[0] - p[0]))

    def at_y(y):
        return lambda p, q: (p[0] + (q[0] - p[0]) * (y - p[1]) / (q[1] - p[1]), y)

    pts = list(points)
    for inside, cross in ((lambda p: p[0] >= x0, at_x(x0)), (lambda p: p[0] <= x1, at_x(x1)),
                          (lambda p: p[1] >= y0, at_y(y0)), (lambda p: p[1] <= y1, at_y(y1))):
        if not pts:
            break
        pts = clip(pts, inside, cross)
    return pts
