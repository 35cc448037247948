#!/bin/sh
# Regenerates docs/inspector.png, the README's picture of vexmar-inspector: the real program on
# its own X server with openbox, showing an sfdisk image with one broken CHS byte, the wrong
# field selected with the keys as a user would, so that its row and its detail both show.
# Usage: docs/make-inspector-screenshot.sh [BUILD_DIR]   (default: build/, built first)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)

if [ -z "${VEXMAR_SCREENSHOT_DISPLAY:-}" ]; then
    cmake --build "$build" --target vexmar-inspector frame-grab -j 4 >/dev/null
    VEXMAR_SCREENSHOT_DISPLAY=1 exec "$root/tests/support/run-under-x.sh" "$0" "$build"
fi

work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# The README's session: four partitions, then partition 1's first CHS byte broken.
image="$work/disk.img"
truncate -s 100M "$image"
printf 'label: dos\nlabel-id: 0x5eed1234\n,20M,83,*\n,,5\n,10M,83\n,,82\n' | sfdisk -q "$image"
printf '\042' | dd of="$image" bs=1 seek=449 conv=notrunc status=none

# Settings of its own, so that no recent file of the user's shows; the image named as a user in
# its folder would.
cd "$work"
XDG_CONFIG_HOME="$work/config" "$build/inspector/vexmar-inspector" disk.img &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name 'Vexmar Inspector$' | head -n 1)
xdotool windowsize --sync "$window" 1060 720
xdotool windowmove --sync "$window" 40 40
# The table, then its first row's stored tuple of the first sector.
xdotool windowactivate --sync "$window" key ctrl+t Home Right Right Right Right Right Right
xdotool mousemove 0 0
sleep 1

# The window's outer frame, title bar included, as X,Y,WIDTH,HEIGHT.
client=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF }
    /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF }
    END { print x, y, w, h }')
extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
# shellcheck disable=SC2086
set -- $client $extents
"$build/docs/frame-grab" "$root/docs/inspector.png" \
    "$(($1 - $5)),$(($2 - $7)),$(($3 + $5 + $6)),$(($4 + $7 + $8))"
echo "wrote $root/docs/inspector.png"
