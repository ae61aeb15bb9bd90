#!/usr/bin/env bash
# The packaged HMK725Config.exe starts under Wine and shows its start-up
# dialog, captioned in Chinese and in English, and is still running some
# seconds later; a picture of the screen of each goes to SHOTS. Needs an X
# server: run it as
#     tests/run-xvfb.sh tests/windows/window-start.sh DIST SHOTS
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: window-start.sh DIST SHOTS" >&2
    exit 2
fi
dist=$(realpath "$1")
shots=$2
mkdir -p "$shots"
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
# Window titles come back from the X server in UTF-8.
export LC_ALL=C.UTF-8
wait_seconds=${HMK_WINDOW_WAIT:-90}
alive_seconds=5

# starts LANG TITLE: the program with --lang LANG shows a top-level window
# titled TITLE within the wait, and is alive alive_seconds after.
starts() {
    local lang=$1 title=$2 pid waited=0 found=1
    wine "$dist/HMK725Config.exe" --lang "$lang" >/dev/null 2>&1 &
    pid=$!
    while ((waited < wait_seconds)); do
        if xwininfo -root -tree | grep -qF "\"$title\""; then
            found=0
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 1
        waited=$((waited + 1))
    done
    local status=0
    if ((found != 0)); then
        echo "  no window titled \"$title\" after ${waited} s" >&2
        status=1
    else
        sleep "$alive_seconds"
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "  the program ended within ${alive_seconds} s of showing \"$title\"" >&2
            status=1
        fi
        echo "  window after ${waited} s" >&2
    fi
    xwd -root -silent | convert xwd:- "png:$shots/startup-$lang.png" || status=1
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    wineserver -w
    return $status
}

check "window starts in Chinese" starts zh "文件选择"
check "window starts in English" starts en "Select File"
exit $((failures > 0))
