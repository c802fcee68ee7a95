#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes every SVG picture of the game into assets/art/svg and the resource file listing them.

Run after changing any painter: python3 tools/art/make_art.py
The folders and counts match the catalogue in assets/art/catalogue.cpp.
"""

import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from artkit import features, symbols, table  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
ART = ROOT / "assets" / "art"


def pictures():
    """(folder, index, svg text) for every picture that has an SVG source."""
    for i in range(1, 15):
        yield "symbols", i, symbols.symbol(i)
    yield from table.pictures()
    yield from features.pictures()


def main():
    out = ART / "svg"
    files = []
    for folder, index, text in pictures():
        path = out / folder / f"{index:02d}.svg"
        path.parent.mkdir(parents=True, exist_ok=True)
        if not path.exists() or path.read_text() != text:
            path.write_text(text)
        files.append(path.relative_to(ART).as_posix())
    stale = {p.relative_to(ART).as_posix() for p in out.rglob("*.svg")} - set(files)
    for name in stale:
        (ART / name).unlink()
    entries = "\n".join(f'    <file alias="{f[len("svg/"):]}">{f}</file>' for f in sorted(files))
    qrc = f'<RCC>\n  <qresource prefix="/art">\n{entries}\n  </qresource>\n</RCC>\n'
    (ART / "art.qrc").write_text(qrc)
    print(f"{len(files)} pictures written")


if __name__ == "__main__":
    main()
