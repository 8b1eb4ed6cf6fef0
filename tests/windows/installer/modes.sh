# shellcheck shell=bash
# Sourced by tests/windows/installer.sh: the installer's two ways, each
# checked by what it writes, and the version resources.

# What both ways install, and what neither may.
check_files() { # mode
    local dir=${folder[$1]} file linux_only
    for file in Pr_Tulvo.exe Uninstall.exe qt.conf Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
        platforms/qwindows.dll translations/qtbase_ru.qm libstdc++-6.dll libgcc_s_seh-1.dll \
        libwinpthread-1.dll fonts/DejaVuSans.ttf fonts/DejaVuSansCondensed-Oblique.ttf; do
        [[ -f $dir/$file ]] || fail "$1: not installed: $file"
    done
    linux_only=$(cd "$dir" && find . -name '*.desktop' -o -name '*.metainfo.xml' -o -name '*.1.gz' \
        -o -name '*.svg' -o -name share)
    [[ -z $linux_only ]] || fail "$1: Linux desktop files installed: $linux_only"
    # The Start-menu folder: the program, and its uninstaller under a Russian
    # name.
    for link in Мерволан.lnk 'Удалить Мерволан.lnk'; do
        [[ -f ${start_menu[$1]}/$link ]] || fail "$1: no $link in the Start menu: $(ls "${start_menu[$1]}" 2>&1)"
    done
    [[ $(ls "${start_menu[$1]}" | wc -l) -eq 2 ]] || fail "$1: the Start menu holds $(ls "${start_menu[$1]}")"
}

