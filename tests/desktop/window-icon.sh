#!/usr/bin/env bash
# The running program's window carries the program's own icon: the window
# manager's _NET_WM_ICON of the real program under Xvfb holds the picture of
# the installed icon file, pixel for pixel.
# Usage: window-icon.sh path/to/Pr_Tulvo path/to/tulvo.xpm
set -euo pipefail

program=$1
icon=$2
# shellcheck source=scripts/xvfb-session.sh
source "$(dirname "$0")/../../scripts/xvfb-session.sh"

"$program" &
program_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n 1)
[[ -n $window ]] || fail "no window appeared"

# "_NET_WM_ICON = 32, 32, argb, argb, ..." : width, height, then one ARGB
# number per pixel, row by row.
xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //; s/, /\n/g' >"$work/window"
[[ $(wc -l <"$work/window") -gt 2 ]] || fail "the window has no icon: $(head -c 200 "$work/window")"

# The same from the file: "x,y: (r,g,b,a)  #RRGGBBAA  name" per pixel.
convert "$icon" -depth 8 txt:- | awk '
    function number(hex,    i, n) {
        n = 0
        for (i = 1; i <= length(hex); i++)
            n = n * 16 + index("0123456789ABCDEF", toupper(substr(hex, i, 1))) - 1
        return n
    }
    NR == 1 { split($0, f, /[:,]/); print f[2] + 0; print f[3] + 0; next }
    {
        hex = substr($3, 2)
        printf "%.0f\n", number(substr(hex, 7, 2) substr(hex, 1, 6))
    }' >"$work/file"

# Fully transparent pixels are the same whatever colour they carry.
awk 'NR == FNR { want[FNR] = $1; n = FNR; next }
     {
         got = $1; expected = want[FNR]
         if (FNR > 2 && got < 16777216 && expected < 16777216) next
         if (got != expected) { printf "pixel %d: window %.0f, file %.0f\n", FNR - 3, got, expected; bad++ }
     }
     END {
         if (FNR != n) { printf "window has %d numbers, file %d\n", FNR, n; bad++ }
         exit bad > 0
     }' "$work/file" "$work/window" || fail "the window's icon is not the program's icon"

echo "window icon: $(head -n 2 "$work/window" | paste -sd x) pixels, the same as $icon"
