#!/usr/bin/env bash
# Runs a test program under Wine for ctest. A program whose process dies without a word, as one whose stack overran can
# under Wine, may still end with code 0: a run is passed only when the program printed the framework's summary of the
# tests that it ran, as every run of the tests does at its end. Listing the tests prints none.
set -uo pipefail

for argument; do
    [[ $argument != --gtest_list_tests ]] || exec wine "$@"
done

wine "$@" | awk '{ print; fflush() } /[0-9]+ tests? from [0-9]+ test suites? ran\./ { ran = 1 } END { exit !ran }'
results=("${PIPESTATUS[@]}")
if ((results[0] != 0)); then
    exit "${results[0]}"
fi
if ((results[1] != 0)); then
    echo "The test program ended without the summary of its tests: it stopped before their end." >&2
    exit 1
fi
