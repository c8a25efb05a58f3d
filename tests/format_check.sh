#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails, naming each place, if a C++ file of the tree drifts from .clang-format.
#   format_check.sh CLANG_FORMAT SOURCE_DIR
set -euo pipefail
clang_format=$1
cd "$2"
mapfile -d '' files < <(find rules game ui app tools bench tests \( -name '*.cpp' -o -name '*.h' \) \
    -print0 | sort -z)
"$clang_format" --dry-run -Werror "${files[@]}"
