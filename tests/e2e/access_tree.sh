#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program as a screen reader meets it: on a private virtual display and a private D-Bus
# session with the desktop's accessibility bus, access_tree.py lists the accessible tree, checks
# the names, roles and states of the table's controls and of the options window, and presses
# buttons through the accessibility action; the records on disk show the presses played.
velmo=$1
here=$(dirname "$0")
source "$here/session.sh"
start_session

# A session bus of this test's own; the accessibility bus is started on it when first asked
# for, and ends with it.
dbus-daemon --config-file=/usr/share/dbus-1/session.conf --nofork --nopidfile \
    --address="unix:path=$work/bus" >/dev/null 2>&1 &
bus_pid=$!
track_pid "$bus_pid"
for _ in $(seq 100); do
    [ -S "$work/bus" ] && break
    sleep 0.1
done
[ -S "$work/bus" ] || fail "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0

start_velmo "$velmo" velmo
wait_for_window '^Slots_Velmo$'   # the first start's hint about the large display
keys_to '^Slots_Velmo$' Return
wait_closed '^Slots_Velmo$'

status=0
# Debian's own interpreter, which python3-pyatspi installs into.
/usr/bin/python3 "$here/access_tree.py" "$XDG_CONFIG_HOME/velmo" || status=$?

# What the bus started for the accessibility bus (its launcher, that bus, the registry) ends with
# this test, by the pids the bus gave them.
track_descendants() {
    local pid
    for pid in $(ps -o pid= --ppid "$1" || true); do
        track_pid "$pid"
        track_descendants "$pid"
    done
}
track_descendants "$bus_pid"
[ "$status" = 0 ] || fail "the accessible tree is not as a reader needs it"
