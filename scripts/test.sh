#!/usr/bin/env bash
# Set up, build, and run the whole test suite headless: built with gcc,
# then with clang under the sanitizers, then for Windows (run under Wine).
# HMK_SKIP_WINDOWS=1 leaves the Windows pass out.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${HMK_BUILD_DIR:-$root/build}

times=()
started=$SECONDS
# passed NAME: notes the time the pass NAME took.
passed() {
    local took=$((SECONDS - started))
    times+=("$(printf '%3d min %02d s  %s' $((took / 60)) $((took % 60)) "$1")")
    started=$SECONDS
}
report_times() {
    ((${#times[@]})) || return 0
    echo "Time of each pass:"
    printf '  %s\n' "${times[@]}"
}
trap report_times EXIT

"$root/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure --timeout 600 -j2
passed gcc

# Once more built with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# (any report fails its test), with the fuzz targets' bounded runs (label fuzz).
# Leaks of Qt's and fontconfig's own caches are suppressed, not ours.
sanitize_dir=$root/build-sanitize
HMK_BUILD_DIR=$sanitize_dir "$root/scripts/setup.sh" -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DHMK_SANITIZE=ON -DHMK_FUZZ=ON \
    -DHMK_BUILD_BENCHMARKS=OFF
LSAN_OPTIONS=suppressions=$root/cmake/lsan.supp:print_suppressions=0 \
    ctest --test-dir "$sanitize_dir" --output-on-failure --timeout 600 -j2
passed clang

# For Windows: the cross-built tests under Wine, then the package: its
# folder, hkftool's parity with the Linux one built above, the window's
# start and the installer.
if [ "${HMK_SKIP_WINDOWS:-0}" != 1 ]; then
    windows_dir=${HMK_WINDOWS_BUILD_DIR:-$root/build-windows}
    HMK_WINDOWS_BUILD_DIR=$windows_dir "$root/scripts/windows.sh"
    passed "windows build (Qt too when not cached)"
    unset QT_QPA_PLATFORM
    # One test at a time: the window tests under Wine share one wineserver,
    # and a window waiting to be made active misses its turn under load.
    ctest --test-dir "$windows_dir" --output-on-failure --timeout 600
    "$root/tests/windows/package-tests.sh" "$root/dist/windows" "$build_dir/bin/hkftool" \
        "$windows_dir/shots"
    passed "windows tests"
fi
