#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program with a player who chose to stop autoplay after 10 games: one click on AUTO
# plays exactly 10 paid games, as the record's games count shows, and then no more.
velmo=$1
source "$(dirname "$0")/session.sh"
# A seed whose first dozen games start no series and no jackpot: the limit is what this test
# looks at, on the real window; limits across features are the table's tests.
velmo_seed=319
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
# The table answers input once the credit meter takes a coin; then one click on AUTO.
invested=100000
until [ "$(saved amountinvested)" != 100000 ]; do
    [ $((invested += 5000)) -le 200000 ] || fail "the table never answered INSERT CREDIT"
    click $coinsin
    sleep 0.5
done
click $autoplayon

# A series or a jackpot among the games takes a while, and longer on a busy machine.
wait_stored player1 games 10 300
# Once autoplay has stopped by itself the options open (never while it plays): then no game
# runs and none can start, and the tenth stays the last.
wait_at_rest 60
[ "$(saved games)" = 10 ] || fail "autoplay played on past its limit: $(saved games) games"
kill -0 "$velmo_pid" 2>/dev/null || fail "the game ended"
kill -TERM "$velmo_pid"
wait_gone "$velmo_pid" 10 || fail "SIGTERM did not end the game"
[ "$(saved games)" = 10 ] || fail "$(saved games) games after the exit"
[ "$(saved autoplaygames)" = 10 ] || fail "the limit was not kept: '$(saved autoplaygames)'"
echo "autoplay stopped after $(saved games) games"
