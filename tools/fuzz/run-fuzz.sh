#!/usr/bin/env bash
# Builds the fuzz targets with clang in a build folder of their own and runs
# each for a bounded time. Inputs that crash land in the build folder's
# fuzz-artifacts/TARGET/; each one found belongs in the parser or splitter
# tests as a case.
#
#   tools/fuzz/run-fuzz.sh [SECONDS]     seconds per target (default 60)
#
# PESAGEM_FUZZ_BUILD_DIR (default build-fuzz) and PESAGEM_JOBS (default 2)
# change the build folder and the parallel jobs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
seconds=${1:-60}
build=${PESAGEM_FUZZ_BUILD_DIR:-$root/build-fuzz}
targets=(fuzz_tbalanca fuzz_gerastringleitura fuzz_modelframereader fuzz_packetsplitter)

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DPESAGEM_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"${PESAGEM_JOBS:-2}" --target "${targets[@]}"

status=0
for target in "${targets[@]}"; do
    corpus=$build/fuzz-corpus/$target
    artifacts=$build/fuzz-artifacts/$target
    mkdir -p "$corpus" "$artifacts"
    seeds=()
    [ -d "$root/tools/fuzz/corpus/$target" ] && seeds=("$root/tools/fuzz/corpus/$target")
    echo "== $target: $seconds s"
    if ! "$build/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus" "${seeds[@]}"; then
        echo "== $target: failure; inputs in $artifacts" >&2
        status=1
    fi
done
exit $status
