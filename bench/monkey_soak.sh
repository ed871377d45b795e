#!/bin/bash
# SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Memory over hours of use: the monkey test over the main window for a long
# sequence (20,000 steps unless given) in the normal build, once per seed. The
# monkey warms up first (every window kind and action once, then random steps),
# then reads the heap in use with all windows closed at the start, halfway and
# at the end. A seed passes when the heap after warm-up grew by at most 2 %; the
# growth of the last half against the first tells a cache that filled from
# growth that goes on.
#
# usage: bench/monkey_soak.sh [STEPS [SEED ...]]
#   seeds: the monkey's own and 7 unless given
# environment:
#   BUILD  build directory (default: build beside this script's folder)
#   HEAPTRACK  a folder: each seed runs under heaptrack, its record saved there. The
#              run ends at its last reading, so that what heaptrack reports as leaked
#              is what the heap held then; the records of two lengths, compared with
#              heaptrack_print -d, name the owners of growth.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
BUILD=${BUILD:-$here/../build}
steps=${1:-20000}
shift || true
seeds=("$@")
[ ${#seeds[@]} -eq 0 ] && seeds=(default 7)
monkey=$BUILD/tests/shell/test_monkey
[ -x "$monkey" ] || { echo "no $monkey (build the target test_monkey)" >&2; exit 2; }

log=$(mktemp)
trap 'rm -f "$log"' EXIT
failed=0
for seed in "${seeds[@]}"; do
    start=$(date +%s)
    run=("$monkey")
    [ -n "${HEAPTRACK:-}" ] && run=(env TRELVANO_MONKEY_END_AT_READING=1 heaptrack -o "$HEAPTRACK/monkey-$seed-$steps" "$monkey")
    # The monkey's own 20 % check is for its short run; the soak judges the heap itself.
    if [ "$seed" = default ]; then
        QT_QPA_PLATFORM=offscreen TRELVANO_MONKEY_STEPS=$steps "${run[@]}" >"$log" 2>&1 || true
    else
        QT_QPA_PLATFORM=offscreen TRELVANO_MONKEY_STEPS=$steps TRELVANO_MONKEY_SEED=$seed "${run[@]}" >"$log" 2>&1 || true
    fi
    # The summary line; a failure names its step and the actions before it.
    line=$(grep -m1 '^monkey seed [0-9]*, [0-9]* steps' "$log") || {
        grep -v '^This plugin does not support' "$log" | grep -B2 -A30 'Failure' | head -80
        echo "the monkey did not finish" >&2
        exit 1
    }
    echo "${line%%;*}"
    # The frame's picture on screen is part of the heap: a frame that changed size moves it.
    awk -v line="$line" -v secs=$(($(date +%s) - start)) 'BEGIN {
        match(line, /RSS [0-9.]+ MB at start, [0-9.]+ MB at end \([0-9.]+ MB before settling\)/)
        split(substr(line, RSTART, RLENGTH), r, /[ (]+/)
        match(line, /heap in use [0-9.]+ MB at start, [0-9.]+ MB at end/)
        split(substr(line, RSTART, RLENGTH), h, / +/)
        match(line, /heap halfway [0-9.]+ MB: first half [-+0-9.]+ %, last half [-+0-9.]+ %/)
        split(substr(line, RSTART, RLENGTH), m, / +/)
        match(line, /frame [0-9]+x[0-9]+ at start, [0-9]+x[0-9]+ at end/)
        frame = substr(line, RSTART, RLENGTH)
        grow = 100 * (h[8] - h[4]) / h[4]
        printf "resident after closing all windows: %s MB at start, %s MB at end settled (%s MB as the program left it)\n", r[2], r[6], r[10]
        printf "heap in use after warm-up and closing all windows: %s MB at start, %s MB halfway, %s MB at end: %+.1f %% (first half %s %%, last half %s %%; %d s)\n", h[4], m[3], h[8], grow, m[7], m[11], secs
        printf "%s\n", frame
        exit (grow <= 2) ? 0 : 1
    }' || failed=1
done
exit $failed
