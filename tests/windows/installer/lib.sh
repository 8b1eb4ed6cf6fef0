# shellcheck shell=bash
# Sourced by tests/windows/installer.sh: where the installer's two ways put
# things, as this Wine prefix names the folders, and how the test looks at
# them and at the program's windows.

# Waits up to ten seconds for a test to hold.
eventually() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Waits up to a minute: for an uninstaller, which copies itself away, returns
# at once and goes on from there.
within_a_minute() {
    local deadline=$((SECONDS + 60))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.5
    done
}

# A folder as Windows names it here, and the same folder on this machine.
windows_folder() { wine cmd /c "echo %$1%" | tr -d '\r'; }
unix_path() { winepath -u "$1" | tr -d '\r'; }

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Tulvo'
c=$WINEPREFIX/drive_c
# For each way of installing ("all" users or the "current" one): the hive
# of its entry in the list of programs, its folder and its Start-menu folder,
# as Windows names them (…_win) and here.
declare -A hive folder_win folder start_menu
hive[all]=HKLM
hive[current]=HKCU
folder_win[all]="$(windows_folder ProgramFiles)\\Tulvo"
folder_win[current]="$(windows_folder LOCALAPPDATA)\\Programs\\Tulvo"
start_menu[all]="$(unix_path "$(windows_folder ProgramData)")/Microsoft/Windows/Start Menu/Programs/Мерволан"
start_menu[current]="$(unix_path "$(windows_folder APPDATA)")/Microsoft/Windows/Start Menu/Programs/Мерволан"
for mode in all current; do
    folder[$mode]=$(unix_path "${folder_win[$mode]}")
done

# What one way of installing left: its folder, its Start-menu folder, its
# entry in the list of programs.
mode_traces() { # mode
    [[ ! -e ${folder[$1]} ]] || echo "${folder[$1]}"
    [[ ! -e ${start_menu[$1]} ]] || echo "${start_menu[$1]}"
    if wine reg query "${hive[$1]}\\$uninstall_key" >/dev/null 2>&1; then
        echo "${hive[$1]}\\$uninstall_key"
    fi
}

# Whether nothing is left of one way, or of the program at all; whether
# Windows lists so many of its windows.
gone_of() { [[ -z $(mode_traces "$1") ]]; }
all_gone() { [[ -z $(traces) ]]; }
windows_shown() { [[ $(program_windows | wc -l) -eq $1 ]]; }
# Whether a process of the program runs, by Windows' list of processes.
program_running() { wine "$facts" --processes | tr -d '\r' | grep -qix 'Pr_Tulvo\.exe'; }
program_not_running() { ! program_running; }

# Everything in the prefix that is the program's: files and folders named
# after it, and the keys of either way.
traces() {
    (cd "$c" && find . -iname '*tulvo*' -o -name '*Мерволан*') || true
    for h in HKLM HKCU; do
        for key in "$uninstall_key" 'Software\Tulvo'; do
            if wine reg query "$h\\$key" >/dev/null 2>&1; then echo "$h\\$key"; fi
        done
    done
}

# A registry key as text, one "name"=value line each, as regedit writes them.
registry_key() { # key file
    wine reg export "$1" "$2.reg" /y >/dev/null || return 1
    iconv -f UTF-16LE -t UTF-8 "$2.reg" | tr -d '\r' >"$2"
}

# The visible windows titled Мерволан, as Windows describes them:
# TITLE CLIENT_X,CLIENT_Y CLIENT_WxCLIENT_H FLAGS FRAME_X,FRAME_Y, by tabs.
program_windows() { wine "$facts" | tr -d '\r' | grep -P '^Мерволан\t' || true; }
