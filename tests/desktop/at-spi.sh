#!/usr/bin/env bash
# The real program on a private X server and a private D-Bus session with
# its own accessibility bus, driven by a screen reader's client library alone
# (tests/desktop/atspi_pass.py).
#
# Usage: at-spi.sh path/to/Pr_Tulvo
set -euo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
cd "$here/../.."

if [[ -z ${DBUS_SESSION_BUS_ADDRESS:-} || -z ${TULVO_PRIVATE_BUS:-} ]]; then
    exec env TULVO_PRIVATE_BUS=1 timeout 120 dbus-run-session -- bash "$0" "$@"
fi

# shellcheck source=scripts/xvfb-session.sh
source scripts/xvfb-session.sh
launcher_pid=
stop_launcher() { [[ -n $launcher_pid ]] && kill "$launcher_pid" 2>/dev/null || true; cleanup; }
trap stop_launcher EXIT

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher_pid=$!
# Qt asks the session bus whether a screen reader is on; here one always is.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$program" &
program_pid=$!
timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" >/dev/null

# The system's Python, which carries the client library.
timeout 90 /usr/bin/python3 "$here/atspi_pass.py" Pr_tulvo
