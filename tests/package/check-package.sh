#!/usr/bin/env bash
# The Debian package as a user meets it: lintian, its control fields and
# dependencies, its contents, an install with dpkg, the files where dpkg put
# them, the installed program's window under Xvfb, and a removal that leaves
# nothing behind. A trap removes the package again whatever fails.
# Runs as root only, and refuses while a package tulvo, or any file the
# package would install, is already on the machine.
# Usage: check-package.sh path/to/tulvo_VERSION_ARCH.deb
#        check-package.sh --preconditions    (only whether it may run here)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# What lintian may warn about, each with the reason it stays; any other
# warning, and every error, fails.
allowed_warnings=(
)

# Everything the package holds, and nothing else.
app_id=org.tulvo.Tulvo
expected=(
    /usr/bin/Pr_Tulvo
    /usr/share/applications/"$app_id".desktop
    /usr/share/icons/hicolor/16x16/apps/"$app_id".png
    /usr/share/icons/hicolor/24x24/apps/"$app_id".png
    /usr/share/icons/hicolor/32x32/apps/"$app_id".png
    /usr/share/icons/hicolor/48x48/apps/"$app_id".png
    /usr/share/icons/hicolor/64x64/apps/"$app_id".png
    /usr/share/icons/hicolor/128x128/apps/"$app_id".png
    /usr/share/icons/hicolor/256x256/apps/"$app_id".png
    /usr/share/icons/hicolor/scalable/apps/"$app_id".svg
    /usr/share/metainfo/"$app_id".metainfo.xml
    /usr/share/doc/tulvo/copyright
    /usr/share/doc/tulvo/changelog.gz
    /usr/share/man/man1/Pr_Tulvo.1.gz
)

# What the program needs that no link of it shows, and what its links show.
runtime_depends=(fonts-dejavu-core fonts-dejavu-extra qt6-translations-l10n qt6-wayland)
linked_depends=(libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6)

package_state() { dpkg-query -W -f='${db:Status-Status}' tulvo 2>/dev/null || true; }

check_preconditions() {
    [[ $(id -u) -eq 0 ]] || fail "must run as root: it installs and removes the package tulvo"
    local state
    state=$(package_state)
    [[ -z $state || $state == not-installed ]] ||
        fail "a package tulvo is already on this machine ($state); remove it first (dpkg -r tulvo)"
    local path
    for path in "${expected[@]}"; do
        [[ ! -e $path ]] || fail "$path exists already, from outside the package; remove it first"
    done
}

if [[ ${1-} == --preconditions ]]; then
    check_preconditions
    exit 0
