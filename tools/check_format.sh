#!/usr/bin/env bash
# Checks that every C and C++ source of the tree is formatted by .clang-format
# (a dry run: nothing is rewritten). With --fix it formats them in place.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
mode=(--dry-run -Werror)
[ "${1:-}" = "--fix" ] && mode=(-i)
git ls-files -z -- '*.cpp' '*.h' '*.c' | xargs -0 -r clang-format "${mode[@]}"
