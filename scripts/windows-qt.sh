#!/usr/bin/env bash
# Cross-builds the smallest Qt for Windows that the program and its tests
# need, from Debian's own source package of the Qt the Linux build uses, and
# installs it into a cache outside the source tree. The cache is named by
# Qt's version and the configure line, so only the first run pays (about an
# hour on two cores); later runs find it at once.
#
#   bash scripts/windows-qt.sh           builds it if missing; prints the prefix
#   bash scripts/windows-qt.sh --check   prints the prefix if it is built,
#                                        else fails without building
#
# TULVO_WINDOWS_CACHE moves the cache (default ~/.cache/tulvo-windows).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

check_only=0
[[ ${1:-} == --check ]] && check_only=1
# Started alone on a new machine, as it is when it runs in the background
# while other work goes on, it brings its own cross-compiler.
if [[ $check_only -eq 0 ]]; then
    bash scripts/install-deps.sh g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
        mingw-w64-tools binutils-mingw-w64-x86-64 ninja-build
fi

toolchain=$top/cmake/toolchains/mingw-w64-x86_64.cmake
cache=${TULVO_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tulvo-windows}

# shellcheck source=scripts/qt-source.sh
source scripts/qt-source.sh
# shellcheck source=scripts/qt-features.sh
source scripts/qt-features.sh
# The host tools (moc, rcc, uic) are Debian's, so the target Qt must be the
# very same version.
version=$(qt_debian_version)
upstream=${version%%+*}

configure_args=(
    -release
    # Shared, so the installer carries Qt's DLLs and the platform plugin in
    # Qt's own deployment layout, and the tests link the same DLLs.
    -shared
    -opensource -confirm-license
    -nomake examples -nomake tests
    -xplatform win32-g++
    -qt-host-path /usr
    # Debian's source has no src/3rdparty/wintab, which tablet events need;
    # the form has no use for a pen.
    -no-feature-tabletevent
    # Nothing of these is on the form: leaving them out saves a third of
    # the build.
    -no-feature-network -no-feature-sql -no-feature-xml -no-feature-concurrent
    -no-feature-printsupport -no-dbus -no-opengl -no-feature-vulkan
    # Nor of these, and every DLL the installer carries is smaller for it.
    $(qt_feature_args "${qt_features_off[@]}" "${qt_features_off_windows[@]}")
    # Windows has none of these libraries; Qt's bundled copies stand in. The
    # offscreen platform plugin, which the in-process window tests use, is
    # built only with FreeType.
    -qt-pcre -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz
    # QtTest stays on: the window tests are QtTest programs.
)
cmake_args=(
    -DCMAKE_TOOLCHAIN_FILE="$toolchain"
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)
# Small changes to Qt's source, each with its reason in its header.
mapfile -t patches < <(qt_patches common)
key=$(printf '%s\n' "$version" "${configure_args[@]}" "${cmake_args[@]}" | sed "s|$top|.|g" \
    | cat - "$toolchain" "${patches[@]}" | sha256sum | cut -c1-12)
prefix=$cache/qt-$upstream-$key

if [[ -f $prefix/.tulvo-complete ]]; then
    echo "$prefix"
    exit 0
fi
if [[ $check_only -eq 1 ]]; then
    echo "windows-qt: no Qt for Windows built yet at $prefix" >&2
    exit 1
fi

mkdir -p "$cache"
# The source is unpacked afresh for each key, as the patches change it.
src=$cache/qt6-base-$version-$key
qt_unpack_source "$version" "$src"
qt_patch_source "$src" "${patches[@]}"

qt_build_install windows-qt "$cache" "$key" "$src" "$prefix"
