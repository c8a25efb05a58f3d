#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on a fresh X server (Xvfb) under a window manager (openbox), with a session
# bus of its own, for the tests that need a real window: decorations, focus, a close request
# from the close shortcut, and the accessibility bridge that Qt starts on the bus.
#   with_x_server.sh [--no-window-manager] COMMAND [ARG ...]
# The window manager's settings are the tests' own (openbox_rc.xml), not the machine's; without
# one, a program's own window is the one mapped, as the benchmarks want. The server picks a free
# display itself (-displayfd), so tests run side by side each get their own server, window
# manager and bus. Nothing of the caller's display or bus is used.
set -euo pipefail
rc=$(dirname "$(realpath "$0")")/openbox_rc.xml
window_manager=1
if [[ ${1:-} == --no-window-manager ]]; then
    window_manager=
    shift
fi
work=$(mktemp -d)
server=
wm=
bus=
cleanup() {
    local pid
    for pid in "$wm" "$bus" "$server"; do
        [[ -n $pid ]] && { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
    done
    rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/server.log" 2>&1 &
server=$!
read -r -t 10 number <"$work/display" || { echo "with_x_server: Xvfb did not start" >&2; cat "$work/server.log" >&2; exit 1; }
export DISPLAY=:$number
unset XAUTHORITY WAYLAND_DISPLAY

# Qt's accessibility bridge connects to the session bus once the window shows text; with no
# bus at all, libdbus would try to start one through the X server (and leak on the way).
mkfifo "$work/bus"
dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/bus.socket" \
    --print-address=3 3>"$work/bus" >"$work/bus.log" 2>&1 </dev/null &
bus=$!
read -r -t 10 address <"$work/bus" || { echo "with_x_server: the session bus did not start" >&2; cat "$work/bus.log" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=$address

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
