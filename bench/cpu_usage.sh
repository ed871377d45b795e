#!/bin/bash
# SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Processor use of the whole program as a teacher runs it: the real program under
# Xvfb with a window manager, one workbench open and maximized, and the process's
# CPU time read from /proc over a measuring period.
#
# usage: bench/cpu_usage.sh [CASE ...]
#   cases: crystal-hd  crystal at temperature 0, 1920 x 1080
#          crystal-4k  crystal at temperature 0, 3840 x 2160
#          diode       diode after assembly ("&Start!" held until the junction formed), 1920 x 1080
#          transistor  transistor with both voltages up and charges moving, 1920 x 1080
#          hot-4k      crystal loaded from a file at temperature 20, voltage 10, switch
#                      closed and zoom 16, 3840 x 2160
#          crystal-4k-scale2, hot-4k-scale2
#                      the same at display scale 2 (QT_SCALE_FACTOR=2): logical 1920 x 1080,
#                      the same device pixels; any case takes a suffix -scaleN (e.g. hot-4k-scale1.5)
#          hot-hd      the hot crystal at 1920 x 1080; hot-paused the same after "Anhalten" (F5),
#          hot-messwerte the same with its "Messwerte" window open, the two side by side
#                      ("&Nebeneinander"); hot-diagramm the same with a diagram instead, which
#                      costs nothing at rest: the difference of the two is what Messwerte adds;
#          hot-bands   the same with its "Bändermodell" window (Ctrl+B) beside it
#          scales      crystal-4k and hot-4k at the display scales of classroom screens:
#                      1, 1.25, 1.5, 2 and 3 (the fractional ones are the laptops' defaults)
#          diode-scales  the diode after assembly at the same scales
#   no case: the first five.
# environment:
#   BUILD    build directory (default: build beside this script's folder)
#   DISPLAYNUM  X display number to use (default 99)
#   MEASURE  seconds measured (default 8)
#   SHOTS    a folder: a screenshot of each case is saved there before measuring
#   PROFILE  a folder: perf records each case there while measuring (CASE.perf)
#   STRACE   a folder: the system calls of each case are counted there (CASE.strace)
#   PLOT_FILL  seconds hot-messwerte runs before measuring, so that its plot is full (default 125)
#
# Output: one line per case with the program's share of one core in percent, and
# for information the X server's. Both are process CPU time (user + system), so
# other work on the machine does not count, as long as the program itself gets the
# processor when it wants it. Where frame_bench is built, the machine's floor
# (20 bare full-HD copies a second, BM_BareCopy's processor time) is measured
# before and after the cases, and each case also says how many floors it costs.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
BUILD=${BUILD:-$here/../build}
DISPLAYNUM=${DISPLAYNUM:-99}
MEASURE=${MEASURE:-8}
program=$BUILD/src/shell/trelvano
filemaker=$BUILD/bench/hot_crystal_file
framebench=$BUILD/bench/frame_bench
FLOOR=''  # percent of one core
hz=$(getconf CLK_TCK)

for tool in Xvfb openbox xdotool xwininfo; do
    command -v $tool >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done
[ -x "$program" ] || { echo "no program at $program (build the target trelvano)" >&2; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    pids=()
}
trap 'cleanup; rm -rf "$work"' EXIT

# CPU ticks (user + system) of a process so far.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

start_display() {  # width height
    Xvfb ":$DISPLAYNUM" -screen 0 "${1}x${2}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    pids+=("$xvfb")
    export DISPLAY=":$DISPLAYNUM"
    for _ in $(seq 100); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && break
        sleep 0.1
    done
    openbox >"$work/openbox.log" 2>&1 &
    pids+=("$!")
    sleep 1
}

start_program() {
    QT_SCALE_FACTOR=${SCALE:-1} "$program" >"$work/program.log" 2>&1 &
    app=$!
    pids+=("$app")
    win=$(xdotool search --sync --onlyvisible --name '^Trelvano$' | head -1)
    xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
    sleep 1.5
    # The client area's place on the screen (xdotool's own answer counts the title bar twice).
    local info
    info=$(xwininfo -id "$win")
    X=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
    Y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
    WIDTH=$(awk '/Width:/ { print $2 }' <<<"$info")
    HEIGHT=$(awk '/Height:/ { print $2 }' <<<"$info")
}

keys() { xdotool key --delay 150 "$@"; sleep 0.5; }
click() { xdotool mousemove --sync "$1" "$2" click 1; sleep 0.3; }

# Opens a workbench through "&Datei" > "&Neu"; it opens maximized.
open_new() { keys alt+d n "$1"; sleep 1; }

# The floor in percent of one core: 20 times the median processor time of a bare full-HD copy a second.
measure_floor() {
    [ -x "$framebench" ] || return 0
    local ms
    ms=$(QT_QPA_PLATFORM=offscreen "$framebench" --benchmark_filter='^BM_BareCopy/1920/1080$' \
        --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
        awk -F, '/_median"?,/ { print $4 }')
    [ -n "$ms" ] || return 0
    local pct
    pct=$(awk -v ms="$ms" 'BEGIN { printf "%.3f", 20 * ms / 10 }')
    FLOOR=${FLOOR:+$FLOOR }$pct
    printf "floor       20 bare full-HD copies a second: %5.2f %% of one core (a copy %.3f ms)\n" "$pct" "$ms"
}

