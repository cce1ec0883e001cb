#!/usr/bin/env bash
# The pictures of the documentation: the end-to-end test of a person's whole task takes them, and this copies them into
# docs/pictures/. Run it after a change to what the editor shows, and look at them before they are committed.
set -euo pipefail

root=$(dirname "$(realpath "$0")")/..
"$root/run" test ui_endtoend.PersonsTask
shots=$root/build/checked/screenshots
pictures=$root/docs/pictures
mkdir -p "$pictures"
for shot in reopened new template_browser shapes_dropped connected lanes in_lanes format_object_line numbered print web_page; do
    cp "$shots/process_map_$shot.png" "$pictures/$shot.png"
done
