# What ./run needs of the machine: packages, a build, a Wine prefix and a display. Expects $root.

packages=(
    ccache clang-format clang-tidy-16 cmake g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix git lld ninja-build
    googletest libboost1.81-dev
    fonts-liberation fonts-wine wine wine64 x11-utils xvfb
    ghostscript libgsf-bin libsqliteodbc unixodbc wamerican
    mingw-w64-tools libwine-dev python3
)

say() { echo "run: $*" >&2; }

cache=${XDG_CACHE_HOME:-$HOME/.cache}/ledgrove

# Asks the package system only when it or the list changed since every package was found installed.
install_packages() {
    local missing=() as_root=() checked=$cache/packages-installed
    [[ ! $checked -nt /var/lib/dpkg/status || ! $checked -nt ${BASH_SOURCE[0]} ]] || return 0
    for package in "${packages[@]}"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    if ((${#missing[@]})); then
        say "installing ${missing[*]}"
        ((EUID == 0)) || as_root=(sudo)
        "${as_root[@]}" apt-get update >&2
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >&2
    fi
    mkdir -p "$cache" && touch "$checked"
}

# build PRESET [TARGET...]
build() (
    cd "$root"
    local preset=$1
    shift
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" >&2
    cmake --build --preset "$preset" ${1:+--target "$@"} >&2
)

# build_if_changed MADE PRESET TARGET...: builds only when the file MADE is missing or a file or folder of the sources is
# newer than the last build of these targets, which the build tool would otherwise find out more slowly.
build_if_changed() {
    local made=$1 built
    shift
    built=$root/build/$1/.built-$(IFS=-; echo "${*:2}")
    if [[ -f $made && -f $built && -z $(find "$root" \( -path "$root/build" -o -path "$root/.git" \) -prune -o \
        -newer "$built" -print -quit) ]]; then
        return 0
    fi
    build "$@"
    touch "$built"
}

# A test's name starts with its program's, so a filter such as core_text.Rtf needs only that program built.
test_programs() {
    local program=${1%%.*}
    program=${program#^}
    [[ -z $program || $1 == *'|'* || ! -d $root/tests/${program/_//} || $program != *_* ]] || echo "$program"
}

windows_path() {
    local path
    path=$(realpath -m -- "$1")
    echo "Z:${path//\//\\}"
}

# start_wine [--hidden [WIDTHxHEIGHT]]: on the user's display, unless there is none or windows should not be seen. On
# the user's display the Wine server stays a while after the run, and the next run on that display takes it up again
# without Wine starting anew.
# The tests and the fuzzer set wine_prefix_name to a prefix of their own, where nothing that a person registered while
# using the programs (an extension of a build that has gone since, say) can reach them. With wine_prefix_per_run set,
# runs that go on at once each take a prefix of that name of their own (NAME-1, NAME-2, ...): the first that no other
# run holds.
start_wine() {
    local base=${XDG_CACHE_HOME:-$HOME/.cache}/ledgrove/${wine_prefix_name:-wine} slot
    export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=mscoree,mshtml= LC_ALL=C.UTF-8
    mkdir -p "$(dirname "$base")"

    # The first process of a Wine server fixes its display, so runs of one prefix take turns.
    if [[ -n ${wine_prefix_per_run:-} ]]; then
        for ((slot = 1; ; slot++)); do
            exec {prefix_lock}>"$base-$slot.lock"
            flock -n $prefix_lock && break
            exec {prefix_lock}>&-
        done
        export WINEPREFIX=$base-$slot
    else
        export WINEPREFIX=$base
        exec {prefix_lock}>"$WINEPREFIX.lock"
        flock -n $prefix_lock || { say "waiting for another ./run to end"; flock $prefix_lock; }
    fi
    mkdir -p "$WINEPREFIX"
    trap stop_wine EXIT

    if [[ ${1:-} == --hidden || -z ${DISPLAY:-} ]]; then
        local number screen=${2:-1280x1024}x24
        read -r number < <(exec Xvfb -displayfd 1 -screen 0 "$screen" -nolisten tcp -noreset 2>/dev/null {prefix_lock}>&-)
        display_server=$!
        export DISPLAY=:$number
        # A person's display carries the resources that the session loaded. On one with none, Xlib reads the user's
        # resource files again each time a program asks for a resource, as Wine does at each font it selects.
        xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER $'ledgrove.display:\thidden\n'
    fi
    # A server kept for another display, or one that a run left behind, gives way.
    local kept_display=$WINEPREFIX.display fresh=1
    if [[ -n ${display_server:-} || $(cat "$kept_display" 2>/dev/null) != "$DISPLAY" ]]; then
        rm -f "$kept_display"
        wineserver -k 2>/dev/null || true
        wineserver -w
    fi
    if [[ -z ${display_server:-} ]]; then
        # It answers 2 when a server runs already.
        wineserver -p$wine_kept_seconds {prefix_lock}>&- || fresh=
        echo "$DISPLAY" >"$kept_display"
    else
        wineserver -p {prefix_lock}>&- || true
    fi
    # A kept server has the settings and the services of a prefix that this very script made ready.
    [[ -z $fresh && $WINEPREFIX/ready -nt ${BASH_SOURCE[0]} ]] || prepare_prefix </dev/null >/dev/null {prefix_lock}>&-
}

# How long a Wine server on the user's display waits for the next run once the last program ended.
wine_kept_seconds=3600

# Also starts Wine's services, which would otherwise keep the first program's output open.
prepare_prefix() {
    [[ -f $WINEPREFIX/ready ]] || say "making the Wine prefix in $WINEPREFIX"
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f &>/dev/null
    # Without a window manager on the display, Wine's own one must neither wait for it nor leave frames undecorated:
    # hiding a managed window waits two seconds for an answer that never comes.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f &>/dev/null
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f &>/dev/null
    # This Wine does not find its own symbol font where its package puts it, and without it the caption buttons,
    # scroll arrows and menu marks show the letters that stand for their glyphs.
    local fonts=$WINEPREFIX/drive_c/windows/Fonts
    [[ -f $fonts/marlett.ttf || ! -f /usr/share/wine/fonts/marlett.ttf ]] ||
        { mkdir -p "$fonts" && cp /usr/share/wine/fonts/marlett.ttf "$fonts/"; }
    # The spelling engine beside the library, over Debian's word list; it hyphenates nothing, but the setting must
    # name a file.
    local spelling='HKLM\SOFTWARE\Orvane\Shared Tools\Spelling\1.0' words='Z:\usr\share\dict\american-english'
    wine reg add "$spelling" /ve /t REG_SZ /d LGSPELL.DLL /f &>/dev/null
    wine reg add "$spelling" /v Dictionary /t REG_SZ /d "$words" /f &>/dev/null
    wine reg add "$spelling" /v Hyphenation /t REG_SZ /d "$words" /f &>/dev/null
    wine net start rpcss &>/dev/null || true
    touch "$WINEPREFIX/ready"
}

# hold_desktop PROGRAM: keeps Wine's desktop in use from now until Wine stops, through a procedure of that test
# program (tests/support/main.cpp), so that no test starts the desktop's keeper and leaves it its output. Waits until
# the procedure holds it.
hold_desktop() {
    local holder
    exec {holder}< <(LEDGROVE_CHILD_PROCEDURE=HoldingTheDesktop wine "$root/build/checked/bin/$1.exe" \
        </dev/null 2>/dev/null {prefix_lock}>&-)
    read -r -t 60 -u "$holder" || say "the desktop could not be held; a test may wait for the end of its output"
    exec {holder}<&-
}

stop_wine() {
    # On the user's display the server ends by itself once it has waited for the next run.
    [[ -n ${display_server:-} ]] || return 0
    wineserver -k || true
    wineserver -w
    kill "$display_server"
    wait "$display_server" || true
}
