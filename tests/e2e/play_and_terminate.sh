#!/usr/bin/env bash
# The real program on a virtual X display, driven with real mouse and key input: a second copy
# refuses to start, credit and a played game survive SIGTERM, and the INI files read cleanly
# with an ordinary INI parser.
set -euo pipefail
velmo=$1
work=$(mktemp -d)
xvfb=""
cleanup() {
    pkill -KILL -f "^$velmo" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run SDL_AUDIODRIVER=dummy
mkdir -m 700 "$work/run"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done

fail() { echo "FAIL: $*"; exit 1; }
windows() { xdotool search --name '^Slots_Velmo$' 2>/dev/null | wc -l; }
wait_windows() { for _ in $(seq 100); do [ "$(windows)" -ge "$1" ] && return 0; sleep 0.1; done; fail "no window"; }

"$velmo" >"$work/velmo.log" 2>&1 &
pid=$!
wait_windows 1
sleep 1
xdotool key Return                  # the first start's hint about the large display
sleep 1

# A second copy tells the player and ends without touching the records.
"$velmo" >"$work/second.log" 2>&1 &
second=$!
sleep 2
xdotool key Return
for _ in $(seq 50); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
kill -0 "$second" 2>/dev/null && fail "the second copy kept running"
kill -0 "$pid" 2>/dev/null || fail "the first copy ended"

# The table opens at the top left corner: insert credit, then spin, with real clicks.
xdotool mousemove 102 548 click 1   # coinsin
sleep 1
xdotool mousemove 444 548 click 1   # btnspin
sleep 4
kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "SIGTERM did not end the game"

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
