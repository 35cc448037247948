#!/bin/sh
# Every text of the window's sources has a finished German translation: lupdate gathers them
# into a copy of the German file, which then holds no text that is new or unfinished.
# Usage: translations-complete.sh LUPDATE INSPECTOR_SOURCE_DIR
set -eu

lupdate=$1
sources=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$sources/translations/vexmar-inspector_de.ts" "$work/de.ts"
"$lupdate" -silent -no-obsolete -locations none "$sources/window" "$sources/table" \
    "$sources/header" "$sources/disks" "$sources/document" -ts "$work/de.ts"
unfinished=$(grep -c 'type="unfinished"' "$work/de.ts" || true)
if [ "$unfinished" -ne 0 ]; then
    echo "$unfinished text(s) without a finished German translation:" >&2
    grep -B2 'type="unfinished"' "$work/de.ts" | grep '<source>' >&2
    exit 1
fi
# Nothing the sources lost is kept either: the file is what lupdate makes of the sources.
cmp -s "$sources/translations/vexmar-inspector_de.ts" "$work/de.ts" || {
    echo "vexmar-inspector_de.ts is not up to date; run the update_translations target:" >&2
    diff "$sources/translations/vexmar-inspector_de.ts" "$work/de.ts" >&2 || true
    exit 1
}
