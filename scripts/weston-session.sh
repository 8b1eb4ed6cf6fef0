# shellcheck shell=bash
# Sourced by the scripts that run the program under a private weston. Makes
# a scratch folder $work, removed on exit together with the compositor and
# the program whose pid the sourcing script keeps in $program_pid; starts
# weston on a socket named after this shell, so that parallel runs do not
# collide, and points WAYLAND_DISPLAY and Qt at it.
#
# WESTON_WIDTH and WESTON_HEIGHT set the output (default 1024 x 768).
# WESTON_BACKEND=x11 runs weston in a window of a private Xvfb instead of
# headless: the headless backend has no seat, so no input reaches a client,
# while X input into weston's window does, through weston's own seat.
#
# --use-pixman gives the output a real frame buffer (headless, without it,
# draws nothing and a screenshot is empty); --debug exposes the screenshooter
# and the scene-graph stream that tells where a window is.

work=$(mktemp -d)
weston_pid=
xvfb_pid=
program_pid=

# Ends one process of ours, politely first; weston ends its own shell
# clients on the way out, so it is given the time.
stop() {
    [[ -n $1 ]] && kill "$1" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null || true
}
cleanup() {
    if [[ -n $program_pid ]]; then kill "$program_pid" 2>/dev/null || true; fi
    stop "$weston_pid"
    stop "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

command -v weston >/dev/null || fail "weston is not installed (scripts/install-deps.sh)"

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston_size=(--width="${WESTON_WIDTH:-1024}" --height="${WESTON_HEIGHT:-768}")
# Whatever the caller's environment says, the program is to meet this
# compositor alone, with its own look.
unset DISPLAY WAYLAND_SOCKET QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME

backend=headless-backend.so
if [[ ${WESTON_BACKEND:-headless} == x11 ]]; then
    backend=x11-backend.so
    Xvfb -displayfd 3 -screen 0 "${WESTON_WIDTH:-1024}x$((${WESTON_HEIGHT:-768} + 64))x24" \
        -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s $work/display ]] && break
        sleep 0.1
    done
    [[ -s $work/display ]] || fail "Xvfb did not start"
    DISPLAY=:$(cat "$work/display")
    export DISPLAY
    # weston's X11 backend moves its pointer by the X pointer's steps,
    # counted from where it entered the window; a pointer already inside
    # when weston starts never enters, and its steps then start from
    # nowhere. So it waits below the window, in the screen's spare strip,
    # where weston_pointer_outside puts it back.
    weston_pointer_outside() { xdotool mousemove 0 $((${WESTON_HEIGHT:-768} + 32)); }
    weston_pointer_outside
fi

weston_socket=tulvo-$$
# --idle-time=0: the output is never blanked, however long the run.
weston --backend="$backend" --use-pixman --debug --idle-time=0 "${weston_size[@]}" \
    --socket="$weston_socket" >"$work/weston.log" 2>&1 &
weston_pid=$!
export WAYLAND_DISPLAY=$weston_socket QT_QPA_PLATFORM=wayland

# A round trip answered means the compositor is past its start-up.
for _ in $(seq 200); do
    weston-info >/dev/null 2>&1 && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
weston-info >/dev/null 2>&1 || fail "weston did not start: $(tail -n 5 "$work/weston.log")"

# The compositor's own account of the window of process $1: the view of its
# xdg_toplevel, as "x y x2 y2" on the output; nothing before it has one.
weston_view() { # pid
    weston-debug -o "$work/scene" scene-graph >/dev/null 2>&1 || return 0
    awk -v pid="$1" '
        /^\tView / { mine = index($0, "role xdg_toplevel, PID " pid ",") > 0 }
        mine && /position:/ { gsub(/[(),]/, " "); print $2, $3, $5, $6; exit }
    ' "$work/scene"
}

# The client area of that window, as an ImageMagick geometry on the output,
# given its size (the size hints Qt sends are the client area's).
#
# weston 10 offers no xdg-decoration manager, so Qt decorates the window
# itself, in the same buffer: its default "bradient" plugin draws a title bar
# (icon, title, minimise, maximise and close) across the top and a thin frame
# of equal width on the other three sides, with the client area inside. The
# margins come from the surface's size against the client area's; were
# server-side decorations offered, they would be zero and this would hold.
weston_client_area() { # pid width height
    local x y x2 y2 side top
    read -r x y x2 y2 <<<"$(weston_view "$1")"
    [[ -n $y2 ]] || fail "weston shows no window of process $1"
    side=$(((x2 - x - $2) / 2))
    top=$((y2 - y - $3 - side))
    ((side >= 0 && top >= side && 2 * side == x2 - x - $2)) ||
        fail "a surface of $((x2 - x)) x $((y2 - y)) around a client area of $2 x $3"
    echo "$2x$3+$((x + side))+$((y + top))"
}

# The compositor's picture of its whole output, into $1.
weston_screenshot() { # file
    rm -rf "$work/shots" && mkdir "$work/shots"
    (cd "$work/shots" && weston-screenshooter >/dev/null 2>&1) || fail "weston-screenshooter failed"
    local shot
    shot=$(find "$work/shots" -name '*.png' | head -n 1)
    [[ -n $shot ]] || fail "weston-screenshooter wrote no picture"
    mv "$shot" "$1"
}
