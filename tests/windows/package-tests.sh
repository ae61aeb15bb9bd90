#!/usr/bin/env bash
# The tests of the Windows package, after scripts/windows.sh:
#     package-tests.sh DIST-FOLDER LINUX-HKFTOOL [SHOTS]
# the packaged folder's contents, hkftool's parity with Linux, the window's
# start in both languages (pictures into SHOTS) and the installer. Runs them
# all and fails if one failed.
set -uo pipefail
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
    echo "usage: package-tests.sh DIST-FOLDER LINUX-HKFTOOL [SHOTS]" >&2
    exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
dist=$(realpath "$1")
linux_tool=$2
shots=${3:-$(dirname "$dist")/shots}
# The installer made last, should older ones lie beside it.
setup=$(ls -t "$(dirname "$dist")"/HMK725Config-*-win64-setup.exe 2>/dev/null | head -1)
status=0
version=$(basename "$setup" | sed -n 's/^HMK725Config-\(.*\)-win64-setup\.exe$/\1/p')
"$here/check-dist.sh" "$dist" "$version" || status=1
"$here/parity.sh" "$linux_tool" "$dist/hkftool.exe" || status=1
"$here/../run-xvfb.sh" "$here/window-start.sh" "$dist" "$shots" || status=1
if [ -n "$setup" ]; then
    "$here/installer.sh" "$setup" "$dist" || status=1
else
    echo "FAIL  no installer beside $dist"
    status=1
fi
exit $status
