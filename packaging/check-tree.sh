#!/bin/sh
# Checks an installed tree (a prefix such as /usr) the way a desktop finds the program in it:
# the desktop entry and the AppStream metainfo pass Debian's validators, and every file that
# either of them names is where they say, with nothing else installed beside them but the
# FILES named after the id (paths under PREFIX).
# Usage: check-tree.sh PREFIX APP_ID [FILE...]
set -eu

prefix=$1
id=$2
shift 2
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The value of one key in the [Desktop Entry] group.
entry_key() {
    sed -n '/^\[Desktop Entry\]$/,/^\[/p' "$entry" | sed -n "s/^$1=//p"
}

entry="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
[ -f "$entry" ] || { echo "FAIL: no desktop entry $entry" >&2; exit 1; }
[ -f "$metainfo" ] || { echo "FAIL: no metainfo $metainfo" >&2; exit 1; }

# Any finding fails, not only errors: desktop-file-validate exits 0 on warnings but prints nothing
# for a clean entry, and --strict makes appstreamcli fail on warnings and hints as well.
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects $entry"
[ -z "$report" ] || fail "desktop-file-validate: $report"
report=$(appstreamcli validate --no-net --strict "$metainfo" 2>&1) || fail "appstreamcli: $report"

# Exec is looked up on PATH, so it must be a bare name of a program in the prefix's bin.
exec_name=$(entry_key Exec | cut -d' ' -f1)
case $exec_name in
*/*) fail "Exec names a path, not a program on PATH: $exec_name" ;;
esac
program="$prefix/bin/$exec_name"
if ! [ -f "$program" ] || ! [ -x "$program" ]; then
    fail "Exec=$exec_name, but $program is not an executable"
fi
file -L "$program" | grep -q "ELF .* executable" || fail "$program is not an ELF program"

icon=$(entry_key Icon)
[ "$icon" = "$id" ] || fail "Icon=$icon, not the application id $id"
icons="$prefix/share/icons/hicolor"
[ -n "$(find "$icons" -path "*/apps/$icon.*" 2>/dev/null)" ] ||
    fail "Icon=$icon does not resolve in $icons"
file "$icons/32x32/apps/$icon.png" | grep -q "PNG image data, 32 x 32" ||
    fail "$icons/32x32/apps/$icon.png is not a 32 x 32 PNG"
file "$icons/scalable/apps/$icon.svg" | grep -q "SVG" ||
    fail "$icons/scalable/apps/$icon.svg is not an SVG image"
# Every size a panel, a menu or a software centre asks for, each image as large as its folder says.
for side in 16 22 24 48 64 128 256; do
    png="share/icons/hicolor/${side}x$side/apps/$icon.png"
    echo "$png" >>"$work/sizes"
    file "$prefix/$png" | grep -q "PNG image data, $side x $side," || fail "$png is not a $side x $side PNG"
done

component_id=$(sed -n 's|^ *<id>\(.*\)</id>$|\1|p' "$metainfo")
[ "$component_id" = "$id" ] || fail "metainfo id is '$component_id', not $id"
launchable=$(sed -n 's|^ *<launchable type="desktop-id">\(.*\)</launchable>$|\1|p' "$metainfo")
if [ "$launchable" != "$id.desktop" ] || ! [ -f "$prefix/share/applications/$launchable" ]; then
    fail "metainfo launchable '$launchable' is not the installed entry $id.desktop"
fi
# Each program the component provides is installed, the one the entry runs among them.
binaries=$(sed -n 's|^ *<binary>\(.*\)</binary>$|\1|p' "$metainfo")
echo "$binaries" | grep -qx "$exec_name" ||
    fail "metainfo provides $(echo $binaries), not the program the entry runs, $exec_name"
for binary in $binaries; do
    [ -f "$prefix/bin/$binary" ] && [ -x "$prefix/bin/$binary" ] ||
        fail "metainfo provides binary $binary, but $prefix/bin/$binary is not an executable"
done
# A software centre finds a program by the component that provides it: every program installed
# is provided by one.
for program in "$prefix"/bin/*; do
    name=${program##*/}
    grep -qs "^ *<binary>$name</binary>$" "$prefix"/share/metainfo/*.metainfo.xml ||
        fail "no installed AppStream component provides bin/$name"
done

printf '%s\n' "bin/$exec_name" "share/applications/$id.desktop" \
    "share/icons/hicolor/32x32/apps/$icon.png" "share/icons/hicolor/scalable/apps/$icon.svg" \
    "share/metainfo/$id.metainfo.xml" "$@" | sort >"$work/named"
# The licence, the changelog and the manual page, where a distribution looks for them. The
# changelog's latest entry is the release the metainfo announces, on the same day.
docs="share/doc/vexmar"
printf '%s\n' "$docs/copyright" "$docs/changelog.gz" "share/man/man1/$exec_name.1.gz" >>"$work/named"
cat "$work/sizes" >>"$work/named"
sort -o "$work/named" "$work/named"
head -n 1 "$prefix/$docs/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "$docs/copyright is not in the machine-readable format"
if zcat "$prefix/$docs/changelog.gz" >"$work/changelog" 2>/dev/null; then
    changes_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
    changes_day=$(date -u -d "$(dpkg-parsechangelog -l "$work/changelog" -S Date)" +%F)
    release=$(sed -n 's|^ *<release version="\([^"]*\)" date="\([^"]*\)"/>$|\1 \2|p' "$metainfo")
    [ "$release" = "$changes_version $changes_day" ] ||
        fail "metainfo release '$release', changelog entry '$changes_version $changes_day'"
else
    fail "$docs/changelog.gz is not a gzip file"
fi
zcat "$prefix/share/man/man1/$exec_name.1.gz" 2>/dev/null | grep -q "^$exec_name \\\\- " ||
    fail "share/man/man1/$exec_name.1.gz is no manual page of $exec_name"

(cd "$prefix" && find . -type f -o -type l) | sed 's|^\./||' | sort >"$work/installed"
diff "$work/named" "$work/installed" >"$work/difference" ||
    fail "installed files (+) are not the ones the entry and metainfo name (-):
$(cat "$work/difference")"

[ "$failures" -eq 0 ] || exit 1
echo "$prefix: entry, icon, metainfo and program agree"
