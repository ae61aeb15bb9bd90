#!/usr/bin/env bash
# Builds Qt for 64-bit Windows once, from Debian's own qt6-base source (the
# version of the host's Qt, whose tools the cross build uses), with Debian's
# MinGW-w64, and prints the folder it is installed in. Reused while the Qt
# version, the options below and the patches are unchanged.
#
# The cache lives outside the clone: $HMK_CACHE_DIR, else
# ~/.cache/hmk725config. Remove that folder to build again from nothing.
# Takes about half an hour on two cores; only Core, Gui, Widgets and Test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache=${HMK_CACHE_DIR:-$HOME/.cache/hmk725config}

packages=(g++-mingw-w64-x86-64-posix dpkg-dev cmake ninja-build qt6-base-dev qt6-base-dev-tools)
"$root/scripts/install-packages.sh" "${packages[@]}"

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    # What the program uses: Core, Gui (with PDF writing), Widgets, Test.
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF
    -DFEATURE_direct2d=OFF
    # Debian's source leaves out the tablet library (src/3rdparty/wintab).
    -DFEATURE_tabletevent=OFF
    # FreeType stays: without it Qt builds no offscreen platform.
    -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF
)
key=$( { echo "$version"; printf '%s\n' "${options[@]}"; cat "$root"/scripts/windows/*.patch \
        "$root"/cmake/mingw-w64-x86_64.cmake; } | sha256sum | cut -c1-12)
prefix=$cache/qt-$version-mingw64-$key
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
# One build at a time: a second run waits for the first and then uses its Qt.
mkdir -p "$cache"
exec 9>"$cache/.lock-$key"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# The source through a list of our own, so the machine's apt sources stay as
# they are.
work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial"
echo "deb-src http://deb.debian.org/debian bookworm main" >"$work/apt/sources.list"
apt_options=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
             -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache")
apt-get "${apt_options[@]}" update -qq >&2
(cd "$work" && apt-get "${apt_options[@]}" source -qq "qt6-base=$version" >&2)
src=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
for patch in "$root"/scripts/windows/*.patch; do
    patch -d "$src" -p1 --quiet <"$patch" >&2
done

cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >&2
cmake --build "$work/build" --parallel >&2
cmake --install "$work/build" >&2
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
