#!/usr/bin/env bash
# Writes the pages of docs/ that list the members of both object models, from their IDL; with --check, writes nothing
# and fails while a page differs from what the IDL gives.
set -euo pipefail
cd "$(dirname "$0")/../.."

check=
[[ ${1:-} != --check ]] || check=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stale=0
for pair in objectmodel/model:automation-model-members dispatch/dispatch:automation-dispatch-members; do
    idl=src/automation/${pair%%:*}.idl
    name=$(basename "$idl" .idl)
    page=docs/${pair#*:}.md
    python3 tools/automation/generate.py --name "$name" --include "${pair%%/*}" --output "$work/$name" "$idl"
    if [[ -z $check ]]; then
        cp "$work/$name/${name}_members.md" "$page"
    elif ! diff -q "$work/$name/${name}_members.md" "$page" >/dev/null 2>&1; then
        echo "$page does not list the members of $idl: tools/automation/members_pages.sh writes it again" >&2
        stale=1
    fi
done
exit $stale
