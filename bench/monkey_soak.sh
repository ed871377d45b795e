#!/bin/bash
# SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Memory over hours of use: the monkey test over the main window for a long
# sequence (20,000 steps unless given) in the normal build. The monkey prints
# the heap in use and the resident memory after closing all windows, at the
# start and at the end; this passes when the heap grew by at most 5 %.
#
# usage: bench/monkey_soak.sh [STEPS]
# environment:
#   BUILD  build directory (default: build beside this script's folder)
#   TRELVANO_MONKEY_SEED  the monkey's seed (default: its own)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
BUILD=${BUILD:-$here/../build}
steps=${1:-20000}
monkey=$BUILD/tests/shell/test_monkey
[ -x "$monkey" ] || { echo "no $monkey (build the target test_monkey)" >&2; exit 2; }

log=$(mktemp)
trap 'rm -f "$log"' EXIT
start=$(date +%s)
# The monkey's own 20 % check is for its short run; the soak judges the heap itself.
QT_QPA_PLATFORM=offscreen TRELVANO_MONKEY_STEPS=$steps "$monkey" >"$log" 2>&1 || true
line=$(grep -m1 '^monkey seed' "$log") || { cat "$log"; echo "the monkey did not finish" >&2; exit 1; }
echo "${line%%;*}"
awk -v line="$line" -v secs=$(($(date +%s) - start)) 'BEGIN {
    match(line, /RSS [0-9.]+ MB at start, [0-9.]+ MB at end \([0-9.]+ MB before settling\)/)
    split(substr(line, RSTART, RLENGTH), r, /[ (]+/)
    match(line, /heap in use [0-9.]+ MB at start, [0-9.]+ MB at end/)
    split(substr(line, RSTART, RLENGTH), h, / +/)
    grow = 100 * (h[8] - h[4]) / h[4]
    printf "resident after closing all windows: %s MB at start, %s MB at end settled (%s MB as the program left it)\n", r[2], r[6], r[10]
    printf "heap in use after closing all windows: %s MB at start, %s MB at end: %+.1f %% (%d s)\n", h[4], h[8], grow, secs
    exit (grow <= 5) ? 0 : 1
}'
