#!/usr/bin/env bash
# Fails when a program or library under the given folders carries an RPATH or
# RUNPATH entry that is empty or relative: the loader reads either as the
# current folder, so starting the program from a folder that holds a library
# of the same name would load that library.   check-runpath.sh DIR...
set -euo pipefail
dirs=()
for dir in "$@"; do
    [ -e "$dir" ] && dirs+=("$dir")
done
if ((${#dirs[@]} == 0)); then
    echo "none of these folders exists: $*" >&2
    exit 1
fi
found=0
checked=0
while IFS= read -r -d '' file; do
    # ELF files only: scripts and data may carry an executable bit too.
    [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = "177ELF" ] || continue
    checked=$((checked + 1))
    while IFS= read -r paths; do
        IFS=: read -r -a entries <<<"$paths:"
        for entry in "${entries[@]}"; do
            case $entry in
            /* | '$ORIGIN' | '$ORIGIN'/* | '${ORIGIN}' | '${ORIGIN}'/*) ;;
            *)
                echo "$file: library search path [$paths] has the entry \"$entry\"" >&2
                found=1
                break
                ;;
            esac
        done
    done < <(readelf -d "$file" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]$/\2/p')
done < <(find "${dirs[@]}" -type f -perm -u+x -print0)
if [ "$checked" -eq 0 ]; then
    echo "no ELF file found under: $*" >&2
    exit 1
fi
echo "$checked ELF files checked"
exit "$found"
