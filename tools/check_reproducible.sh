#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package of one commit twice, one build after the other, in two folders of
# different names, under different umasks, time zones and locales, both with SOURCE_DATE_EPOCH
# at the commit's time, and compares the two packages bit for bit. Too slow for every test run;
# run it by hand (about a minute):  tools/check_reproducible.sh [COMMIT [BUILD_TYPE]]
# (default HEAD and Release; RelWithDebInfo also checks that no build path reaches the build ID)
set -euo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse --verify "${1:-HEAD}^{commit}")
build_type=${2:-Release}
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# package FOLDER UMASK TZ LOCALE: a build of the commit in FOLDER, and its package.
package() {
    local source=$work/$1
    mkdir -p "$source"
    git archive "$commit" | tar -x -C "$source"
    (
        umask "$2"
        export TZ=$3 LC_ALL=$4
        cmake -S "$source" -B "$source/build" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
            -DBUILD_TESTING=OFF >"$work/$1.log" 2>&1
        cmake --build "$source/build" >>"$work/$1.log" 2>&1
        cpack --config "$source/build/CPackConfig.cmake" -B "$source/package" >>"$work/$1.log" 2>&1
    ) || { cat "$work/$1.log" >&2; exit 1; }
    debs=("$source"/package/hoopwend_*.deb)
    echo "${debs[0]}"
}

first=$(package hoopwend 022 UTC C.UTF-8)
second=$(package another/folder/for/the/second/build 002 Pacific/Chatham C)
echo "commit $commit, $build_type, SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"
if cmp -s "$first" "$second"; then
    echo "reproducible: both builds give $(basename "$first"), sha256 $(sha256sum <"$first" | cut -d ' ' -f 1)"
    exit 0
fi
echo "NOT reproducible: the two packages differ"
if command -v diffoscope >/dev/null; then
    diffoscope "$first" "$second" || true
    exit 1
fi
cmp "$first" "$second" || true
for deb in "$first" "$second"; do
    mkdir -p "$deb.d" && dpkg-deb --raw-extract "$deb" "$deb.d"
done
diff -r "$first.d" "$second.d" || true
diff <(dpkg-deb --contents "$first") <(dpkg-deb --contents "$second") || true
exit 1
