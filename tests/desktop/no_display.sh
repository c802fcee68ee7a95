#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A start without a usable display ends at once with one line naming the problem and exit
# code 1, never with the toolkit's abort and a core dump.
set -uo pipefail
velmo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
bare=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE
      XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" SDL_AUDIODRIVER=dummy)
mkdir -m 700 "$work/run"

# expect <name> <wanted stderr pattern> <command...>
expect() {
    local name=$1 pattern=$2
    shift 2
    timeout 20 "$@" >"$work/out" 2>"$work/err"
    local rc=$?
    [ "$rc" -eq 1 ] || fail "$name: exit code $rc, wanted 1; stderr: $(cat "$work/err")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name: wanted one line on stderr, got: $(cat "$work/err")"
    grep -Eq "$pattern" "$work/err" || fail "$name: stderr was: $(cat "$work/err")"
    [ -s "$work/out" ] && fail "$name: printed on stdout: $(cat "$work/out")"
    [ -e "$work/config/velmo" ] && fail "$name: touched the settings folder"
    echo "ok: $name"
}

expect "no display at all" \
    '^velmo: cannot open a display: set DISPLAY or WAYLAND_DISPLAY, or run it inside a desktop session$' \
    "${bare[@]}" "$velmo"

# An X display named but not there: a display number with no server behind it. The other tests'
# servers take the lowest free numbers (Xvfb -displayfd, xvfb-run -a), so one this high stays free
# while this test runs.
for n in $(seq 64000 64099); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { free=":$n"; break; }
done
expect "X display not there" "^velmo: cannot open the display $free: " "${bare[@]}" DISPLAY="$free" "$velmo"

# Only a Wayland socket named, and none there.
expect "Wayland display not there" "^velmo: cannot open the display velmo-none: " \
    "${bare[@]}" WAYLAND_DISPLAY=velmo-none "$velmo"
echo "3 passed, 0 failed"
