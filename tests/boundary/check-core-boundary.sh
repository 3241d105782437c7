#!/usr/bin/env bash
# The logic layers stay usable without windows: no source of the core
# libraries includes a header of the GUI layer or of Qt's widget, printing
# or multimedia modules.
#   check-core-boundary.sh SRC_ROOT CORE_SOURCES_FILE GUI_SOURCES_FILE FORBIDDEN_QT_DIR...
set -euo pipefail
src_root=$1
core_list=$2
gui_list=$3
shift 3
forbidden_dirs=("$@")

mapfile -t core < <(tr ';' '\n' < "$core_list" | sed '/^$/d')
mapfile -t gui < <(tr ';' '\n' < "$gui_list" | sed '/^$/d' | xargs -r realpath -m)
[ ${#core[@]} -gt 0 ] || { echo "no core sources listed" >&2; exit 1; }

declare -A gui_set=()
for f in "${gui[@]}"; do gui_set[$f]=1; done

violations=0
for source in "${core[@]}"; do
    case $source in /*) ;; *) source=$src_root/$source ;; esac
    [ -f "$source" ] || continue
    dir=$(dirname "$source")
    while IFS= read -r line; do
        header=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/' <<<"$line")
        if [[ $line =~ \" ]]; then
            for candidate in "$dir/$header" "$src_root/$header"; do
                if [ -f "$candidate" ] && [ -n "${gui_set[$(realpath -m "$candidate")]:-}" ]; then
                    echo "$source includes the window layer's $header"
                    violations=$((violations + 1))
                fi
            done
        else
            for qt in "${forbidden_dirs[@]}"; do
                if [ -f "$qt/$header" ] || [ -f "$(dirname "$qt")/$header" -a "${header%%/*}" = "$(basename "$qt")" ]; then
                    echo "$source includes $header"
                    violations=$((violations + 1))
                fi
            done
        fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$source" || true)
done

if [ "$violations" -gt 0 ]; then
    echo "$violations include(s) cross the core boundary" >&2
    exit 1
fi
echo "${#core[@]} core sources checked"
