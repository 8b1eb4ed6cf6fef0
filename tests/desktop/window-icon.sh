#!/usr/bin/env bash
# The running program's window carries the program's own icon at every size:
# the window manager's _NET_WM_ICON of the real program under Xvfb holds one
# picture per size, each the theme's PNG of that size, pixel for pixel (the
# 32-pixel one is the classic drawing).
# Usage: window-icon.sh path/to/Pr_Tulvo path/to/rendered-icons SIZE...
set -euo pipefail

program=$1
icons=$2
shift 2
sizes=("$@")
# shellcheck source=scripts/xvfb-session.sh
source "$(dirname "$0")/../../scripts/xvfb-session.sh"

"$program" &
program_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n 1)
[[ -n $window ]] || fail "no window appeared"

# "_NET_WM_ICON = w, h, argb, argb, ..., w, h, argb, ..." : for each picture
# its width, height, then one ARGB number per pixel, row by row. Split into
# one file per picture, named by its width.
xprop -len 1000000 -id "$window" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //; s/, /\n/g' |
    awk -v dir="$work" '
        left == 0 { width = $1; getline height; left = width * height
                    file = dir "/window-" width; print width > file; print height > file; next }
        { print > file; left-- }'
found=$(cd "$work" && ls window-* 2>/dev/null | sed 's/window-//' | sort -n | paste -sd ' ')
[[ $found == "${sizes[*]}" ]] || fail "the window's icon has sizes [$found], not [${sizes[*]}]"

# The same from a file: "x,y: (r,g,b,a)  #RRGGBBAA  name" per pixel.
argb_of() {
    convert "$1" -depth 8 txt:- | awk '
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
        }'
}

for size in "${sizes[@]}"; do
    argb_of "$icons/$size.png" >"$work/file-$size"
    # Fully transparent pixels are the same whatever colour they carry.
    awk 'NR == FNR { want[FNR] = $1; n = FNR; next }
         {
             got = $1; expected = want[FNR]
             if (FNR > 2 && got < 16777216 && expected < 16777216) next
             if (got != expected) {
                 if (bad < 5) printf "pixel %d: window %.0f, file %.0f\n", FNR - 3, got, expected
                 bad++
             }
         }
         END {
             if (FNR != n) { printf "window has %d numbers, file %d\n", FNR, n; bad++ }
             exit bad > 0
         }' "$work/file-$size" "$work/window-$size" ||
        fail "the window's $size-pixel icon is not the program's icon"
done

echo "window icon: ${sizes[*]} pixels, each the same as in $icons"
