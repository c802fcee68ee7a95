#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual X display, started on settings folders that used to lock the
# player out or freeze the table: an empty or a garbled instance lock left by a crash, a lock of
# the old settings library that nobody can remove, a stray temporary file; then a folder that
# cannot be written. Each time the table answers real clicks, says what it must, and SIGTERM
# ends it.
# Optional second argument: a folder where screenshots of the tables are left for looking at.
velmo=$1
shots=${2:-}
source "$(dirname "$0")/session.sh"
start_session

folder=$XDG_CONFIG_HOME/velmo
ini=$folder/halvekslot.ini
coinsin=102
# The credit meter, below the reels on the left.
credit_meter=70x22+75+484

meter() { import -window root -crop "$credit_meter" png:- 2>/dev/null | md5sum; }
shot() { [ -z "$shots" ] || import -window root -crop 800x600+0+0 "$shots/$1.png"; }

# Starts the game ("$@" runs before it, e.g. in a namespace of its own) and waits for the table.
start_table() {
    "$@" "$velmo" --seed "$velmo_seed" >"$work/velmo.log" 2>&1 &
    velmo_pid=$!
    track_pid "$velmo_pid"
    wait_for_window '^Current Player'
    kill -0 "$velmo_pid" 2>/dev/null || fail "the game ended at start: $(cat "$work/velmo.log")"
}

# Presses INSERT CREDIT until the credit meter shows the change: the table answers real input
# (on a busy machine it may take a while to answer the first time).
insert_credit() {
    local before=$(meter) _
    for _ in $(seq 20); do
        xdotool mousemove $coinsin 548 click 1
        sleep 1
        [ "$(meter)" != "$before" ] && return 0
    done
    fail "the table did not answer a click: $(cat "$work/velmo.log")"
}

terminate() {
    kill -TERM "$velmo_pid"
    wait_gone "$velmo_pid" 20 || fail "SIGTERM did not end the game"
}

# 1. Folders a crashed or older copy left behind: the game starts, plays and saves, with no
# notice, and the stray temporary file goes.
for lock in empty garbled; do
    rm -rf "$folder"
    mkdir -p "$folder/halvekslot.ini.lock/held"
    case $lock in
        empty) : >"$folder/velmo.lock" ;;
        garbled) printf '\377\000zz\n-1\nvelmo\n' >"$folder/velmo.lock" ;;
    esac
    printf '[firststart]\nhintshown=-1\n' >"$ini"
    echo '[player1' >"$ini.99999991.velmo-save"
    start_table
    insert_credit
    for _ in $(seq 50); do [ "$(saved amountinvested)" = 5000 ] && break; sleep 0.1; done
    [ "$(saved amountinvested)" = 5000 ] || fail "$lock lock: the credit was not saved"
    [ -e "$ini.99999991.velmo-save" ] && fail "$lock lock: the stray temporary file is still there"
    grep -q 'velmo:' "$work/velmo.log" && fail "$lock lock: a notice where none is due: $(cat "$work/velmo.log")"
    shot "leftover-$lock-lock"
    terminate
done

# 2. A settings folder that has turned read-only (a read-only mount of its own, in a mount
# namespace of the game's own, where even root cannot write): the game plays on what it read,
# says on the table that the credit could not be saved, and ends on SIGTERM.
if unshare --mount --propagation private true 2>/dev/null; then
    before=$(cat "$ini")
    start_table unshare --mount --propagation private \
        sh -c 'd=$1; shift; mount --bind "$d" "$d" && mount -o remount,bind,ro "$d" && exec "$@"' sh "$folder"
    insert_credit
    for _ in $(seq 50); do grep -q 'could not be saved' "$work/velmo.log" && break; sleep 0.1; done
    grep -q "velmo: Your credit could not be saved: $ini: Read-only file system" "$work/velmo.log" ||
        fail "read-only folder: no notice: $(cat "$work/velmo.log")"
    shot read-only-folder
    insert_credit                   # still answering with the notice up
    terminate
    [ "$(cat "$ini")" = "$before" ] || fail "read-only folder: the file changed"
else
    echo "no mount namespace here: read-only folder not tried"
fi
echo "ok"
