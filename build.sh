#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up a Debian 12 machine for Hoopwend, builds it, then plays or tests it.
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
    fonts-liberation                 # metric stand-in for Arial
)
if [[ $mode == test ]]; then
    packages+=(
        libgtest-dev libbenchmark-dev libxcb1-dev   # tests and benchmarks
        libxcb-composite0-dev            # the flood test keeps the window's last picture
        xvfb xauth x11-utils xdotool openbox   # the tests that need a real X window
        dpkg-dev file lintian desktop-file-utils appstream man-db   # the package and its checks
        at-spi2-core python3-pyatspi dbus-daemon   # the test that reads the window as a screen reader
    )
fi
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if ((${#missing[@]})); then
    as_root=()
    if [[ $(id -u) -ne 0 ]]; then
        if ! command -v sudo >/dev/null; then
            echo "$0: these packages are missing: ${missing[*]}" >&2
            echo "Install them as root, then run $0 $mode again:" >&2
            echo "    apt-get install ${missing[*]}" >&2
            exit 1
        fi
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

if [[ $mode == play ]]; then
    cmake -S . -B build -G Ninja -DBUILD_TESTING=OFF
    cmake --build build
    exec build/app/hoopwend
fi
# Line tables (-g1) instead of full debug information: the same code, a quarter less compile
# time, and the program is stripped in the package anyway.
cmake -S . -B build -G Ninja -DBUILD_TESTING=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
cmake --build build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --timeout 60 -j "$(nproc)"

cmake -S . -B build-sanitize -G Ninja -DHOOPWEND_SANITIZE=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build-sanitize
UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-sanitize --output-on-failure --timeout 60 \
    -j "$(nproc)"
