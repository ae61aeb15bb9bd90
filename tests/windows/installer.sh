#!/usr/bin/env bash
# The installer under Wine, silently (/S), for the current user and for all
# users (/AllUsers): it installs every file of the packaged folder, the
# Start-menu entry, the .hkf association with the program's icon and the
# entry in "Apps & features"; the installed hkftool runs; the uninstaller
# then leaves no file, folder, shortcut or key behind.
#     installer.sh SETUP.EXE DIST
# Runs in a Wine prefix made afresh, so that what is found is the
# installer's doing.
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: installer.sh SETUP.EXE DIST" >&2
    exit 2
fi
setup=$(realpath "$1")
dist=$(realpath "$2")
data=$(cd "$(dirname "${BASH_SOURCE[0]}")/../data/tool" && pwd)
prefix=${HMK_WINE_PREFIX:-${TMPDIR:-/tmp}/hmk725config-wine-package}-installer
unset DISPLAY
if [ -d "$prefix-null" ]; then
    WINEPREFIX=$prefix-null wineserver -k 2>/dev/null || true
    rm -rf "$prefix-null"
fi
HMK_WINE_PREFIX=$prefix source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
export LC_ALL=C.UTF-8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# reg_value ROOT KEY [VALUE]: the data of a registry value (the default one
# without VALUE), empty when there is none.
reg_value() {
    local args=(/ve)
    [ $# -eq 3 ] && args=(/v "$3")
    wine reg query "$1\\$2" "${args[@]}" 2>/dev/null | tr -d '\r' |
        sed -n 's/^ *[^ ].*REG_[A-Z_]* *//p' | head -1
}
reg_exists() {
    wine reg query "$1\\$2" >/dev/null 2>&1
}
# Wine's own program waits for the Windows one; an uninstaller copies itself
# away and returns at once, so the prefix is waited for as a whole.
settle() {
    timeout 120 wineserver -w
}

# installs ROOT MODE-OPTION...: one install and uninstall in that mode.
installs() {
    local root=$1 status=0
    shift
    wine "$setup" /S "$@"
    settle

    local where
    where=$(reg_value "$root" 'Software\HMK725Config' InstallLocation)
    if [ -z "$where" ]; then
        echo "  no InstallLocation under $root" >&2
        return 1
    fi
    local dir
    dir=$(winepath -u "$where" 2>/dev/null)
    echo "  installed to $where" >&2

    # Every file of the folder, and besides them the uninstaller only.
    if ! diff <(cd "$dist" && find . -type f | sort) \
        <(cd "$dir" && find . -type f ! -name uninstall.exe | sort) >&2; then
        echo "  the installed files differ from the packaged folder" >&2
        status=1
    fi
    [ -f "$dir/uninstall.exe" ] || { echo "  no uninstaller" >&2; status=1; }

    local exe="$where\\HMK725Config.exe"
    [ "$(reg_value "$root" 'Software\Classes\.hkf')" = HMK725Config.hkf ] ||
        { echo "  .hkf is not associated under $root" >&2; status=1; }
    [ "$(reg_value "$root" 'Software\Classes\HMK725Config.hkf\shell\open\command')" = "\"$exe\" \"%1\"" ] ||
        { echo "  .hkf does not open in $exe" >&2; status=1; }
    [ "$(reg_value "$root" 'Software\Classes\HMK725Config.hkf\DefaultIcon')" = "$exe,0" ] ||
        { echo "  .hkf does not show the program's icon" >&2; status=1; }
    # Windows merges both roots into HKEY_CLASSES_ROOT; Wine shows the
    # machine's classes there only.
    if [ "$root" = HKLM ] &&
        [ "$(reg_value HKCR 'HMK725Config.hkf\shell\open\command')" != "\"$exe\" \"%1\"" ]; then
        echo "  HKEY_CLASSES_ROOT does not see the association" >&2
        status=1
    fi
    local uninstall='Software\Microsoft\Windows\CurrentVersion\Uninstall\HMK725Config'
    [[ "$(reg_value "$root" "$uninstall" UninstallString)" == *uninstall.exe* ]] ||
        { echo "  no entry in Apps & features" >&2; status=1; }
    local links
    links=$(find "$WINEPREFIX/drive_c" -name 'HMK725Config.lnk' | wc -l)
    [ "$links" = 1 ] || { echo "  $links Start-menu entries" >&2; status=1; }

    # The installed tool runs from its folder alone.
    cp "$data/golden.bmp" "$work/"
    if ! (cd "$work" && wine "$dir/hkftool.exe" build -o installed.hkf --picture golden.bmp &&
        wine "$dir/hkftool.exe" verify installed.hkf) >/dev/null 2>&1; then
        echo "  the installed hkftool could not build and verify an image" >&2
        status=1
    fi

    wine "$dir/uninstall.exe" /S
    settle
    [ ! -e "$dir" ] || { echo "  left behind: $(find "$dir" | head -5)" >&2; status=1; }
    links=$(find "$WINEPREFIX/drive_c" -name 'HMK725Config.lnk' | wc -l)
    [ "$links" = 0 ] || { echo "  the Start-menu entry is left" >&2; status=1; }
    local key
    for key in 'Software\HMK725Config' 'Software\Classes\HMK725Config.hkf' \
        'Software\Classes\.hkf' "$uninstall"; do
        if reg_exists "$root" "$key"; then
            echo "  $root\\$key is left" >&2
            status=1
        fi
    done
    return $status
}

check "installer for the current user" installs HKCU
check "installer for all users" installs HKLM /AllUsers
exit $((failures > 0))
