#!/usr/bin/env bash
# The real program under a headless weston, as a Wayland client: what it asks
# of the compositor (title, app id, a fixed size), read from its own protocol
# trace, and what it draws, from the compositor's screenshot, pixel for pixel
# against the same program drawn under Xvfb.
# Usage: window.sh path/to/Pr_Tulvo path/to/<app id>.desktop [DIR_FOR_FAILURES]
# The X11 session sets a $work of its own, meant to stay in its subshell.
# shellcheck disable=SC2031
set -euo pipefail

program=$1
entry=$2
keep=${3:-}
here=$(dirname "$0")
[[ -f $entry ]] || { echo "FAIL: no desktop entry at $entry" >&2; exit 1; }
# Desktops find the entry of a window by its app id, so the file name is it.
app_id=$(basename "$entry" .desktop)

# shellcheck source=scripts/weston-session.sh
source "$here/../../scripts/weston-session.sh"
on_failure() {
    [[ -n $keep ]] || return 0
    mkdir -p "$keep"
    cp "$work"/*.png "$work/trace" "$work/weston.log" "$keep/" 2>/dev/null || true
    echo "the pictures, the trace and weston's log are kept in $keep" >&2
}
fail() {
    echo "FAIL: $*" >&2
    on_failure
    exit 1
}

# The X11 picture, in an Xvfb session of its own. The window is not
# activated under weston, which has no seat; the pointer is put out of its
# way here so that X, which gives the focus to the window under it, does not
# activate it either.
x11_shot=$work/x11.png
(
    # shellcheck source=scripts/xvfb-session.sh
    source "$here/../../scripts/xvfb-session.sh"
    xdotool mousemove 1020 760
    QT_QPA_PLATFORM=xcb "$program" &
    program_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n 1)
    [[ -n $window ]] || fail "X11: no window appeared"
    # Drawn once it holds still between two grabs.
    import -window "$window" "$work/a.png"
    for _ in $(seq 40); do
        sleep 0.25
        import -window "$window" "$work/b.png"
        [[ $(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true) == 0 ]] && break
        mv "$work/b.png" "$work/a.png"
    done
    cp "$work/a.png" "$x11_shot"
) || fail "no X11 picture to compare with"

WAYLAND_DEBUG=1 "$program" 2>"$work/trace" &
program_pid=$!

# The first buffer attached and committed: the window is on the screen.
shown() {
    grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$work/trace" &&
        [[ -n $(weston_view "$program_pid") ]]
}
for _ in $(seq 300); do
    shown && break
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(tail -n 5 "$work/trace")"
    sleep 0.1
done
shown || fail "no window of the program within 30 s"

# What the client itself sent, arrows "->" marking requests.
sent() { sed -n "s/.* -> xdg_toplevel@[0-9]*\.$1(\(.*\))\$/\1/p" "$work/trace" | tail -n 1; }
title=$(sent set_title)
[[ $title == '"Мерволан"' ]] || fail "set_title: ${title:-never sent}"
sent_id=$(sent set_app_id)
[[ $sent_id == "\"$app_id\"" ]] || fail "set_app_id: ${sent_id:-never sent}, the entry is $app_id.desktop"
min=$(sent set_min_size)
max=$(sent set_max_size)
[[ -n $min && $min == "$max" ]] || fail "not a fixed size: min ($min), max ($max)"
read -r min_w min_h <<<"${min/,/ }"
((min_w > 0 && min_h > 0)) || fail "fixed at a zero size: $min"
echo "set_title($title), set_app_id($sent_id), min = max = $min_w x $min_h"

# Qt's size hints are the client area's size, as on X11, where the grab of
# the window is the client area alone.
x11_size=$(identify -format '%w %h' "$work/x11.png")
[[ $x11_size == "$min_w $min_h" ]] || fail "X11 client area $x11_size, Wayland size hints $min_w $min_h"

# Only the client area is compared: Qt draws its own decorations around it
# under weston (see weston_client_area), the window manager draws them under
# X11, and the X11 grab is of the client area alone.
client=$(weston_client_area "$program_pid" "$min_w" "$min_h")
echo "client area $client on the output"

# Qt may draw a second frame after the first; the picture must settle on the
# X11 one within ten seconds.
differing=
for _ in $(seq 20); do
    weston_screenshot "$work/screen.png"
    convert "$work/screen.png" -crop "$client" +repage "$work/wayland.png"
    differing=$(compare -metric AE "$work/x11.png" "$work/wayland.png" "$work/difference.png" 2>&1 || true)
    [[ $differing == 0 ]] && break
    sleep 0.5
done
[[ $differing == 0 ]] || fail "the client area differs from the X11 picture in $differing pixels"
echo "client area identical to the X11 picture, all $((min_w * min_h)) pixels"
