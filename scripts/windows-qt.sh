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

toolchain=$top/cmake/toolchains/mingw-w64-x86_64.cmake
cache=${TULVO_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tulvo-windows}

# The host tools (moc, rcc, uic) are Debian's, so the target Qt must be the
# very same version.
version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
if [[ -z $version ]]; then
    echo "windows-qt: qt6-base-dev is not installed; run scripts/install-deps.sh first" >&2
    exit 1
fi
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
    -no-feature-imageformat_jpeg -no-libjpeg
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
key=$(printf '%s\n' "$version" "${configure_args[@]}" "${cmake_args[@]}" | sed "s|$top|.|g" \
    | cat - "$toolchain" | sha256sum | cut -c1-12)
prefix=$cache/qt-$upstream-$key

if [[ -f $prefix/.tulvo-complete ]]; then
    echo "$prefix"
    exit 0
fi
if [[ $check_only -eq 1 ]]; then
    echo "windows-qt: no Qt for Windows built yet at $prefix" >&2
    exit 1
fi

sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)

# apt-get source needs a deb-src entry for the archive the binaries come
# from; when there is none, one is added in a file of the project's own.
have_deb_src() {
    grep -rqsE '^(deb-src[[:space:]]|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null
}
if ! have_deb_src; then
    list=/etc/apt/sources.list.d/tulvo-deb-src.sources
    echo "windows-qt: no deb-src entry; adding $list for the archives already in use" >&2
    {
        for f in /etc/apt/sources.list.d/*.sources; do
            [[ -f $f ]] || continue
            sed -n '/^Types:.*\bdeb\b/,/^$/p' "$f" | sed 's/^Types:.*/Types: deb-src/'
            echo
        done
        if [[ -f /etc/apt/sources.list ]]; then
            grep -E '^deb[[:space:]]' /etc/apt/sources.list | sed 's/^deb/deb-src/' || true
        fi
    } | "${sudo_cmd[@]}" tee "$list" >/dev/null
    "${sudo_cmd[@]}" apt-get update -qq
fi

mkdir -p "$cache"
src=$cache/qt6-base-$version
if [[ ! -f $src/.tulvo-unpacked ]]; then
    rm -rf "$src" "$cache/download"
    mkdir -p "$cache/download"
    (cd "$cache/download" && apt-get source --download-only -qq "qt6-base=$version")
    dsc=$(ls "$cache"/download/qt6-base_*.dsc)
    dpkg-source --no-check -x "$dsc" "$src" >/dev/null
    # dpkg-source leaves a copy of the upstream tarball beside the tree.
    rm -rf "$cache/download" "$cache"/qt6-base_*.orig.tar.*
    touch "$src/.tulvo-unpacked"
fi

build=$cache/build-$key
mkdir -p "$build"
cd "$build"
start=$SECONDS
if [[ ! -f build.ninja ]]; then
    "$src/configure" -prefix "$prefix" "${configure_args[@]}" -- -G Ninja "${cmake_args[@]}"
fi
cmake --build . --parallel "$(nproc)"
rm -rf "$prefix"
cmake --install . >/dev/null
touch "$prefix/.tulvo-complete"
echo "windows-qt: built Qt $upstream for Windows in $((SECONDS - start)) s" >&2
cd "$cache"
rm -rf "$build"
echo "$prefix"
