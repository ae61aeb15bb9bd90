#!/usr/bin/env bash
# Pictures of the Windows window under Wine, for looking at: the cross-built
# tests/app/screenshots.cpp, run from a copy of the packaged folder (its
# libraries, plugins and qt.conf), draws every page and dialog in Chinese
# and in English into OUT/zh and OUT/en. With a DPI (144 for 150 %), Wine's
# screen is set to it first, in a prefix of its own. Not a test.
#     tests/windows/screenshots.sh DIST BUILD-WINDOWS OUT [DPI]
set -euo pipefail
if [ $# -lt 3 ] || [ $# -gt 4 ]; then
    echo "usage: screenshots.sh DIST BUILD-WINDOWS OUT [DPI]" >&2
    exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
dist=$(realpath "$1")
build=$(realpath "$2")
out=$(realpath -m "$3")
dpi=${4:-96}
export WINEPREFIX=$build/wine-screenshots-$dpi WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH DISPLAY
"$here/wine-prefix.sh" "$WINEPREFIX" null
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
wineserver -w

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$dist/." "$work/"
cp "$(find "$build" -name hmk_screenshots.exe -print -quit)" "$work/"
for lang in zh en; do
    mkdir -p "$out/$lang"
    (cd "$work" && wine hmk_screenshots.exe "$lang" "$(winepath -w "$out/$lang")")
done
wineserver -w
echo "$out"
