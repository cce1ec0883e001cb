#!/usr/bin/env bash
# Fails when a source reaches a layer above its own: by an include, or, in the platform, by naming a type of it.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(platform/base platform/graphics platform/framework platform/controls core filters ui automation library)
status=0

# forbid PATH PATTERN [WHY]: no file at or below the path includes a header that starts with the pattern.
forbid() {
    if [[ -e $1 ]] && grep -rnE "^\s*#\s*include\s*[\"<]($2)" "$1" >&2; then
        echo "$1 may not include the above${3:+: $3}" >&2
        status=1
    fi
}

for index in "${!layers[@]}"; do
    above=$(printf '%s/|' "${layers[@]:index+1}")
    forbid "src/${layers[index]}" "${above}\.\./|src/|apps/|bench/|fuzz/|samples/|support/|tests/" \
        "it reaches only ${layers[*]:0:index+1}, by their paths from src/"
done
forbid src/platform 'resources/' "the texts for the user belong to the layers above"
forbid src/ui 'filters/[a-z_]+/[a-z_]+/' "the user interface reaches a filter through the headers at the top of its folder"
forbid apps 'platform/|core/|filters/|ui/|automation/|library/|resources/' "a program reaches the library through include/"
# The floors of ui/, lowest first: a folder includes the headers of its own floor and of those below it.
ui_floors=(
    "common"
    "controls text search"
    "tools"
    "view splitter"
    "dialogs palettes documents simulation commands extensions bars spelling"
    "shell server"
)
placed=" ${ui_floors[*]} "
for folder in src/ui/*/; do
    folder=$(basename "$folder")
    if [[ $placed != *" $folder "* ]]; then
        echo "src/ui/$folder has no floor: give it one in tools/check_layers.sh" >&2
        status=1
    fi
done
for index in "${!ui_floors[@]}"; do
    above=$(printf '%s|' ${ui_floors[*]:index+1})
    [[ -n $above ]] || continue
    for folder in ${ui_floors[index]}; do
        if grep -rnE "^\s*#\s*include\s*\"ui/(${above%|})/" "src/ui/$folder" >&2; then
            echo "src/ui/$folder may not include the floors of ui/ above its own (${ui_floors[index]})" >&2
            status=1
        fi
    done
done
forbid companions 'core/|filters/|ui/|automation/|library/|resources/|src/|\.\./' \
    "a companion sees only platform/ and include/, as a program or an extension from outside would"
forbid include 'platform/|core/|filters/|ui/|automation/|library/|resources/' "a public header stands on the system's alone"
for folder in bench fuzz samples tests; do
    forbid "$folder" '\.\./' "a file of the tree is included by its path from the root"
done

for leaf in text/model data/values lines/routing/{route_search,search_space}.{h,cpp}; do
    forbid "src/core/$leaf" 'core/model/(chart|layers|guides|objects|shapes)/|core/document/' "it knows nothing of charts"
done

# The platform knows nothing of diagrams: no type of the layers above it is named there, not even declared ahead.
# The types are those that the layers above declare under the project's class and interface prefixes or with a
# word of the diagrams in their names, less those that the platform defines itself.
declared='^\s*(template\s*<[^>]*>\s*)?(class|struct|enum( class)?)\s+(\[\[[^]]*\]\]\s*)?[A-Za-z_][A-Za-z0-9_]*'
type_names() { grep -rhoE "$declared" "$@" | grep -oE '[A-Za-z_][A-Za-z0-9_]*$' | sort -u; }
above_names=$(comm -23 <(type_names src/core src/filters src/ui src/automation src/library 2>/dev/null) \
    <(grep -rhoE "${declared}\s*(final\s*)?[:{]" src/platform | grep -oE '[A-Za-z_][A-Za-z0-9_]*\s*(final\s*)?[:{]$' |
        grep -oE '^[A-Za-z_][A-Za-z0-9_]*' | grep -vx final | sort -u) |
    grep -E '^[CI][A-Z][A-Za-z0-9_]*[a-z]|Chart|Diagram|Shape|Lane|Connector|Grov' || true)
if [[ -n $above_names ]] &&
    grep -rnwF -f <(printf '%s\n' "$above_names") src/platform | grep -vE '^[^:]+:[0-9]+:\s*(//|/?\*)' >&2; then
    echo "src/platform may not name the types of the layers above it" >&2
    status=1
fi
exit $status
