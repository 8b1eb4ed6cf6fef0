#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/, with clang) and runs each one for a
# bounded time, starting from its corpus in fuzz/corpus/<target>/.
#
#   bash scripts/fuzz.sh [seconds per target, default 60]
#
# The fuzzer works on a scratch copy of each corpus, so the repository keeps
# only the seeds it was given. A crash stops the script and leaves its input in
# build-fuzz/artifacts/<target>/; rerun it with build-fuzz/<target> <file>.
# Once the fault is mended, add that file to fuzz/corpus/<target>/ so that it
# is replayed on every run.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build=${FUZZ_BUILD_DIR:-build-fuzz}

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DTULVO_WERROR=ON >/dev/null
cmake --build "$build" -j2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A dictionary=([fuzz_int_text]=fuzz/int_text.dict [fuzz_sheet]=fuzz/sheet.dict)
for target in fuzz_int_text fuzz_sheet; do
    mkdir -p "$work/$target" "$build/artifacts/$target"
    cp fuzz/corpus/"$target"/* "$work/$target/"
    log="$build/$target.log"
    echo "Fuzzing $target for ${seconds} s (log: $log)"
    if ! "$build/$target" "$work/$target" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -dict="${dictionary[$target]}" \
        -artifact_prefix="$build/artifacts/$target/" \
        -print_final_stats=1 2>"$log"; then
        tail -n 40 "$log"
        echo "$target failed; its input is in $build/artifacts/$target/" >&2
        exit 1
    fi
    grep -E '^(Done|stat::new_units_added)' "$log"
done
