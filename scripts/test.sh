#!/usr/bin/env bash
# Builds and runs every test from a fresh clone: installs what is missing, then
# runs the stages below in turn and prints how long each one took.
#
#   1. tests      the normal build, warnings as errors, and CTest
#   2. sanitizers the whole suite again under AddressSanitizer and
#                 UndefinedBehaviorSanitizer (build-asan)
#   3. fuzzing    each libFuzzer target for FUZZ_SECONDS (default 60)
#   4. analysis   clang-tidy and cppcheck on the project's own sources
#
# Each stage also runs alone: docs/TESTING.md says how.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

timings=()
print_timings() {
    [[ ${#timings[@]} -eq 0 ]] || printf '%s\n' "Stage times:" "${timings[@]}"
}
trap print_timings EXIT

stage() {
    local name=$1 start=$SECONDS
    shift
    echo "=== $name"
    "$@"
    timings+=("$(printf '  %-11s %5d s' "$name" $((SECONDS - start)))")
}

normal_suite() {
    local build=${BUILD_DIR:-build}
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTULVO_WERROR=ON
    cmake --build "$build" -j"$(nproc)"
    ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
}

# Any memory error, any leak of the program's own and any undefined behaviour
# (a signed overflow, a shift too far, a bad cast) ends the test that meets it;
# the library assertions catch an index outside a standard container, which
# AddressSanitizer cannot see inside an object.
sanitizer_suite() {
    local flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
    local run=(env ASAN_OPTIONS=detect_stack_use_after_return=1:check_initialization_order=1:strict_string_checks=1
               UBSAN_OPTIONS=print_stacktrace=1
               LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp)
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
        -DTULVO_WERROR=ON -DTULVO_BUILD_BENCH=OFF \
        -DCMAKE_CXX_FLAGS="$flags -D_GLIBCXX_ASSERTIONS" \
        -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags"
    "${run[@]}" cmake --build build-asan -j"$(nproc)"
    "${run[@]}" ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
}

stage tests normal_suite
stage sanitizers sanitizer_suite
stage fuzzing bash scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
stage analysis bash scripts/static-analysis.sh
