#!/bin/bash
# SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# What the "Bändermodell" window adds beside the hot crystal, measured in one
# session: the crystal at 1920 x 1080 with a diagram beside it, then with its band
# window beside it instead, and so on in turns. Separate sessions of the hot
# crystal differ by more than the band window costs; turns within one do not.
#
# usage: bench/band_pairs.sh
# environment: BUILD (default: build beside this script's folder), DISPLAYNUM
# (default 94), PAIRS (default 10), MEASURE seconds per turn (default 8)
# Output: each turn's share of one core, the median and mean difference, and the
# machine's floor (20 bare full-HD copies a second) with the difference in floors.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
BUILD=${BUILD:-$here/../build}
DISPLAYNUM=${DISPLAYNUM:-94}
PAIRS=${PAIRS:-10}
MEASURE=${MEASURE:-8}
for tool in Xvfb openbox xdotool; do command -v $tool >/dev/null || { echo "$tool is needed" >&2; exit 2; }; done
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
Xvfb ":$DISPLAYNUM" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
pids+=("$!")
export DISPLAY=":$DISPLAYNUM"
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=("$!")
sleep 1
"$BUILD/bench/hot_crystal_file" "$work/hot.hl"
"$BUILD/src/shell/trelvano" >/dev/null 2>&1 &
app=$!
pids+=("$app")
win=$(xdotool search --sync --onlyvisible --name '^Trelvano$' | head -1)
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
sleep 1.5
keys() { xdotool key --delay 150 "$@"; sleep 0.5; }
keys alt+d f  # "Ö&ffnen..."
sleep 1.5
xdotool type --delay 30 "$work/hot.hl"
keys Return
sleep 4
hz=$(getconf CLK_TCK)
ticks() { awk '{ print $14 + $15 }' "/proc/$app/stat"; }
turn() {  # name
    local a0 a1
    a0=$(ticks); sleep "$MEASURE"; a1=$(ticks)
    awk -v a=$((a1 - a0)) -v hz="$hz" -v m="$MEASURE" -v n="$1" 'BEGIN { printf "%-8s %5.2f\n", n, 100 * a / hz / m }' | tee -a "$work/turns"
}
for _ in $(seq "$PAIRS"); do
    keys ctrl+d && keys alt+f n && sleep 2   # a diagram beside the crystal ("&Nebeneinander")
    turn diagram
    keys ctrl+F4 && sleep 1
    keys ctrl+b && keys alt+f n && sleep 2   # its band model instead
    turn bands
    keys ctrl+F4 && sleep 1
done
floor=''
if [ -x "$BUILD/bench/frame_bench" ]; then
    ms=$(QT_QPA_PLATFORM=offscreen "$BUILD/bench/frame_bench" --benchmark_filter='^BM_BareCopy/1920/1080$' \
        --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
        awk -F, '/_median"?,/ { print $4 }')
    [ -n "$ms" ] && floor=$(awk -v ms="$ms" 'BEGIN { printf "%.3f", 20 * ms / 10 }')
fi
awk '$1 == "diagram" { d = $2 } $1 == "bands" { print $2 - d }' "$work/turns" | sort -g >"$work/diffs"
awk -v floor="$floor" '
    { diff[++n] = $1; sum += $1 }
    END {
        med = n % 2 ? diff[(n + 1) / 2] : (diff[n / 2] + diff[n / 2 + 1]) / 2
        printf "band window adds: median %.2f %%, mean %.2f %% of one core over %d pairs", med, sum / n, n
        if (floor != "") printf "; floor %.2f %%: %.2f floors (median), %.2f (mean)", floor, med / floor, sum / n / floor
        printf "\n"
    }' "$work/diffs"
