#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the game needs, builds everything and runs every test.
#
#   bash tools/test.sh           the whole suite, as CI runs it
#   bash tools/test.sh --quick   builds and runs every test but those that start the real program
#                                (ctest label "program"); nothing is installed
set -euo pipefail
cd "$(dirname "$0")/.."
quick=
case ${1:-} in
    "") ;;
    --quick) quick=1 ;;
    *) echo "usage: bash tools/test.sh [--quick]" >&2; exit 2 ;;
esac
[ -n "$quick" ] || bash tools/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build -j "$(nproc)"
if [ -n "$quick" ]; then
    ctest --test-dir build --output-on-failure --timeout 600 -j "$(nproc)" -LE program
else
    # The tests of the real program spend most of their time waiting on the game's own timers,
    # so twice as many tests as processors run side by side.
    ctest --test-dir build --output-on-failure --timeout 600 -j "$(($(nproc) * 2))"
fi
