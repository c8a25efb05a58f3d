#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window manager that with_x_server.sh starts manages a window that the command maps at
# once, with nothing else sent to the window manager, even when it is slow to set itself up:
# openbox runs here through slow_window_manager/openbox, which holds it up for a second after
# it has taken the screen. openbox handles what reaches it in that second only once the server
# sends it something more, so a window mapped then, and left alone, stayed unmapped. The window
# is xmessage's, managed once openbox has given it WM_STATE; the wait stops at the tests'
# generous limit for a state (state_timeout.h).
#   window_manager_start_test.sh
set -euo pipefail
if [[ ${1:-} == --on-the-server ]]; then
    xmessage -title hoopwend-probe "A window to manage" &
    window=$!
    trap 'kill "$window" 2>/dev/null || true' EXIT
    deadline=$((SECONDS + 30))
    while ((SECONDS < deadline)); do
        xprop -name hoopwend-probe WM_STATE 2>/dev/null | grep -q "window state" && exit 0
        kill -0 "$window" 2>/dev/null || { echo "window_manager_start_test: xmessage ended" >&2; exit 1; }
        sleep 0.05
    done
    echo "window_manager_start_test: the window manager never managed the window" >&2
    exit 1
fi
here=$(dirname "$(realpath "$0")")
HOOPWEND_OPENBOX=$(command -v openbox)
export HOOPWEND_OPENBOX
PATH="$here/slow_window_manager:$PATH" "$here/launchers/with_x_server.sh" "$0" --on-the-server
