#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command (the test command's quick set) from a shell set up as a desktop sets one up:
# a live X display and session bus, and the variables that desktops and profiles set for Qt.
# The tests must pass as they do anywhere, and none may touch that display or that bus: the
# display's server logs every client that connects (-audit 4), a monitor on the bus sees every
# client's Hello, and either fails the run.
#   with_desktop_session.sh COMMAND [ARG ...]
set -euo pipefail
source "$(dirname "$(realpath "$0")")/session_services.sh"
work=$(mktemp -d)
server=
bus=
monitor=
cleanup() {
    stop_processes "$monitor" "$bus" "$server"
    rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/display"
Xvfb -displayfd 3 -audit 4 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" \
    >"$work/server.log" 2>&1 &
server=$!
read -r -t 10 number <"$work/display" || { echo "with_desktop_session: Xvfb did not start" >&2; exit 1; }

mkfifo "$work/bus"
dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/bus.socket" \
    --print-address=3 3>"$work/bus" >/dev/null 2>&1 </dev/null &
bus=$!
read -r -t 10 address <"$work/bus" || { echo "with_desktop_session: the bus did not start" >&2; exit 1; }
dbus-monitor --address "$address" >"$work/monitor.log" 2>&1 &
monitor=$!
# The monitor's own Hello comes before it starts watching: once it has its name, it sees all.
for _ in $(seq 200); do
    grep -q NameAcquired "$work/monitor.log" && break
    sleep 0.05
done

status=0
env DISPLAY=":$number" DBUS_SESSION_BUS_ADDRESS="$address" \
    XDG_SESSION_TYPE=x11 XDG_CURRENT_DESKTOP=GNOME WAYLAND_DISPLAY=wayland-0 \
    QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 QT_STYLE_OVERRIDE=Windows \
    QT_SCALE_FACTOR=2 QT_SCREEN_SCALE_FACTORS=2 QT_FONT_DPI=144 QT_ENABLE_HIGHDPI_SCALING=0 \
    QT_AUTO_SCREEN_SCALE_FACTOR=1 QT_SCALE_FACTOR_ROUNDING_POLICY=Floor \
    QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 GDK_SCALE=2 \
    "$@" || status=$?

sleep 0.2  # the server's last audit lines
if grep 'connected from' "$work/server.log" >&2; then
    echo "with_desktop_session: a test connected to the desktop's display" >&2
    status=1
fi
if grep -A1 'member=Hello' "$work/monitor.log" >&2; then
    echo "with_desktop_session: a test connected to the desktop's session bus" >&2
    status=1
fi
exit "$status"
