#!/usr/bin/env bash
# Pictures of the Windows window under Wine, for looking at: the cross-built
# tests/app/screenshots.cpp draws every page and dialog in Chinese and in
# English into OUT/zh and OUT/en; with a DPI (144 for 150 %), Wine's screen
# is set to it first, in a prefix of its own. Not a test.
#     tests/windows/screenshots.sh BUILD-WINDOWS QT OUT [DPI]
set -euo pipefail
if [ $# -lt 3 ] || [ $# -gt 4 ]; then
    echo "usage: screenshots.sh BUILD-WINDOWS QT OUT [DPI]" >&2
    exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(realpath "$1")
qt=$(realpath "$2")
out=$(realpath -m "$3")
dpi=${4:-96}
prefix=$build/wine-screenshots-$dpi
run=("$here/wine-run.sh" --dlls "$qt/bin" --prefix "$prefix")

# The prefix exists after a first run; the screen's resolution is then
# written where Wine reads it, and takes effect in the next session.
"${run[@]}" cmd /c exit >/dev/null 2>&1 || true
WINEPREFIX=$prefix wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d "$dpi" /f >/dev/null 2>&1
WINEPREFIX=$prefix wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD \
    /d "$dpi" /f >/dev/null 2>&1
WINEPREFIX=$prefix wineserver -k 2>/dev/null || true

for lang in zh en; do
    mkdir -p "$out/$lang"
    "${run[@]}" "$build/tests/app/hmk_screenshots.exe" "$lang" \
        "$(WINEPREFIX=$prefix winepath -w "$out/$lang")"
done
echo "$out"
