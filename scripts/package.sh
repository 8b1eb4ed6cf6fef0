#!/usr/bin/env bash
# Makes the Debian package as the README says, from a build without tests in
# a scratch folder, then checks it by installing it: tests/package/
# check-package.sh. Runs as root only, and refuses while a package tulvo is
# installed. PACKAGE_BUILD_DIR=dir keeps the build and the .deb there;
# otherwise both go with the temporary folder at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tests/package/check-package.sh --preconditions

scratch=
if [[ -n ${PACKAGE_BUILD_DIR-} ]]; then
    build=$PACKAGE_BUILD_DIR
    rm -f "$build"/tulvo_*.deb
else
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    build=$scratch/build
fi

export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake -S . -B "$build" -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr
cmake --build "$build" --target package

# Without tests the build never enters the tests' or the benchmarks' folders.
for folder in tests bench; do
    [[ ! -e $build/$folder ]] || { echo "FAIL: BUILD_TESTING=OFF built $folder/" >&2; exit 1; }
done

debs=("$build"/tulvo_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: no single .deb: ${debs[*]}" >&2; exit 1; }
bash tests/package/check-package.sh "${debs[0]}"
