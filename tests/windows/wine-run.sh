#!/usr/bin/env bash
# Runs a program of the Windows build under Wine:
#   wine-run.sh [--dlls DIR]... [--prefix DIR] [--] PROGRAM.exe [ARGS...]
#
# The Windows build gives it to CMake as CMAKE_CROSSCOMPILING_EMULATOR, with
# Qt's DLL folder and a prefix in the build folder, so ctest runs every test
# through it and the build runs its own helpers through it. By hand:
#   tests/windows/wine-run.sh --dlls "$QT/bin" --prefix /tmp/wine build-win/bin/hkftool.exe --help
#
# --dlls DIR     a folder of DLLs the program loads (Qt's bin folder); the
#                MinGW runtime's folders are always added
# --prefix DIR   the Wine prefix, unless HMK_WINE_PREFIX names another one;
#                created on first use (wine-prefix.sh)
#
# Windows are drawn by Wine's null graphics driver, into memory, so nothing
# needs an X server; HMK_WINE_DISPLAY=:N shows them on that X display
# instead (the prefix is switched over, see wine-prefix.sh). The exit status
# is the program's.
#
# Wine hands a program none of the QT_* variables of its environment, so a
# test sets what it needs itself (tests/TestPlatform.cpp).
#
# One Wine session serves a whole ctest pass: the first run starts the
# wineserver persistent, so that each test does not start Wine's services
# and desktop again; it ends a minute after the last program. The prefix is
# created under a lock, so tests started together (ctest -j) wait for the
# first to create it.
set -euo pipefail

usage() {
    echo "usage: wine-run.sh [--dlls DIR]... [--prefix DIR] [--] PROGRAM [ARGS...]" >&2
    exit 2
}

dlls=()
given_prefix=
while [ $# -gt 0 ]; do
    case $1 in
    --dlls)
        [ $# -ge 2 ] || usage
        dlls+=("$2")
        shift 2
        ;;
    --prefix)
        [ $# -ge 2 ] || usage
        given_prefix=$2
        shift 2
        ;;
    --)
        shift
        break
        ;;
    *) break ;;
    esac
done
[ $# -ge 1 ] || usage

prefix=${HMK_WINE_PREFIX:-$given_prefix}
if [ -z "$prefix" ]; then
    echo "wine-run.sh: no Wine prefix: give --prefix or set HMK_WINE_PREFIX" >&2
    exit 2
fi
prefix=$(realpath -m "$prefix")
mkdir -p "$(dirname "$prefix")"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

export WINEPREFIX=$prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ -n "${HMK_WINE_DISPLAY:-}" ]; then
    graphics=x11
    export DISPLAY=$HMK_WINE_DISPLAY
else
    graphics=null
    unset DISPLAY
fi

# The runtime of Debian's MinGW-w64 (libstdc++, libgcc, winpthread).
compiler=x86_64-w64-mingw32-g++-posix
for dll in libstdc++-6.dll libwinpthread-1.dll; do
    found=$("$compiler" -print-file-name="$dll" 2>/dev/null || true)
    [ -f "$found" ] && dlls+=("$(dirname "$(realpath "$found")")")
done
winepath=
for dir in "${dlls[@]}"; do
    # Wine's drive Z: is the Unix root.
    winepath+="${winepath:+;}Z:$(realpath -m "$dir")"
done
export WINEPATH=$winepath

# The lock is taken on a file beside the prefix; the Wine processes started
# here must not inherit it (fd 9), or the wineserver would hold it for the
# whole session.
(
    flock 9
    "$here/wine-prefix.sh" "$prefix" "$graphics" 9>&-
    # Starts the session's server, persistent for 60 s after its last
    # program, unless one runs already (then this only reports that).
    wineserver -p60 9>&- >/dev/null 2>&1 || true
) 9>"$prefix.lock"

exec wine "$@"
