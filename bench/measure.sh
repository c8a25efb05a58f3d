#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures Hoopwend as whole processes on a fresh X server, each figure beside the same figure
# of a minimal Qt Widgets window (bench/minimal_window.cpp) measured in the same run. Prints
# medians. Run by hand, after a build:  bench/measure.sh [BUILD_DIR]   (about five minutes)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")

# A bare X server without a window manager, so that a program's own window is the one mapped.
if [[ -z ${HOOPWEND_MEASURING:-} ]]; then
    HOOPWEND_MEASURING=1 exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
        "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
runtime=$(mktemp -d) && chmod 700 "$runtime" && export XDG_RUNTIME_DIR=$runtime
game=$build/app/hoopwend
minimal=$build/bench/minimal_window

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
cpu_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }          # CPU time used so far, in ns
row() { printf '%-44s %12s %12s %8s\n' "$@"; }

# Start-up: from exec to the window mapped, interleaved so that both see the same machine.
startup_game=() startup_minimal=()
for _ in $(seq 15); do
    startup_game+=("$("$build/bench/map_timer" "$game")")
    startup_minimal+=("$("$build/bench/map_timer" "$minimal")")
done
startup_game=$(printf '%s\n' "${startup_game[@]}" | median)
startup_minimal=$(printf '%s\n' "${startup_minimal[@]}" | median)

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
peak_kib() {
    local values=()
    for _ in $(seq 5); do
        launch "$1"
        values+=("$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")")
        kill "$pid" && wait "$pid" 2>/dev/null || true
    done
    printf '%s\n' "${values[@]}" | median
}
memory_game=$(peak_kib "$game")
memory_minimal=$(peak_kib "$minimal")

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

row "" "Hoopwend" "minimal" "ratio"
row "start-up, exec to window mapped (ms)" "$startup_game" "$startup_minimal" "$(ratio "$startup_game" "$startup_minimal")"
row "peak resident size, waiting (KiB)" "$memory_game" "$memory_minimal" "$(ratio "$memory_game" "$memory_minimal")"
row "CPU in 10 s waiting (ms)" "$idle_waiting" "$idle_minimal" ""
row "CPU in 10 s playing, a tick a second (ms)" "$idle_playing" "$idle_minimal" ""
row "a move, click to neighbours repainted (us CPU)" "$move_cpu_us" "" ""
row "a wipe, wall time (ms; floor 360)" "$wipe_ms" "360" "$(ratio "$wipe_ms" 360)"
row "seconds shown after ${wall} s of wall clock" "$shown" "" ""
rm -rf "$runtime" "$bench_json"
