#!/usr/bin/env bash
# The Windows icon file: the classic drawing as its 32 x 32 image in 16
# colours, pixel for pixel, and every other size the PNG the build rendered.
# Usage: icon.sh tulvo.ico tulvo.xpm RENDERED_DIR SIZE,SIZE,...
set -euo pipefail
ico=$1
xpm=$2
rendered=$3
IFS=, read -r -a sizes <<<"$4"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The pictures alone: the same pixels with the alpha channel, whatever the
# files' formats.
same_pixels() {
    local diff
    diff=$(compare -metric AE -channel RGBA "$1" "$2" null: 2>&1) || true
    [[ $diff == 0 ]]
}

mapfile -t images < <(identify -format '%wx%h %z %m\n' "$ico")
others=()
for size in "${sizes[@]}"; do
    [[ $size == 32 ]] || others+=("$size")
done
[[ ${#images[@]} -eq $((1 + ${#others[@]})) ]] ||
    fail "${#images[@]} images in the icon, not $((1 + ${#others[@]})): ${images[*]}"

# Windows takes the classic image from a 16-colour bitmap; ImageMagick
# reports a 4-bit depth for it.
[[ ${images[0]} == "32x32 4 ICO" ]] || fail "first image: ${images[0]}, not a 4-bit 32 x 32 bitmap"
convert "$xpm" "$work/classic.png"
convert "$ico[0]" "$work/0.png"
same_pixels "$work/classic.png" "$work/0.png" || fail "the 32-pixel image is not the classic drawing"

for i in "${!others[@]}"; do
    size=${others[$i]}
    n=$((i + 1))
    [[ ${images[$n]} == "${size}x${size} "* ]] || fail "image $n: ${images[$n]}, not $size pixels"
    convert "$ico[$n]" "$work/$n.png"
    same_pixels "$rendered/$size.png" "$work/$n.png" || fail "image $n differs from $size.png"
done
echo "the icon holds the classic drawing at 32 and ${others[*]} pixels as rendered"
