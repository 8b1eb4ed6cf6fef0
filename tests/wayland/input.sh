#!/usr/bin/env bash
# Input to the real program as a Wayland client. weston's headless backend
# has no seat, so no input can reach a client there; weston's X11 backend,
# in a window of a private Xvfb, has one, and a click sent with xdotool into
# that window reaches the program as a wl_pointer button. A click on
# "Заполнение случайным образом" greys its blue caption and fills the days.
# A click on the maximise button of the title bar Qt draws leaves the window
# as it was: the program hands the maximised state straight back.
# Usage: input.sh path/to/Pr_Tulvo
set -euo pipefail

program=$1
WESTON_BACKEND=x11
# shellcheck source=scripts/weston-session.sh
source "$(dirname "$0")/../../scripts/weston-session.sh"

# The program speaks Wayland alone, though weston's display is in the
# environment.
env -u DISPLAY WAYLAND_DEBUG=1 "$program" 2>"$work/trace" &
program_pid=$!
for _ in $(seq 300); do
    [[ -n $(weston_view "$program_pid") ]] && break
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(tail -n 5 "$work/trace")"
    sleep 0.1
done
[[ -n $(weston_view "$program_pid") ]] || fail "no window of the program within 30 s"

size=$(sed -n 's/.* -> xdg_toplevel@[0-9]*\.set_min_size(\([0-9]*\), \([0-9]*\))$/\1 \2/p' \
    "$work/trace" | tail -n 1)
read -r width height <<<"$size"
[[ -n $height ]] || fail "no size hints in the trace"
client=$(weston_client_area "$program_pid" "$width" "$height")
IFS=+ read -r _ left top <<<"$client"

# The button in the client area, as in the X11 end-to-end test: its caption
# sits 358 pixels below the menu bar, which takes what is above 491.
menu=$((height - 491))
button="260x30+$((left + 420))+$((top + menu + 358))"
blue_in_button() {
    weston_screenshot "$work/screen.png"
    convert "$work/screen.png" -crop "$button" +repage txt:- | grep -ci '#0000FF' || true
}
eventually() {
    for _ in $(seq 50); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}
caption_blue() { (($(blue_in_button) > 50)); }
caption_grey() { (($(blue_in_button) == 0)); }
eventually caption_blue || fail "the random fill's blue caption is not on the screen"
convert "$work/screen.png" -crop "$client" +repage "$work/before.png"

weston_window=$(xwininfo -root -tree | awk '/"Weston Compositor/ { print $1; exit }')
[[ -n $weston_window ]] || fail "weston's X window not found"
# The output fills weston's window at scale 1, so output and window
# coordinates are the same. The click comes only once the program has heard
# the pointer enter its window. weston places its pointer where the X pointer
# enters its window, and looks for the surface under it then; on a loaded
# machine that can miss (the program not yet taken in, or weston's pointer
# left in its corner, deaf to motion), and only a fresh entry mends it. So
# the pointer goes out of weston's window and in again until the program
# hears it enter.
pointer_in() { grep -q 'wl_pointer@[0-9]*\.enter(' "$work/trace"; }
pointer_moved_in() {
    weston_pointer_outside
    xdotool mousemove --window "$weston_window" $((left + 550)) $((top + menu + 373))
    pointer_in
}
eventually pointer_moved_in || fail "the pointer never entered the program's window"
xdotool click 1
eventually caption_grey || fail "the caption is still blue after the click"
grep -q 'wl_pointer@[0-9]*\.button(' "$work/trace" || fail "no wl_pointer button in the trace"
convert "$work/screen.png" -crop "$client" +repage "$work/after.png"
changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
# The caption's letters cover some 2 100 pixels of the button, all that its
# greying can change; the twenty numbers written into the days table add
# more.
((changed > 3000)) || fail "only $changed pixels changed with the click"
echo "a click through weston's seat greyed the random fill and changed $changed pixels"

# Qt's title bar under weston ("bradient") puts its 18-pixel buttons 5 apart
# from a margin of 8 at the right: maximise is the second from the right,
# centred 40 pixels in, in a bar 30 pixels high.
view=$(weston_view "$program_pid")
read -r x y x2 _ <<<"$view"
xdotool mousemove --window "$weston_window" $((x2 - 40)) $((y + 15))
xdotool click 1
asked_maximised() { grep -q ' -> xdg_toplevel@[0-9]*\.set_maximized()' "$work/trace"; }
handed_back() {
    grep -E ' -> xdg_toplevel@[0-9]*\.(set|unset)_maximized\(\)' "$work/trace" | tail -n 1 |
        grep -q unset_maximized
}
eventually asked_maximised || fail "the click on maximise never reached the program"
eventually handed_back || fail "the program kept the maximised state"
[[ $(weston_view "$program_pid") == "$view" ]] ||
    fail "the window moved or changed size: $view, then $(weston_view "$program_pid")"
echo "maximise asked for through the title bar and handed back; the window stayed at $view"
