#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under real input that arrives while the reels turn: the space bar after the
# spin button, and AUTO after the space bar, start no game inside the game. The records, saved
# after every game and read back after SIGTERM, show one game per start and the right credit.
velmo=$1
source "$(dirname "$0")/session.sh"
# A seed whose first games start no series: a series would hold the table for its spins.
velmo_seed=319
start_session

ini=$XDG_CONFIG_HOME/velmo/halvekslot.ini
# Keys of the player record as saved, on one line; empty while there is none.
record() { stored player1 $1; }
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
    click $coinsin
    invested=$(next_value amountinvested 0 3) && break
done
[ "${invested:-0}" = 5000 ] || fail "inserting credit saved ${invested:-nothing}"

# The spin button, then the space bar while the reels turn (the game's start is saved before
# its draw). Once the table rests again exactly one game was played.
click $btnspin
wait_stored round spin -1 30
xdotool key space
wait_at_rest 60
[ "$(record games)" = 1 ] || fail "spin button then space bar: $(record games) games saved"
credit_is_right "spin button then space bar"

# The space bar, then AUTO while the reels turn. Autoplay then goes on with games of its own,
# each started by its own tick.
xdotool key space
wait_stored round spin -1 30
click $autoplayon
games=$(next_value games 1) || fail "no second game was saved"
[ "$games" = 2 ] || fail "space bar then AUTO: games went from 1 to $games"
credit_is_right "space bar then AUTO"

# AUTO stays down through autoplay's first game, which its press starts: once that game is
# saved, a click switches autoplay off again.
wait_stored player1 games 3 60
click $autoplayon
wait_at_rest 120
kill -TERM "$pid"
wait_gone "$pid" 20 || fail "SIGTERM did not end the game"
read -r games wager series <<<"$(record "games wager howmanyspins")"
[ "$games" -ge 2 ] || fail "after SIGTERM: $games games"
[ "$wager" -eq $((25 * games)) ] || [ "$series" != 0 ] || fail "after SIGTERM: $games games but $wager wagered"
credit_is_right "after SIGTERM"
echo "games $games, credit $(record bank)"
