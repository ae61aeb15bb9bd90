#!/usr/bin/env bash
# The Windows hkftool (under Wine, from the packaged folder) and the Linux
# one, given the same arguments, write byte-identical picture images and
# print identical dump text, JSON and verify results, with the same exit
# status. Picture images only: no glyph is drawn, so the fonts of either
# system play no part.
#     parity.sh LINUX-HKFTOOL WINDOWS-HKFTOOL.EXE
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: parity.sh LINUX-HKFTOOL WINDOWS-HKFTOOL.EXE" >&2
    exit 2
fi
linux=$(realpath "$1")
windows=$(realpath "$2")
data=$(cd "$(dirname "${BASH_SOURCE[0]}")/../data/tool" && pwd)
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
# Wine reads the arguments in the locale's encoding.
export LC_ALL=C.UTF-8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/linux" "$work/windows"
# The pictures and templates both sides start from, in both folders.
cp "$data/golden.bmp" "$data/golden.ini" "$work/linux/"
(cd "$work/linux" &&
    "$linux" build -o seed.hkf --picture golden.bmp >/dev/null &&
    QT_QPA_PLATFORM=offscreen "$linux" render seed.hkf -o wide.png --scale 2 >/dev/null &&
    QT_QPA_PLATFORM=offscreen "$linux" render seed.hkf -o lcd.png --scale 1 --lcd >/dev/null &&
    "$linux" dump --json seed.hkf >seed.json &&
    # Titles a picture image keeps from an earlier save: stored in code page
    # 936 although never drawn.
    sed -e '/"Logo[12]\(Font\)\?Len"/d' -e 's/"Logo1Desc": ""/"Logo1Desc": "激光切割"/' \
        -e 's/"Logo2Desc": ""/"Logo2Desc": "高度调节器 HMK"/' \
        -e 's/"Logo1FontName": ""/"Logo1FontName": "黑体"/' seed.json >titled.json)
# Templates with every parameter at a random value (seeded, so a failure
# can be repeated), within or outside its range and with more decimals than
# its field shows: stored as the window rounds them, on both sides alike.
seeds=(${HMK_PARITY_SEEDS:-1 2 3 4})
for seed in "${seeds[@]}"; do
    awk -v seed="$seed" 'BEGIN { srand(seed) }
        /"label"/ && match($0, /"value": [0-9.]+/) {
            old = substr($0, RSTART, RLENGTH)
            if (/"caption"/) v = int(rand() * 4)
            else if (old ~ /\./) v = sprintf("%.3f", rand() * rand() * 20000)
            else v = int(rand() * rand() * 70000)
            sub(/"value": [0-9.]+/, "\"value\": " v)
        }
        { print }' "$work/linux/seed.json" >"$work/linux/random-$seed.json"
done
cp "$work/linux/"* "$work/windows/"

# run SIDE OUT ARGS...: runs that side's hkftool in its folder; its standard
# output goes to OUT, its exit status to OUT.status.
run() {
    local side=$1 out=$2 status=0
    shift 2
    if [ "$side" = linux ]; then
        (cd "$work/linux" && "$linux" "$@" >"$out" 2>/dev/null) || status=$?
    else
        (cd "$work/windows" && wine "$windows" "$@" >"$out" 2>/dev/null) || status=$?
    fi
    echo "$status" >"$out.status"
}

# same NAME FILE: the two sides' copies of FILE are identical.
same() {
    if ! cmp "$work/linux/$2" "$work/windows/$2"; then
        echo "  $1: $2 differs between Linux and Windows" >&2
        diff <(od -An -tx1 -v "$work/linux/$2") <(od -An -tx1 -v "$work/windows/$2") | head -5 >&2
        return 1
    fi
}

# case NAME BUILD-ARGS...: both sides build NAME.hkf from the same
# arguments; the images, their dumps and their verification must agree.
build_case() {
    local name=$1 side
    shift
    for side in linux windows; do
        run "$side" "$work/$side/$name.build" build -o "$name.hkf" "$@"
        run "$side" "$work/$side/$name.dump" dump "$name.hkf"
        run "$side" "$work/$side/$name.json" dump --json "$name.hkf"
        run "$side" "$work/$side/$name.verify" verify "$name.hkf"
    done
    local ok=0
    if [ "$(cat "$work/linux/$name.build.status")" != 0 ]; then
        echo "  $name: the Linux build failed" >&2
        return 1
    fi
    for f in "$name.hkf" "$name.build.status" "$name.dump" "$name.dump.status" \
        "$name.json" "$name.verify" "$name.verify.status"; do
        same "$name" "$f" || ok=1
    done
    return $ok
}

cases=(
    "factory-values|--picture golden.bmp"
    "decimals-and-choices|--picture golden.bmp --set PunchHeight=4.5 --set StayCoordinate=12.25 --set FollowType=1 --set ServoType=2 --set LeadScrewThread=10.125"
    "choice-by-caption|--picture golden.bmp --set FollowType=分段穿孔 --set ORGWhenPower=1"
    "addresses|--picture golden.bmp --set IPAddress=192.168.200.7 --set SubnetMask=255.255.0.0 --set Gateway=192.168.0.254 --set NetEnable=0"
    "limits|--picture golden.bmp --set ZRange=0 --set MoveSpeed=1 --set PulsePerRound=65535"
    "parameters-unused|--picture golden.bmp --set NotEnableParam=1"
    "titles-kept-in-code-page-936|--from titled.json"
    "threshold-inverted|--picture lcd.png --threshold 100 --invert"
    "fitted|--picture wide.png --fit"
    "settings-file|--settings golden.ini --picture golden.bmp"
    "template|--from seed.json --set PunchDelay=750"
    "template-image|--from seed.hkf --set FollowSpeed=150"
)
for seed in "${seeds[@]}"; do
    cases+=("random-values-$seed|--from random-$seed.json --allow-out-of-range")
done
for entry in "${cases[@]}"; do
    name=${entry%%|*}
    read -r -a args <<<"${entry#*|}"
    check "hkftool parity: $name" build_case "$name" "${args[@]}"
done

# A refused value is refused on both sides, with the same status.
refused() {
    run linux "$work/linux/refused.out" build -o refused.hkf --picture golden.bmp --set PunchHeight=abc
    run windows "$work/windows/refused.out" build -o refused.hkf --picture golden.bmp --set PunchHeight=abc
    [ "$(cat "$work/linux/refused.out.status")" = 2 ] && same refused refused.out.status
}
check "hkftool parity: a refused value" refused

wineserver -w
exit $((failures > 0))
