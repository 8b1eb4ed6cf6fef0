#!/usr/bin/env bash
# Input in flight while a page locks, and the wheel over the tab row: the
# real program on a private X server, driven by real X input (xdotool, the
# PRIMARY selection through xclip, a drag from a second program) and read
# back over a private accessibility bus (tests/desktop/in_flight.py).
#
# Usage: in-flight.sh path/to/Pr_Tulvo path/to/DragSource [focus|middle|button|drag|wheel ...]
set -euo pipefail
program=$(realpath "$1")
drag_source=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
cd "$here/../.."

session_seconds=170
# shellcheck source=scripts/atspi-session.sh
source scripts/atspi-session.sh
"$program" 2>"$work/program.log" &
program_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n 1)
[[ -n $window ]] || fail "no window appeared"
# Without a window manager the keyboard goes where X puts its focus.
xdotool windowfocus --sync "$window"

code=0
timeout 150 /usr/bin/python3 "$here/in_flight.py" Pr_tulvo "$drag_source" "${@:3}" || code=$?
kill -0 "$program_pid" 2>/dev/null || { echo "the program ended during the rows:" >&2; cat "$work/program.log" >&2; }
exit "$code"
