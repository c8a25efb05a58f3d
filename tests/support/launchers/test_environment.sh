#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one test in an environment of its own, so that it behaves the same from any desktop as
# in CI: every variable of the caller is dropped (a desktop's QT_SCALE_FACTOR, platform theme,
# DISPLAY or session bus would otherwise change what Qt does), and the test gets a home, XDG
# folders and a runtime folder of its own, removed afterwards.
#   test_environment.sh [--x-server [--no-window-manager]] [NAME=VALUE ...] -- COMMAND [ARG ...]
# NAME=VALUE sets what the test relies on; --x-server runs it on a fresh X server with a
# private session bus (with_x_server.sh). Without a server, the session bus address names a
# socket that does not exist, so nothing reaches a bus and nothing starts one.
set -euo pipefail
here=$(dirname "$(realpath "$0")")

server=()
variables=()
while (($#)); do
    case $1 in
        --x-server) server=("$here/with_x_server.sh") && shift ;;
        --no-window-manager) server+=("$1") && shift ;;
        --) shift && break ;;
        *=*) variables+=("$1") && shift ;;
        *) echo "usage: $0 [--x-server [--no-window-manager]] [NAME=VALUE ...] -- COMMAND..." >&2
           exit 2 ;;
    esac
done
(($#)) || { echo "$0: no command" >&2; exit 2; }

work=$(mktemp -d /tmp/hoopwend-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/.config" "$work/home/.cache" "$work/home/.local/share" \
    "$work/home/.local/state" "$work/tmp"
mkdir -m 700 "$work/runtime"

# Any sanitizer report fails the test that made it, a leak included, but for the leaks of
# other libraries in lsan_suppressions.txt.
status=0
env -i \
    PATH=/usr/local/bin:/usr/bin:/bin \
    HOME="$work/home" \
    TMPDIR="$work/tmp" \
    LANG=C.UTF-8 \
    XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CONFIG_HOME="$work/home/.config" \
    XDG_CACHE_HOME="$work/home/.cache" \
    XDG_DATA_HOME="$work/home/.local/share" \
    XDG_STATE_HOME="$work/home/.local/state" \
    XDG_CONFIG_DIRS=/etc/xdg \
    XDG_DATA_DIRS=/usr/local/share:/usr/share \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/runtime/no-bus" \
    QT_QPA_PLATFORM=offscreen \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS="suppressions=$here/lsan_suppressions.txt" \
    "${variables[@]}" "${server[@]}" "$@" || status=$?
exit "$status"
