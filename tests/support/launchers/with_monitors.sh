#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on a fresh X server whose one screen is split into monitors of the given sizes,
# side by side from the left and top-aligned, under a window manager (openbox), with a session
# bus of its own, as with_x_server.sh does for one Xvfb screen:
#   with_monitors.sh 1024x768 1920x1080 -- COMMAND [ARGUMENT...]
# Each monitor is a RandR output of Xorg's dummy video driver, so Qt sees one screen per
# monitor, and a window moved across them changes its screen as on a desktop. The server reads
# only the configuration written here (an empty configuration folder, no input devices added)
# and picks a free display itself. Called as root, it runs the server as an unprivileged user,
# since Xorg run as root takes a virtual terminal of the machine.
set -euo pipefail
sizes=()
while (($#)) && [[ $1 != -- ]]; do
    [[ $1 =~ ^[0-9]+x[0-9]+$ ]] || { echo "with_monitors: not a size: $1" >&2; exit 2; }
    sizes+=("$1")
    shift
done
(($# >= 2 && ${#sizes[@]} >= 1)) || { echo "usage: $0 WxH... -- COMMAND..." >&2; exit 2; }
shift

source "$(dirname "$(realpath "$0")")/session_services.sh"
as_user=()
if [[ $(id -u) -eq 0 ]]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    work=$(mktemp -d /tmp/with_monitors.XXXXXX)  # where that user reaches the configuration
    chmod 755 "$work"
else
    work=$(mktemp -d)
fi
stop_services_at_exit

width=0 height=0
for size in "${sizes[@]}"; do
    w=${size%x*} h=${size#*x}
    width=$((width + w))
    ((h > height)) && height=$h
done
# The server starts with the first monitor alone on a screen of at least 1024x768, since the
# dummy driver knows no mode for a smaller one; the screen takes its exact size below.
mkdir "$work/conf.d" "$work/log"
echo "# The machine's own configuration folder is not read." >"$work/conf.d/empty.conf"
cat >"$work/xorg.conf" <<EOF
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "card"
    Driver "dummy"
    VideoRam $((width * height * 4 / 1024 + 4096))
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "card"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual $((width > 1024 ? width : 1024)) $((height > 768 ? height : 768))
    EndSubSection
EndSection
EOF
((${#as_user[@]})) && chown nobody "$work/log"

mkfifo "$work/display"
"${as_user[@]}" /usr/lib/xorg/Xorg -displayfd 3 -config "$work/xorg.conf" -configdir "$work/conf.d" \
    -logfile "$work/log/xorg.log" -noreset -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
server=$!
if ! read -r -t 10 number <"$work/display"; then
    echo "with_monitors: Xorg did not start" >&2
    grep -F '(EE)' "$work/log/xorg.log" >&2 || true
    exit 1
fi
export DISPLAY=:$number
unset XAUTHORITY WAYLAND_DISPLAY

# One mode per monitor, then every output placed in a single change of the screen.
layout=(--fb "${width}x${height}")
x=0
for i in "${!sizes[@]}"; do
    w=${sizes[$i]%x*} h=${sizes[$i]#*x}
    read -r -a timing <<<"$(cvt "$w" "$h" | sed -n 's/^Modeline "[^"]*" *//p')"
    if [[ ${timing[1]:-} != "$w" || ${timing[5]:-} != "$h" ]]; then
        echo "with_monitors: no mode of exactly $w x $h (widths are multiples of 8)" >&2
        exit 2
    fi
    xrandr --newmode "monitor$i" "${timing[@]}"
    xrandr --addmode "DUMMY$i" "monitor$i"
    layout+=(--output "DUMMY$i" --mode "monitor$i" --pos "${x}x0")
    x=$((x + w))
done
xrandr "${layout[@]}"
monitors=$(xrandr --listmonitors | sed -n 's/^Monitors: //p')
if [[ $monitors != "${#sizes[@]}" ]]; then
    echo "with_monitors: $monitors monitors instead of ${#sizes[@]}" >&2
    xrandr --listmonitors >&2
    exit 1
fi

start_window_manager with_monitors

status=0
run_on_own_session_bus "$@" || status=$?
exit "$status"
