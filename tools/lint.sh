#!/usr/bin/env bash
# The checks that need no build of the product.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "lint: format" >&2
find apps bench fuzz include samples src tests -name '*.cpp' -o -name '*.h' -o -name '*.c' 2>/dev/null |
    xargs -P "$(nproc)" -n 50 clang-format --dry-run --Werror

echo "lint: layers" >&2
tools/check_layers.sh

echo "lint: resource ids" >&2
twice=$(awk '$1 == "#define" && $2 ~ /^IDS_/ { print $3 }' resources/*_ids.h | sort | uniq -d)
if [[ -n $twice ]]; then
    grep -nwF "$twice" resources/*_ids.h >&2
    echo "each string id may be named only once" >&2
    exit 1
fi
