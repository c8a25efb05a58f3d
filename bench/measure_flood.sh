#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Floods of zero-delay clicks queued on one coloured cell of level 1 while the game is stopped
# (bench/flood_timer.cpp), on a fresh bare X server. Prints two tables of medians:
# - how soon the game ends after a close request queued behind N clicks (goal: 1 s at most);
# - how long it takes to play N queued clicks, with each time's ratio to that of the smallest
#   flood, all measured in this one run.
# Run by hand, after a build (a minute or so):
#   bench/measure_flood.sh [--runs R] [--close "N..."] [--play "N..."] [BUILD_DIR [GAME]]
# GAME is the program measured, BUILD_DIR/app/hoopwend unless told.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=3
close_counts="5000 20000 40000"
play_counts="5000 10000 20000 40000"
while [[ ${1:-} == --* ]]; do
    case $1 in
        --runs) runs=$2 && shift 2 ;;
        --close) close_counts=$2 && shift 2 ;;
        --play) play_counts=$2 && shift 2 ;;
        *) echo "usage: $0 [--runs R] [--close \"N...\"] [--play \"N...\"] [BUILD_DIR [GAME]]" >&2
           exit 2 ;;
    esac
done
build=$(realpath "${1:-build}")
game=$(realpath "${2:-$build/app/hoopwend}")
timer=$build/bench/flood_timer

# A fresh X server of its own without a window manager, started as the tests start theirs.
if [[ -z ${HOOPWEND_MEASURING:-} ]]; then
    HOOPWEND_MEASURING=1 exec tests/support/launchers/with_x_server.sh --no-window-manager \
        "$0" --runs "$runs" --close "$close_counts" --play "$play_counts" "$build" "$game"
fi
export QT_QPA_PLATFORM=xcb
runtime=$(mktemp -d) && chmod 700 "$runtime" && export XDG_RUNTIME_DIR=$runtime
trap 'rm -rf "$runtime"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
measure() {  # MODE N: the median of $runs runs, in seconds
    for _ in $(seq "$runs"); do "$timer" "$game" "$1" "$2"; done | median
}

echo "$game, median of $runs runs"
if [[ -n $close_counts ]]; then
    printf '%-16s %28s\n' "queued clicks" "close request to the end (s)"
    for n in $close_counts; do printf '%-16s %28s\n' "$n" "$(measure close "$n")"; done
fi
if [[ -n $play_counts ]]; then
    printf '%-16s %28s %8s %8s\n' "queued clicks" "all played (s)" "clicks" "time"
    first_n= first_t=
    for n in $play_counts; do
        t=$(measure play "$n")
        : "${first_n:=$n}" "${first_t:=$t}"
        printf '%-16s %28s %8s %8s\n' "$n" "$t" "$(awk -v a="$n" -v b="$first_n" 'BEGIN { printf "%.2f", a / b }')" \
            "$(awk -v a="$t" -v b="$first_t" 'BEGIN { printf "%.2f", a / b }')"
    done
fi
