#!/usr/bin/env bash
# Builds and runs every test from a fresh clone: installs what is missing, then
# runs the stages below in turn and prints how long each one took.
#
#   1. tests      the normal build, warnings as errors, and CTest
#   2. package    the Debian package from a build without tests: lintian,
#                 then installed, run under Xvfb and removed again; as root
#                                                (scripts/package.sh)
#   3. sanitizers the whole suite again under AddressSanitizer and
#                 UndefinedBehaviorSanitizer     (scripts/sanitizers.sh)
#   4. fuzzing    each libFuzzer target for FUZZ_SECONDS, default 60
#                                                (scripts/fuzz.sh)
#   5. analysis   clang-tidy and cppcheck        (scripts/static-analysis.sh)
#   6. windows    with --windows only: the Windows program, its tests and its
#                 installer under Wine;
#                 builds Qt for Windows first when it is not cached, which
#                 takes about an hour               (scripts/windows.sh)
#                 With --windows-if-cached, only when that Qt is cached
#                 already; else one line says the stage is skipped. CI
#                 runs this way: its time allows no hour-long Qt build.
#   7. web        with --web only: the program in the browser, its site and
#                 its tests in Chromium and WebKitGTK; builds Qt for
#                 WebAssembly first when it is not cached, a quarter of an
#                 hour on two cores
#                                                   (scripts/web.sh)
#                 With --web-if-cached, only when that Qt is cached already.
#
#   bash scripts/test.sh [--windows | --windows-if-cached] [--web | --web-if-cached]
#
# Each stage also runs alone: docs/TESTING.md says how.
set -euo pipefail
cd "$(dirname "$0")/.."

windows=0
web=0
for option in "$@"; do
    case $option in
        --windows) windows=1 ;;
        --windows-if-cached) windows=cached ;;
        --web) web=1 ;;
        --web-if-cached) web=cached ;;
        *)
            echo "usage: bash scripts/test.sh [--windows | --windows-if-cached] [--web | --web-if-cached]" >&2
            exit 2
            ;;
    esac
done

bash scripts/install-deps.sh
# Whether the Qt that a stage asked for "if cached" builds on is cached
# already; one line says so either way.
qt_cached() { # stage, its name in a sentence, the Qt, its script, its cold build time
    local qt
    if qt=$(bash "scripts/$4" --check 2>/dev/null); then
        echo "$1: $3 is cached at $qt; the $2 stage runs last"
    else
        echo "$1: skipped, $3 is not cached here (bash scripts/$4 builds it, $5)"
        return 1
    fi
}
if [[ $web == cached ]]; then
    web=0
    if qt_cached web web "Qt for WebAssembly" web-qt.sh "a quarter of an hour"; then web=1; fi
fi
if [[ $windows == cached ]]; then
    windows=0
    if qt_cached windows Windows "Qt for Windows" windows-qt.sh "about an hour"; then windows=1; fi
fi

# shellcheck source=scripts/stages.sh
source scripts/stages.sh "" "Stage times:"

normal_suite() {
    local build=${BUILD_DIR:-build}
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTULVO_WERROR=ON
    cmake --build "$build" -j"$(nproc)"
    ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
}

stage tests normal_suite
stage package bash scripts/package.sh
stage sanitizers bash scripts/sanitizers.sh
stage fuzzing bash scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
stage analysis bash scripts/static-analysis.sh
if [[ $windows -eq 1 ]]; then
    stage windows bash scripts/windows.sh
fi
if [[ $web -eq 1 ]]; then
    stage web bash scripts/web.sh
fi