# The entry in the list of programs, value by value as regedit writes them:
# texts in quotes with their backslashes doubled, numbers as DWORDs. The
# size is the folder's, in kilobytes.
check_entry() { # mode
    local dir=${folder_win[$1]//\\/\\\\} line bytes size
    registry_key "${hive[$1]}\\$uninstall_key" "$work/entry-$1.txt" ||
        fail "$1: no entry in ${hive[$1]}'s list of programs"
    while IFS= read -r line; do
        grep -Fxq "$line" "$work/entry-$1.txt" ||
            fail "$1: the entry lacks $line; it holds: $(cat "$work/entry-$1.txt")"
    done <<EOT
"DisplayName"="Мерволан"
"DisplayVersion"="$version"
"Publisher"="Tulvo"
"DisplayIcon"="$dir\\\\Pr_Tulvo.exe"
"InstallLocation"="$dir"
"UninstallString"="\\"$dir\\\\Uninstall.exe\\""
"QuietUninstallString"="\\"$dir\\\\Uninstall.exe\\" /S"
"NoModify"=dword:00000001
"NoRepair"=dword:00000001
EOT
    size=$(grep -oP '^"EstimatedSize"=dword:\K[0-9a-f]{8}$' "$work/entry-$1.txt") ||
        fail "$1: no EstimatedSize DWORD: $(grep EstimatedSize "$work/entry-$1.txt")"
    bytes=$(find "${folder[$1]}" -type f -printf '%s\n' | awk '{ sum += $1 } END { print sum }')
    [[ $((16#$size)) -eq $((bytes / 1024)) ]] ||
        fail "$1: EstimatedSize $((16#$size)) KB, the folder holds $((bytes / 1024)) KB"
    echo "$1: ${hive[$1]}'s entry: InstallLocation ${folder_win[$1]}, QuietUninstallString," \
        "NoModify and NoRepair DWORDs, EstimatedSize $((16#$size)) KB as the folder holds"
}

# The uninstaller as administrators' tools run it: the entry's quiet command.
# It copies itself away and returns at once.
uninstall_quietly() { # mode
    local command exe
    command=$(grep -oP '^"QuietUninstallString"="\K.*(?="$)' "$work/entry-$1.txt" | sed 's/\\\(.\)/\1/g')
    exe=${command#\"}
    exe=${exe%%\"*}
    [[ ${command##*\" } == /S ]] || fail "$1: the quiet command is $command"
    wine "$exe" /S || fail "$1: the uninstaller failed"
}

# The version block of a file, as its Details tab reads it: what the top
# CMakeLists.txt keeps for the program, the version the installer is named
# by, the notice packaging/copyright states.
check_versions() { # file description
    local line
    wine "$version_facts" "$(winepath -w "$1" | tr -d '\r')" | tr -d '\r' >"$work/versions.txt" ||
        fail "$(basename "$1") has no version resource"
    while IFS= read -r line; do
        grep -Fxq "$line" "$work/versions.txt" ||
            fail "$(basename "$1") lacks $line; it holds: $(cat "$work/versions.txt")"
    done <<EOT
$(printf 'fixed\t%s\t%s' "$version_quad" "$version_quad")
$(printf 'ProductName\tМерволан')
$(printf 'ProductVersion\t%s' "$version")
$(printf 'FileVersion\t%s' "$version")
$(printf 'FileDescription\t%s' "$2")
$(printf 'CompanyName\tTulvo')
$(printf 'LegalCopyright\t%s' "$copyright")
EOT
    echo "$(basename "$1"): $(cut -f2 "$work/versions.txt" | paste -sd'|' | sed 's/|/, /g')"
}

# A second copy of the program is seen: the first stands where Windows puts
# a new window, the second a step down and to the right of it, wholly on
# the screen (1024 x 768).
second_copy_seen() { # mode
    local place first second f1 f2 dx dy x y w h
    place=$(wine "$facts" --system-place | tr -d '\r')
    wine "${folder[$1]}/Pr_Tulvo.exe" &
    program_pid=$!
    eventually windows_shown 1 || fail "$1: no window from the program"
    first=$(program_windows)
    f1=$(cut -f5 <<<"$first")
    [[ $f1 == "$place" ]] || fail "$1: the window stands at $f1, not where Windows puts one: $place"
    wine "${folder[$1]}/Pr_Tulvo.exe" &
    second_pid=$!
    eventually windows_shown 2 || fail "$1: no second window"
    second=$(program_windows | grep -vFx "$first") ||
        fail "$1: the second copy opened exactly on top of the first: $(program_windows)"
    f2=$(cut -f5 <<<"$second")
    dx=$((${f2%,*} - ${f1%,*})) dy=$((${f2#*,} - ${f1#*,}))
    ((dx > 0 && dy > 0)) || fail "$1: the second window at $f2, the first at $f1"
    IFS=$'\t' read -r _ origin size _ _ <<<"$second"
    x=${origin%,*} y=${origin#*,} w=${size%x*} h=${size#*x}
    ((x + w <= 1024 && y + h <= 768)) || fail "$1: the second window leaves the screen: $second"
    echo "$1: the first window at $f1, where Windows puts a new one; the second at $f2"
    kill "$second_pid" "$program_pid"
    wait "$second_pid" "$program_pid" 2>/dev/null || true
    program_pid=
    eventually windows_shown 0 || fail "$1: the copies did not end"
}

# /D= names the folder whichever way is taken; MultiUser.nsh alone would put
# its own default over it.
folder_given_pass() {
    local given='C:\Школа\Мерволан' dir
    dir=$(unix_path "$given")
    wine "$installer" /S /CurrentUser "/D=$given" || fail "the install into $given failed"
    [[ -f $dir/Pr_Tulvo.exe ]] || fail "/D=$given: installed elsewhere: $(traces)"
    registry_key "HKCU\\$uninstall_key" "$work/entry-given.txt" || fail "/D=$given: no entry"
    grep -Fxq "\"InstallLocation\"=\"${given//\\/\\\\}\"" "$work/entry-given.txt" ||
        fail "/D=$given: $(grep InstallLocation "$work/entry-given.txt")"
    wine "$dir/Uninstall.exe" /S || fail "the uninstaller in $given failed"
    within_a_minute all_gone || fail "left behind: $(traces)"
    echo "/D=$given: installed there, named so in the entry, and removed"
}
