#!/bin/sh
# Start-up benchmark, not a test: time from start to the main window being mapped and to its
# first paint, and peak resident memory, for the program, for a minimal Qt Widgets program
# showing one label, and for the main window's bare form as Qt makes it, all from the same build;
# and for vexmar-inspector opening an image of 128 logical partitions, up to the first paint with
# its table filled (the window's title names the image once it is). Runs on its own X server with
# a window manager.
#
#   bench/startup/run.sh [BUILD_DIRECTORY [RUNS]]     defaults: build, 15 runs
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-15}

cmake --build "$build" --target vexmar vexmar-inspector startup_minimal_label startup_bare_form \
    startup_probe >/dev/null

# le32 N: N as four little-endian bytes, in printf escapes.
le32() {
    printf '\\%03o' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255))
}

# chs LBA: its packed tuple for 255 heads of 63 sectors, in printf escapes.
chs() {
    cylinder=$(($1 / 16065))
    printf '\\%03o' $(($1 / 63 % 255)) $(($1 % 63 + 1 | (cylinder >> 2 & 192))) $((cylinder & 255))
}

# entry TYPE ABSOLUTE_START START COUNT: a table entry, in printf escapes.
entry() {
    printf '\\000%s\\%03o%s%s%s' "$(chs "$2")" "$1" "$(chs $(($2 + $4 - 1)))" "$(le32 "$3")" \
        "$(le32 "$4")"
}

# table FILE SECTOR ENTRIES: one table sector's entries and its signature.
table() {
    # shellcheck disable=SC2059
    printf "$3" | dd of="$1" bs=1 seek=$(($2 * 512 + 446)) conv=notrunc status=none
    printf '\125\252' | dd of="$1" bs=1 seek=$(($2 * 512 + 510)) conv=notrunc status=none
}

# An extended partition from sector 2048 holding 128 logical partitions of 1 MiB, each after its
# EBR: the work of one read per EBR.
chain_image() {
    step=4096
    count=128
    truncate -s $(((2048 + count * step) * 512)) "$1"
    table "$1" 0 "$(entry 5 2048 2048 $((count * step)))"
    i=0
    while [ $i -lt $count ]; do
        ebr=$((2048 + i * step))
        entries=$(entry 131 $((ebr + 2048)) 2048 2048)
        [ $i -lt $((count - 1)) ] && entries="$entries$(entry 5 $((ebr + step)) $(((i + 1) * step)) $step)"
        table "$1" $ebr "$entries"
        i=$((i + 1))
    done
}

# The programs take turns, run by run, so that whatever else the machine is doing meanwhile
# weighs on all alike rather than on whichever happened to run during it.
measure() {
    probe="$build/bench/startup/startup_probe"
    program="$build/app/vexmar"
    minimal="$build/bench/startup/startup_minimal_label"
    form="$build/bench/startup/startup_bare_form"
    inspector="$build/inspector/vexmar-inspector"
    chain="$work/chain.img"
    chain_image "$chain"
    # Settings of its own, so that the user's recent files do not weigh.
    inspect() {
        XDG_CONFIG_HOME="$work/config" STARTUP_PROBE_TITLE="chain.img - " "$probe" "$inspector" \
            "$chain"
    }
    # Warm the file cache.
    for each in "$program" "$minimal" "$form"; do
        "$probe" "$each" >/dev/null 2>&1
    done
    inspect >/dev/null 2>&1
    i=0
    while [ "$i" -lt "$runs" ]; do
        "$probe" "$program" 2>/dev/null >>"$work/program"
        "$probe" "$minimal" 2>/dev/null >>"$work/minimal"
        "$probe" "$form" 2>/dev/null >>"$work/form"
        inspect 2>/dev/null >>"$work/inspector"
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
        printf "%-22s map %.2f x  first paint %.2f x  peak RSS %.3f x\n", label,
            pmap / mmap, ppaint / mpaint, prss / mrss }'
}

inner() {
    measure
    echo "medians of $runs runs each, the programs taking turns"
    report vexmar "$work/program"
    report minimal-label "$work/minimal"
    report bare-form "$work/form"
    report inspector-128 "$work/inspector"
    ratios vexmar/minimal "$work/program" "$work/minimal"
    ratios bare-form/minimal "$work/form" "$work/minimal"
    ratios vexmar/bare-form "$work/program" "$work/form"
    ratios inspector-128/vexmar "$work/inspector" "$work/program"
    echo "bound for vexmar/minimal: first paint at most 1.15 x"
    echo "target for inspector-128/vexmar: first paint, the table filled, at most 1.2 x"
}

if [ "${VEXMAR_BENCH_INNER:-}" = 1 ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    inner
else
    VEXMAR_BENCH_INNER=1 exec "$root/tests/support/run-under-x.sh" "$0" "$build" "$runs"
fi
