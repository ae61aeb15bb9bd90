#!/usr/bin/env bash
# Installs those of the Debian packages named as arguments that this machine
# lacks, with sudo when not run as root; does nothing when all are there.
#     scripts/install-packages.sh PACKAGE...
# It speaks on the standard error only: the scripts that call it print their
# own results (windows-qt.sh its Qt folder) on the standard output.
set -euo pipefail
missing=()
for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
echo "Installing: ${missing[*]}" >&2
$sudo apt-get update -qq >&2
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >&2
