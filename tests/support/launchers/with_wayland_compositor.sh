#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command in a fresh headless Wayland session: sway on wlroots' headless backend, with
# no input devices and software rendering, one 1280x1024 output at scale 1 and no XWayland.
# The command gets the session as a desktop gives it (WAYLAND_DISPLAY, XDG_SESSION_TYPE), a
# runtime folder of its own, and SWAYSOCK for swaymsg. sway refuses to run as root, so under
# root it runs as nobody, in a folder of its own that it needs nothing outside of.
set -euo pipefail
source "$(dirname "$(realpath "$0")")/session_services.sh"
# Straight under /tmp, not TMPDIR: under root the compositor's user must pass through every
# folder above its own, and a test's TMPDIR may lie in one only root can enter.
work=$(mktemp -d /tmp/hoopwend-wayland.XXXXXX)
compositor=
cleanup() {
    stop_processes "$compositor"
    rm -rf "$work"
}
trap cleanup EXIT

make_compositor_folders
cat >"$work/compositor/config" <<'EOF'
xwayland disable
output HEADLESS-1 resolution 1280x1024 position 0 0 scale 1
default_floating_border none
EOF
[[ -z ${as_user[*]} ]] || chown -R nobody:nogroup "$work/compositor"

env -i PATH="$PATH" HOME="$work/compositor" XDG_RUNTIME_DIR="$work/compositor" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as_user[@]}" sway --config "$work/compositor/config" >"$work/sway.log" 2>&1 &
compositor=$!
socket=
for _ in $(seq 200); do
    ipc=("$work"/compositor/sway-ipc.*.sock)
    if [[ -S ${ipc[0]} ]] && swaymsg --socket "${ipc[0]}" -t get_version >/dev/null 2>&1; then
        socket=${ipc[0]}
        break
    fi
    kill -0 "$compositor" 2>/dev/null || break
    sleep 0.05
done
displays=("$work"/compositor/wayland-[0-9]*)
if [[ -z $socket || ! -S ${displays[0]} ]]; then
    echo "with_wayland_compositor: sway did not start" >&2
    cat "$work/sway.log" >&2
    exit 1
fi

unset DISPLAY
export WAYLAND_DISPLAY=${displays[0]}  # a full path: the socket is in the compositor's folder
export XDG_SESSION_TYPE=wayland
export XDG_RUNTIME_DIR=$work/client
export SWAYSOCK=$socket

status=0
"$@" || status=$?
exit "$status"
