# SPDX-License-Identifier: MIT
# What the real-window test launchers share, sourced by with_x_server.sh,
# with_monitors.sh, with_desktop_session.sh and the compositors' launchers. Each function takes
# the script's name for its messages, works in $work, sets the pid it started in `wm` for the
# script's cleanup, and exits the script if the service does not come up.

# Ends the processes named by pid (empty ones are skipped), newest first as given, and waits
# for each, so that nothing is left once the script is done.
stop_processes() {
    local pid
    for pid in "$@"; do
        [[ -n $pid ]] && { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
    done
}

# Clears the pids the functions below set, and at the script's exit ends what they started,
# then the server, and removes $work: the script sets `server` to its server's pid.
stop_services_at_exit() {
    server=
    wm=
    trap 'stop_processes "$wm" "$server"; rm -rf "$work"' EXIT
}

# Runs the command on a session bus of its own (dbus-run-session, which ends the bus with the
# command), with the command's status. Qt's accessibility bridge connects to the
# session bus once a window shows text, and Qt looks for the desktop's services there at start;
# with no bus at all libdbus would try to start one through the X server (and leak on the way),
# and with no bus to answer Qt 6.8 leaves the call pending and its watcher leaked at the end.
run_on_own_session_bus() {
    dbus-run-session -- "$@"
}

# openbox with the tests' own settings (openbox_rc.xml beside this file), once it handles what
# the server sends it. openbox takes the screen, and sets _NET_SUPPORTING_WM_CHECK, before it
# loads its theme (fonts and all) and sets itself up; the events that reach it meanwhile, a new
# window's map request among them, are read into its own queue when it looks for the windows
# already there, and it handles them only once the server sends it another event. A window
# shown in that span stays unmapped until then, and a test that only shows its window never
# sees it exposed. So once openbox has named its desktops, which it does in its setup, the names
# are cleared, and openbox is ready when it has named them again: it answers the change only
# from its main loop. Each clearing is a new event, which also wakes an openbox that waits with
# events read. The wait covers the whole start, so it stops only at a limit as generous as the
# tests' own for a state (state_timeout.h).
# openbox gives up at once if its first connection fails, which was seen now and then
# with many servers starting side by side under load, so one that has ended before it was ready
# is started again, up to three times.
start_window_manager() {
    local starts=0 cleared= deadline=$((SECONDS + 30))
    while ((SECONDS < deadline)); do
        if [[ -z $wm ]] || ! kill -0 "$wm" 2>/dev/null; then
            ((starts++ < 3)) || break
            cleared=
            openbox --sm-disable --config-file "$(dirname "${BASH_SOURCE[0]}")/openbox_rc.xml" \
                >>"$work/wm.log" 2>&1 &
            wm=$!
        fi
        if [[ $(xprop -root -notype _NET_DESKTOP_NAMES 2>/dev/null) == *\"* ]]; then
            [[ -n $cleared ]] && return
            cleared=1
        fi
        if [[ -n $cleared ]]; then
            xprop -root -f _NET_DESKTOP_NAMES 8u -set _NET_DESKTOP_NAMES "" 2>/dev/null || true
        fi
        sleep 0.05
    done
    echo "$1: the window manager did not start on $DISPLAY" >&2
    cat "$work/wm.log" >&2
    # Whether the server itself still runs, and what it said, tells a server that went away
    # from one that stopped answering.
    if kill -0 "$server" 2>/dev/null; then echo "$1: the X server still runs" >&2; else echo "$1: the X server has ended" >&2; fi
    if xprop -root >/dev/null 2>&1; then echo "$1: other clients can connect" >&2; fi
    if [[ -e $work/server.log ]]; then cat "$work/server.log" >&2; fi
    exit 1
}

# The folders of a compositor's session in $work: compositor/ for the compositor, client/ for
# the command. Compositors refuse to run as root, so under root the compositor runs as nobody
# (the command `as_user` it sets), and $work lets nobody pass through to its own folder only.
make_compositor_folders() {
    as_user=()
    if [[ $(id -u) -eq 0 ]]; then
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
        chmod 711 "$work"
    fi
    mkdir -m 700 "$work/compositor" "$work/client"
}
