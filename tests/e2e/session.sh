# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end tests: a private virtual X display, a private home for the game's
# records, and a clean-up that ends only what this test started, by process id, however the
# test ends. Other copies of the game and other tests' displays on the machine are never touched.
#
#   source "$(dirname "$0")/session.sh"
#   start_session                  # sets DISPLAY, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_RUNTIME_DIR; $work is scratch
#   start_velmo "$velmo" name      # starts the game; its pid is in $velmo_pid, its log in $work/name.log
#   "$velmo" --seed "$velmo_seed"  # how a test that starts the game itself starts it
#   track_pid "$pid"               # anything else started by hand, to be ended at clean-up
#   saved bank                     # a key of player 1's record as the last save left it

set -euo pipefail

e2e_pids=()
xvfb_pid=""
# Every copy plays from this seed: its games follow the clicks, never the time of day.
velmo_seed=20261213
work=$(mktemp -d)

track_pid() { e2e_pids+=("$1"); }

end_session() {
    local pid
    for pid in "${e2e_pids[@]}"; do
        kill -KILL "$pid" 2>/dev/null || true
    done
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap end_session EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Xvfb picks a free display number itself and writes it once it accepts connections, so two
# tests never race for the same display and no lock file needs guessing.
start_session() {
    local number="$work/display" _
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ "$(tail -c1 "$number" | wc -l)" = 1 ] && break   # the whole line is written
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
        sleep 0.1
    done
    [ -s "$number" ] || fail "Xvfb gave no display"
    export DISPLAY=":$(tr -d '[:space:]' <"$number")"
    export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run SDL_AUDIODRIVER=dummy
    mkdir -m 700 "$work/run"
}

start_velmo() {
    "$1" --seed "$velmo_seed" >"$work/$2.log" 2>&1 &
    velmo_pid=$!
    track_pid "$velmo_pid"
}

# A key of player 1's record in halvekslot.ini as the last save left it; empty while there is none.
saved() {
    python3 - "$XDG_CONFIG_HOME/velmo/halvekslot.ini" "$1" <<'PY'
import configparser, sys
game = configparser.ConfigParser(interpolation=None)
game.read(sys.argv[1], encoding="utf-8")
print(game["player1"].get(sys.argv[2], "") if "player1" in game else "")
PY
}

# Waits until a process ends by itself; false if it still runs after `seconds`.
wait_gone() {
    local pid=$1 seconds=${2:-10} _
    for _ in $(seq $((seconds * 10))); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# Waits until a window whose title matches the pattern shows (the table's title begins with
# "Current Player", the game's message boxes are titled "Slots_Velmo").
wait_for_window() {
    local _
    for _ in $(seq 200); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "no window named $1"
}

# The buttons along the table's bottom row, by their x at 1x, and a click on one of them.
coinsin=102 btnspin=444 autoplayon=669
click() { xdotool mousemove "$1" 548 click 1; }

# Starts the game at its table on fresh records with the slowest reels, so that input lands
# while they turn, and with the large-display hint and the autoplay notice already seen. Sets
# ini and pid.
start_at_table() {
    ini=$XDG_CONFIG_HOME/velmo/halvekslot.ini
    mkdir -p "$XDG_CONFIG_HOME/velmo"
    printf '[firststart]\nhintshown=-1\n\n[notice]\nautoplay=-1\n\n[player1]\nreelspeed=10\n' >"$ini"
    start_velmo "$1" velmo
    pid=$velmo_pid
    wait_for_window '^Current Player'
}
