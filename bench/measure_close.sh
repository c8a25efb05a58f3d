#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures how soon Hoopwend ends when its window is closed in the middle of a wipe, as whole
# processes on a fresh X server, beside a minimal Qt Widgets window closed the same way. The
# game must end within 50 ms of the close; prints the medians and the slowest run.
# Run by hand, after a build:  bench/measure_close.sh [BUILD_DIR] [RUNS]   (a few seconds)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
runs=${2:-15}

# A fresh X server of its own without a window manager, started as the tests start theirs, so
# that a program's own window is the one mapped.
if [[ -z ${HOOPWEND_MEASURING:-} ]]; then
    HOOPWEND_MEASURING=1 exec tests/support/launchers/with_x_server.sh --no-window-manager \
        "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
runtime=$(mktemp -d) && chmod 700 "$runtime" && export XDG_RUNTIME_DIR=$runtime
trap 'rm -rf "$runtime"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
slowest() { sort -n | tail -n 1; }

# The close comes 50 ms after the window is mapped: for the game, 50 ms into its first wipe.
game=() minimal=()
for _ in $(seq "$runs"); do
    game+=("$("$build/bench/close_timer" "$build/app/hoopwend" 50)")
    minimal+=("$("$build/bench/close_timer" "$build/bench/minimal_window" 50)")
done
printf '%-44s %12s %12s\n' "" "Hoopwend" "minimal"
printf '%-44s %12s %12s\n' "close in a wipe to the end, median (ms)" \
    "$(printf '%s\n' "${game[@]}" | median)" "$(printf '%s\n' "${minimal[@]}" | median)"
printf '%-44s %12s %12s\n' "slowest of $runs runs (ms; limit 50)" \
    "$(printf '%s\n' "${game[@]}" | slowest)" "$(printf '%s\n' "${minimal[@]}" | slowest)"
