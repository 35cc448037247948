#!/bin/sh
# Regenerates docs/screenshot.png, the README's picture: the real program on its own X server
# with openbox, its main window beside the Modify LBA dialog, opened by a double click on the
# LBA as a user would.
# Usage: docs/make-screenshot.sh [BUILD_DIR]   (default: build/, built first)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)

if [ -z "${VEXMAR_SCREENSHOT_DISPLAY:-}" ]; then
    cmake --build "$build" --target vexmar frame-grab -j 4 >/dev/null
    VEXMAR_SCREENSHOT_DISPLAY=1 exec "$root/tests/support/run-under-x.sh" "$0" "$build"
fi

"$build/app/vexmar" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

# The window's outer frame, title bar included, as X,Y,WIDTH,HEIGHT on the screen.
frame_of() {
    client=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    # shellcheck disable=SC2086
    set -- $client $extents
    echo "$(($1 - $5)),$(($2 - $7)),$(($3 + $5 + $6)),$(($4 + $7 + $8))"
}

main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vexmar$' | head -n 1)
xdotool windowmove --sync "$main" 40 40
# The LBA field's middle, in the window's designed 146-pixel-wide layout, scaled to its real width.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove --window "$main" $((83 * WIDTH / 146)) $((187 * WIDTH / 146)) \
    click --repeat 2 --delay 100 1
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^Modify LBA$' | head -n 1)

main_frame=$(frame_of "$main")
main_right=$(echo "$main_frame" | awk -F, '{ print $1 + $3 }')
main_top=$(echo "$main_frame" | cut -d, -f2)
xdotool windowmove --sync "$dialog" $((main_right + 24)) "$main_top"
dialog_frame=$(frame_of "$dialog")
# The mouse pointer out of the picture, and time for both windows to repaint where they now are.
xdotool mousemove 0 0
sleep 1

"$build/docs/frame-grab" "$root/docs/screenshot.png" "$main_frame" "$dialog_frame"
echo "wrote $root/docs/screenshot.png"
