#!/bin/sh
# Starts the program with arguments it does not know, waits for its main window, checks that the
# window carries the class its desktop entry expects, closes it the way a user would, and
# expects the program to end with status 0. Runs inside run-under-x.sh.
# Usage: start-and-close.sh PROGRAM WINDOW_CLASS
set -eu

program=$1
expected_class=$2

log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$program" --bogus file.txt 2>"$log" &
pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vexmar$' | head -n 1)
if [ -z "$window" ]; then
    echo "FAIL: no window named Vexmar appeared" >&2
    kill "$pid" 2>/dev/null || true
    cat "$log" >&2
    exit 1
fi

class=$(xprop -id "$window" WM_CLASS)
echo "$class" | grep -q "\"$expected_class\"" || {
    echo "FAIL: window class is $class, the desktop entry expects $expected_class" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
}

# The window manager turns Alt+F4 into a close request, as from the title bar's close box.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4

tries=0
while kill -0 "$pid" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
        echo "FAIL: the program still runs 10 seconds after its main window was closed" >&2
        kill "$pid" 2>/dev/null || true
        exit 1
    fi
    sleep 0.1
done
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || {
    echo "FAIL: the program ended with status $status" >&2
    cat "$log" >&2
    exit 1
}
echo "main window came up despite stray arguments, closed, exit status 0"
