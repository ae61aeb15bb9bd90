# Sourced by the tests of the Windows package: a Wine prefix of the tests'
# own (HMK_WINE_PREFIX, else one in the system's temporary folder) with the
# free CJK fonts standing in for the Windows faces, and no path to Qt or
# MinGW: what runs here runs from the packaged folder alone, as on a
# Windows machine without development tools.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Windows on the X display when there is one, else drawn into memory.
graphics=null
[ -n "${DISPLAY:-}" ] && graphics=x11
export WINEPREFIX=${HMK_WINE_PREFIX:-${TMPDIR:-/tmp}/hmk725config-wine-package}-$graphics
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH
mkdir -p "$(dirname "$WINEPREFIX")"
"$here/wine-prefix.sh" "$WINEPREFIX" "$graphics"

failures=0
# check NAME COMMAND...: runs COMMAND, reports it passed or failed.
check() {
    local name=$1
    shift
    if "$@"; then
        echo "PASS  $name"
    else
        echo "FAIL  $name"
        failures=$((failures + 1))
    fi
}
