#!/usr/bin/env bash
# Set up, build, and start HMK725Config with the shipped settings file;
# arguments go to the program (bash scripts/run.sh --lang en).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
exec "${HMK_BUILD_DIR:-$root/build}/bin/HMK725Config" "$@"
