#!/bin/sh
# Checks the inspector's window in an installed tree: its desktop entry and metainfo pass Debian's
# validators and name each other, its icon and manual page are there, and the program answers
# --version without a display.
# Usage: check-inspector-window.sh PREFIX ID
set -eu

prefix=$1
id=$2
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

entry="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects $entry"
[ -z "$report" ] || fail "desktop-file-validate: $report"
report=$(appstreamcli validate --no-net --strict "$metainfo" 2>&1) || fail "appstreamcli: $report"
grep -qx "Exec=vexmar-inspector %f" "$entry" || fail "$entry does not run vexmar-inspector"
grep -qx "Icon=$id" "$entry" || fail "$entry names another icon than $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "$metainfo does not launch $id.desktop"
grep -q "<binary>vexmar-inspector</binary>" "$metainfo" || fail "$metainfo provides no binary"
file "$prefix/share/icons/hicolor/48x48/apps/$id.png" | grep -q "PNG image data, 48 x 48" ||
    fail "no 48 x 48 icon $id.png"
zcat "$prefix/share/man/man1/vexmar-inspector.1.gz" 2>/dev/null |
    grep -q '^vexmar-inspector \\- ' || fail "no manual page of vexmar-inspector"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/vexmar-inspector" --version |
    grep -Eq '^vexmar-inspector [0-9]+\.[0-9]+\.[0-9]+$' ||
    fail "vexmar-inspector --version does not say its version without a display"

[ "$failures" -eq 0 ] || exit 1
echo "$prefix: vexmar-inspector, its entry, icon, metainfo and manual page are in place"
