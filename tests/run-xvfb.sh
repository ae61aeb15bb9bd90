#!/usr/bin/env bash
# Runs a program against an X server of its own, for the tests that need a
# real one:  run-xvfb.sh PROGRAM [ARGS...]
#
# Xvfb picks a free display itself (-displayfd), so two of these started at
# once never share one, and reports it only once it accepts connections.
# -noreset keeps the server as it is when its last client leaves: without it,
# a program started while the server resets after the previous one cannot
# connect, which made tests that start several programs fail now and then.
set -euo pipefail

dir=$(mktemp -d)
server=
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap cleanup EXIT

mkfifo "$dir/display"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 \
    3>"$dir/display" 2>"$dir/xvfb.log" &
server=$!
display=
read -r display <"$dir/display" || true
if [ -z "$display" ]; then
    echo "run-xvfb.sh: Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
fi

status=0
DISPLAY=":$display" "$@" || status=$?
exit "$status"
