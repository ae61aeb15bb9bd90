#!/usr/bin/env bash
# Builds HMK725Config for 64-bit Windows on Debian 12 and packs it:
#     bash scripts/windows.sh [CMAKE-OPTION...]
#
# Installs what is missing, takes Qt for Windows from scripts/windows-qt.sh
# (built once into the cache outside the clone), cross-builds the programs
# and the tests into build-windows ($HMK_WINDOWS_BUILD_DIR), and packs the
# programs with scripts/windows-pack.sh: dist/windows, the folder the
# programs run from, and from it
#     dist/HMK725Config-VERSION-win64.zip          unzip and run
#     dist/HMK725Config-VERSION-win64-setup.exe    the installer
# HMK_WINDOWS_TESTS=OFF builds the programs only.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${HMK_WINDOWS_BUILD_DIR:-$root/build-windows}

"$root/scripts/install-packages.sh" \
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 cmake ninja-build \
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n \
    wine wine64 nsis zip unzip \
    xvfb xauth x11-utils x11-apps imagemagick fonts-arphic-uming fonts-arphic-ukai fonts-wqy-zenhei \
    fonts-arphic-gbsn00lp fonts-wine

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
"$root/scripts/windows-pack.sh" "$build_dir" "$qt"
