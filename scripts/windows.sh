#!/usr/bin/env bash
# Builds HMK725Config for 64-bit Windows on Debian 12 and packs it:
#     bash scripts/windows.sh [CMAKE-OPTION...]
#
# Installs what is missing, takes Qt for Windows from scripts/windows-qt.sh
# (built once into the cache outside the clone), cross-builds the programs
# and the tests into build-windows ($HMK_WINDOWS_BUILD_DIR), and lays out
# dist/windows: the two programs, the Qt and MinGW libraries and the Qt
# plugins they load (found by walking their imports, nothing more), qt.conf,
# Qt's Chinese translation and HMK725Config.ini. From that folder it makes
#     dist/HMK725Config-VERSION-win64.zip          unzip and run
#     dist/HMK725Config-VERSION-win64-setup.exe    the installer
# HMK_WINDOWS_TESTS=OFF builds the programs only.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${HMK_WINDOWS_BUILD_DIR:-$root/build-windows}
dist=$root/dist
target=x86_64-w64-mingw32

"$root/scripts/install-packages.sh" \
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 cmake ninja-build \
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n \
    wine wine64 nsis zip unzip \
    xvfb xauth x11-utils x11-apps imagemagick fonts-arphic-uming fonts-arphic-ukai fonts-wqy-zenhei

qt=$("$root/scripts/windows-qt.sh")

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DHMK_WARNINGS_AS_ERRORS=ON -DHMK_BUILD_BENCHMARKS=OFF \
    -DHMK_BUILD_TESTS="${HMK_WINDOWS_TESTS:-ON}" "${launcher[@]}" \
    "$@" >/dev/null
cmake --build "$build_dir" --parallel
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
