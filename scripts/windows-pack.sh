#!/usr/bin/env bash
# Packs a Windows build (scripts/windows.sh makes one) into dist/:
#     scripts/windows-pack.sh BUILD-DIR QT-PREFIX
# dist/windows holds the two programs, the Qt and MinGW libraries and the Qt
# plugins they load (found by walking their imports, nothing more),
# qt.conf, Qt's Chinese translation and HMK725Config.ini beside the
# programs; from that folder come
#     dist/HMK725Config-VERSION-win64.zip          unzip and run
#     dist/HMK725Config-VERSION-win64-setup.exe    the installer
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: windows-pack.sh BUILD-DIR QT-PREFIX" >&2
    exit 2
fi
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$(realpath "$1")
qt=$(realpath "$2")
dist=$root/dist
target=x86_64-w64-mingw32

config=$build_dir/packaging/windows/config.nsh # the names and version, from CMake
version=$(sed -n 's/^!define PRODUCT_VERSION "\(.*\)"$/\1/p' "$config")

# ---- dist/windows: the programs and what they load -------------------------

out=$dist/windows
rm -rf "$out"
mkdir -p "$out"

# Where a DLL a program imports comes from: Qt's, then MinGW's runtime. One
# found in neither must be Windows' own, which Wine's copy of Windows names;
# any other is missing, and the folder would not start on Windows.
search=("$qt/bin")
for dll in libstdc++-6.dll libwinpthread-1.dll; do
    search+=("$(dirname "$(realpath "$("$target-g++-posix" -print-file-name="$dll")")")")
done
windows_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows

imports() {
    "$target-objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'
}

declare -A placed=()
place() { # place FILE [SUBFOLDER]: copies FILE and every DLL it imports
    local file=$1 sub=${2:-} name dll dir found
    mkdir -p "$out/$sub"
    cp "$file" "$out/$sub"
    "$target-strip" --strip-unneeded "$out/$sub/$(basename "$file")"
    while read -r name; do
        dll=${name,,}
        [ -n "${placed[$dll]:-}" ] && continue
        placed[$dll]=1
        found=
        for dir in "${search[@]}"; do
            found=$(find "$dir" -maxdepth 1 -iname "$name" -print -quit)
            [ -n "$found" ] && break
        done
        if [ -n "$found" ]; then
            place "$found"
        elif [[ $dll != api-ms-win-* && $dll != ext-ms-* ]] &&
            [ -z "$(find "$windows_dlls" -maxdepth 1 -iname "$name" -print -quit)" ]; then
            echo "windows.sh: $(basename "$file") needs $name, which is nowhere to be found" >&2
            exit 1
        fi
    done < <(imports "$file")
}

place "$build_dir/bin/HMK725Config.exe"
place "$build_dir/bin/hkftool.exe"
# The plugins Qt loads by name: the platform, the native widget style, and
# JPEG for photos imported as a boot screen (BMP and PNG are built into
# QtGui).
place "$qt/plugins/platforms/qwindows.dll" plugins/platforms
place "$qt/plugins/styles/qwindowsvistastyle.dll" plugins/styles
place "$qt/plugins/imageformats/qjpeg.dll" plugins/imageformats
cp "$root/packaging/windows/qt.conf" "$out/"
mkdir -p "$out/translations"
cp /usr/share/qt6/translations/qtbase_zh_CN.qm "$out/translations/"
cp "$root/src/app/HMK725Config.ini" "$out/"

# The licences of the libraries the folder ships, and the one change made to
# Qt's source, which its licence asks to be available with it.
licences=$out/licences
mkdir -p "$licences"
qt_source_version=$(basename "$qt" | sed 's/^qt-\(.*\)-mingw64-.*$/\1/')
sed "s/@QT_SOURCE_VERSION@/$qt_source_version/" "$root/packaging/windows/licences.txt" \
    >"$licences/README.txt"
cp /usr/share/doc/qt6-base-dev/copyright "$licences/Qt.txt"
cp /usr/share/common-licenses/LGPL-3 "$licences/LGPL-3.txt"
cp /usr/share/common-licenses/GPL-3 "$licences/GPL-3.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$licences/GCC-runtime.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$licences/MinGW-w64.txt"
cp "$root"/scripts/windows/*.patch "$licences/"

# ---- the zip and the installer --------------------------------------------

name=HMK725Config-$version-win64
zip_file=$dist/$name.zip
setup_file=$dist/$name-setup.exe
rm -f "$zip_file" "$setup_file"
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
ln -s "$out" "$staging/$name"
(cd "$staging" && zip -q -r -X -9 "$zip_file" "$name/")

# The installer installs and removes exactly the files of dist/windows.
files=$build_dir/packaging/windows/files.nsh
win() { local path=${1#./}; echo "${path//\//\\}"; } # the path in Windows' form
folders=$(cd "$out" && find . -mindepth 1 -type d | sort)
programs=$(cd "$out" && find . -type f | sort)
{
    echo "!macro InstallFiles"
    for f in $programs; do
        dir=$(dirname "$f")
        echo "    SetOutPath \"\$INSTDIR$([ "$dir" != . ] && echo "\\$(win "$dir")")\""
        echo "    File \"$out/${f#./}\""
    done
    echo "    SetOutPath \"\$INSTDIR\""
    echo "!macroend"
    echo "!macro RemoveFiles"
    for f in $programs; do
        echo "    Delete \"\$INSTDIR\\$(win "$f")\""
    done
    for d in $(echo "$folders" | sort -r); do
        echo "    RMDir \"\$INSTDIR\\$(win "$d")\""
    done
    echo "!macroend"
    echo "!define INSTALLED_KB $(du -sk "$out" | cut -f1)"
} >"$files"
makensis -V2 -INPUTCHARSET UTF8 -DCONFIG="$config" \
    -DFILES="$files" -DOUTFILE="$setup_file" "$root/packaging/windows/installer.nsi"

echo "Programs:  $out"
echo "Portable:  $zip_file"
echo "Installer: $setup_file"
