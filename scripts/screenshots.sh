#!/usr/bin/env bash
# Takes a screenshot of each page of the window after one full pass of the
# exercise, typed with real X input under Xvfb, into docs/screenshots/
# (ts_1.png, ts_2.png, ts_3.png). Builds the program first.
# BUILD_DIR picks the build directory (default: build), SCREENSHOTS_DIR the
# folder the pictures go to (default: docs/screenshots).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
[[ -f $build/CMakeCache.txt ]] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j2 --target Pr_Tulvo

out=${SCREENSHOTS_DIR:-docs/screenshots}
mkdir -p "$out"
# shellcheck source=scripts/xvfb-session.sh
source scripts/xvfb-session.sh

"$build/Pr_Tulvo" &
program_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n 1)
sleep 0.5
xdotool windowfocus --sync "$window"

keys() { xdotool key --delay 30 "$@"; }
repeat() { # count key
    for _ in $(seq "$1"); do keys "$2"; done
}

# Days: Tab into the table, each day typed and Right to the next; Down and
# Home to the second department.
days=(21 22 20 19 23 0 15 22 18 12 20 17 25 22 7 29 9 11 22 20)
keys Tab
for i in "${!days[@]}"; do
    xdotool type --delay 30 "${days[$i]}"
    keys Right
    if [[ $i -eq 9 ]]; then keys Down Home; fi
done

# Salaries: Ctrl+Tab to the salary page (its table takes the focus), on to
# the rate, back to the salary button, then on to the answer button.
keys ctrl+Tab
repeat 6 Tab
xdotool type --delay 30 250
repeat 5 shift+Tab
keys space
repeat 6 Tab
keys space

# Taxes: the salary page is locked and the focus is on the form; Tab to the
# tab row, Right to the tax page, into it and on to the rate, back to the
# tax button, then on to the answer button.
keys Tab Right Tab
repeat 5 Tab
xdotool type --delay 30 13
repeat 4 shift+Tab
keys space
repeat 5 Tab
keys space
sleep 0.3

shoot() { import -window "$window" "$out/$1.png" && echo "$out/$1.png"; }
shoot ts_3
keys Tab Left
sleep 0.3
shoot ts_2
keys Left
sleep 0.3
shoot ts_1
