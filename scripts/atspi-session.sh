# Sourced, with no arguments, by the scripts that run the program beside a
# screen reader's bus. Runs the sourcing script again inside a private D-Bus
# session of at most $session_seconds (default 120), then starts a private X
# server (xvfb-session.sh) and the accessibility bus, stopped on exit with
# the rest, and tells Qt that a screen reader is on.

if [[ -z ${DBUS_SESSION_BUS_ADDRESS:-} || -z ${TULVO_PRIVATE_BUS:-} ]]; then
    exec env TULVO_PRIVATE_BUS=1 timeout "${session_seconds:-120}" dbus-run-session -- \
        bash "$0" "$@"
fi

# shellcheck source=scripts/xvfb-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-session.sh"
launcher_pid=
stop_launcher() { [[ -n $launcher_pid ]] && kill "$launcher_pid" 2>/dev/null || true; cleanup; }
trap stop_launcher EXIT

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher_pid=$!
# Qt asks the session bus whether a screen reader is on; here one always is.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
