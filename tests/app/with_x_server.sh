#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on a fresh X server (Xvfb) under a window manager (openbox), for the tests
# that need a real window: decorations, focus, and a close request from the close shortcut.
# The window manager's settings are the tests' own (openbox_rc.xml), not the machine's.
set -euo pipefail
rc=$(dirname "$(realpath "$0")")/openbox_rc.xml
exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -nolisten tcp" \
    bash -c '
        rc=$1
        shift
        openbox --sm-disable --config-file "$rc" >/dev/null 2>&1 &
        wm=$!
        for _ in $(seq 100); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
            sleep 0.05
        done
        status=0
        "$@" || status=$?
        kill "$wm" 2>/dev/null || true
        wait "$wm" 2>/dev/null || true
        exit "$status"
    ' with_x_server "$rc" "$@"
