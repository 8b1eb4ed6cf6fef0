#!/usr/bin/env bash
# Builds the smallest Qt for WebAssembly that the program needs, from Debian's
# own source package of the Qt the Linux build uses, with Debian's emscripten,
# and installs it into a cache outside the source tree. The cache is named by
# Qt's version, the configure line and the patches, so only the first run
# pays (about a quarter of an hour on two cores); later runs find it at once.
#
#   bash scripts/web-qt.sh           builds it if missing; prints the prefix
#   bash scripts/web-qt.sh --check   prints the prefix if it is built, else
#                                    fails without building
#   bash scripts/web-qt.sh --env     prints the environment a build against it
#                                    needs, as shell assignments
#
# TULVO_WEB_CACHE moves the cache (default ~/.cache/tulvo-web).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=build
case ${1:-} in
    --check) mode=check ;;
    --env) mode=env ;;
    "") ;;
    *)
        echo "usage: bash scripts/web-qt.sh [--check | --env]" >&2
        exit 2
        ;;
esac

# Started alone on a new machine it brings its own compiler; before the key
# below is made, as the key holds emscripten's version.
if [[ $mode == build ]]; then
    bash scripts/install-deps.sh emscripten node-acorn ninja-build
fi

cache=${TULVO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tulvo-web}
emscripten_root=/usr/share/emscripten
toolchain=$emscripten_root/cmake/Modules/Platform/Emscripten.cmake

# shellcheck source=scripts/qt-source.sh
source scripts/qt-source.sh
# shellcheck source=scripts/qt-features.sh
source scripts/qt-features.sh
version=$(qt_debian_version)
upstream=${version%%+*}

# Qt looks for emscripten through an SDK folder, $EMSDK, as emsdk lays it
# out: a .emscripten naming the root, and the root under it. Debian's
# emscripten is no such SDK; a folder of links makes it one.
emsdk=$cache/emsdk
# emcc's own scripts need node's acorn, which Debian keeps where only
# Debian's node looks.
node_path=/usr/share/nodejs
if [[ $mode == env ]]; then
    printf 'export EMSDK=%q EMSCRIPTEN=%q NODE_PATH=%q\n' "$emsdk" "$emscripten_root" "$node_path"
    exit 0
fi
export NODE_PATH=$node_path

configure_args=(
    -platform wasm-emscripten
    -release
    # Qt's only choice on this platform.
    -static
    # The page is served as plain files: threads would need cross-origin
    # isolation headers from the server.
    -no-feature-thread
    # -Os: every byte is downloaded by every visitor.
    -optimize-size
    -opensource -confirm-license
    -nomake examples -nomake tests
    -qt-host-path /usr
    # The platform plugin draws its windows with WebGL, as OpenGL ES 2:
    # OpenGL stays at its default, on.
    # Nothing of these is on the form; the program has no tests in the
    # browser that link QtTest.
    -no-feature-network -no-feature-sql -no-feature-xml -no-feature-concurrent
    -no-feature-printsupport -no-dbus -no-feature-testlib
    $(qt_feature_args "${qt_features_off[@]}")
    # The browser has none of these libraries; Qt's bundled copies stand in.
    -qt-pcre -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz
)
cmake_args=(
    -DCMAKE_TOOLCHAIN_FILE="$toolchain"
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)

# Small changes to Qt's source, each with its reason in its header: those
# every Qt of the project's needs, and the browser's own.
mapfile -t patches < <(qt_patches common web)

key=$( (printf '%s\n' "$version" "${configure_args[@]}" "${cmake_args[@]}"
    dpkg-query -W -f='${Version}\n' emscripten 2>/dev/null || true
    [[ ${#patches[@]} -eq 0 ]] || cat "${patches[@]}") | sha256sum | cut -c1-12)
prefix=$cache/qt-$upstream-$key

if [[ $mode == check ]]; then
    [[ -f $prefix/.tulvo-complete ]] && echo "$prefix" && exit 0
    echo "web-qt: no Qt for WebAssembly built yet at $prefix" >&2
    exit 1
fi

# Every entry of Debian's root is linked into it, and emcc and em++, which
# Debian has only as wrappers in /usr/bin, beside them. Made afresh whenever
# the toolchain file is not found through it, the Qt cached or not: builds
# against that Qt look for emscripten there.
root_links=$emsdk/upstream/emscripten
if [[ ! -e $root_links/cmake/Modules/Platform/Emscripten.cmake ]]; then
    rm -rf "$emsdk"
    mkdir -p "$root_links"
    for entry in "$emscripten_root"/* "$emscripten_root"/.emscripten; do
        ln -s "$entry" "$root_links/"
    done
    for tool in emcc em++ emar emranlib; do
        ln -s "/usr/bin/$tool" "$root_links/$tool"
    done
    echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$emsdk/.emscripten"
fi
export EMSDK=$emsdk EMSCRIPTEN=$emscripten_root

if [[ -f $prefix/.tulvo-complete ]]; then
    echo "$prefix"
    exit 0
fi

# The source is unpacked afresh for each key, as the patches change it.
src=$cache/qt6-base-$version-$key
qt_unpack_source "$version" "$src"
qt_patch_source "$src" "${patches[@]}"

qt_build_install web-qt "$cache" "$key" "$src" "$prefix"
