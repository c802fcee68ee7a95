#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under real input that arrives while the reels turn: the space bar after the
# spin button, and AUTO after the space bar, start no game inside the game. The records, saved
# after every game and read back after SIGTERM, show one game per start and the right credit.
velmo=$1
source "$(dirname "$0")/session.sh"
start_session

ini=$XDG_CONFIG_HOME/velmo/halvekslot.ini
# Keys of the player record as saved, on one line; empty while there is none.
record() {
    python3 - "$ini" $1 <<'PY'
import configparser, sys
game = configparser.ConfigParser(interpolation=None)
game.read(sys.argv[1], encoding="utf-8")
player = game["player1"] if "player1" in game else {}
print(" ".join(player.get(key, "") for key in sys.argv[2:]))
PY
}
# Waits up to `seconds` until a saved key leaves the value `from` (a missing key counts as 0),
# and prints the first new value seen.
next_value() {
    local key=$1 from=$2 deadline=$((SECONDS + ${3:-60})) now
    while [ $SECONDS -lt $deadline ]; do
        now=$(record "$key")
        [ "${now:-0}" != "$from" ] && { echo "$now"; return 0; }
        sleep 0.05
    done
    return 1
}
# The credit is what was inserted, less the bets, plus the wins and any jackpot paid (a meter is
# counted in jackpotbank; a prize of 10, 20 or 30 times the bet of 25 coins is not). A series
# awarded on the way holds its awarding win back until its total is taken.
credit_is_right() {
    local bank invested wager total jackpots series rest
    # One read of the record: autoplay may save again at any moment.
    read -r bank invested wager total jackpots series <<<"$(record "bank amountinvested wager total jackpotbank howmanyspins")"
    [ "$series" = 0 ] || { echo "a free-spin series was awarded: credit not compared"; return 0; }
    rest=$((bank - (invested - wager + total + jackpots)))
    case $rest in
        0 | 250 | 500 | 750) ;;
        *) fail "$1: bank $bank, inserted $invested, wagered $wager, won $total, jackpots $jackpots" ;;
    esac
}

start_at_table "$velmo"
# The table may take a while to answer on a busy machine: press until the credit is saved.
for _ in $(seq 20); do
    sleep 1
    click $coinsin
    invested=$(next_value amountinvested 0 3) && break
done
[ "${invested:-0}" = 5000 ] || fail "inserting credit saved ${invested:-nothing}"

# The spin button, then the space bar while the reels turn.
click $btnspin
sleep 1
xdotool key space
games=$(next_value games 0) || fail "no game was saved"
[ "$games" = 1 ] || fail "spin button then space bar: $games games saved"
credit_is_right "spin button then space bar"
sleep 6                             # the win counter and winning-line display end

# The space bar, then AUTO while the reels turn. Autoplay then goes on with games of its own,
# each started by its own tick.
xdotool key space
sleep 1
click $autoplayon
games=$(next_value games 1) || fail "no second game was saved"
[ "$games" = 2 ] || fail "space bar then AUTO: games went from 1 to $games"
credit_is_right "space bar then AUTO"

click $autoplayon                   # autoplay off again
sleep 8
kill -TERM "$pid"
wait_gone "$pid" 20 || fail "SIGTERM did not end the game"
read -r games wager series <<<"$(record "games wager howmanyspins")"
[ "$games" -ge 2 ] || fail "after SIGTERM: $games games"
[ "$wager" -eq $((25 * games)) ] || [ "$series" != 0 ] || fail "after SIGTERM: $games games but $wager wagered"
credit_is_right "after SIGTERM"
echo "games $games, credit $(record bank)"
