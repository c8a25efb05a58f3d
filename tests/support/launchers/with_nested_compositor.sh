#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command in a fresh Wayland session of a desktop's compositor nested in an X server of
# its own (Xvfb): weston or mutter (GNOME's), which draw no frames for Qt's windows, so that Qt
# draws its own, or kwin (KDE's), which draws its Breeze frames around them. The compositor
# shows its one output in an X window at the top-left corner of the larger X screen and takes
# its pointer and keyboard from the X server, so that xdotool drives the session and the X
# server's pictures of that window are the compositor's output. weston's output is 1024x768;
# mutter's and kwin's 1600x960, the smallest on which mutter offers scale 2 (a logical size of
# 800x480 at least), and on which the window with kwin's frame fits at scale 2.
#   with_nested_compositor.sh weston|mutter|kwin COMMAND [ARG ...]
# The command gets the session as a desktop gives it (WAYLAND_DISPLAY, XDG_SESSION_TYPE, a
# runtime folder of its own) and DISPLAY, the X server under the compositor, for its input and
# pictures; a program it starts in the session should be given no DISPLAY, as in a Wayland
# session without XWayland. mutter gets a session bus of its own and keeps its settings in
# memory; the command gets that bus's address as COMPOSITOR_BUS_ADDRESS, to change the output's
# configuration through mutter's DisplayConfig service there. kwin's output is changed through
# the session itself (kscreen-doctor). The command gets the compositor's name as
# COMPOSITOR_NAME. Under root the compositor runs as
# nobody, in a folder of its own that it needs nothing outside of (sway's launcher,
# with_wayland_compositor.sh, does the same).
set -euo pipefail
source "$(dirname "$(realpath "$0")")/session_services.sh"
compositor_name=${1:-}
shift || true
if [[ $compositor_name != weston && $compositor_name != mutter && $compositor_name != kwin ]] ||
    (($# == 0)); then
    echo "usage: $0 weston|mutter|kwin COMMAND [ARG ...]" >&2
    exit 2
fi
# mutter 49 and later have no nested mode, only a headless one, which takes no input from an
# X server: the test is skipped there (status 77, CTest's SKIP_RETURN_CODE for these tests).
if [[ $compositor_name == mutter ]] && ! mutter --help 2>&1 | grep -q -- '--nested'; then
    echo "with_nested_compositor: this mutter ($(mutter --version 2>&1)) has no nested mode" >&2
    exit 77
fi
# Straight under /tmp, not TMPDIR: under root the compositor's user must pass through every
# folder above its own, and a test's TMPDIR may lie in one only root can enter.
work=$(mktemp -d /tmp/hoopwend-nested.XXXXXX)
server=
compositor_bus=
compositor=
background=
cleanup() {
    stop_processes "$background" "$compositor" "$compositor_bus" "$server"
    rm -rf "$work"
}
trap cleanup EXIT

make_compositor_folders

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$work/display" >"$work/server.log" 2>&1 &
server=$!
read -r -t 10 number <"$work/display" ||
    { echo "with_nested_compositor: Xvfb did not start" >&2; cat "$work/server.log" >&2; exit 1; }
display=:$number

# A session bus of the compositor's own, which lets in any user besides its own: the command's,
# which is root's when the compositor runs as nobody. Sets `address`, and `compositor_bus` to
# its pid for the cleanup: the compositor runs beside the bus, not under it, as a compositor
# started by dbus-run-session would outlive the bus that run ends.
start_compositor_bus() {
    cat >"$work/compositor/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/compositor/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    [[ -z ${as_user[*]} ]] || chown -R nobody:nogroup "$work/compositor"
    mkfifo "$work/compositor-bus"
    "${session[@]}" "${as_user[@]}" dbus-daemon --config-file="$work/compositor/bus.conf" \
        --nofork --nopidfile --print-address=3 \
        3>"$work/compositor-bus" >"$work/compositor-bus.log" 2>&1 </dev/null &
    compositor_bus=$!
    read -r -t 10 address <"$work/compositor-bus" ||
        { echo "with_nested_compositor: the session bus did not start" >&2; cat "$work/compositor-bus.log" >&2; exit 1; }
}

session=(env -i PATH="$PATH" HOME="$work/compositor" XDG_RUNTIME_DIR="$work/compositor"
    DISPLAY="$display")
case $compositor_name in
    weston)
        # No panel, no screen lock, no idle fade: nothing of weston's own over the window.
        # The software renderer.
        cat >"$work/compositor/weston.ini" <<'EOF'
[core]
idle-time=0
[shell]
panel-position=none
locking=false
background-color=0xff204060
EOF
        [[ -z ${as_user[*]} ]] || chown -R nobody:nogroup "$work/compositor"
        launch_compositor() {
            "${session[@]}" "${as_user[@]}" weston --backend=x11-backend.so --use-pixman \
                --width=1024 --height=768 --socket=wayland-0 \
                --config="$work/compositor/weston.ini" >"$work/compositor.log" 2>&1 &
            compositor=$!
        }
        ;;
    mutter)
        start_compositor_bus
        launch_compositor() {
            "${session[@]}" DBUS_SESSION_BUS_ADDRESS="$address" GSETTINGS_BACKEND=memory \
                MUTTER_DEBUG_DUMMY_MODE_SPECS=1600x960 "${as_user[@]}" \
                mutter --nested --wayland --no-x11 --wayland-display=wayland-0 \
                >"$work/compositor.log" 2>&1 &
            compositor=$!
        }
        export COMPOSITOR_BUS_ADDRESS=$address
        ;;
    kwin)
        # kwin_wayland carries a file capability (to raise its own scheduling priority), and a
        # process whose bounding set lacks it, as in a container, may not run it at all; a copy
        # carries none, and kwin runs without it. kwin takes itself for the compositor only
        # under its own name, so the copy keeps it. It gets a session bus of its own for its
        # services, its software renderer, and no screen lock.
        mkdir "$work/compositor/bin"
        cp "$(command -v kwin_wayland)" "$work/compositor/bin/kwin_wayland"
        start_compositor_bus
        launch_compositor() {
            "${session[@]}" DBUS_SESSION_BUS_ADDRESS="$address" KWIN_COMPOSE=Q "${as_user[@]}" \
                "$work/compositor/bin/kwin_wayland" --x11-display "$display" --width 1600 \
                --height 960 --socket wayland-0 --no-lockscreen \
                >"$work/compositor.log" 2>&1 </dev/null &
            compositor=$!
        }
        ;;
