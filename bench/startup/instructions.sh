#!/bin/sh
# Start-up benchmark in instructions, not a test: what the program, the one-label window and the
# main window's bare form each run until their window is mapped and until its first paint has
# been handed to the X server, counted by valgrind's callgrind (apt-get install valgrind). The
# counts repeat from run to run where the timings of run.sh do not; run on its own X server with
# a window manager, like run.sh. They are of all threads together.
#
#   bench/startup/instructions.sh [BUILD_DIRECTORY]     default: build
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)

cmake --build "$build" --target vexmar startup_minimal_label startup_bare_form >/dev/null

# count PROGRAM: prints "<instructions to map> <instructions to first paint>". Callgrind writes
# one part up to the first mapping, one from there to the end of the first flush of a backing
# store, and the rest when the program is stopped.
count() {
    out="$work/$(basename "$1")"
    mkdir -p "$out"
    valgrind --tool=callgrind --dump-before=xcb_map_window --dump-after='QBackingStore::flush*' \
        --callgrind-out-file="$out/part" "$1" >/dev/null 2>"$out/log" &
    pid=$!
    tries=0
    until [ -f "$out/part.2" ] || [ "$tries" -ge 300 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    map=$(sed -n 's/^totals: //p' "$out/part.1")
    paint=$(sed -n 's/^totals: //p' "$out/part.2")
    echo "$map $((map + paint))"
}

inner() {
    program=$(count "$build/app/vexmar")
    minimal=$(count "$build/bench/startup/startup_minimal_label")
    form=$(count "$build/bench/startup/startup_bare_form")
    awk -v program="$program" -v minimal="$minimal" -v form="$form" '
    function line(label, counts, c) {
        split(counts, c, " ")
        printf "%-18s to map %6.1f M  to first paint %6.1f M instructions\n", label,
            c[1] / 1e6, c[2] / 1e6
    }
    BEGIN {
        line("vexmar", program)
        line("minimal-label", minimal)
        line("bare-form", form)
        split(program, p, " ")
        split(form, f, " ")
        printf "%-18s to map %.3f x  to first paint %.3f x\n", "vexmar/bare-form",
            p[1] / f[1], p[2] / f[2]
    }'
}

if [ "${VEXMAR_BENCH_INNER:-}" = 1 ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    inner
else
    VEXMAR_BENCH_INNER=1 exec "$root/tests/support/run-under-x.sh" "$0" "$build"
fi
