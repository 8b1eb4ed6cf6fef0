#!/usr/bin/env bash
# Measures how fast Pr_Tulvo puts its window on the screen and how much memory
# it takes, against the floor program (a bare window of the same shape), in
# one run that alternates between the two under a private Xvfb.
#
#   bash scripts/bench-startup.sh [RUNS] [bus|wayland|wine]   (default 30 runs of each)
#
# With "bus", both programs start inside a private D-Bus session with an
# accessibility bus and a screen reader taken to be on, as on a desktop where
# one is used. With "wayland", both are Wayland clients of a private headless
# weston instead, timed from their own protocol traces. With "wine", both are
# the Windows builds (scripts/windows.sh makes them), installed side by side
# as the installer lays the program out, under Wine on a private Xvfb.
#
# BUILD_DIR picks the build directory (default build-bench, Release);
# WINDOWS_BUILD_DIR the Windows one (default build-windows).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-30}
mode=${2:-}
build=${BUILD_DIR:-build-bench}

if [[ $mode == bus && -z ${TULVO_BENCH_BUS:-} ]]; then
    bash scripts/install-deps.sh
    exec env TULVO_BENCH_BUS=1 dbus-run-session -- bash "$0" "$@"
fi

bash scripts/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null

if [[ $mode == wine ]]; then
    windows_build=${WINDOWS_BUILD_DIR:-build-windows}
    floor_exe=$windows_build/tulvo_floor.exe
    if [[ ! -f $windows_build/Pr_Tulvo.exe || ! -f $floor_exe ]]; then
        echo "bench-startup: no Windows build in $windows_build; run scripts/windows.sh first" >&2
        exit 1
    fi
    TULVO_WINDOWS_QT=$(bash scripts/windows-qt.sh --check)
    export TULVO_WINDOWS_QT
    cmake --build "$build" -j"$(nproc)" --target tulvo_startup_probe
    # shellcheck source=scripts/wine-session.sh
    source scripts/wine-session.sh
    # Both programs in the installed layout, one folder with the same DLLs,
    # plugin and qt.conf; the probe starts each through Wine's loader, which
    # keeps the process it was started as.
    cmake --install "$windows_build" --prefix "$work/app" >/dev/null
    cp "$floor_exe" "$work/app/"
    mkdir "$work/bin"
    for program in Pr_Tulvo tulvo_floor; do
        printf '#!/bin/sh\nexec wine %q\n' "$work/app/$program.exe" >"$work/bin/$program"
        chmod +x "$work/bin/$program"
    done
    figures=$build/bench-startup-wine.txt
    echo "$(wine --version) on Xvfb $DISPLAY; $runs runs of each program after one warm-up each"
    "$build/bench/window/tulvo_startup_probe" -n "$runs" -w 1 "$work/bin/Pr_Tulvo" \
        "$work/bin/tulvo_floor" | tee "$figures"
    echo "goals under Wine: map (start-up) ratio <= 1.10, maxrss ratio <= 1.10; figures kept in $figures"
    exit 0
fi

cmake --build "$build" -j"$(nproc)" --target Pr_Tulvo tulvo_floor tulvo_startup_probe

probe=("$build/bench/window/tulvo_startup_probe" -n "$runs" -w 1)
programs=("$build/Pr_Tulvo" "$build/bench/window/tulvo_floor")
figures=$build/bench-startup.txt
[[ $mode == wayland ]] && figures=$build/bench-startup-wayland.txt
goals="goals: map (start-up) ratio <= 1.25, maxrss ratio <= 1.15; figures kept in $figures"
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_STYLE_OVERRIDE

if [[ $mode == wayland ]]; then
    # The output as large as the Xvfb screen below.
    WESTON_WIDTH=1280 WESTON_HEIGHT=1024
    # shellcheck source=scripts/weston-session.sh
    source scripts/weston-session.sh
    echo "headless weston on $WAYLAND_DISPLAY; $runs runs of each program after one warm-up each"
    "${probe[@]}" --wayland "${programs[@]}" | tee "$figures"
    echo "$goals"
    exit 0
fi

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number into the pipe.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$work/display" \
    2>"$work/xvfb.log" &
xvfb_pid=$!
read -r -t 20 display <"$work/display" || {
    cat "$work/xvfb.log" >&2
    exit 1
}

mkdir -m 700 "$work/runtime"
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"

if [[ $mode == bus ]]; then
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher_pid=$!
    trap 'kill "$launcher_pid" 2>/dev/null; cleanup' EXIT
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fi

echo "Xvfb on $DISPLAY; $runs runs of each program after one warm-up each${mode:+, with the accessibility bus}"
"${probe[@]}" "${programs[@]}" | tee "$figures"
echo "$goals"
