#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# packaging_check.sh's copyright and listing checks against faults: each broken file, and each
# finding of cme or appstreamcli, fails them; only the tools' notices that they let through pass.
# A broken file is the project's own with one fault made in it, checked by the real tool. The
# notices and findings of every release's tool are printed by a stand-in for it, so that each
# release's run checks them all.
#   packaging_check_test.sh CHECK COPYRIGHT METAINFO WORK_DIR
set -euo pipefail
check=$1 copyright=$2 metainfo=$3 work=$4
rm -rf "$work" && mkdir -p "$work/stand-in"
failures=0

# expect NAME KIND FILE pass|fail [FRAGMENT]: the KIND check of FILE passes printing nothing,
# or fails printing FRAGMENT, under the PATH it is given.
expect() {
    local name=$1 kind=$2 file=$3 want=$4 fragment=${5:-} got=pass
    "$check" "$kind" "$file" >"$work/$name.log" 2>&1 || got=fail
    if [[ $got != "$want" ]] || { [[ $want == pass ]] && [[ -s $work/$name.log ]]; } ||
        { [[ -n $fragment ]] && ! grep -qF -- "$fragment" "$work/$name.log"; }; then
        echo "$name: the $kind check should $want${fragment:+ printing '$fragment'}; it printed:"
        cat "$work/$name.log"
        failures=$((failures + 1))
    fi
}

# broken NAME SOURCE SED_SCRIPT: SOURCE with one fault made in it by SED_SCRIPT, as
# WORK_DIR/NAME; a script that changes nothing is an error of this test.
broken() {
    sed "$3" "$2" >"$work/$1"
    ! cmp -s "$2" "$work/$1" || { echo "$1: '$3' changes nothing in $2"; exit 2; }
}

# stand_in TOOL STATUS OUTPUT: a TOOL on WORK_DIR/stand-in that prints OUTPUT and exits STATUS.
stand_in() {
    printf '%s\n' "$3" >"$work/stand-in/$1.out"
    printf '#!/bin/sh\ncat "${0%%/*}/%s.out" >&2\nexit %d\n' "$1" "$2" >"$work/stand-in/$1"
    chmod +x "$work/stand-in/$1"
}

# A copyright file with a fault in it, as cme finds it, or the check's own licence line.
copyright_fault() {
    broken "$1.copyright" "$copyright" "$2"
    expect "$1" copyright "$work/$1.copyright" fail "$3"
}
copyright_fault format_not_dep5 's|^Format: .*|Format: https://example.org/copyright-format|' \
    'Format does not match the recommended URL for DEP-5'
copyright_fault copyright_missing '/^Copyright:/d' 'Undefined mandatory value'
copyright_fault licence_undeclared '0,/^License: Expat$/s//License: ISC/' \
    "license 'ISC' is not declared"
copyright_fault paragraph_ended_in_licence 's/^ \.$//' 'has a syntax error'
copyright_fault licence_not_expat 's/^License: Expat$/License: ISC/' \
    'declares no Expat (MIT) licence'

# A listing with a fault in it, as appstreamcli finds it on every release.
metainfo_fault() {
    broken "$1.metainfo.xml" "$metainfo" "$2"
    expect "$1" metainfo "$work/$1.metainfo.xml" fail "$3"
}
metainfo_fault developer_misspelt 's|<developer |<developers |; s|</developer>|</developers>|' \
    'unknown-tag developers'
metainfo_fault summary_ends_in_dot 's|level after level</summary>|level after level.</summary>|' \
    'summary-has-dot-suffix'
metainfo_fault homepage_not_secure 's|<url type="homepage">https:|<url type="homepage">http:|' \
    'url-not-secure'

# What sid's cme 3.028 prints about its own model, whatever the file.
model_notices=$(for class in Dpkg::Copyright Dpkg::Copyright::LicenseSpec \
    Dpkg::Copyright::Content; do
    echo "INFO: Model $class class: accept attribute should be a list of hash with 'pattern'" \
        "key. I.e. something like [ { pattern => 'xyz.*', info}, ...] instead of" \
        "[ 'xyz.*' => {info}, ... ]"
done)
cme_says() {
    stand_in cme "$2" "$3"
    PATH=$work/stand-in:$PATH expect "cme_$1" copyright "$copyright" "$4" "${5:-}"
}
cme_says model_notices 0 "$model_notices" pass
# And how its model's graver notices read, at the level WARN (a notice of the same form, made up).
model_warning='WARN: Model Dpkg::Copyright: read_config is deprecated, please move in rw_config'
cme_says model_warning 0 "$model_warning" pass
cme_says notices_and_a_warning 0 "$model_notices
Warning in 'Format': Format does not match the recommended URL for DEP-5
you can try 'cme fix dpkg-copyright' to fix the warnings shown above" fail "Warning in 'Format'"
cme_says notices_and_an_error 2 "$model_notices
Configuration item 'Files:\"*\" Copyright' has a wrong value:
	Undefined mandatory value." fail 'Undefined mandatory value'
cme_says notices_and_a_failure 2 "$model_notices" fail
cme_says notice_not_of_the_model 0 'INFO: Dpkg::Copyright class: accept attribute should be' fail \
    'INFO: Dpkg::Copyright class'

# What Debian 12's appstreamcli (0.16) prints of the listing, which does not know <developer>.
developer_unknown='I: io.github.hoopwend.hoopwend:26: unknown-tag developer'
appstreamcli_says() {
    stand_in appstreamcli "$2" "$3"
    PATH=$work/stand-in:$PATH expect "appstreamcli_$1" metainfo "$metainfo" "$4" "${5:-}"
}
appstreamcli_says developer_unknown 0 "$developer_unknown

✔ Validation was successful: infos: 1" pass
appstreamcli_says another_tag_unknown 0 "${developer_unknown}s

✔ Validation was successful: infos: 1" fail 'unknown-tag developers'
appstreamcli_says developer_unknown_and_more 0 \
    "I: io.github.hoopwend.hoopwend:8: summary-has-dot-suffix Turn every ring blue.
$developer_unknown

✔ Validation was successful: infos: 2" fail 'summary-has-dot-suffix'

[[ $failures -eq 0 ]] || { echo "$failures cases failed"; exit 1; }
