#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Records of an earlier version, with the ledger and the history in the settings folder, open in
# this one: the first start moves them to the data folder, every game still there, the player
# records untouched. (The move killed at each of its steps is tested in test_data_folder.)
velmo=$1
sim=$2
source "$(dirname "$0")/session.sh"
start_session
config=$XDG_CONFIG_HOME/velmo
data=$XDG_DATA_HOME/velmo

# A few games played, the records saved, the game left.
start_at_table "$velmo" 1
insert_credit
for game in 1 2 3; do
    until [ "$(saved games)" -ge $game ] 2>/dev/null; do
        [ $SECONDS -lt 120 ] || fail "game $game was never saved"
        table space
        sleep 0.5
    done
    wait_at_rest 60
done
kill -TERM "$pid"
wait_gone "$pid" 30 || fail "SIGTERM did not end the game"
[ -s "$data/ledger-player1.sqlite" ] && [ -s "$data/history-player1.json" ] ||
    fail "the game kept its ledger and history elsewhere: $(ls -R "$XDG_DATA_HOME" "$config")"

listing() {
    "$sim" ledger --config "$config" --format csv
    "$sim" recall --config "$config" --format json
}
listing >"$work/before" || fail "velmo-sim could not read the records"
record=$(stored player1 bank games amountinvested wager total)

# As the earlier version left them: everything in the settings folder.
mv "$data"/* "$config"/
rmdir "$data"
listing >"$work/old-layout" || fail "velmo-sim could not read the records where an earlier version kept them"
cmp -s "$work/before" "$work/old-layout" || fail "velmo-sim read other games in the earlier place"

start_velmo "$velmo" moved
pid=$velmo_pid
wait_for_window '^Current Player'
kill -TERM "$pid"
wait_gone "$pid" 30 || fail "SIGTERM did not end the game"
leftover=$(cd "$config" && ls | grep -E '^(ledger|history)-' || true)
[ -z "$leftover" ] || fail "left in the settings folder: $leftover"
[ -s "$data/ledger-player1.sqlite" ] && [ -s "$data/history-player1.json" ] || fail "not moved: $(ls "$data")"
listing >"$work/after" || fail "velmo-sim could not read the moved records"
diff "$work/before" "$work/after" >&2 || fail "the games differ after the move"
[ "$(stored player1 bank games amountinvested wager total)" = "$record" ] ||
    fail "the player's record went from $record to $(stored player1 bank games amountinvested wager total)"
echo "ok: $(($(grep -c . "$work/before") - 1)) lines of ledger and history moved intact"
echo "1 passed, 0 failed"
