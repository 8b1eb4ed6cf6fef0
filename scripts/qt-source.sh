# Debian's own source package of the Qt whose host tools (moc, rcc, uic) this
# machine has, fetched and unpacked once into a cache. Sourced, not run, by
# the scripts that build a Qt for another platform from it.

# The Debian version of qt6-base-dev, which the Qt built from source must
# equal, as the host tools are that version's.
qt_debian_version() {
    local version
    version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
    if [[ -z $version ]]; then
        echo "qt6-base-dev is not installed; run scripts/install-deps.sh first" >&2
        return 1
    fi
    echo "$version"
}

# Unpacks qt6-base of that version into DIR (kept when it is complete).
qt_unpack_source() {
    local version=$1 src=$2
    [[ -f $src/.tulvo-unpacked ]] && return 0
    local sudo_cmd=()
    [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
    # apt-get source needs a deb-src entry for the archive the binaries come
    # from; when there is none, one is added in a file of the project's own.
    if ! grep -rqsE '^(deb-src[[:space:]]|Types:.*deb-src)' /etc/apt/sources.list \
        /etc/apt/sources.list.d/ 2>/dev/null; then
        local list=/etc/apt/sources.list.d/tulvo-deb-src.sources
        echo "qt-source: no deb-src entry; adding $list for the archives already in use" >&2
        {
            local f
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
    local download=$src.download
    rm -rf "$src" "$download"
    mkdir -p "$download"
    (cd "$download" && apt-get source --download-only -qq "qt6-base=$version")
    dpkg-source --no-check -x "$download"/qt6-base_*.dsc "$src" >/dev/null
    # dpkg-source leaves copies of the tarballs beside the tree.
    rm -rf "$download" "$(dirname "$src")"/qt6-base_*.tar.*
    touch "$src/.tulvo-unpacked"
}

# The patches of the named sets (folders of scripts/qt-patches), in order.
qt_patches() {
    local set folder
    folder=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/qt-patches
    for set in "$@"; do
        find "$folder/$set" -name '*.patch' | sort
    done
}

# Applies the patches to an unpacked source, once.
qt_patch_source() {
    local src=$1 patch
    shift
    [[ -f $src/.tulvo-patched ]] && return 0
    for patch in "$@"; do
        patch -d "$src" -p1 --forward --quiet <"$patch"
    done
    touch "$src/.tulvo-patched"
}

# Configures, builds and installs Qt from SRC into PREFIX in a build folder
# under CACHE named by KEY, then removes the build and the source, which only
# that key used. The configure line comes from the caller's configure_args
# and cmake_args. A build left by an interrupted run is resumed. Prints the
# prefix.
qt_build_install() {
    local what=$1 cache=$2 key=$3 src=$4 prefix=$5
    local build=$cache/build-$key start=$SECONDS
    mkdir -p "$build"
    (
        cd "$build"
        if [[ ! -f build.ninja ]]; then
            "$src/configure" -prefix "$prefix" "${configure_args[@]}" -- -G Ninja "${cmake_args[@]}"
        fi
        cmake --build . --parallel "$(nproc)"
        rm -rf "$prefix"
        cmake --install . >/dev/null
    )
    touch "$prefix/.tulvo-complete"
    echo "$what: built Qt in $((SECONDS - start)) s" >&2
    rm -rf "$build" "$src"
    echo "$prefix"
}
