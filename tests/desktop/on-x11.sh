#!/usr/bin/env bash
# Runs a test program on a private Xvfb with the toolkit's X11 backend.
# Usage: on-x11.sh program [arguments...]
set -euo pipefail
# shellcheck source=scripts/xvfb-session.sh
source "$(dirname "$0")/../../scripts/xvfb-session.sh"
QT_QPA_PLATFORM=xcb "$@"
