#!/usr/bin/env bash
# The installer and the portable zip as Windows users meet them, under Wine on
# a private Xvfb, in a private prefix. The stages, each in its own file under
# installer/:
#   - the installer's own version resource, and Pr_Tulvo.exe's (modes.sh);
#   - only for me (/S /CurrentUser): the program, Qt's DLLs, the platform
#     plugin, the MinGW runtime, the translation, the stand-in faces and
#     qt.conf in %LOCALAPPDATA%\Programs, the user's own Start menu with
#     "Мерволан" and "Удалить Мерволан", the entry in HKCU, nothing of the
#     machine's; a second copy's window stands clear of the first (modes.sh);
#   - for all users (/S /AllUsers), beside it: Program Files, the common Start
#     menu, HKLM. Each entry read back value by value (modes.sh);
#   - the program from that Start-menu entry: its window as Windows reports
#     it, a typed pass read back against the Linux build's, a drawn pass,
#     ВЫХОД with exit code 0 (program.sh, passes.sh);
#   - each uninstaller, by its entry's QuietUninstallString, removes its own
#     copy and leaves the other's; at the end nothing of either remains; /D=
#     names the folder (modes.sh);
#   - the wizard: "only for me" chosen on its page, "Запустить Мерволан" on
#     its last (wizard.sh);
#   - the zip unpacked onto a drive of its own and started from there; it
#     writes no file and no registry value outside its folder (portable.sh).
# Wine runs every program with an administrator's full token (a process asks
# it for no rights: Wine 8 hands them to all), so a per-user install without
# those rights cannot be shown here; it is shown by what it writes: the
# user's hive and folders, and nothing of the machine's.
# Usage: installer.sh tulvo-VERSION-win64.exe tulvo_window_facts.exe \
#            path/to/the/Linux/Pr_Tulvo tulvo_version_facts.exe tulvo-VERSION-win64.zip
set -euo pipefail
installer=$(realpath "$1")
facts=$(realpath "$2")
linux_program=$(realpath "$3")
version_facts=$(realpath "$4")
portable_zip=$(realpath "$5")
here=$(dirname "$(realpath "$0")")
export LC_ALL=C.UTF-8
# shellcheck source=scripts/wine-session.sh
source "$here/../../scripts/wine-session.sh"
for stage in lib passes program modes wizard portable; do
    # shellcheck source=/dev/null
    source "$here/installer/$stage.sh"
done

# What the files' properties must say: the version the installer is named
# by, as four numbers too, and the notice of packaging/copyright.
version=$(basename "$installer" | sed -E 's/^tulvo-(.*)-win64\.exe$/\1/')
version_quad=$version
while [[ $(tr -cd . <<<"$version_quad" | wc -c) -lt 3 ]]; do version_quad+=.0; done
copyright="© $(grep -m1 -oP '^Copyright: \K.*' "$here/../../packaging/copyright")"

before=$(traces)
[[ -z $before ]] || fail "the fresh prefix already holds: $before"
check_versions "$installer" "Установка Мерволан"
# A pupil meets no password prompt: the installer's manifest asks Windows for
# the highest rights the user has, which for a user without rights are none,
# rather than for an administrator's. Wine asks no one, so the manifest is
# read.
level=$(grep -aoP 'requestedExecutionLevel level="\K[A-Za-z]+' "$installer") ||
    fail "the installer's manifest names no execution level"
[[ $level == highestAvailable ]] || fail "the installer asks for $level rights"
echo "the installer's manifest asks for the highest rights the user has ($level)"

# --- only for me
start=$SECONDS
wine "$installer" /S /CurrentUser || fail "the silent install for the user failed"
echo "silent install only for me in $((SECONDS - start)) s"
check_files current
[[ -z $(mode_traces all) ]] || fail "only for me, but for all users too: $(mode_traces all)"
check_entry current
check_versions "${folder[current]}/Pr_Tulvo.exe" "Мерволан"
second_copy_seen current

# --- for all users, beside it
start=$SECONDS
wine "$installer" /S /AllUsers || fail "the silent install for all users failed"
echo "silent install for all users in $((SECONDS - start)) s"
check_files all
check_entry all
echo "installed for all users: $(find "${folder[all]}" -type f | wc -l) files," \
    "$(du -sh "${folder[all]}" | cut -f1)"
whole_pass "${start_menu[all]}/Мерволан.lnk" "${folder[all]}"

# --- each uninstaller removes its own copy: the user's first, which under
# Wine runs with an administrator's rights and still leaves the machine's.
uninstall_quietly current
within_a_minute gone_of current || fail "the user's copy left: $(mode_traces current)"
check_files all
check_entry all
echo "uninstalled only for me: the copy for all users is whole"
uninstall_quietly all
within_a_minute all_gone || fail "left behind: $(traces)"
echo "uninstalled for all users: nothing of either remains in the prefix"
folder_given_pass

wizard_pass
portable_pass
