#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The checks a distribution runs on what the game installs. Each fails on any error or warning.
#   packaging_check.sh desktop-entry FILE
#   packaging_check.sh metainfo FILE
#   packaging_check.sh manual-page FILE
set -euo pipefail

# Fails, showing the output, unless the check succeeded and printed nothing.
quiet() {
    local status=$1 output=$2
    [[ $status -eq 0 && -z $output ]] || { printf '%s\n' "$output"; exit 1; }
}

case $1 in
desktop-entry)
    status=0 && output=$(desktop-file-validate "$2" 2>&1) || status=$?
    quiet "$status" "$output"
    ;;
metainfo)
    # Each issue is a line of its own; a clean file gets only the verdict.
    status=0 && output=$(appstreamcli validate --pedantic --no-net "$2" 2>&1) || status=$?
    quiet "$status" "$(grep -v ' Validation was successful\.$' <<<"$output")"
    ;;
manual-page)
    # man renders to stdout; its warnings and groff's go to stderr.
    status=0 && output=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$2" 2>&1 >/dev/null) ||
        status=$?
    quiet "$status" "$output"
    ;;
*)
    echo "usage: $0 desktop-entry|metainfo|manual-page FILE" >&2
    exit 2
    ;;
esac
