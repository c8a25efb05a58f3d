#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The checks a distribution runs on what the game installs. Each fails on any error or warning.
#   packaging_check.sh desktop-entry FILE
#   packaging_check.sh metainfo FILE
#   packaging_check.sh manual-page FILE
#   packaging_check.sh copyright FILE
#   packaging_check.sh package CPACK CPACK_CONFIG WORK_DIR CONTENTS_FILE
set -euo pipefail

# Fails, showing the output, unless the check succeeded and printed nothing.
quiet() {
    local status=$1 output=$2
    [[ $status -eq 0 && -z $output ]] || { printf '%s\n' "$output"; exit 1; }
}

# appstreamcli's findings that pass, each a whole finding line (after any indent), with why.
# AppStream before 1.0 (Debian 12's 0.16) does not know <developer>, which from 1.0 on takes the
# place of <developer_name> (deprecated there, and a listing without <developer> is told to add
# it): 0.16 notes the tag as unknown, an info, and finds the listing valid. From 1.0 on, no
# version says this.
appstream_allowed='I: io\.github\.hoopwend\.hoopwend:[0-9]+: unknown-tag developer'

# appstreamcli's output without what it prints of a valid listing: the verdict of success, the
# allowed findings, the blank line before the verdict, and validate-tree's file names. Each
# other finding is a line of its own, so what is left is what fails.
appstream_findings() {
    grep -Ev -e "^ *$appstream_allowed\$" -e ' Validation was successful(\.|: infos: 1)$' \
        -e '^$' -e '^[^ ]+\.metainfo\.xml$' <<<"$1" || true
}

# cme's output without its notices about its own model. Config::Model's logger of them prints
# each as "LEVEL: Model ..." (INFO or WARN), as sid's cme does when it loads the copyright
# model: "INFO: Model Dpkg::Copyright class: accept attribute should be a list of hash ...".
# What cme finds in the file it prints without a level, so every such line is left.
without_model_notices() {
    grep -Ev '^(INFO|WARN): Model ' <<<"$1" || true
}

case $1 in
desktop-entry)
    status=0 && output=$(desktop-file-validate "$2" 2>&1) || status=$?
    quiet "$status" "$output"
    ;;
metainfo)
    status=0 && output=$(appstreamcli validate --pedantic --no-net "$2" 2>&1) || status=$?
    quiet "$status" "$(appstream_findings "$output")"
    ;;
manual-page)
    # man renders to stdout; its warnings and groff's go to stderr.
    status=0
    output=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$2" 2>&1 >/dev/null) ||
        status=$?
    quiet "$status" "$output"
    ;;
copyright)
    # Debian's check of the machine-readable format, which allows no comment line; the
    # licence is declared in the file's own fields.
    status=0 && output=$(cme check dpkg-copyright -file "$2" 2>&1) || status=$?
    quiet "$status" "$(without_model_notices "$output")"
    grep -qx 'License: Expat' "$2" || { echo "$2 declares no Expat (MIT) licence"; exit 1; }
    ;;
package)
    cpack=$2 config=$3 work=$4 contents=$5
    rm -rf "$work" && mkdir -p "$work"
    "$cpack" --config "$config" -B "$work" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log"; exit 1; }
    debs=("$work"/hoopwend_*.deb)
    deb=${debs[0]}
    tree=$work/tree
    dpkg-deb --extract "$deb" "$tree"
    status=0

    # lintian as a packager runs it; an info tag passes only when it is listed here with why.
    # None is: the program is linked with full RELRO (bindnow), so no hardening tag remains.
    allowed=''
    tags=$(lintian --pedantic --display-info --tag-display-limit 0 "$deb" 2>/dev/null) || status=1
    printf '%s\n' "$tags"
    while read -r severity _ tag _; do
        [[ $severity == [EWIPX]: ]] || continue
        [[ $severity == I: && " $allowed " == *" $tag "* ]] && continue
        echo "lintian: $severity $tag is not allowed"
        status=1
    done <<<"$tags"

    # Exactly the files it must hold, with their modes and owners.
    if ! diff -u <(grep -v '^#' "$contents") \
        <(dpkg-deb --contents "$deb" | awk '{ print $1, $2, $6 }'); then
        echo "the package's files differ from $contents"
        status=1
    fi

    # The listing as installed: its launchable is the installed desktop entry.
    output=$(appstreamcli validate-tree --pedantic --no-net "$tree" 2>&1) || status=1
    [[ -z $(appstream_findings "$output") ]] || { printf '%s\n' "$output"; status=1; }

    # What apt must install for the game to start: the Qt libraries, the platform plugins, fonts.
    depends=$(dpkg-deb --field "$deb" Depends | tr ',' '\n' | awk '{ print $1 }')
    for package in libqt6widgets6 qt6-qpa-plugins fonts-liberation; do
        grep -qx "$package" <<<"$depends" || { echo "Depends lacks $package"; status=1; }
    done
    # And what gives it a native window on a Wayland session.
    recommends=$(dpkg-deb --field "$deb" Recommends | tr ',' '\n' | awk '{ print $1 }')
    grep -qx qt6-wayland <<<"$recommends" || { echo "Recommends lacks qt6-wayland"; status=1; }

    # The changelog's newest entry and the listing's newest release are this version.
    version=$(dpkg-deb --field "$deb" Version)
    newest_entry=$(gzip -dc "$tree/usr/share/doc/hoopwend/changelog.gz" |
        sed -n 's/^hoopwend (\([^)]*\)).*/\1/p' | head -n 1)
    newest_release=$(grep -o -m 1 '<release version="[^"]*"' \
        "$tree"/usr/share/metainfo/*.metainfo.xml | cut -d '"' -f 2)
    [[ $newest_entry == "$version" ]] ||
        { echo "the changelog's newest entry is $newest_entry, not $version"; status=1; }
    [[ $newest_release == "$version" ]] ||
        { echo "the listing's newest release is $newest_release, not $version"; status=1; }
    exit "$status"
    ;;
*)
    echo "usage: $0 desktop-entry|metainfo|manual-page|copyright|package ..." >&2
    exit 2
    ;;
esac