esac

# Up once its socket is there and its output's window is mapped; false if it ends first.
compositor_up() {
    for _ in $(seq 200); do
        kill -0 "$compositor" 2>/dev/null || return 1
        if [[ -S $work/compositor/wayland-0 ]] &&
            DISPLAY=$display xwininfo -root -children 2>/dev/null | grep -q '^ *0x.*[0-9]x[0-9]'; then
            return 0
        fi
        sleep 0.05
    done
    return 1
}
# A compositor that ends before it is up is started once more, saying how it ended: kwin was
# seen to end at once, saying nothing, in about one start in a hundred. The command has not
# started, so a second start loses nothing of it.
for attempt in 1 2; do
    launch_compositor
    if compositor_up; then break; fi
    echo "with_nested_compositor: $compositor_name did not start" >&2
    if ! kill -0 "$compositor" 2>/dev/null; then
        status=0
        wait "$compositor" || status=$?
        compositor=
        echo "with_nested_compositor: $compositor_name ended with status $status" >&2
    fi
    cat "$work/compositor.log" >&2
    if [[ -n $compositor ]] || ((attempt == 2)); then exit 1; fi
    echo "with_nested_compositor: starting $compositor_name again" >&2
done

# kwin alone, with no desktop shell, shows a black desktop, against which the window's black
# client area, which kwin's frame borders at its top only, has no edge: a background of one
# colour (weston's own) is drawn under the windows, and the command starts once it has been
# handed to kwin (its requests, which WAYLAND_DEBUG writes out: a buffer attached, then
# committed; libwayland 1.23 and later name objects wl_surface#3, older ones wl_surface@3);
# kwin shows it at its next frame.
if [[ $compositor_name == kwin ]]; then
    env -i PATH="$PATH" WAYLAND_DISPLAY="$work/compositor/wayland-0" XDG_RUNTIME_DIR="$work/client" \
        WAYLAND_DEBUG=client swaybg --color '#204060' >"$work/background.log" 2>&1 &
    background=$!
    shown=
    for _ in $(seq 200); do
        if grep -A 20 -- '-> wl_surface[@#][0-9]*\.attach(wl_buffer' "$work/background.log" |
            grep -q -- '-> wl_surface[@#][0-9]*\.commit()'; then
            shown=1
            break
        fi
        sleep 0.05
    done
    if [[ -z $shown ]]; then
        echo "with_nested_compositor: the background did not show under kwin" >&2
        cat "$work/background.log" "$work/compositor.log" >&2
        exit 1
    fi
fi

export DISPLAY=$display
unset XAUTHORITY
# weston follows the X pointer's moves from where it entered the window: the pointer enters
# once from outside, so that the compositor's pointer stands where the X server's does.
xdotool mousemove 1100 900 sleep 0.1 mousemove 512 384
export WAYLAND_DISPLAY=$work/compositor/wayland-0  # a full path: the socket is the compositor's
export XDG_SESSION_TYPE=wayland
export XDG_RUNTIME_DIR=$work/client
export COMPOSITOR_NAME=$compositor_name

# A session bus of the command's own, as on the tests' X servers.
status=0
run_on_own_session_bus "$@" || status=$?
# A compositor that crashed under the command says nothing of the game, whose window it took
# down with it: the run is skipped (status 77), saying so. weston 16 (Debian unstable) was seen
# to crash now and then on a plain click.
if ! kill -0 "$compositor" 2>/dev/null; then
    compositor_status=0
    wait "$compositor" || compositor_status=$?
    compositor=
    if ((compositor_status > 128)); then
        echo "with_nested_compositor: $compositor_name itself was ended by signal" \
            "$((compositor_status - 128)); the run is skipped" >&2
        exit 77
    fi
fi
exit "$status"
