#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# only when one of them is missing.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    libgtest-dev libbenchmark-dev
    qt6-base-dev qt6-svg-dev libgl-dev libxcb1-dev qt6-translations-l10n
    fonts-dejavu-core fonts-dejavu-extra
    xvfb xauth xdotool xclip x11-utils imagemagick
    desktop-file-utils appstream at-spi2-core python3-pyatspi dbus
    weston qt6-wayland lintian dpkg-dev fakeroot file
    clang libclang-rt-14-dev clang-tidy cppcheck
)
if [[ $# -gt 0 ]]; then
    packages+=("$@")
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
