#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program with a player who chose to stop autoplay after 10 games: one click on AUTO
# plays exactly 10 paid games, as the record's games count shows, and then no more.
velmo=$1
source "$(dirname "$0")/session.sh"
start_session

mkdir -p "$XDG_CONFIG_HOME/velmo"
cat >"$XDG_CONFIG_HOME/velmo/halvekslot.ini" <<'INI'
[firststart]
hintshown=-1

[notice]
autoplay=-1

[player1]
bank=100000
amountinvested=100000
reelspeed=1
machinepay=4
autoplaygames=10
INI

start_velmo "$velmo" velmo
wait_for_window '^Current Player'
sleep 1
xdotool mousemove 669 548 click 1   # autoplayon

# A series or a jackpot among the games takes a while, and longer on a busy machine.
for _ in $(seq 3000); do
    [ "$(saved games)" = 10 ] && break
    sleep 0.1
done
[ "$(saved games)" = 10 ] || fail "autoplay did not reach 10 games (saved: '$(saved games)')"
# Autoplay's next game would start within a few seconds of the last one's end.
sleep 8
[ "$(saved games)" = 10 ] || fail "autoplay played on past its limit: $(saved games) games"
kill -0 "$velmo_pid" 2>/dev/null || fail "the game ended"
kill -TERM "$velmo_pid"
wait_gone "$velmo_pid" 10 || fail "SIGTERM did not end the game"
[ "$(saved games)" = 10 ] || fail "$(saved games) games after the exit"
[ "$(saved autoplaygames)" = 10 ] || fail "the limit was not kept: '$(saved autoplaygames)'"
echo "autoplay stopped after $(saved games) games"
