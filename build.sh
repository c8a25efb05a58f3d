#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up a Debian 12, 13 or unstable machine for Hoopwend, builds it, then plays or tests it.
#   ./build.sh play   install what is missing to play, build only the game, launch it
#   ./build.sh test   install what is missing to test, build everything with warnings as errors,
#                     run the whole test suite headless (the Debian package and its checks
#                     included), then build and run it once more under AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-}
if [[ $mode != play && $mode != test ]]; then
    echo "usage: $0 play|test" >&2
    exit 2
fi

# What building and running the game needs; the tests need the rest too.
packages=(
    cmake ninja-build g++ qt6-base-dev
    qt6-base-private-dev             # the platform's native interface, which keeps the window unmaximized
    fonts-liberation                 # metric stand-in for Arial
    qt6-wayland                      # a native window on a Wayland session
)
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
# Qt's private Wayland headers, for the window's own frame where the compositor leaves the frame
# to the program; Debian 12's Qt has none, and the window keeps Qt's frame there.
if [[ $release != bookworm ]]; then packages+=(qt6-wayland-dev qt6-wayland-private-dev); fi
bare_packages=()
if [[ $mode == test ]]; then
    packages+=(
        libgtest-dev libbenchmark-dev libxcb1-dev   # tests and benchmarks
        lld            # the linker of the test programs
        clang-format   # the check that the code keeps to .clang-format
        libxcb-composite0-dev            # the flood test keeps the window's last picture
        xvfb xauth x11-utils xdotool openbox   # the tests that need a real X window
        xserver-xorg-core xserver-xorg-video-dummy xcvt x11-xserver-utils   # and several monitors
        dpkg-dev file lintian desktop-file-utils appstream man-db   # the package and its checks
        libconfig-model-dpkg-perl   # cme, Debian's check of the copyright file
        at-spi2-core python3-pyatspi dbus-daemon   # the test that reads the window as a screen reader
        sway grim libwayland-dev   # the test in a native window of a headless Wayland session
        weston mutter   # the tests under compositors that leave the window's frame to Qt
        libglib2.0-bin  # gdbus, which changes the scale of mutter's output in its test
    )
    # The test under KDE's compositor. Its packages are installed without the ones they only
    # recommend, which are most of KDE's desktop (about 2 GB on Debian 12).
    bare_packages=(
        kwin-wayland kwin-style-breeze   # kwin, and its Breeze frames around the window
        swaybg                           # a background under the windows, where kwin shows none
    )
    # kscreen-doctor, which changes the scale of kwin's output in its test; Debian 12's is a Qt 5
    # program, which needs Qt 5's Wayland platform too
    if [[ $release == bookworm ]]; then
        bare_packages+=(libkf5screen-bin qtwayland5)
    else
        bare_packages+=(libkscreen-bin)
    fi
fi
# The packages named that are not installed, one a line.
not_installed() {
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            echo "$package"
    done
}
mapfile -t missing < <(not_installed "${packages[@]}")
mapfile -t bare_missing < <(not_installed "${bare_packages[@]}")
if ((${#missing[@]} + ${#bare_missing[@]})); then
    as_root=()
    if [[ $(id -u) -ne 0 ]]; then
        if ! command -v sudo >/dev/null; then
            echo "$0: these packages are missing: ${missing[*]} ${bare_missing[*]}" >&2
            echo "Install them as root, then run $0 $mode again:" >&2
            if ((${#missing[@]})); then echo "    apt-get install ${missing[*]}" >&2; fi
            if ((${#bare_missing[@]})); then
                echo "    apt-get install --no-install-recommends ${bare_missing[*]}" >&2
            fi
            exit 1
        fi
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update
    if ((${#missing[@]})); then
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
    fi
    if ((${#bare_missing[@]})); then
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y \
            --no-install-recommends "${bare_missing[@]}"
    fi
    # Font folders filled after fontconfig's own trigger has run are left out of its system
    # caches (on Debian 13 the X server's bitmap fonts are), and every program then scans them
    # again at each start: on a busy machine, long enough for a window test to time out.
    if command -v fc-cache >/dev/null; then "${as_root[@]}" fc-cache; fi
fi

# Each build configuration is a preset of CMakePresets.json.
if [[ $mode == play ]]; then
    cmake --preset play
    cmake --build --preset play
    exec build-play/app/hoopwend
fi
cmake --preset test
cmake --preset sanitize

# Three lines of work share the cores: the long game, the plain tree and the sanitizer tree.
# The long game keeps one core busy for half a minute, so it starts first, as soon as its
# program is built (seconds), in its own test folder, at full priority. The two trees build side
# by side below it, each with as many jobs as there are cores, and each runs its tests as soon
# as it is built; tests run at full priority, so that a build never slows them. The plain tree
# works in the foreground; the other two lines' output is shown at the end. Each runs in a
# process group of its own (set -m), so that a failure elsewhere stops all of it; not a session
# of its own, whose scheduling group would take an equal share whatever its priority.
jobs=$(nproc)
# Twice as many tests as cores: a window test spends much of its time waiting for a window, a
# server or a state, and the game's wipes spin for their length whatever share of a core they
# get, so a second test beside each fills the idle cores and costs less CPU, not more. The tests
# wait for states, never for time, so a loaded core only makes them slower.
test_jobs=$((2 * jobs))
long_game_dir=build/tests/game
rm -f "$long_game_dir/long_game.log" build-sanitize/build.log build-sanitize/tests.log
cmake --build --preset test --target long_play_test
set -m
ctest --test-dir "$long_game_dir" --output-on-failure --no-tests=error -L long_game \
    >"$long_game_dir/long_game.log" 2>&1 &
long_game=$!
(
    nice -n 10 cmake --build --preset sanitize -j "$jobs" >build-sanitize/build.log 2>&1
    ctest --preset sanitize -j "$test_jobs" >build-sanitize/tests.log 2>&1
) &
sanitize_tree=$!
set +m
trap 'kill -- -"$long_game" -"$sanitize_tree" 2>/dev/null || true' EXIT

nice -n 10 cmake --build --preset test -j "$jobs"
ctest --preset all -j "$test_jobs" -LE long_game
# The quick set once more from a shell that a desktop has set up (its display, its session
# bus, its Qt variables): the tests make their own environment, so they pass unchanged and
# touch neither the display nor the bus.
tests/support/launchers/with_desktop_session.sh ctest --preset desktop -j "$test_jobs"

echo "Waiting for the long game ($long_game_dir/long_game.log)"
long_game_status=0
wait "$long_game" || long_game_status=$?
cat "$long_game_dir/long_game.log"
echo "Waiting for the sanitizer tree (build-sanitize/build.log, build-sanitize/tests.log)"
sanitize_status=0
wait "$sanitize_tree" || sanitize_status=$?
trap - EXIT
if [[ -e build-sanitize/tests.log ]]; then
    tail -n 1 build-sanitize/build.log
    cat build-sanitize/tests.log
else
    cat build-sanitize/build.log
fi
((long_game_status == 0)) || exit "$long_game_status"
exit "$sanitize_status"
