#!/bin/sh
# The header's values as a screen reader reads them: over AT-SPI, through Qt's bridge, from the
# real program on an sfdisk image. The accessibility bus and its registry are started here on the
# session bus of dbus-run-session, so that no desktop's buses are reached, and they are stopped
# here by their process ids; dbus-run-session ends the session bus after this script. Runs inside
# run-under-x.sh.
# Usage: dbus-run-session -- atspi-header.sh VEXMAR_INSPECTOR CLIENT
set -eu

program=$1
client=$2
work=$(mktemp -d)
launcher_pid=""
registry_pid=""
pid=""

# Asks a process started here to end, and makes it end if it has not within five seconds.
stop() {
    kill "$1" 2>/dev/null || return 0
    tries=0
    while kill -0 "$1" 2>/dev/null && ! grep -qs '^[0-9]* (.*) Z ' "/proc/$1/stat" &&
        [ "$tries" -lt 50 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

cleanup() {
    [ -n "$pid" ] && stop "$pid"
    [ -n "$registry_pid" ] && stop "$registry_pid"
    # The launcher ends the accessibility bus it started.
    [ -n "$launcher_pid" ] && stop "$launcher_pid"
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# owns BUS NAME: whether NAME has an owner on BUS, asked without starting one through activation.
owns() {
    dbus-send --bus="$1" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$2" 2>/dev/null | grep -q true
}

# wait_for NAME PID LOG CHECK...: waits up to ten seconds for CHECK while PID runs.
wait_for() {
    name=$1 waited_pid=$2 log=$3
    shift 3
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 100 ] || ! kill -0 "$waited_pid" 2>/dev/null; then
            echo "FAIL: $name did not start:" >&2
            cat "$log" >&2
            exit 1
        fi
        sleep 0.1
    done
}

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    echo "FAIL: no session bus; run this under dbus-run-session" >&2
    exit 1
fi
session=$DBUS_SESSION_BUS_ADDRESS

# The accessibility bus's socket goes in the runtime folder: one of this test's own, so that tests
# side by side do not share it and nothing is left in the home.
mkdir -m 700 "$work/runtime" "$work/home"
XDG_RUNTIME_DIR="$work/runtime"
HOME="$work/home"
XDG_CONFIG_HOME="$work/home/config"
XDG_DATA_HOME="$work/home/data"
export XDG_RUNTIME_DIR HOME XDG_CONFIG_HOME XDG_DATA_HOME

/usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >"$work/launcher.log" 2>&1 &
launcher_pid=$!
wait_for "at-spi-bus-launcher" "$launcher_pid" "$work/launcher.log" owns "$session" org.a11y.Bus
a11y=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress | tr -d ' ')
# Started here rather than by the accessibility bus's activation, to be stopped by its id.
AT_SPI_BUS_ADDRESS=$a11y /usr/libexec/at-spi2-registryd >"$work/registry.log" 2>&1 &
registry_pid=$!
wait_for "at-spi2-registryd" "$registry_pid" "$work/registry.log" \
    owns "$a11y" org.a11y.atspi.Registry

truncate -s 100M "$work/disk.img"
printf 'label: dos\nlabel-id: 0x5eed1234\n,20M,83,*\n,,5\n,10M,83\n,,82\n' |
    sfdisk -q "$work/disk.img" >/dev/null

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$program" "$work/disk.img" \
    >"$work/program.log" 2>&1 &
pid=$!
if ! "$client" "$work/disk.img" "104857600 bytes"; then
    kill -0 "$pid" 2>/dev/null || echo "The program has ended." >&2
    cat "$work/program.log" >&2
    exit 1
fi
# Closed while the bridge is on, the program ends with status 0.
window=$(timeout 10 xdotool search --sync --onlyvisible --name ' - Vexmar Inspector$' | head -n 1)
xdotool windowactivate --sync "$window" key ctrl+q
tries=0
while kill -0 "$pid" 2>/dev/null && ! grep -qs '^[0-9]* (.*) Z ' "/proc/$pid/stat"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
        echo "FAIL: the program did not end within ten seconds of Ctrl+Q" >&2
        exit 1
    fi
    sleep 0.1
done
status=0
wait "$pid" || status=$?
pid=""
if [ "$status" -ne 0 ]; then
    echo "FAIL: the program ended with status $status" >&2
    cat "$work/program.log" >&2
    exit 1
fi
