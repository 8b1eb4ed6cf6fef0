#!/usr/bin/env bash
# Runs a test program on a private X server beside a private accessibility
# bus, where the toolkit reports to assistive tools as it does for a screen
# reader; on the offscreen platform it reports nothing.
# Usage: on-atspi-bus.sh program [arguments...]
set -euo pipefail
# shellcheck source=scripts/atspi-session.sh
source "$(dirname "$(realpath "$0")")/../../scripts/atspi-session.sh"
QT_QPA_PLATFORM=xcb "$@"