measure() {  # name
    [ -n "${SHOTS:-}" ] && import -window root "$SHOTS/$1.png"
    local a0 x0 a1 x1 t0 t1
    t0=$(date +%s.%N); a0=$(ticks "$app"); x0=$(ticks "$xvfb")
    if [ -n "${STRACE:-}" ]; then
        timeout "$MEASURE" strace -c -f -p "$app" -o "$STRACE/$1.strace" 2>/dev/null || true
    elif [ -n "${PROFILE:-}" ]; then
        perf record -q ${PERF_OPTS:--F 499 -g} -p "$app" -o "$PROFILE/$1.perf" -- sleep "$MEASURE" 2>/dev/null
    else
        sleep "$MEASURE"
    fi
    t1=$(date +%s.%N); a1=$(ticks "$app"); x1=$(ticks "$xvfb")
    local rss
    rss=$(awk '/VmRSS/ { print $2 }' "/proc/$app/status")
    awk -v n="$1" -v a=$((a1 - a0)) -v x=$((x1 - x0)) -v t0="$t0" -v t1="$t1" -v hz="$hz" -v rss="$rss" -v floor="${FLOOR##* }" 'BEGIN {
        s = t1 - t0
        p = 100 * a / hz / s
        printf "%-11s program %5.2f %% of one core   (X server %5.1f %%, %.1f s, resident %d MB)", n, p, 100 * x / hz / s, s, rss / 1024
        if (floor > 0) printf "   %.2f floors", p / floor
        printf "\n"
    }'
}

run_case() {
    SCALE=1
    case "$1" in
        *-scale*)
            SCALE=${1##*-scale}
            local base=${1%-scale*}
            ;;
    esac
    case "${base:-$1}" in
        crystal-hd | crystal-4k)
            if [ "${base:-$1}" = crystal-hd ]; then start_display 1920 1080; else start_display 3840 2160; fi
            start_program
            open_new h
            sleep 2
            ;;
        diode)
            start_display 1920 1080
            start_program
            open_new d
            # "&Start!" sits at 540, 34 (90 x 25) in the 64-pixel control strip at the bottom
            # (logical pixels; the screen's are SCALE times as many).
            click $(awk -v x="$X" -v s="$SCALE" 'BEGIN { printf "%d", x + 585 * s }') \
                $(awk -v y="$Y" -v h="$HEIGHT" -v s="$SCALE" 'BEGIN { printf "%d", y + h - 18 * s }')
            sleep 6  # the junction forms in 92 ticks of 50 ms
            ;;
        transistor)
            start_display 1920 1080
            start_program
            open_new t
            # Both voltage sliders (1, 19 and 121, 19; 124 x 32) in the 69-pixel strip: a click
            # takes the focus and moves the slider, End takes it to the top.
            local sy=$((Y + HEIGHT - 69 + 35))
            click $((X + 63)) "$sy"
            keys End
            click $((X + 183)) "$sy"
            keys End
            sleep 3
            ;;
        hot-4k | hot-hd | hot-paused | hot-messwerte | hot-diagramm | hot-bands)
            [ -x "$filemaker" ] || { echo "no $filemaker (build the target hot_crystal_file)" >&2; exit 2; }
            "$filemaker" "$work/hot.hl"
            if [ "${base:-$1}" = hot-4k ]; then start_display 3840 2160; else start_display 1920 1080; fi
            start_program
            keys alt+d f  # "Ö&ffnen..."
            sleep 1.5
            xdotool type --delay 30 "$work/hot.hl"
            keys Return
            sleep 4  # carriers appear up to the number the temperature asks for
            [ "${base:-$1}" = hot-paused ] && keys F5              # "Anhalten"
            # "Messwerte" beside the crystal, measured once its plot holds its full two minutes
            [ "${base:-$1}" = hot-messwerte ] && keys ctrl+m && keys alt+f n && sleep "${PLOT_FILL:-125}"
            [ "${base:-$1}" = hot-diagramm ] && keys ctrl+d && keys alt+f n && sleep 2   # a diagram beside it
            [ "${base:-$1}" = hot-bands ] && keys ctrl+b && keys alt+f n && sleep 2      # the band model beside it
            ;;
        *)
            echo "unknown case $1" >&2
            exit 2
            ;;
    esac
    measure "$1"
    cleanup
    sleep 0.5
}

cases=()
for c in "$@"; do
    case "$c" in
        scales) for s in 1 1.25 1.5 2 3; do cases+=("crystal-4k-scale$s" "hot-4k-scale$s"); done ;;
        diode-scales) for s in 1 1.25 1.5 2 3; do cases+=("diode-scale$s"); done ;;
        *) cases+=("$c") ;;
    esac
done
[ ${#cases[@]} -eq 0 ] && cases=(crystal-hd crystal-4k diode transistor hot-4k)
measure_floor
for c in "${cases[@]}"; do run_case "$c"; done
measure_floor
