#!/usr/bin/env bash
# Creates or updates a Wine prefix in which the Windows build runs:
#   wine-prefix.sh PREFIX [null|x11]
#
# The second argument chooses how windows are shown: "null" (the default)
# draws them into memory only, so programs and tests that open windows need
# no X server; "x11" shows them on $DISPLAY, for looking at them or taking
# screenshots. Switching a prefix between the two ends the Wine processes
# running in it, which still use the other one, as does every update of the
# prefix when this script has changed.
#
# A Windows machine draws the title faces 宋体, 黑体 and the rest with its own
# fonts; a Wine prefix has none of them. Wine's font replacements map each
# face, by its Chinese and its English name, to a free font of the same kind,
# so a title is drawn in a face of the right kind rather than in whatever
# Wine falls back to. The Hei and Kai faces go to the Linux build's stand-ins
# (src/bootscreen/FontList.cpp). The Song faces (宋体, 新宋体, 仿宋, 隶书) go
# to AR PL SungtiL GB rather than to the Linux stand-in AR PL UMing, whose
# digits Wine draws mangled at 16 px ("725" comes out as strokes). The free
# fonts are the system's (fonts-arphic-gbsn00lp, fonts-arphic-ukai,
# fonts-wqy-zenhei), which Wine finds through fontconfig.
#
# The interface itself is drawn in Windows' dialog font, Tahoma. Wine has its
# own (package fonts-wine), but Debian's Wine does not look where that package
# puts it, and without it Qt falls back to the 宋体 replacement, whose Latin
# letters are thin and evenly spaced. Copying it into the prefix's Fonts
# folder makes it the dialog font, as on Windows.
#
# Quick when the prefix is up to date: the replacements are written again
# only when this script changes. Not safe to run twice at once on one
# prefix; wine-run.sh holds a lock around it.
set -euo pipefail

graphics=${2:-null}
if [ $# -lt 1 ] || [ $# -gt 2 ] || [ -z "$1" ] || [[ $graphics != @(null|x11) ]]; then
    echo "usage: wine-prefix.sh PREFIX [null|x11]" >&2
    exit 2
fi
export WINEPREFIX=$1
export WINEDEBUG=${WINEDEBUG:--all}
# No .NET or Gecko installer dialogs on the first start.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

song="AR PL SungtiL GB"
hei="WenQuanYi Zen Hei Sharp"
kai="AR PL UKai CN"
replacements=(
    "宋体=$song" "SimSun=$song"
    "新宋体=$song" "NSimSun=$song"
    "仿宋=$song" "FangSong=$song" "仿宋_GB2312=$song" "FangSong_GB2312=$song"
    "隶书=$song" "LiSu=$song"
    "黑体=$hei" "SimHei=$hei"
    "微软雅黑=$hei" "Microsoft YaHei=$hei"
    "幼圆=$hei" "YouYuan=$hei"
    "楷体=$kai" "KaiTi=$kai" "楷体_GB2312=$kai" "KaiTi_GB2312=$kai"
)

stamp=$WINEPREFIX/.hmk725config-prefix
version="$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-16) $graphics"
old=$(cat "$stamp" 2>/dev/null || true)
if [ -f "$WINEPREFIX/system.reg" ] && [ "$old" = "$version" ]; then
    exit 0
fi
mkdir -p "$WINEPREFIX"
wineboot -i >/dev/null 2>&1 || {
    echo "wine-prefix.sh: wineboot failed for $WINEPREFIX" >&2
    exit 1
}
cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
    "$WINEPREFIX/drive_c/windows/Fonts/" || {
    echo "wine-prefix.sh: Wine's Tahoma is missing (package fonts-wine)" >&2
    exit 1
}

# regedit reads a version 5 file as UTF-16 with a byte order mark, which is
# how the Chinese names reach the registry intact.
reg=$(mktemp --suffix=.reg)
trap 'rm -f "$reg"' EXIT
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\r\n'
    if [ "$graphics" = null ]; then
        printf '"Graphics"="null"\r\n\r\n'
    else
        printf '"Graphics"=-\r\n\r\n'
    fi
    # A program that crashes ends with its status instead of waiting on
    # Wine's crash dialog, which nobody would close.
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n'
    printf '"ShowCrashDialog"=dword:00000000\r\n\r\n'
    # Text smoothing is Wine's own grey smoothing, written out so that a
    # prefix set otherwise comes back to it. With ClearType, as Windows has
    # it out of the box, the interface reads better at 150 %, but the
    # titles' glyphs drawn without antialiasing come out wider under Wine
    # (an "X" of the Song replacement overruns its cell), which the title
    # tests would take for the Windows faces' shapes.
    printf '[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n'
    printf '"FontSmoothing"="2"\r\n'
    printf '"FontSmoothingType"=dword:00000001\r\n'
    printf '"FontSmoothingGamma"=dword:00000000\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    for entry in "${replacements[@]}"; do
        printf '"%s"="%s"\r\n' "${entry%%=*}" "${entry#*=}"
    done
} | { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE; } >"$reg"
wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1
if ! wine reg query 'HKCU\Software\Wine\Fonts\Replacements' /v SimSun 2>/dev/null |
        grep -q "$song"; then
    echo "wine-prefix.sh: the font replacements did not reach $WINEPREFIX" >&2
    exit 1
fi
# The graphics driver is chosen when a Wine session starts: end this one,
# which wineboot started with the driver the prefix had, so that the next
# program starts a session with the new settings (the registry is saved as
# the session ends).
wineserver -k 2>/dev/null || true
echo "$version" >"$stamp"
