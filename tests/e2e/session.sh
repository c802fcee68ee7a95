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

# Keys of a section of halvekslot.ini as the last save left them, on one line; empty while there
# is none. Read by awk, for the tests poll it many times a second side by side.
stored() {
    local section=$1
    shift
    awk -v section="$section" -v keys="$*" '
        BEGIN { n = split(tolower(keys), want, " ") }
        /^\[/ { here = tolower($0) == "[" tolower(section) "]"; next }
        here && (eq = index($0, "=")) { value[tolower(substr($0, 1, eq - 1))] = substr($0, eq + 1) }
        END { for (i = 1; i <= n; i++) printf "%s%s", (i > 1 ? " " : ""), value[want[i]]; print "" }
    ' "$XDG_CONFIG_HOME/velmo/halvekslot.ini" 2>/dev/null || true
}
# A key of player 1's record as the last save left it.
saved() { stored player1 "$1"; }
# Waits up to `seconds` until a saved key holds `value`, and fails when it does not.
wait_stored() {
    local section=$1 key=$2 value=$3 deadline=$((SECONDS + ${4:-60}))
    while [ $SECONDS -lt $deadline ]; do
        [ "$(stored "$section" "$key")" = "$value" ] && return 0
        sleep 0.1
    done
    fail "$section/$key stayed '$(stored "$section" "$key")', not $value"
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
# A start on a loaded machine may take long: only a window that never comes fails.
wait_for_window() {
    local deadline=$((SECONDS + 60))
    until xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || fail "no window named $1"
        sleep 0.1
    done
}

window_of() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
wait_closed() {
    local deadline=$((SECONDS + 30))
    until [ -z "$(window_of "$1")" ]; do
        [ $SECONDS -lt $deadline ] || fail "window $1 did not close"
        sleep 0.1
    done
}
# Keys to a window, given the keyboard as a window manager would when it is clicked on or
# switched to; the pointer never moves.
keys_to() {
    local name=$1 id
    shift
    id=$(window_of "$name")
    [ -n "$id" ] || fail "no window $name for keys $*"
    xdotool windowfocus --sync "$id"
    xdotool key --delay 120 "$@"
}
table() { keys_to '^Current Player' "$@"; }

# Presses O on the table until the options window opens, which it does only once no game runs
# and autoplay is off: the table has come to rest by itself. T before it takes the total of a
# series when one waits. Closes the options again.
wait_at_rest() {
    local deadline=$((SECONDS + ${1:-120}))
    until [ -n "$(window_of '^Velmo Options$')" ]; do
        [ $SECONDS -lt $deadline ] || fail "the table never came to rest with autoplay off"
        table t o
        sleep 0.3
    done
    keys_to '^Velmo Options$' Escape
    wait_closed '^Velmo Options$'
}

# The buttons along the table's bottom row, by their x at 1x, and a click on one of them.
coinsin=102 btnspin=444 autoplayon=669
click() { xdotool mousemove "$1" 548 click 1; }

# Starts the game at its table on fresh records, with the large-display hint and the autoplay
# notice already seen, and the slowest reels so that input lands while they turn, or the reel
# speed given (1 is the fastest). Sets ini and pid.
start_at_table() {
    ini=$XDG_CONFIG_HOME/velmo/halvekslot.ini
    mkdir -p "$XDG_CONFIG_HOME/velmo"
    printf '[firststart]\nhintshown=-1\n\n[notice]\nautoplay=-1\n\n[player1]\nreelspeed=%s\n' "${2:-10}" >"$ini"
    start_velmo "$1" velmo
    pid=$velmo_pid
    wait_for_window '^Current Player'
}

# Presses INSERT CREDIT until the credit is saved (the table may take a while to answer first).
insert_credit() {
    until [ "$(saved amountinvested)" -ge 5000 ] 2>/dev/null; do
        [ $SECONDS -lt 60 ] || fail "inserting credit was never saved"
        click $coinsin
        sleep 0.5
    done
}
