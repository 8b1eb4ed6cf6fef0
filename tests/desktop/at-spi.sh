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

# shellcheck source=scripts/atspi-session.sh
source scripts/atspi-session.sh
"$program" &
program_pid=$!
timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" >/dev/null

# The system's Python, which carries the client library.
timeout 90 /usr/bin/python3 "$here/atspi_pass.py" Pr_tulvo
