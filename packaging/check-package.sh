#!/bin/sh
# Builds the Debian package, checks its control fields (the dependencies must have been computed
# from the program), checks the tree it unpacks to, runs lintian on it, and starts the unpacked
# program on its own X server to see its main window come up and close cleanly.
# Usage: check-package.sh CPACK CPACK_CONFIG APP_ID RUN_UNDER_X [TOLERATED_TAGS]
# TOLERATED_TAGS: lintian tags, comma-separated, that this build cannot help (a sanitized build is
# not hardened as a distribution's is).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
cpack=$1
config=$2
id=$3
run_under_x=$4
tolerated=${5:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cpack" --config "$config" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; exit 1; }
set -- "$work"/out/*.deb
if [ $# -ne 1 ] || ! [ -f "$1" ]; then
    echo "FAIL: cpack made no single .deb: $*" >&2
    exit 1
fi
deb=$1

failures=0
field() { dpkg-deb --field "$deb" "$1"; }
check_field() {
    value=$(field "$1")
    echo "$value" | grep -Eq "$2" || {
        echo "FAIL: $1 is '$value', expected to match $2" >&2
        failures=$((failures + 1))
    }
}
check_field Package '^vexmar$'
check_field Architecture "^$(dpkg --print-architecture)$"
check_field Section '^utils$'
check_field Maintainer '^.+ <.+@.+>$'
check_field Description '^.*CHS.*LBA'
# Computed dependencies carry the version floors of the libraries the program was linked with.
for library in libc6 libstdc\\+\\+6 libqt6core6 libqt6gui6 libqt6widgets6; do
    check_field Depends "(^|, )$library \\(>= [0-9][^)]*\\)"
done
# Qt's own texts in the user's language come from Debian's translations of Qt.
check_field Recommends "(^|, )qt6-translations-l10n(,|$)"
[ "$failures" -eq 0 ] || exit 1

dpkg-deb --extract "$deb" "$work/root"
"$here/check-tree.sh" "$work/root/usr" "$id" $("$here/inspector-files.sh") share/lintian/overrides/vexmar
"$here/check-inspector.sh" "$work/root/usr"

# lintian at its most thorough, pedantic and experimental tags shown: any tag fails, unless the
# package overrides it with a comment right above the override saying why.
overrides="$work/root/usr/share/lintian/overrides/vexmar"
if [ -f "$overrides" ]; then
    unexplained=$(awk '/^#/ { reason = 1; next } /^[[:space:]]*$/ { next }
                       { if (!reason) print; reason = 0 }' "$overrides")
    if [ -n "$unexplained" ]; then
        echo "FAIL: lintian overrides without a reason: $unexplained" >&2
        exit 1
    fi
fi
status=0
lintian --display-level '>=pedantic' --display-experimental \
    --fail-on error,warning,info,pedantic,experimental ${tolerated:+--suppress-tags "$tolerated"} \
    "$deb" >"$work/lintian.log" 2>"$work/lintian.errors" || status=$?
if [ "$status" -ne 0 ] || [ -s "$work/lintian.log" ]; then
    echo "FAIL: lintian finds:" >&2
    cat "$work/lintian.log" "$work/lintian.errors" >&2
    exit 1
fi

window_class=$(sed -n 's/^StartupWMClass=//p' "$work/root/usr/share/applications/$id.desktop")
"$run_under_x" "$here/start-and-close.sh" "$work/root/usr/bin/vexmar" "$window_class"
