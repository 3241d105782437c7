#!/usr/bin/env bash
# The source folders include one another one way only: no two folders
# include each other (directly), so each folder's layer can be read, built
# and tested with only what lies below it.
#   check-folder-cycles.sh SRC_ROOT
set -euo pipefail
src=$(realpath "$1")
declare -A edge=()
declare -A example=()
while IFS= read -r f; do
    from=${f%/*}
    while IFS= read -r inc; do
        # "X.h" beside the file, or "folder/X.h" from the source root.
        if [ -f "$src/$from/$inc" ]; then
            target="$from/$inc"
        elif [ -f "$src/$inc" ]; then
            target=$inc
        else
            continue
        fi
        to=${target%/*}
        if [ "$to" != "$from" ]; then
            edge["$from>$to"]=1
            example["$from>$to"]="$f includes $inc"
        fi
    done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$src/$f")
done < <(cd "$src" && find . -mindepth 2 \( -name '*.h' -o -name '*.cpp' \) | sed 's|^\./||' | sort)

status=0
for e in "${!edge[@]}"; do
    a=${e%%>*}
    b=${e#*>}
    if [[ "$a" < "$b" ]] && [ -n "${edge["$b>$a"]:-}" ]; then
        echo "$a and $b include each other: ${example["$a>$b"]}; ${example["$b>$a"]}"
        status=1
    fi
done
[ "$status" -ne 0 ] || echo "no two folders include each other (${#edge[@]} one-way links)"
exit "$status"
