#!/usr/bin/env bash
# The program reads no command line: started with the options a toolkit
# would take (a style sheet painting everything red, another platform,
# another style, right-to-left layout, a window title and geometry) and with
# a file name, it starts exactly as without them. Each start is shot under
# Xvfb and compared pixel for pixel with the plain start; its title, class
# and size must match too, and the file and the working folder stay as they
# were.
# Usage: command-line.sh path/to/Pr_Tulvo
set -euo pipefail

program=$(realpath "$1")
# shellcheck source=scripts/xvfb-session.sh
source "$(dirname "$0")/../../scripts/xvfb-session.sh"

# Would paint every widget red if the program read it.
cat >"$work/red.qss" <<'QSS'
* { background-color: #ff0000; color: #ff0000; border: 3px solid #ff0000; }
QSS
printf 'Отдел №1;21;22;20\n' >"$work/payroll.txt"
sum_before=$(md5sum "$work/payroll.txt")

# A clean working folder: the program must leave nothing in it.
run_dir=$work/cwd
mkdir "$run_dir"

# Starts the program with the given arguments, shoots its window into
# $work/$name.png and writes its title, class and size to $work/$name.txt.
shoot() { # name [argument...]
    local name=$1 window
    shift
    (cd "$run_dir" && exec "$program" "$@") >"$work/$name.log" 2>&1 &
    program_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n 1) ||
        true
    [[ -n $window ]] || fail "$name: no window on the X display ($(cat "$work/$name.log"))"
    xdotool windowfocus --sync "$window"
    sleep 0.7
    import -window "$window" "$work/$name.png"
    {
        xprop -id "$window" _NET_WM_NAME WM_CLASS
        xwininfo -id "$window" | grep -E 'Width|Height'
    } >"$work/$name.txt"
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=
}

shoot plain
# Not the run's own noise: the shot shows the whole window, menu included.
[[ $(grep -c . "$work/plain.txt") -eq 4 ]] || fail "plain start: $(cat "$work/plain.txt")"

cases=(
    "stylesheet|-stylesheet $work/red.qss"
    "stylesheet=|-stylesheet=$work/red.qss"
    "platform|-platform minimal"
    "style|-style fusion"
    "reverse|-reverse"
    "title and geometry|-qwindowtitle Чужое -qwindowgeometry 300x200+40+40"
    "file name|$work/payroll.txt"
    "everything|-stylesheet $work/red.qss -platform minimal -style fusion -reverse $work/payroll.txt"
)
for case in "${cases[@]}"; do
    name=${case%%|*}
    read -r -a arguments <<<"${case#*|}"
    shoot "$name" "${arguments[@]}"
    diff -u "$work/plain.txt" "$work/$name.txt" >&2 || fail "$name: title, class or size differ"
    differing=$(compare -metric AE "$work/plain.png" "$work/$name.png" null: 2>&1) || true
    [[ $differing == 0 ]] || fail "$name: $differing pixels differ from the plain start"
    echo "$name: the same window, pixel for pixel"
done

[[ $(md5sum "$work/payroll.txt") == "$sum_before" ]] || fail "the file named was changed"
[[ -z $(ls -A "$run_dir") ]] || fail "the program left files: $(ls -A "$run_dir")"
echo "the file named and the working folder are untouched"
