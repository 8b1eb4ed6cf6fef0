#!/usr/bin/env bash
# The real program under Xvfb, driven with real X input: its window, its
# size, title and icon name, the random fill greyed by Tab, the red label of
# a rate too high, "ВЫХОД" ending it with exit code 0, and the same code
# when another client destroys its window.
# Usage: end-to-end.sh path/to/Pr_Tulvo path/to/<app id>.desktop
set -euo pipefail

program=$1
entry=$2
# shellcheck source=scripts/xvfb-session.sh
source "$(dirname "$0")/../../scripts/xvfb-session.sh"

start_program() {
    "$program" &
    program_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n 1)
    [[ -n $window ]] || fail "no window appeared"
}

start_program
sleep 0.5

# Counts the pixels of one colour in a rectangle of the window.
count_colour() { # colour [geometry]
    local crop=()
    [[ $# -gt 1 ]] && crop=(-crop "$2" +repage)
    import -window "$window" "$work/shot.png"
    convert "$work/shot.png" "${crop[@]}" txt:- | grep -ci "$1" || true
}

# Waits up to five seconds for a test on the screen to hold.
eventually() {
    for _ in $(seq 50); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
blue_in_button() { (($(count_colour '#0000FF' "$button") > 50)); }
no_blue_in_button() { (($(count_colour '#0000FF' "$button") == 0)); }
red_label_shown() { (($(count_colour '#FF0000') > 100)); }
menu_open() { (($(xdotool search --onlyvisible --pid "$program_pid" | wc -l) > 1)); }
program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
ends_with_code_0() { # what ended it
    eventually program_ended || fail "still running after $1"
    local code=0
    wait "$program_pid" || code=$?
    program_pid=
    [[ $code -eq 0 ]] || fail "exit code $code after $1"
    echo "$1 ended the program with exit code 0"
}

title=$(xprop -id "$window" _NET_WM_NAME)
[[ $title == '_NET_WM_NAME(UTF8_STRING) = "Мерволан"' ]] || fail "title: $title"
# Window lists show the program's title, the title bar its caption.
for property in WM_ICON_NAME _NET_WM_ICON_NAME; do
    icon_name=$(xprop -id "$window" "$property")
    [[ $icon_name == *' = "Pr_tulvo"' ]] || fail "icon name: $icon_name"
done
# A shell matches the class against the entry's name and StartupWMClass.
app_id=$(basename "$entry" .desktop)
wm_class=$(xprop -id "$window" WM_CLASS)
[[ $wm_class == "WM_CLASS(STRING) = \"$(basename "$program")\", \"$app_id\"" ]] ||
    fail "window class: $wm_class"
grep -qx "StartupWMClass=$app_id" "$entry" || fail "the entry's StartupWMClass is not $app_id"

width=$(xwininfo -id "$window" | awk '/Width:/ {print $2}')
height=$(xwininfo -id "$window" | awk '/Height:/ {print $2}')
menu=$((height - 491))
[[ $width -eq 742 ]] || fail "width $width"
((menu >= 15 && menu <= 40)) || fail "height $height: no room for the menu above 491"

hints=$(xprop -id "$window" WM_NORMAL_HINTS)
grep -q "program specified minimum size: 742 by $height" <<<"$hints" || fail "hints: $hints"
grep -q "program specified maximum size: 742 by $height" <<<"$hints" || fail "hints: $hints"
echo "window 742 x $height (menu $menu), titled Мерволан, not resizable"

xdotool windowfocus --sync "$window"

# The caption of "Заполнение случайным образом" is blue while the button is
# enabled; the first Tab into the days table greys it.
button="260x30+420+$((menu + 358))"
eventually blue_in_button || fail "random fill caption not found"
xdotool key Tab
eventually no_blue_in_button || fail "random fill still blue after Tab"
echo "Tab greyed the random fill"

# To the salary page (its table takes the focus), on to the rate, type it,
# back to "считаем персональную зарплату" and press it.
[[ $(count_colour '#FF0000') -eq 0 ]] || fail "red before any error"
xdotool key ctrl+Tab
for _ in 1 2 3 4 5 6; do xdotool key Tab; done
xdotool type --delay 20 999999
for _ in 1 2 3 4 5; do xdotool key shift+Tab; done
xdotool key space
eventually red_label_shown || fail "no red label for the rate 999999"
echo "rate 999999 shows the red label"

# Файл > ВЫХОД with the mouse.
xdotool mousemove --window "$window" 15 $((menu / 2)) click 1
eventually menu_open || fail "the menu did not open"
xdotool mousemove --window "$window" 30 $((menu + 12)) click 1
ends_with_code_0 "ВЫХОД"

# Another client destroys the window (a task manager, a session ending):
# the program ends as if the window had been closed.
start_program
xdotool windowclose "$window"
ends_with_code_0 "the window destroyed from outside"
