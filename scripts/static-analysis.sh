#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) and cppcheck on the project's own
# sources and fails when either reports anything.
#
#   bash scripts/static-analysis.sh
#
# clang-tidy reads the compile commands of a clang build directory, build-tidy,
# which is only configured, plus its generated Qt sources; the fuzz targets,
# a project of their own, come with build-fuzz's commands.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${TIDY_BUILD_DIR:-build-tidy}
fuzz_build=${FUZZ_BUILD_DIR:-build-fuzz}

# Whatever exists of the project's sources, so that new files are checked
# from the day they land.
shopt -s nullglob globstar
sources=(sheet/*.cpp widgets/**/*.cpp window/**/*.cpp desktop/**/*.cpp
         tests/**/*.cpp bench/**/*.cpp)
fuzz_sources=(fuzz/*.cpp)
shopt -u nullglob globstar
# Windows' own files (*_win.cpp) and the browser's (*_web.cpp) need their
# platform's headers, which this Linux build has no compile commands for; the
# cross builds compile them with warnings as errors.
mapfile -t sources < <(printf '%s\n' "${sources[@]}" | grep -vE '_(win|web)\.cpp$')
mapfile -t sheet_sources < <(printf '%s\n' sheet/*.cpp | grep -vE '_(win|web)\.cpp$')

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
mapfile -t generated < <(cmake --build "$build" --target help | grep -oE '[A-Za-z0-9_]+_autogen$' | sort -u)
if [[ ${#generated[@]} -gt 0 ]]; then
    cmake --build "$build" -j2 --target "${generated[@]}" >/dev/null
fi
cmake -S fuzz -B "$fuzz_build" -DCMAKE_CXX_COMPILER=clang++ -DTULVO_WERROR=ON >/dev/null

# Headers are checked where they are included, but only the project's own:
# not Qt's or GoogleTest's, nor what moc and uic write into build directories.
own_headers="^$(sed 's/[][\.*^$+?(){}|]/\\&/g' <<<"$root")/(sheet|widgets|window|desktop|tests|bench|fuzz)"

log=$(mktemp)
trap 'rm -f "$log"' EXIT

tidy() {
    local compile_commands=$1
    shift
    printf '%s\n' "$@" \
        | xargs -P2 -n1 clang-tidy -p "$compile_commands" --quiet --header-filter="$own_headers" \
            >>"$log" 2>&1
}

failed=()
echo "clang-tidy on ${#sources[@]} + ${#fuzz_sources[@]} files"
tidy_status=0
tidy "$build" "${sources[@]}" || tidy_status=1
tidy "$fuzz_build" "${fuzz_sources[@]}" || tidy_status=1
grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' "$log" || true
[[ $tidy_status -eq 0 ]] || failed+=(clang-tidy)

echo "cppcheck on ${#sources[@]} + ${#fuzz_sources[@]} files"
# cppcheck is given the project's headers only. Its style checks judge values
# and types, which it sees whole only in standard C++: the sheet and the fuzz
# targets. Elsewhere Qt's and the libraries' types are unknown to it, and its
# style findings there are guesses, so it looks for warnings only.
# Two of cppcheck 2.10's own limits are set aside:
# - CastIntegerToAddressAtReturn: it mistakes a std::array of pointers, read
#   in an inline member declared above the array, for an integer;
# - syntaxError: it cannot parse every C++20 form (a lambda with a template
#   parameter list, for one) and then skips the file; clang-tidy, which parses
#   with clang itself, still checks such a file, and the compilers build it.
cppcheck_options=(--std=c++20 --language=c++ --quiet --error-exitcode=1 --inline-suppr
                  --library=qt --library=googletest --suppress=missingIncludeSystem
                  --suppress=CastIntegerToAddressAtReturn --suppress=syntaxError
                  -I sheet -I window -I desktop)
# Each family of widgets exports its own folder.
for family in widgets/*/; do
    cppcheck_options+=(-I "${family%/}")
done
cppcheck "${cppcheck_options[@]}" --enable=warning,performance,portability \
    "${sources[@]}" "${fuzz_sources[@]}" || failed+=(cppcheck)
cppcheck "${cppcheck_options[@]}" --enable=warning,style,performance,portability \
    "${sheet_sources[@]}" "${fuzz_sources[@]}" || failed+=("cppcheck (style)")

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "Static analysis found problems: ${failed[*]}" >&2
    exit 1
fi
echo "Static analysis: nothing found"
