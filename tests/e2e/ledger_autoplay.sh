#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A seeded autoplay session on the real window, ended by SIGTERM: `velmo-sim ledger` then lists
# every paid game, numbered without a gap, each game's credit before its bet the one before's
# credit after it plus what was inserted between them, the newest ending at the INI's bank.
velmo=$1
sim=$2
source "$(dirname "$0")/session.sh"
velmo_seed=26
start_session

start_at_table "$velmo" 1
# Credit inserted twice, the first press repeated until the table answers (coins pressed while
# it was busy only add to what the ledger must chain), then autoplay until a dozen games.
insert_credit
click $coinsin
click $autoplayon
for _ in $(seq 600); do
    [ "$(saved games)" -ge 12 ] 2>/dev/null && break
    sleep 0.2
done
[ "$(saved games)" -ge 12 ] 2>/dev/null || fail "autoplay saved $(saved games) games"
click $autoplayon
wait_at_rest 60
kill -TERM "$pid"
wait_gone "$pid" 30 || fail "SIGTERM did not end the game"

"$sim" ledger --config "$XDG_CONFIG_HOME/velmo" --format csv >"$work/ledger.csv" || fail "velmo-sim ledger failed"
python3 - "$work/ledger.csv" "$ini" <<'PY' || fail "the ledger does not chain to the credit"
import configparser, csv, sys
rows = list(csv.DictReader(open(sys.argv[1], encoding="utf-8")))
game = configparser.ConfigParser(interpolation=None)
game.read(sys.argv[2], encoding="utf-8")
p = game["player1"]
numbers = [int(r["game"]) for r in rows]
assert numbers == list(range(1, int(p["games"]) + 1)), (numbers, p["games"])
assert int(rows[0]["bank_before"]) == int(rows[0]["inserted_total"]), rows[0]
for before, after in zip(rows, rows[1:]):
    inserted = int(after["inserted_total"]) - int(before["inserted_total"])
    assert int(after["bank_before"]) == int(before["bank_after"]) + inserted, (before, after)
assert int(rows[-1]["bank_after"]) == int(p["bank"]), (rows[-1], p["bank"])
assert p["ledger"], "the record holds no ledger stamp"
print(len(rows), "games, credit", p["bank"])
PY
