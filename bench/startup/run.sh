#!/bin/sh
# Start-up benchmark, not a test: time from start to the main window being mapped and to its
# first paint, and peak resident memory, for the program, for a minimal Qt Widgets program
# showing one label, and for the main window's bare form as Qt makes it, all from the same build.
# Runs on its own X server with a window manager.
#
#   bench/startup/run.sh [BUILD_DIRECTORY [RUNS]]     defaults: build, 15 runs
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-15}

cmake --build "$build" --target vexmar startup_minimal_label startup_bare_form startup_probe \
    >/dev/null

# The programs take turns, run by run, so that whatever else the machine is doing meanwhile
# weighs on all alike rather than on whichever happened to run during it.
measure() {
    probe="$build/bench/startup/startup_probe"
    program="$build/app/vexmar"
    minimal="$build/bench/startup/startup_minimal_label"
    form="$build/bench/startup/startup_bare_form"
    # Warm the file cache.
    for each in "$program" "$minimal" "$form"; do
        "$probe" "$each" >/dev/null 2>&1
    done
    i=0
    while [ "$i" -lt "$runs" ]; do
        "$probe" "$program" 2>/dev/null >>"$work/program"
        "$probe" "$minimal" 2>/dev/null >>"$work/minimal"
        "$probe" "$form" 2>/dev/null >>"$work/form"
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

# ratios LABEL FIGURES BASE_FIGURES: the medians of the one over those of the other.
ratios() {
    awk -v label="$1" -v pmap="$(median "$2" 1)" -v mmap="$(median "$3" 1)" \
        -v ppaint="$(median "$2" 2)" -v mpaint="$(median "$3" 2)" \
        -v prss="$(median "$2" 3)" -v mrss="$(median "$3" 3)" 'BEGIN {
        printf "%-18s map %.2f x  first paint %.2f x  peak RSS %.3f x\n", label,
            pmap / mmap, ppaint / mpaint, prss / mrss }'
}

inner() {
    measure
    echo "medians of $runs runs each, the programs taking turns"
    report vexmar "$work/program"
    report minimal-label "$work/minimal"
    report bare-form "$work/form"
    ratios vexmar/minimal "$work/program" "$work/minimal"
    ratios bare-form/minimal "$work/form" "$work/minimal"
    ratios vexmar/bare-form "$work/program" "$work/form"
    echo "targets for vexmar/bare-form: map at most 1.03 x, first paint at most 1.00 x," \
        "peak RSS at most 1.005 x"
}

if [ "${VEXMAR_BENCH_INNER:-}" = 1 ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    inner
else
    VEXMAR_BENCH_INNER=1 exec "$root/tests/gui/run-under-x.sh" "$0" "$build" "$runs"
fi
