#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on a fresh X server (Xvfb) under a window manager (openbox), for the tests
# that need a real window: decorations, focus, and a close request from the close shortcut.
# The window manager's settings are the tests' own (openbox_rc.xml), not the machine's.
# The server picks a free display itself (-displayfd), so tests run side by side each get
# their own server and their own window manager.
#   with_x_server.sh [--no-window-manager] COMMAND...
# --no-window-manager leaves the server bare, as a session without a window manager is.
set -euo pipefail
window_manager=yes
if [[ ${1:-} == --no-window-manager ]]; then
    window_manager=
    shift
fi
rc=$(dirname "$(realpath "$0")")/openbox_rc.xml
work=$(mktemp -d)
server=
wm=
cleanup() {
    [[ -n $wm ]] && { kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; }
    [[ -n $server ]] && { kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; }
    rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/server.log" 2>&1 &
server=$!
read -r -t 10 number <"$work/display" || { echo "with_x_server: Xvfb did not start" >&2; cat "$work/server.log" >&2; exit 1; }
export DISPLAY=:$number

if [[ -n $window_manager ]]; then
    openbox --sm-disable --config-file "$rc" >"$work/wm.log" 2>&1 &
    wm=$!
    for _ in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.05
    done
    if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
        echo "with_x_server: the window manager did not start on $DISPLAY" >&2
        cat "$work/wm.log" >&2
        exit 1
    fi
fi

status=0
"$@" || status=$?
exit "$status"
