#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes docs/screenshot.png: the game in play on a fresh X server, level 1 just scrambled.
# Needs a built tree (./build.sh test or play) and ImageMagick's import.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v import >/dev/null || { echo "screenshot.sh needs ImageMagick: apt-get install imagemagick" >&2; exit 1; }
exec tests/support/launchers/with_x_server.sh bash -c '
    build/app/hoopwend & game=$!
    for _ in $(seq 100); do
        window=$(xdotool search --name "^Hoopwend beta 1" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.05
    done
    sleep 1                                         # the first wipe
    xdotool mousemove --window "$window" 396 92 click 1   # Start Level 1
    sleep 1.5                                       # the scramble and one tick
    import -window "$window" -frame docs/screenshot.png
    kill "$game"
'
