#!/usr/bin/env bash
# The Linux program's pictures that the browser's are compared with, into
# the folder given: the typed pass of scripts/screenshots.sh (ts_1.png to
# ts_3.png), and the form as it starts, drawn at twice the pixels
# (scale-2.png).
#   desktop-pictures.sh OUT [BUILD_DIR]
set -euo pipefail
out=$(realpath -m "$1")
build=${2:-build}
cd "$(dirname "$0")/../.."
mkdir -p "$out"
SCREENSHOTS_DIR=$out BUILD_DIR=$build bash scripts/screenshots.sh

# A screen that holds the form at twice its size.
XVFB_SCREEN=1600x1200x24
# shellcheck source=scripts/xvfb-session.sh
source scripts/xvfb-session.sh
QT_SCALE_FACTOR=2 "$build/Pr_Tulvo" &
program_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n 1)
sleep 0.5
import -window "$window" "$out/scale-2.png"
echo "$out/scale-2.png"
