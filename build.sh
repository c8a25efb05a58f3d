#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up a Debian 12 machine for Hoopwend, builds it, then plays or tests it.
#   ./build.sh play   install what is missing, build, launch the game
#   ./build.sh test   install what is missing, build, run the whole test suite headless, then
#                     build and run it once more under AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-}
if [[ $mode != play && $mode != test ]]; then
    echo "usage: $0 play|test" >&2
    exit 2
fi

packages=(
    cmake ninja-build g++ qt6-base-dev libxcb1-dev
    fonts-liberation                 # metric stand-in for Arial
    libgtest-dev libbenchmark-dev    # tests and benchmarks
    xvfb xauth x11-utils xdotool openbox   # the tests that need a real X window
)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if ((${#missing[@]})); then
    as_root=()
    [[ $(id -u) -eq 0 ]] || as_root=(sudo)
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi

cmake -S . -B build -G Ninja
cmake --build build

if [[ $mode == play ]]; then
    exec build/app/hoopwend
fi
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --timeout 60 -j "$(nproc)"

cmake -S . -B build-sanitize -G Ninja -DHOOPWEND_SANITIZE=ON
cmake --build build-sanitize
UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-sanitize --output-on-failure --timeout 60 \
    -j "$(nproc)"
