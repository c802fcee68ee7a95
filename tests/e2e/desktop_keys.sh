#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop's standard keys and one window, on the real program: a second start brings the
# running window forward and ends at once with status 0 and no message box, also after the
# first copy was killed and left its socket; F11 switches the screen size option back and forth;
# Ctrl+Q leaves as the menu's exit does, a game under way ending and saved first.
velmo=$1
source "$(dirname "$0")/session.sh"
start_session
export QT_LOGGING_RULES="velmo.window.debug=true"

# A second start of the game: its status, which must come within seconds.
second_start() {
    "$velmo" --seed "$velmo_seed" >"$work/second.log" 2>&1 &
    local second=$!
    track_pid "$second"
    wait_gone "$second" 15 || fail "a second start stayed: $(cat "$work/second.log")"
    wait "$second" || fail "a second start ended with status $?: $(cat "$work/second.log")"
    if xdotool search --onlyvisible --name '^Slots_Velmo' >/dev/null 2>&1; then
        fail "a message box showed on a second start"
    fi
    grep -q 'brought forward' "$work/$1.log" || fail "the running copy was not asked forward: $(cat "$work/$1.log")"
}

start_at_table "$velmo"
second_start velmo
kill -0 "$pid" 2>/dev/null || fail "the running copy ended when a second one started"
echo "ok: a second start brings the window forward"

# F11: the display option, kept with the player's record; the table fills the screen, then
# goes back to its own window.
size() { xdotool search --onlyvisible --name '^Current Player' getwindowgeometry | sed -n 's/.*Geometry: //p'; }
for expected in "800 1280x1024" "600 800x600"; do
    read -r option geometry <<<"$expected"
    xdotool key F11
    for _ in $(seq 100); do [ "$(saved sizescreen)" = "$option" ] && [ "$(size)" = "$geometry" ] && break; sleep 0.1; done
    [ "$(saved sizescreen)" = "$option" ] || fail "F11 saved sizescreen=$(saved sizescreen), not $option"
    [ "$(size)" = "$geometry" ] || fail "F11: the window is $(size), not $geometry"
done
echo "ok: F11 switches to full screen and back"

# Ctrl+Q while the reels turn (the slowest reels: a game lasts seconds) is the menu's exit under
# its guard: the game under way ends and is saved first, then the game leaves with status 0.
for _ in $(seq 20); do
    click $coinsin
    sleep 1
    [ "$(saved amountinvested)" = 5000 ] && break
done
[ "$(saved amountinvested)" = 5000 ] || fail "inserting credit was not saved"
click $btnspin
wait_stored round spin -1 30          # saved before the draw: the reels turn
xdotool key ctrl+q
wait_gone "$pid" 30 || fail "Ctrl+Q did not leave"
wait "$pid" || fail "Ctrl+Q left with status $?"
[ "$(saved games)" = 1 ] || fail "the game under way was not saved: games=$(saved games)"
[ "$(saved bank)" = $((5000 - 25 + $(saved total))) ] || fail "credit $(saved bank) after winning $(saved total)"
echo "ok: Ctrl+Q during a game leaves once it is over and saved"

# Between games Ctrl+Q leaves at once.
start_velmo "$velmo" rest
pid=$velmo_pid
wait_for_window '^Current Player'
table ctrl+q
wait_gone "$pid" 20 || fail "Ctrl+Q between games did not leave"
wait "$pid" || fail "Ctrl+Q left with status $?"
[ "$(saved games)" = 1 ] || fail "games=$(saved games) after leaving"
echo "ok: Ctrl+Q leaves between games"

# A copy killed leaves its socket behind: the next start plays, and answers a second start.
start_velmo "$velmo" killed
wait_for_window '^Current Player'
kill -KILL "$velmo_pid"
wait "$velmo_pid" 2>/dev/null || true
ls "$XDG_RUNTIME_DIR"/velmo-*.socket >/dev/null 2>&1 || fail "the killed copy left no socket to test with"
start_velmo "$velmo" after
pid=$velmo_pid
wait_for_window '^Current Player'
kill -0 "$pid" 2>/dev/null || fail "the start after a kill did not play: $(cat "$work/after.log")"
second_start after
echo "ok: a killed copy's socket does not block"
kill -TERM "$pid"
wait_gone "$pid" 20 || fail "SIGTERM did not end the game"
echo "5 passed, 0 failed"
