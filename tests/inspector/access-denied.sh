#!/bin/sh
# A file the user may not read: the inspector says so in one box titled "No Access", with how to
# get access, and goes on running; closed, it ends with status 0. As root, whom no permission
# stops, the program runs as the user nobody. Runs inside run-under-x.sh.
# Usage: access-denied.sh VEXMAR_INSPECTOR
set -eu

program=$1
work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

chmod 755 "$work"
truncate -s 1M "$work/private.img"
chmod 000 "$work/private.img"
mkdir -m 777 "$work/config"
as_user=""
if [ "$(id -u)" -eq 0 ]; then
    as_user="setpriv --reuid=nobody --regid=nogroup --clear-groups"
fi
# shellcheck disable=SC2086
XDG_CONFIG_HOME="$work/config" HOME="$work" $as_user "$program" "$work/private.img" \
    >"$work/log" 2>&1 &
pid=$!

box=$(timeout 20 xdotool search --sync --onlyvisible --name '^No Access$' | head -n 1 || true)
if [ -z "$box" ]; then
    echo "FAIL: no box said that the file may not be read" >&2
    cat "$work/log" >&2
    exit 1
fi
kill -0 "$pid" || { echo "FAIL: the program ended" >&2; exit 1; }
xdotool windowactivate --sync "$box" key Return
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Vexmar Inspector$' | head -n 1)
xdotool windowactivate --sync "$window" key ctrl+q
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || { echo "FAIL: the program ended with status $status" >&2; exit 1; }
echo "an unreadable file was refused with the access message; the program closed with status 0"
