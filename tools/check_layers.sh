#!/usr/bin/env bash
# Fails when a source includes a header of a layer above its own.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(platform/base platform/graphics platform/framework platform/controls core filters ui automation library)
status=0

# forbid PATH PATTERN: no file at or below the path includes a header that starts with the pattern.
forbid() {
    if [[ -e $1 ]] && grep -rnE "^\s*#\s*include\s*[\"<]($2)" "$1" >&2; then
        echo "$1 may not include the above" >&2
        status=1
    fi
}

for index in "${!layers[@]}"; do
    above=$(printf '%s/|' "${layers[@]:index+1}")
    forbid "src/${layers[index]}" "${above}\.\./|src/|apps/|bench/|fuzz/|samples/|support/|tests/"
done
forbid src/platform 'resources/'
# The user interface reaches a filter through the headers at the top of the filter's folder, never its internals.
forbid src/ui 'filters/[a-z_]+/[a-z_]+/'
forbid apps 'platform/|core/|filters/|library/'

# These know nothing of charts and documents.
for leaf in text/model data/values lines/routing/{route_search,search_space}.{h,cpp}; do
    forbid "src/core/$leaf" 'core/model/(chart|layers|guides|objects|shapes)/|core/document/'
done
exit $status
