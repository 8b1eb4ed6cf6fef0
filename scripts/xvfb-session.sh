# Sourced by the scripts that run the program on a private X server. Makes a
# scratch folder $work, removed on exit together with the server and the
# program whose pid the sourcing script keeps in $program_pid; starts Xvfb on
# a display it picks itself, so that parallel runs do not collide, and points
# DISPLAY and Qt at it. XVFB_SCREEN sizes its screen (default 1024x768x24).

work=$(mktemp -d)
xvfb_pid=
program_pid=

cleanup() {
    [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
[[ -s $work/display ]] || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")
# Whatever the caller's environment says, the program is to meet this display
# with its own look.
unset QT_QPA_PLATFORM QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
