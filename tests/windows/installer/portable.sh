# shellcheck shell=bash
# Sourced by tests/windows/installer.sh: the portable copy, unpacked onto a
# drive of its own as onto a USB stick, started from there and ended by
# ВЫХОД. It writes nothing outside its folder: no file in the prefix or
# elsewhere on the drive, no registry value.

# The registry where programs keep anything, as text: all of the user's
# hive, and the machine's Software. The machine's System holds Wine's own
# state of devices and services, which changes while any program runs.
registry_snapshot() { # file
    : >"$1"
    for root in HKCU 'HKLM\Software'; do
        registry_key "$root" "$work/snapshot" || fail "the registry could not be read"
        cat "$work/snapshot" >>"$1"
    done
}

portable_pass() {
    local stick=$work/stick top changed
    top=$(basename "$portable_zip" .zip)
    mkdir -p "$stick"
    ln -s "$stick" "$WINEPREFIX/dosdevices/e:"
    (cd "$stick" && unzip -q "$portable_zip") || fail "the zip did not unpack"
    [[ $(ls "$stick") == "$top" ]] || fail "the zip holds more than one folder: $(ls "$stick")"
    for file in Pr_Tulvo.exe qt.conf Qt6Widgets.dll platforms/qwindows.dll \
        translations/qtbase_ru.qm libstdc++-6.dll fonts/DejaVuSans.ttf copyright.txt; do
        [[ -f $stick/$top/$file ]] || fail "not in the zip: $file"
    done
    [[ ! -e $stick/$top/Uninstall.exe ]] || fail "the zip carries an uninstaller"

    registry_snapshot "$work/registry-before.txt"
    touch "$work/before-portable"
    sleep 1
    start_program "E:\\$top\\Pr_Tulvo.exe"
    exit_by_menu
    changed=$( (find "$c" "$stick" -newer "$work/before-portable" ! -type d
        find "$stick" -mindepth 1 -maxdepth 1 ! -name "$top") | sort -u)
    [[ -z $changed ]] || fail "the portable copy wrote files: $changed"
    registry_snapshot "$work/registry-after.txt"
    diff "$work/registry-before.txt" "$work/registry-after.txt" >"$work/registry.diff" ||
        fail "the portable copy changed the registry: $(cat "$work/registry.diff")"
    echo "portable: $(find "$stick/$top" -type f | wc -l) files unpacked to E:\\$top, started" \
        "from there; no file outside its folder and no registry value written"
}
