#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual X display, driven with real mouse and key input: a second copy
# hands over to the first and ends, credit and a played game survive SIGTERM, the INI files read cleanly with an
# ordinary INI parser, and a table window destroyed from outside saves and ends the game.
velmo=$1
source "$(dirname "$0")/session.sh"
start_session

start_velmo "$velmo" velmo
pid=$velmo_pid
wait_for_window '^Slots_Velmo$'   # the first start's hint about the large display
keys_to '^Slots_Velmo$' Return
wait_closed '^Slots_Velmo$'

# A second copy hands over to the first and ends without touching the records.
start_velmo "$velmo" second
second=$velmo_pid
wait_gone "$second" 15 || fail "the second copy kept running"
kill -0 "$pid" 2>/dev/null || fail "the first copy ended"

# Waits until the game itself has saved the key with the value: the save after each game step,
# long before any exit.
wait_saved() {
    local _
    for _ in $(seq 300); do
        [ "$(saved "$1")" = "$2" ] && return 0
        sleep 0.1
    done
    fail "$1 was never saved as $2 (saved: '$(saved "$1")')"
}

# The table opens at the top left corner: insert credit, then spin, with real clicks.
xdotool mousemove 102 548 click 1   # coinsin
wait_saved amountinvested 5000
xdotool mousemove 444 548 click 1   # btnspin
wait_saved games 1
kill -TERM "$pid"
wait_gone "$pid" 10 || fail "SIGTERM did not end the game"

python3 - "$XDG_CONFIG_HOME/velmo" <<'PY'
import configparser, sys
folder = sys.argv[1]
game = configparser.ConfigParser(interpolation=None)
game.read(f"{folder}/halvekslot.ini", encoding="utf-8")
meters = configparser.ConfigParser(interpolation=None)
meters.read(f"{folder}/allslot.ini", encoding="utf-8")
p = game["player1"]
keys = ["sizescreen", "howmanyspins", "soundonoff", "machinepay", "winroll", "reelspeed", "amountinvested",
        "wager", "total", "bank", "games", "currentplayer", "grandwon", "majorwon", "minorwon", "jackpotbank"]
missing = [k for k in keys if k not in p]
assert not missing, f"missing keys {missing}"
assert p["amountinvested"] == "5000", p["amountinvested"]
assert p["games"] == "1" and p["wager"] == "25", (p["games"], p["wager"])
# The credit is what was inserted, less the bet, plus the game's win.
assert int(p["bank"]) == 5000 - 25 + int(p["total"]), (p["bank"], p["total"])
assert int(meters["player1"]["grand"]) == 200050, meters["player1"]["grand"]
print("credit", p["bank"], "won", p["total"])
PY

# The table's X window destroyed from outside: the game saves and ends, and the next start plays.
start_velmo "$velmo" destroyed
pid=$velmo_pid
wait_for_window '^Current Player'
xdotool mousemove 102 548 click 1   # coinsin
wait_saved amountinvested 10000
xdotool search --onlyvisible --name '^Current Player' windowclose
wait_gone "$pid" 20 || fail "the game ran on without its window"
grep -q 'another copy' "$work/destroyed.log" && fail "$(cat "$work/destroyed.log")"
start_velmo "$velmo" after
pid=$velmo_pid
wait_for_window '^Current Player'
kill -0 "$pid" 2>/dev/null || fail "the next start did not play: $(cat "$work/after.log")"
[ "$(saved amountinvested)" = 10000 ] || fail "the credit inserted before the window went was lost"
kill -TERM "$pid"
wait_gone "$pid" 10 || fail "SIGTERM did not end the game"
