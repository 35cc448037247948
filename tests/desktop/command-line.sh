#!/bin/sh
# Runs the program with --help and with --version where no display can be opened: each answer
# goes to standard output, nothing to standard error, and the exit status is 0. An answer that
# cannot be written is a failure.
# Usage: command-line.sh PROGRAM VERSION
set -eu

program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# run ARGUMENT: the program without any display, its output in $work.
run() {
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        "$program" "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
}

for option in --help --version; do
    run --bogus "$option"
    [ "$status" -eq 0 ] || fail "$option exits with $status"
    [ -s "$work/err" ] && fail "$option writes to standard error: $(cat "$work/err")"
    [ -s "$work/out" ] || fail "$option prints nothing"
done

run --help
head -n 1 "$work/out" | grep -q '^Usage: vexmar ' || fail "--help does not begin with its usage"
grep -q -- '--version' "$work/out" || fail "--help does not name --version"
run --version
head -n 1 "$work/out" | grep -qx "vexmar $version" || fail "--version's first line is not 'vexmar $version'"

if [ -w /dev/full ]; then
    status=0
    env -u DISPLAY "$program" --help >/dev/full 2>"$work/err" || status=$?
    [ "$status" -eq 1 ] || fail "--help into a full device exits with $status, not 1"
    grep -q '^vexmar: ' "$work/err" || fail "--help into a full device says nothing on standard error"
fi

[ "$failures" -eq 0 ] || exit 1
echo "--help and --version answer without a display"
