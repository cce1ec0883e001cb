#!/usr/bin/env bash
# The checks that need no build of the product.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "lint: format" >&2
find apps bench fuzz include samples src tests -name '*.cpp' -o -name '*.h' -o -name '*.c' 2>/dev/null |
    xargs -P "$(nproc)" -n 50 clang-format --dry-run --Werror

echo "lint: layers" >&2
tools/check_layers.sh

echo "lint: window messages" >&2
# Every window of ours, hooks and the companions' windows among them, takes its messages through a message table
# (platform/framework/message.h). Only the framework's dispatcher takes them apart by hand: it finds the child that a
# notification comes from and answers the base's own messages before any table.
message_switches=$(grep -rnE '\bcase\s+WM_' src companions apps --include='*.cpp' --include='*.h' |
    grep -vE '^src/platform/framework/window\.cpp:' || true)
if [[ -n $message_switches ]]; then
    echo "$message_switches" >&2
    echo "a window takes its messages through a message table (platform/framework/message.h), not a switch" >&2
    exit 1
fi

echo "lint: resource and command ids" >&2
# Strings and bitmaps are numbered apart: within each kind a number has one name, and a name one number.
for kind in IDS:string IDB:bitmap; do
    twice=$(awk -v prefix="^${kind%%:*}_" '$1 == "#define" && $2 ~ prefix { print $3 }' resources/*_ids.h | sort | uniq -d)
    if [[ -n $twice ]]; then
        grep -nwF "$twice" resources/*_ids.h >&2
        echo "each ${kind#*:} id may be named only once" >&2
        exit 1
    fi
done
named=$(awk '$1 == "#define" && $2 ~ /^ID[A-Z]*_/ { print $2 }' resources/*_ids.h | sort | uniq -d)
if [[ -n $named ]]; then
    grep -nwF "$named" resources/*_ids.h >&2
    echo "each resource name may be defined only once" >&2
    exit 1
fi

# A command's number is written once, where the command is named; other places refer to that name, the tests, the
# benchmark and the fuzzer too (the platform's own tests cannot see the vocabulary). The bounds of a range of commands
# and the separators (0) of menu lists are not commands.
vocabulary_users=(src tests/core tests/filters tests/ui tests/library bench fuzz)
if grep -rnE '\bCommandId\{[0-9]+\}' "${vocabulary_users[@]:1}" >&2; then
    echo "a command is named by the vocabulary's name, not by its number (core/editing/commands/command_ids.h)" >&2
    exit 1
fi
twice=$(grep -rnoE '\bconstexpr CommandId k[A-Za-z0-9_]+ = [0-9]+;' "${vocabulary_users[@]}" |
    grep -vE ' k(First|Last|End)[A-Za-z0-9_]* = | = 0;$' | sed -E 's/^([^:]+:[0-9]+):.* (k[A-Za-z0-9_]+) = ([0-9]+);$/\3 \1 \2/' |
    sort -n | awk '$1 == number { if (!shown) print previous; print; shown = 1; next } { number = $1; previous = $0; shown = 0 }')
if [[ -n $twice ]]; then
    echo "$twice" >&2
    echo "each command number may be named only once: refer to the vocabulary's name (core/editing/commands/command_ids.h)" >&2
    exit 1
fi

# The lists of commands name each command and each bar: the command table, the built-in bars, the extensions' public
# numbers and the snap sheet's locked commands hold no number for one (0 is a separator).
command_lists=(src/ui/common/command_table.cpp src/ui/bars/command_bars.cpp src/ui/bars/built_in_bars.cpp
    src/ui/extensions/extension_commands.cpp src/ui/tools/snap_sheet_tool.cpp)
if ! perl -0777 -ne '
    s{//[^\n]*}{}g; s{"(?:[^"\\\n]|\\.)*"}{""}g;
    s#^\s*(?:inline\s+)?constexpr\s+[\w:<>, ]+\s+k\w+\s*=\s*[^;\{]*;##mg;
    my @bare;
    push @bare, $1 while /\b([1-9][0-9]{3,})\b/g;
    push @bare, $1 while /\{Kind::\w+,\s*([0-9]+)/g;
    while (/CommandId[^;{()]*\{([^}]*)\}/g) { my $list = $1; push @bare, $1 while $list =~ /\b([1-9][0-9]*)\b/g }
    while (/DockSide::\w+,\s*0x[0-9a-fA-F]+,\s*\{([^}]*)\}/g) { my $list = $1; push @bare, $1 while $list =~ /\b([1-9][0-9]*)\b/g }
    if (@bare) { print STDERR "$ARGV: @bare\n"; $failed = 1 }
    END { exit($failed ? 1 : 0) }' "${command_lists[@]}"; then
    echo "a list of commands names its commands and bars (core/editing/commands/command_ids.h, resources/*_ids.h)" >&2
    exit 1
fi

echo "lint: spelling" >&2
# The program's texts are spelt one way, the American; comments and ids may differ.
british='colour|organis|behaviour|customis|centre|neighbour|catalogue|centimetre|favourite|licence'
if grep -niE "\"[^\"]*($british)" resources/*.rc companions/*/*.rc >&2; then
    echo "the program's texts use American spelling" >&2
    exit 1
fi

echo "lint: automation members" >&2
# The guide's lists of both models' members are what the IDL gives, written again whenever it changes.
tools/automation/members_pages.sh --check

# What differs from LINT_BASE; without it, what is not committed, or else what the last commit changed.
changed_sources() {
    local base=${LINT_BASE:-HEAD}
    [[ -n ${LINT_BASE:-} || -n $(git status --porcelain) ]] || base=$(git rev-parse -q --verify HEAD~ || echo HEAD)
    { git diff --name-only --diff-filter=d "$base"; git ls-files --others --exclude-standard; } | grep '^src/.*\.cpp$' || true
}

git rev-parse -q --verify HEAD &>/dev/null || exit 0
echo "lint: clang-tidy" >&2
library=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")/include/c++
mkdir -p build/lint
ln -sfn /usr/include/boost build/lint/boost
# The automation layer includes the headers that widl and the generator make from its IDL, as the build does.
for idl in src/automation/*/*.idl; do
    name=$(basename "$idl" .idl)
    folder=$(dirname "${idl#src/}")
    mkdir -p "build/lint/generated/$folder"
    x86_64-w64-mingw32-widl -m64 -I"$(dirname "$idl")" -I/usr/include/wine/wine/windows -h \
        -H "build/lint/generated/$folder/${name}_idl.h" "$idl"
    python3 tools/automation/generate.py --name "$name" --include "$folder" --output "build/lint/generated/$folder" "$idl"
done
changed_sources | xargs -r -P "$(nproc)" -I {} clang-tidy-16 --quiet {} -- --target=x86_64-w64-mingw32 -std=c++20 -w \
    -DNOMINMAX -DWIN32_LEAN_AND_MEAN -D_USE_MATH_DEFINES -I. -Isrc -Iinclude -Ibuild/lint/generated \
    -isystem build/lint -isystem "$library" -isystem "$library/x86_64-w64-mingw32"
