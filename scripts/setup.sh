#!/usr/bin/env bash
# Installs whatever the build and the tests need that this Debian 12 machine
# lacks, then configures and builds into ./build. Quick when all is there.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${HMK_BUILD_DIR:-$root/build}

packages=(
    g++ cmake ninja-build pkgconf
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
    qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    fonts-arphic-uming fonts-arphic-ukai fonts-wqy-zenhei
    xvfb xauth x11-utils xdotool
    poppler-utils
    libbenchmark-dev
    dpkg-dev file desktop-file-utils shared-mime-info lintian
    clang-14 libclang-rt-14-dev
)
"$root/scripts/install-packages.sh" "${packages[@]}"

# Warnings fail the build in both passes; a later -D in "$@" may override.
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHMK_WARNINGS_AS_ERRORS=ON "$@" >/dev/null
cmake --build "$build_dir" --parallel
