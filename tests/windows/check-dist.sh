#!/usr/bin/env bash
# The packaged folder holds what the programs load and nothing more: every
# DLL a program, library or plugin of the folder imports is in the folder or
# is Windows' own, every DLL of the folder is imported by one of them, the
# plugins are the platform, the style and JPEG, and qt.conf, the settings
# file and Qt's Chinese translation lie where the programs look for them, and
# the licences of the shipped libraries lie beside them with the Qt patch.
# With VERSION, the programs carry it in their version information.
#     check-dist.sh DIST [VERSION]
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: check-dist.sh DIST [VERSION]" >&2
    exit 2
fi
dist=$(realpath "$1")
version=${2:-}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
windows_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
failures=0
fail() {
    echo "FAIL  $*"
    failures=$((failures + 1))
}

mapfile -t binaries < <(cd "$dist" && find . -iname '*.exe' -o -iname '*.dll' | sort)
declare -A imported=()
for binary in "${binaries[@]}"; do
    while read -r name; do
        imported[${name,,}]=1
        if [ -z "$(find "$dist" -maxdepth 1 -iname "$name" -print -quit)" ] &&
            [[ ${name,,} != api-ms-win-* && ${name,,} != ext-ms-* ]] &&
            [ -z "$(find "$windows_dlls" -maxdepth 1 -iname "$name" -print -quit)" ]; then
            fail "$binary imports $name, which is neither in the folder nor part of Windows"
        fi
    done < <(x86_64-w64-mingw32-objdump -p "$dist/$binary" | sed -n 's/^[[:space:]]*DLL Name: //p')
done
shopt -s nullglob
for dll in "$dist"/*.dll; do
    name=$(basename "$dll")
    [ -n "${imported[${name,,}]:-}" ] || fail "$name is in the folder but nothing loads it"
done

expected_plugins=$(printf '%s\n' imageformats/qjpeg.dll platforms/qwindows.dll \
    styles/qwindowsvistastyle.dll)
plugins=$(cd "$dist/plugins" 2>/dev/null && find . -type f | sed 's#^\./##' | sort)
[ "$plugins" = "$expected_plugins" ] ||
    fail "the plugins are: $(echo $plugins), not: $(echo $expected_plugins)"

# Each program carries the icon Explorer shows and its version on the
# Details tab.
for exe in HMK725Config.exe hkftool.exe; do
    if [ ! -f "$dist/$exe" ]; then
        fail "no $exe"
        continue
    fi
    types=$(x86_64-w64-mingw32-objdump -p "$dist/$exe" |
        sed -n '/The .rsrc Resource Directory/,$s/^0[0-9a-f]*   Entry: ID: 0x0000\(..\),.*/\1/p')
    [[ $types == *0e* ]] || fail "$exe has no icon"
    [[ $types == *10* ]] || fail "$exe has no version information"
    if [ -n "$version" ] &&
        ! strings -el "$dist/$exe" | grep -A1 -x FileVersion | grep -qx "$version"; then
        fail "$exe does not carry the version $version"
    fi
done
grep -qx 'Plugins = plugins' "$dist/qt.conf" 2>/dev/null || fail "qt.conf does not name the plugins"
cmp -s "$dist/HMK725Config.ini" "$root/src/app/HMK725Config.ini" ||
    fail "HMK725Config.ini is not the shipped settings file"
[ -s "$dist/translations/qtbase_zh_CN.qm" ] || fail "no Qt Chinese translation"
for licence in README Qt LGPL-3 GPL-3 GCC-runtime MinGW-w64; do
    [ -s "$dist/licences/$licence.txt" ] || fail "no licences/$licence.txt"
done
grep -q '@' "$dist/licences/README.txt" 2>/dev/null &&
    fail "licences/README.txt has a placeholder left"
for patch in "$root"/scripts/windows/*.patch; do
    cmp -s "$patch" "$dist/licences/$(basename "$patch")" ||
        fail "licences/ lacks the Qt patch $(basename "$patch")"
done

((failures == 0)) && echo "PASS  packaged folder"
exit $((failures > 0))
