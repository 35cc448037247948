#!/bin/sh
# Runs one command on a private X server with a real window manager, then stops both.
# Stay-on-top, activation and focus only exist there. Only the processes started here are
# stopped, by their process ids.
set -eu

workdir=$(mktemp -d)
xvfb_pid=""
wm_pid=""

# Whether a process started here still runs: one that has ended stays a zombie until waited for.
is_running() {
    kill -0 "$1" 2>/dev/null && ! grep -qs '^[0-9]* (.*) Z ' "/proc/$1/stat"
}

# Asks a process started here to end, and makes it end if it has not within five seconds: openbox
# has been seen to stay on after the request.
stop() {
    kill "$1" 2>/dev/null || return 0
    tries=0
    while is_running "$1" && [ "$tries" -lt 50 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

cleanup() {
    [ -n "$wm_pid" ] && stop "$wm_pid"
    [ -n "$xvfb_pid" ] && stop "$xvfb_pid"
    rm -rf "$workdir"
}
trap cleanup EXIT INT TERM

# wait_for NAME PID LOG CHECK...: waits up to ten seconds for CHECK while PID runs.
wait_for() {
    name=$1 pid=$2 log=$3
    shift 3
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 100 ] || ! kill -0 "$pid" 2>/dev/null; then
            echo "$name did not start:" >&2
            cat "$log" >&2
            # A window manager that cannot reach the server may be the server's fault.
            if [ "$log" != "$workdir/xvfb.log" ]; then
                is_running "$xvfb_pid" || echo "Xvfb has ended." >&2
                cat "$workdir/xvfb.log" >&2
            fi
            exit 1
        fi
        sleep 0.1
    done
}

wm_is_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

# -displayfd lets the server pick a free display, so tests can run side by side. A test may ask
# for another screen size with VEXMAR_SCREEN.
Xvfb -displayfd 3 -screen 0 "${VEXMAR_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$workdir/display" \
    >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for "Xvfb" "$xvfb_pid" "$workdir/xvfb.log" test -s "$workdir/display"
DISPLAY=":$(cat "$workdir/display")"
export DISPLAY

# Settings of its own, Debian's defaults, so that the user's settings do not reach the tests and a
# test can change them the way openbox's settings tool does: by rewriting the file and telling
# openbox to reload it. A cache of its own, so that window managers started side by side share no
# files and the tests leave nothing in the user's home.
VEXMAR_OPENBOX_CONFIG="$workdir/rc.xml"
export VEXMAR_OPENBOX_CONFIG
cp /etc/xdg/openbox/rc.xml "$VEXMAR_OPENBOX_CONFIG"
XDG_CACHE_HOME="$workdir/cache" openbox --sm-disable --config-file "$VEXMAR_OPENBOX_CONFIG" \
    >"$workdir/openbox.log" 2>&1 &
wm_pid=$!
# The window manager is ready once it has claimed the screen's manager selection.
wait_for "openbox" "$wm_pid" "$workdir/openbox.log" wm_is_running
# The first key that xdotool sends switches the server to the keymap of its virtual keyboard, and
# the window manager reloads its key bindings when told of the change; Alt+F4 sent at that moment
# has been seen to close nothing. One key now makes the switch while no window exists, and the
# window manager handles the notice before it sees any window being mapped.
xdotool key shift

unset QT_QPA_PLATFORM
QT_QPA_PLATFORM=xcb
export QT_QPA_PLATFORM
status=0
"$@" || status=$?
exit "$status"
