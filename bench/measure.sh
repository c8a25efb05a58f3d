#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures Hoopwend as whole processes on a fresh X server, beside two reference windows run in
# the same rounds: the minimal Qt Widgets window (bench/minimal_window.cpp) and the text floor,
# that window with the game's labels and buttons (bench/text_floor_window.cpp). Prints medians.
# Run by hand, after a build:
#   bench/measure.sh [--startup] [--rounds N] [BUILD_DIR [PROGRAM...]]
# --startup measures only start-up and peak resident size (under a minute); --rounds sets the
# start-up rounds (31); any PROGRAM given is measured with the others, in the same rounds, for
# comparing builds (each a different path). The whole run takes about five minutes. On a busy
# machine give it cores of its own: taskset -c 12-15 bench/measure.sh
set -euo pipefail
cd "$(dirname "$0")/.."
startup_only=
startup_rounds=31
while [[ ${1:-} == --* ]]; do
    case $1 in
        --startup) startup_only=1 && shift ;;
        --rounds) startup_rounds=$2 && shift 2 ;;
        *) echo "usage: $0 [--startup] [--rounds N] [BUILD_DIR [PROGRAM...]]" >&2 && exit 2 ;;
    esac
done
build=$(realpath "${1:-build}")
shift || true
extra=()
for program in "$@"; do extra+=("$(realpath "$program")"); done

# A fresh X server of its own without a window manager, started as the tests start theirs, so
# that a program's own window is the one mapped.
if [[ -z ${HOOPWEND_MEASURING:-} ]]; then
    HOOPWEND_MEASURING=1 exec tests/support/launchers/with_x_server.sh --no-window-manager \
        "$0" ${startup_only:+--startup} --rounds "$startup_rounds" "$build" "${extra[@]}"
fi
export QT_QPA_PLATFORM=xcb
runtime=$(mktemp -d) && chmod 700 "$runtime" && export XDG_RUNTIME_DIR=$runtime
game=$build/app/hoopwend
minimal=$build/bench/minimal_window
floor=$build/bench/text_floor_window
programs=("$floor" "$game" "$minimal" "${extra[@]}")
memory_rounds=5

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
cpu_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }          # CPU time used so far, in ns
name() {
    case $1 in
        "$game") echo hoopwend ;;
        "$minimal") echo "minimal window" ;;
        "$floor") echo "text floor" ;;
        *) echo "$1" ;;
    esac
}

# Start-up: from exec to the window mapped and to its first painted frame. Each round runs
# every program once, in a fresh random order, so that all see the same machine and none always
# follows the same neighbour; a pause lets the server finish with the one before.
declare -A mapped frame
for ((round = 0; round < startup_rounds; ++round)); do
    while read -r program; do
        sleep 0.1
        read -r m f < <("$build/bench/startup_timer" "$program")
        mapped[$program]+="$m "
        frame[$program]+="$f "
    done < <(printf '%s\n' "${programs[@]}" | shuf)
done

# Starts a program, waits until its window exists and the first wipe is over; sets $pid.
launch() {
    "$1" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 200); do
        xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && break
        sleep 0.05
    done
    sleep 1.5
}

# Peak resident size in the state of waiting for level 1, in KiB.
declare -A peak
for ((round = 0; round < memory_rounds; ++round)); do
    for program in "${programs[@]}"; do
        launch "$program"
        peak[$program]+="$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status") "
        kill "$pid" && wait "$pid" 2>/dev/null || true
    done
done

per_line() { tr ' ' '\n' | grep .; }
# The median of each round's ratio to the text floor: a paired figure, which the machine's
# load drifting over the run moves less than a ratio of two medians.
paired_ratio() {
    paste <(per_line <<<"$1") <(per_line <<<"$2") | awk '{ print $1 / $2 }' | median |
        xargs printf '%.2f'
}
floor_peak=$(per_line <<<"${peak[$floor]}" | median)
echo "Start-up: medians of $startup_rounds rounds, and of each round's ratio to the text floor."
echo "Peak resident size: medians of $memory_rounds, and the difference from the text floor."
printf '%-24s %11s %6s %16s %6s %15s %10s\n' "" "mapped (ms)" ratio "first frame (ms)" ratio \
    "peak RSS (KiB)" "+ (KiB)"
for program in "${programs[@]}"; do
    p=$(per_line <<<"${peak[$program]}" | median)
    printf '%-24s %11s %6s %16s %6s %15s %10s\n' "$(name "$program")" \
        "$(per_line <<<"${mapped[$program]}" | median)" \
        "$(paired_ratio "${mapped[$program]}" "${mapped[$floor]}")" \
        "$(per_line <<<"${frame[$program]}" | median)" \
        "$(paired_ratio "${frame[$program]}" "${frame[$floor]}")" "$p" "$((p - floor_peak))"
done
if [[ -n $startup_only ]]; then
    rm -rf "$runtime"
    exit 0
fi

# CPU time used in 10 s of doing nothing, in ms; with "play", in 10 s of level 1 being played.
idle_ms() {
    local values=() start
    for _ in $(seq 3); do
        launch "$1"
        if [[ ${2:-} == play ]]; then
            xdotool mousemove --window "$(xdotool search --onlyvisible --pid "$pid" | head -n 1)" \
                396 92 click 1
            sleep 1
        fi
        start=$(cpu_ns "$pid")
        sleep 10
        values+=("$(( ($(cpu_ns "$pid") - start) / 1000000 ))")
        kill "$pid" && wait "$pid" 2>/dev/null || true
    done
    printf '%s\n' "${values[@]}" | median
}
idle_waiting=$(idle_ms "$game")
idle_playing=$(idle_ms "$game" play)
idle_minimal=$(idle_ms "$minimal")

# A move and a wipe, inside the real window.
bench_json=$(mktemp)
"$build/bench/form1_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$bench_json" 2>/dev/null
bench_median() {
    awk -v name="$1_median" -v field="\"$2\":" '
        index($0, "\"name\": \"" name "\"") { found = 1 }
        found && index($0, field) { gsub(/,/, "", $2); printf "%.1f\n", $2; exit }' "$bench_json"
}
move_cpu_us=$(bench_median BM_MoveRepaintsItsNeighbours cpu_time)
wipe_ms=$(bench_median "BM_Wipe/iterations:3/real_time" real_time)

# The seconds shown against the wall clock after two minutes of play.
read -r wall shown _ < <("$build/bench/seconds_drift" 125 2>/dev/null)

row() { printf '%-48s %10s %10s %8s\n' "$@"; }
echo
row "" "Hoopwend" "minimal" "ratio"
row "CPU in 10 s waiting (ms)" "$idle_waiting" "$idle_minimal" ""
row "CPU in 10 s playing, a tick a second (ms)" "$idle_playing" "$idle_minimal" ""
row "a move, click to neighbours repainted (us CPU)" "$move_cpu_us" "" ""
row "a wipe, wall time (ms; floor 360)" "$wipe_ms" "360" "$(ratio "$wipe_ms" 360)"
row "seconds shown after ${wall} s of wall clock" "$shown" "" ""
rm -rf "$runtime" "$bench_json"
