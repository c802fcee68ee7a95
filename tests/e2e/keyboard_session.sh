#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A player with only a keyboard plays a whole session on the real window: inserts credit, sets
# the lines and the bet, spins, plays a free-spin series and takes its total, plays the jackpot
# ring, gambles and takes, opens every window and closes it, and leaves by the menu. The credit
# read from the records must be what the table's logic pays for the same keys from the same seed
# (keyboard_plan). Nothing but keys reaches the game.
velmo=$1
plan=$2
source "$(dirname "$0")/session.sh"
start_session

# A seed that reaches the jackpot ring and a series within five games, the gamble won.
seed=2987
read -r _ games _ series _ jackpot _ bank _ gamble <<<"$("$plan" "$seed")" || fail "keyboard_plan $seed reaches no series and jackpot"
echo "plan: $games games, the series in game $series, the jackpot in game $jackpot, gamble $gamble, bank $bank"

config=$XDG_CONFIG_HOME/velmo
ini=$config/halvekslot.ini

# The large-display hint and the autoplay notice already seen.
mkdir -p "$config"
printf '[firststart]\nhintshown=-1\n\n[notice]\nautoplay=-1\n' >"$ini"
"$velmo" --seed "$seed" >"$work/velmo.log" 2>&1 &
pid=$!
track_pid "$pid"
wait_for_window '^Current Player'

# Four times $ 50, each press once the last is booked: a press while the coins button is still
# down is lost, as a click is. The keys stop at the ends where the buttons go round: the down
# arrow at 1 coin and a fifth left arrow at 1 line change nothing, so four right arrows come
# back to 25 lines and the up arrow gives 2 coins (a key that went round would leave 15 lines
# or 20 coins, which the first game's record would show).
for inserted in 5000 10000 15000 20000; do
    table Insert
    wait_stored player1 amountinvested "$inserted" 20
done
table Down
table Left Left Left Left Left
table Right Right Right Right
table Up

# Spin until the plan gambles: each game waits for its save, and for any round it started (the
# series, the ring) to end; T takes the series' total when it is offered and does nothing else.
for game in $(seq 1 "$games"); do
    table space
    wait_stored player1 games "$game" 120
    deadline=$((SECONDS + 240))
    while [ "$(stored round slot)" != 0 ] && [ $SECONDS -lt $deadline ]; do
        sleep 0.3
        table t
    done
    [ "$(stored round slot)" = 0 ] || fail "game $game: its round did not end"
    [ "$game" = 1 ] && { [ "$(stored round linesplayed) $(stored round betperline)" = "25 2" ] || fail "lines and bet: $(stored round linesplayed) $(stored round betperline)"; }
done
[ "$(stored player1 howmanyspins)" = 1 ] || fail "series played: $(stored player1 howmanyspins)"
python3 - "$XDG_DATA_HOME/velmo/history-player1.json" <<'PY' || fail "no jackpot ring in the last games"
import json, sys
games = json.load(open(sys.argv[1], encoding="utf-8"))["games"]
sys.exit(0 if any("jackpot" in g for g in games) and any("freeSpins" in g for g in games) else 1)
PY

# The gamble: open it, bet on red, and take what is won.
table g
wait_stored round slot 1 10
table r
# A take during the card's reveal is ignored: T until the stake is in the credit.
deadline=$((SECONDS + 30))
while [ "$(stored round slot)" != 0 ]; do
    [ $SECONDS -lt $deadline ] || fail "the gamble's stake was never taken"
    table t
    sleep 0.3
done

# Every window, opened by its key and closed by the keyboard.
table o
wait_for_window '^Velmo Options$'
keys_to '^Velmo Options$' Tab Tab Escape
wait_closed '^Velmo Options$'
table F1
wait_for_window '^VELMO PAYTABLE$'
keys_to '^VELMO PAYTABLE$' space Tab Return
wait_closed '^VELMO PAYTABLE$'
table m p
wait_for_window '^VELMO PAYTABLE$'
keys_to '^VELMO PAYTABLE$' Escape
wait_closed '^VELMO PAYTABLE$'
table m i
wait_for_window '^About slots_velmo$'
keys_to '^About slots_velmo$' Return
wait_closed '^About slots_velmo$'
table m l
wait_for_window '^LAST GAMES$'
keys_to '^LAST GAMES$' Right Left Escape
wait_closed '^LAST GAMES$'
table m v Escape

# Leave by the menu.
table m x
wait_gone "$pid" 20 || fail "the menu's exit did not end the game"
saved_bank=$(stored player1 bank)
[ "$saved_bank" = "$bank" ] || fail "credit $saved_bank after the session, the table's logic pays $bank"
[ "$(stored player1 amountinvested)" = 20000 ] || fail "inserted $(stored player1 amountinvested)"
echo "ok: $games games by keyboard, credit $saved_bank"
