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
source "$(dirname "$(realpath "$0")")/session_services.sh"
window_manager=1
if [[ ${1:-} == --no-window-manager ]]; then
    window_manager=
    shift
fi
work=$(mktemp -d)
stop_services_at_exit

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/server.log" 2>&1 &
server=$!
read -r -t 10 number <"$work/display" || { echo "with_x_server: Xvfb did not start" >&2; cat "$work/server.log" >&2; exit 1; }
export DISPLAY=:$number
unset XAUTHORITY WAYLAND_DISPLAY

if [[ -n $window_manager ]]; then start_window_manager with_x_server; fi

status=0
run_on_own_session_bus "$@" || status=$?
exit "$status"
