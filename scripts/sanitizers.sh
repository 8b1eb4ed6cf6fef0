#!/usr/bin/env bash
# Builds the whole project with its tests in build-asan under AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs CTest there.
#
#   bash scripts/sanitizers.sh
#
# Any memory error, any leak of the program's own and any undefined behaviour
# (a signed overflow, a shift too far, a bad cast) ends the test that meets it:
# nothing recovers. The library assertions add what AddressSanitizer cannot
# see, an index outside a standard container that stays inside its object.
# Leaks that system libraries keep on their own are listed in tests/lsan.supp.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${ASAN_BUILD_DIR:-build-asan}
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

export ASAN_OPTIONS=detect_stack_use_after_return=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp

# The benchmarks are left out: they test nothing, and timing under the
# sanitizers means nothing.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
    -DTULVO_WERROR=ON -DTULVO_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$flags -D_GLIBCXX_ASSERTIONS" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags"
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
