#!/bin/sh
# Start-up benchmark, not a test: time from start to the main window being mapped and to its
# first paint, and peak resident memory, for the program and for a minimal Qt Widgets program
# showing one label, both from the same build. Runs on its own X server with a window manager.
#
#   bench/startup/run.sh [BUILD_DIRECTORY [RUNS]]     defaults: build, 15 runs
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-15}

cmake --build "$build" --target vexmar startup_minimal_label startup_probe >/dev/null

# The two programs take turns, run by run, so that whatever else the machine is doing meanwhile
# weighs on both alike rather than on whichever happened to run during it.
measure() {
    probe="$build/bench/startup/startup_probe"
    # Warm the file cache.
    "$probe" "$build/app/vexmar" >/dev/null 2>&1
    "$probe" "$build/bench/startup/startup_minimal_label" >/dev/null 2>&1
    i=0
    while [ "$i" -lt "$runs" ]; do
        "$probe" "$build/app/vexmar" 2>/dev/null >>"$work/program"
        "$probe" "$build/bench/startup/startup_minimal_label" 2>/dev/null >>"$work/minimal"
        i=$((i + 1))
    done
}

# The median of one column of a file of figures.
median() {
    cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

mean() {
    cut -d' ' -f"$2" "$1" | awk '{ t += $1 } END { printf "%.1f", t / NR }'
}

report() {
    printf '%-14s runs %d  map %s ms (mean %s)  first paint %s ms (mean %s)  peak RSS %s KiB\n' \
        "$1" "$(wc -l <"$2")" "$(median "$2" 1)" "$(mean "$2" 1)" "$(median "$2" 2)" \
        "$(mean "$2" 2)" "$(median "$2" 3)"
}

inner() {
    measure
    echo "medians of $runs runs each, the two programs taking turns"
    report vexmar "$work/program"
    report minimal-label "$work/minimal"
    awk -v pmap="$(median "$work/program" 1)" -v mmap="$(median "$work/minimal" 1)" \
        -v ppaint="$(median "$work/program" 2)" -v mpaint="$(median "$work/minimal" 2)" \
        -v prss="$(median "$work/program" 3)" -v mrss="$(median "$work/minimal" 3)" 'BEGIN {
        printf "vexmar/minimal  map %.2f x (target at most 1.05 x)  first paint %.2f x " \
            "(at most 1.15 x)  peak RSS %.2f x (at most 1.05 x)\n",
            pmap / mmap, ppaint / mpaint, prss / mrss }'
}

if [ "${VEXMAR_BENCH_INNER:-}" = 1 ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    inner
else
    VEXMAR_BENCH_INNER=1 exec "$root/tests/gui/run-under-x.sh" "$0" "$build" "$runs"
fi
