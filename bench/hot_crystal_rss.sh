#!/bin/bash
# SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Resident memory of the real program over a long lesson: a hot crystal (the file
# bench/cpu_usage.sh loads for its hot case) opened from the command line in a
# maximized window at 1920 x 1080 under Xvfb, resident memory read from /proc
# once a minute. Passes when every sample after the first minute stays within
# 5 % of the one-minute sample.
#
# usage: bench/hot_crystal_rss.sh [MINUTES]   (default 30)
# environment:
#   BUILD       build directory (default: build beside this script's folder)
#   DISPLAYNUM  X display number to use (default 99)
#   INTERVAL    seconds between samples (default 60)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
BUILD=${BUILD:-$here/../build}
DISPLAYNUM=${DISPLAYNUM:-99}
INTERVAL=${INTERVAL:-60}
minutes=${1:-30}
program=$BUILD/src/shell/trelvano
filemaker=$BUILD/bench/hot_crystal_file

for tool in Xvfb openbox xdotool; do
    command -v $tool >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done
[ -x "$program" ] || { echo "no program at $program (build the target trelvano)" >&2; exit 2; }
[ -x "$filemaker" ] || { echo "no $filemaker (build the target hot_crystal_file)" >&2; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

"$filemaker" "$work/hot.hl"
Xvfb ":$DISPLAYNUM" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=("$!")
export DISPLAY=":$DISPLAYNUM"
for _ in $(seq 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done
openbox >"$work/openbox.log" 2>&1 &
pids+=("$!")
sleep 1
# The main window opens maximized and the crystal window maximized inside it.
"$program" "$work/hot.hl" >"$work/program.log" 2>&1 &
app=$!
pids+=("$app")

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$app/status"; }
echo "minute  resident KB"
first=
worst=0
for ((m = 1; m <= minutes; m++)); do
    sleep "$INTERVAL"
    kill -0 "$app" 2>/dev/null || { echo "the program ended early" >&2; cat "$work/program.log" >&2; exit 1; }
    kb=$(rss_kb)
    echo "$m $kb" | awk '{ printf "%6d  %11d\n", $1, $2 }'
    if [ -z "$first" ]; then first=$kb; continue; fi
    worst=$(awk -v a="$first" -v b="$kb" -v w="$worst" 'BEGIN { d = 100 * (b - a) / a; if (d < 0) d = -d; print (d > w) ? d : w }')
done
[ -n "$first" ] || exit 0
awk -v w="$worst" -v f="$first" 'BEGIN {
    printf "largest change after the first minute: %.2f %% of %d KB\n", w, f
    exit (w <= 5) ? 0 : 1
}'
