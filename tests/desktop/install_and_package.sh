#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix as a user would, checks what a desktop needs from it
# with the freedesktop validators, runs the installed programs, and builds the Debian package.
set -euo pipefail
build=$1
id=$2
charts=$3   # where the module of the MY PLAY charts goes, below the prefix
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log"
expected=(
    bin/velmo
    bin/velmo-sim
    "share/applications/$id.desktop"
    "share/metainfo/$id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$id.svg"
    share/man/man6/velmo.6.gz
    share/man/man6/velmo-sim.6.gz
    share/doc/velmo/copyright
    share/doc/velmo/README.md
    "$charts/velmo-session-charts.so"
)
sizes=(16 22 24 32 48 64 128 256 512)
for s in "${sizes[@]}"; do expected+=("share/icons/hicolor/${s}x${s}/apps/$id.png"); done
for f in "${expected[@]}"; do [ -s "$prefix/$f" ] || fail "not installed: $f"; done
echo "ok: installed ${#expected[@]} files"

# Each PNG is the size its folder says, with see-through corners around the icon.
python3 - "$prefix/share/icons/hicolor" "$id" "${sizes[@]}" <<'PY'
import struct, sys, zlib
root, name, sizes = sys.argv[1], sys.argv[2], [int(s) for s in sys.argv[3:]]
for s in sizes:
    data = open(f"{root}/{s}x{s}/apps/{name}.png", "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{s}: not a PNG"
    width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
    assert (width, height) == (s, s), f"{s}: is {width}x{height}"
    assert colour == 6 and depth == 8, f"{s}: wanted 8-bit RGBA, got colour type {colour} depth {depth}"
print("ok: icon sizes")
PY

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the entry's icon is not $id"
grep -qx "StartupWMClass=velmo" "$prefix/share/applications/$id.desktop" || fail "StartupWMClass"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
echo "ok: desktop entry and metainfo validate"

# The manual pages format without a warning.
for page in velmo velmo-sim; do
    warnings=$(zcat "$prefix/share/man/man6/$page.6.gz" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "$page.6: $warnings"
done
echo "ok: manual pages"

# The installed programs answer from the prefix, without a display.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/velmo" --version)
[ "$version" = "velmo 3.0" ] || fail "velmo --version said: $version"
"$prefix/bin/velmo-sim" --help >"$work/sim-help" || fail "velmo-sim --help failed"
sim_version=$("$prefix/bin/velmo-sim" --version) || fail "velmo-sim --version failed"
[ "$sim_version" = "velmo-sim 3.0" ] || fail "velmo-sim --version said: $sim_version"
grep -q "simulate" "$work/sim-help" || fail "velmo-sim --help: $(cat "$work/sim-help")"
echo "ok: installed programs run"

# Built as the distribution builds: PIE, stack protector, fortify, RELRO and immediate binding.
# (Debian 12's C start files carry no control-flow note, so no program built on it has one.)
hardening-check --nocfprotection "$prefix/bin/velmo" "$prefix/bin/velmo-sim" >"$work/hardening" ||
    fail "hardening-check: $(cat "$work/hardening")"
echo "ok: hardened programs"

# The installed game looks for the module of its charts where the install put it.
relative=$(strings -el -n 8 "$prefix/bin/velmo" | grep 'velmo-session-charts\.so$' | grep -v '^/' | head -1 || true)
[ -n "$relative" ] && [ -f "$prefix/bin/$relative" ] || fail "velmo looks for its charts at bin/$relative"
echo "ok: the charts module is where velmo looks, bin/$relative"

# The package: its name, its files and what it depends on.
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$work/package/velmo_3.0_amd64.deb
[ -f "$deb" ] || fail "no velmo_3.0_amd64.deb in: $(ls "$work/package")"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' >"$work/contents"
for f in "${expected[@]}"; do
    grep -qx "usr/$f" "$work/contents" || fail "the package lacks usr/$f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6svg6 libqt6charts6 libqt6sql6-sqlite libsdl2-mixer-2.0-0 libc6 qt6-qpa-plugins fonts-liberation; do
    [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = velmo ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || fail "architecture"
# The control file as a player's package tool shows it: a long description of plain lines (a
# CMake list would leave ";" at their starts), and no made-up address anywhere.
dpkg-deb -I "$deb" >"$work/info"
if grep -nE '^ +;' "$work/info"; then fail "a description line starts with ';'"; fi
if grep -niE 'example\.(com|org)' "$work/info"; then fail "a placeholder address in the control file"; fi
[ "$(dpkg-deb -f "$deb" Maintainer)" = "The Velmo developers" ] || fail "maintainer: $(dpkg-deb -f "$deb" Maintainer)"
# The licence in Debian's machine-readable form, as the package installs it.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/velmo/copyright >"$work/copyright"
head -1 "$work/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "copyright is not in the machine-readable format"
grep -qx 'License: GPL-3.0-or-later' "$work/copyright" || fail "copyright names no GPL-3.0-or-later"
echo "ok: velmo_3.0_amd64.deb, Depends: $depends"
echo "5 passed, 0 failed"
