#!/bin/sh
# Installs the build into a fresh temporary prefix and checks the installed tree.
# Usage: check-installed.sh CMAKE BUILD_DIR APP_ID
set -eu

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$1" --install "$2" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; exit 1; }
"$here/check-tree.sh" "$work/prefix" "$3" $("$here/inspector-files.sh")
"$here/check-inspector.sh" "$work/prefix"
