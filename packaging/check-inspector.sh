#!/bin/sh
# Checks the partition inspector in an installed tree: the program runs, and its manual page is
# a compressed page of section 1.
# Usage: check-inspector.sh PREFIX
set -eu

prefix=$1
program="$prefix/bin/vexmar-inspect"
page="$prefix/share/man/man1/vexmar-inspect.1.gz"
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

file -L "$program" | grep -q "ELF .* executable" || fail "$program is not an ELF program"
"$program" --version | grep -Eq '^vexmar-inspect [0-9]+\.[0-9]+\.[0-9]+$' ||
    fail "$program --version does not say its version"
if gzip -t "$page" 2>/dev/null; then
    gzip -dc "$page" | grep -q '^\.TH VEXMAR-INSPECT 1 ' || fail "$page is not a page of section 1"
else
    fail "$page is not a compressed manual page"
fi

[ "$failures" -eq 0 ] || exit 1
echo "$prefix: vexmar-inspect and its manual page are in place"
"$(dirname "$0")/check-inspector-window.sh" "$prefix" "${VEXMAR_INSPECTOR_ID:-org.vexmar.inspector}"
