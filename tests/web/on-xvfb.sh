#!/usr/bin/env bash
# Runs a command on a private Xvfb, for a browser that needs a display.
#   on-xvfb.sh COMMAND [ARGUMENTS...]
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=scripts/xvfb-session.sh
source "$here/../../scripts/xvfb-session.sh"
"$@"