fi
[[ $# -eq 1 && -f $1 ]] || fail "usage: $0 path/to/tulvo_VERSION_ARCH.deb"
deb=$(realpath "$1")
check_preconditions

scratch=$(mktemp -d)
installed=
remove_on_exit() {
    if [[ -n $installed ]]; then
        echo "removing the package after a failure"
        dpkg -r tulvo >/dev/null || true
    fi
    rm -rf "$scratch"
}
trap remove_on_exit EXIT
trap 'exit 130' INT TERM

echo "--- lintian"
# It exits 2 when it finds errors and 1 when it could not look at all.
status=0
lintian --display-info --tag-display-limit 0 "$deb" >"$scratch/lintian" 2>"$scratch/lintian.err" ||
    status=$?
cat "$scratch/lintian"
grep -v 'running with root privileges' "$scratch/lintian.err" >&2 || true
[[ $status -ne 1 ]] || fail "lintian did not run"
if grep -q '^E: ' "$scratch/lintian"; then
    fail "lintian reports errors"
fi
while read -r _ _ tag _; do
    printf '%s\n' "${allowed_warnings[@]}" | grep -qxF "$tag" || fail "lintian warning $tag"
done < <(grep '^W: ' "$scratch/lintian" || true)
echo "lintian: $(grep -c '^E: ' "$scratch/lintian" || true) errors, $(grep -c '^W: ' "$scratch/lintian" || true) warnings"

echo "--- control fields"
field() { dpkg-deb -f "$deb" "$1"; }
version=$(sed -n 's/^project(Tulvo VERSION \([^ )]*\).*/\1/p' "$source_dir/CMakeLists.txt")
[[ $(field Package) == tulvo ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version), the project is $version"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] ||
    fail "Architecture: $(field Architecture)"
address='^[^<>]+ <[^@<> ]+@[^@<> ]+\.[a-z]+>$'
[[ $(field Maintainer) =~ $address ]] || fail "Maintainer: $(field Maintainer)"
[[ -n $(field Section) && -n $(field Priority) ]] || fail "no Section or Priority"
depends=$(field Depends)
echo "Depends: $depends"
for name in "${runtime_depends[@]}"; do
    grep -qE "(^|, )$name(,|$| )" <<<"$depends" || fail "Depends lacks $name"
done
# dpkg-shlibdeps writes each library's package with the least version the
# program's symbols need.
for name in "${linked_depends[@]}"; do
    grep -qE "(^|, )${name//+/\\+} \(>= [^)]+\)" <<<"$depends" || fail "Depends lacks $name (>= ...)"
done

echo "--- contents"
dpkg-deb -c "$deb" >"$scratch/contents"
awk '$1 !~ /^d/ {sub(/^\./, "", $6); print $6}' "$scratch/contents" | sort >"$scratch/files"
printf '%s\n' "${expected[@]}" | sort >"$scratch/expected"
diff -u "$scratch/expected" "$scratch/files" || fail "the package's files are not the expected ones"
while read -r mode owner _ _ _ path _; do
    wanted=-rw-r--r--
    [[ $mode == d* ]] && wanted=drwxr-xr-x
    [[ $path == ./usr/bin/Pr_Tulvo ]] && wanted=-rwxr-xr-x
    [[ $mode == "$wanted" ]] || fail "$path has mode $mode, not $wanted"
    [[ $owner == root/root ]] || fail "$path belongs to $owner, not root/root"
done <"$scratch/contents"
# Directories of the package that no other package has made yet: these go
# again when the package does.
awk '$1 ~ /^d/ {sub(/^\./, "", $6); sub(/\/$/, "", $6); print $6}' "$scratch/contents" |
    while read -r dir; do
        [[ -z $dir || -e $dir ]] || echo "$dir"
    done >"$scratch/new-dirs"
echo "$(wc -l <"$scratch/files") files, modes and owners as Debian wants them"

echo "--- install"
mapfile -t missing < <(
    sed 's/ *([^)]*)//g; s/ *|[^,]*//g' <<<"$depends" | tr ',' '\n' | tr -d ' ' |
        while read -r name; do
            [[ $(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null) == installed ]] ||
                echo "$name"
        done
)
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "installing what the package needs: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get satisfy -y -qq "$depends"
fi
installed=yes
dpkg -i "$deb"
[[ $(package_state) == installed ]] || fail "dpkg left tulvo $(package_state)"
dpkg -L tulvo >"$scratch/listed"
for path in "${expected[@]}"; do
    [[ -f $path ]] || fail "$path was not installed"
    grep -qxF "$path" "$scratch/listed" || fail "dpkg -L tulvo does not list $path"
done
[[ -x /usr/bin/Pr_Tulvo ]] || fail "/usr/bin/Pr_Tulvo is not executable"
file /usr/bin/Pr_Tulvo | grep -q ', stripped' || fail "/usr/bin/Pr_Tulvo is not stripped"
entry=/usr/share/applications/"$app_id".desktop
report=$(desktop-file-validate "$entry" 2>&1) || fail "the entry does not validate: $report"
! grep -qE 'error|warning|hint' <<<"$report" || fail "the entry draws remarks: $report"
appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metainfo does not validate"
echo "${#expected[@]} files installed and listed; entry and metainfo validate"

echo "--- the installed program"
(
    # shellcheck source=scripts/xvfb-session.sh
    source "$source_dir/scripts/xvfb-session.sh"
    cd "$scratch"
    env -u LD_LIBRARY_PATH -u QT_PLUGIN_PATH /usr/bin/Pr_Tulvo &
    program_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n 1) ||
        true
    [[ -n $window ]] || fail "no window appeared"
    title=$(xprop -id "$window" _NET_WM_NAME)
    [[ $title == '_NET_WM_NAME(UTF8_STRING) = "Мерволан"' ]] || fail "title: $title"
    echo "/usr/bin/Pr_Tulvo shows its window, titled Мерволан"
)

echo "--- remove"
dpkg -r tulvo
installed=
state=$(package_state)
[[ -z $state || $state == not-installed ]] || fail "dpkg still knows tulvo: $state"
while read -r path; do
    [[ ! -e $path ]] || fail "$path remains after removal"
    ! dpkg -S "$path" >/dev/null 2>&1 || fail "dpkg still knows $path"
done < <(cat "$scratch/files" "$scratch/new-dirs")
echo "removed: none of its files ($(wc -l <"$scratch/files")) or own directories" \
    "($(wc -l <"$scratch/new-dirs")) remains, and dpkg knows none"
echo "PASS: $(basename "$deb")"
