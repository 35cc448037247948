#!/bin/sh
# Times vexmar-inspect --json against sfdisk --json, whole processes, on two sparse 2 TiB images:
# four primary partitions, and an extended partition of 128 logical ones. The two commands run
# in turn, RUNS times each, and the medians and their ratio are printed. Not a test.
# Usage: bench/inspect/run.sh [BUILD_DIRECTORY [RUNS]]
set -eu
PATH=$PATH:/usr/sbin:/sbin

build=$(cd "${1:-build}" && pwd)
runs=${2:-51}
program="$build/inspect/vexmar-inspect"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ -x "$program" ] || { echo "no $program: build it first" >&2; exit 1; }

octal() { printf '\\%03o' "$@"; }

le32() { octal $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }

# The packed CHS of an LBA for 255 heads of 63 sectors, or the marker past cylinder 1023.
chs() {
    if [ "$1" -ge 16450560 ]; then
        octal 254 255 255
    else
        cylinder=$(($1 / 16065))
        octal $(($1 / 63 % 255)) $(($1 % 63 + 1 | (cylinder >> 2 & 192))) $((cylinder & 255))
    fi
}

# The bytes of a table entry as printf escapes (command substitution would drop a NUL byte).
# entry TYPE ABSOLUTE_START START COUNT
entry() {
    printf '%s' "$(octal 0)$(chs "$2")$(octal "$1")$(chs $(($2 + $4 - 1)))$(le32 "$3")$(le32 "$4")"
}

# put FILE SECTOR ENTRIES LENGTH: writes the entries (LENGTH bytes) of one table sector, zeros
# after them, and its signature.
put() {
    # shellcheck disable=SC2059
    { printf "$3"; printf '\000%.0s' $(seq $((64 - $4))); printf '\125\252'; } |
        dd of="$1" bs=1 seek=$(($2 * 512 + 446)) conv=notrunc status=none
}

primaries="$work/primaries.img"
truncate -s 2T "$primaries"
printf 'label: dos\n,500G,83\n,500G,83\n,500G,83\n,,83\n' | sfdisk -q "$primaries" 2>/dev/null

# An extended partition from sector 2048 to the last sector a table can reach, holding 128
# logical partitions of 1 GiB less their EBR's 1 MiB.
logical="$work/logical.img"
truncate -s 2T "$logical"
extended=2048
step=2097152
put "$logical" 0 "$(entry 5 $extended $extended $((4294967295 - extended)))" 16
i=0
while [ $i -lt 128 ]; do
    ebr=$((extended + i * step))
    entries=$(entry 131 $((ebr + 2048)) 2048 $((step - 2048)))
    if [ $i -lt 127 ]; then
        entries="$entries$(entry 5 $((ebr + step)) $(((i + 1) * step)) $step)"
        put "$logical" $ebr "$entries" 32
    else
        put "$logical" $ebr "$entries" 16
    fi
    i=$((i + 1))
done

now() { date +%s%N; }

# median FILE: of the numbers in it, one a line.
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# time_pair IMAGE: runs both commands in turn and prints the two medians in microseconds.
time_pair() {
    : >"$work/a"
    : >"$work/b"
    "$program" --json "$1" >/dev/null
    sfdisk --json "$1" >/dev/null 2>&1
    n=0
    while [ $n -lt "$runs" ]; do
        start=$(now)
        "$program" --json "$1" >/dev/null
        middle=$(now)
        sfdisk --json "$1" >/dev/null 2>&1
        end=$(now)
        echo $(((middle - start) / 1000)) >>"$work/a"
        echo $(((end - middle) / 1000)) >>"$work/b"
        n=$((n + 1))
    done
    echo "$(median "$work/a") $(median "$work/b")"
}

count_check() {
    mine=$("$program" --json "$1" | grep -c '"role": "\(primary\|logical\)"')
    theirs=$(sfdisk --json "$1" 2>/dev/null | grep -c '"node"')
    echo "$mine partitions read by vexmar-inspect, $theirs by sfdisk"
}

echo "Whole-process wall time, median of $runs runs each, the two commands in turn"
printf '%-30s %22s %16s %8s\n' image "vexmar-inspect --json" "sfdisk --json" ratio
for case in "4 primaries, 2 TiB:$primaries" "128 logical, 2 TiB:$logical"; do
    name=${case%%:*}
    image=${case#*:}
    set -- $(time_pair "$image")
    printf '%-30s %19s us %13s us %8s\n' "$name" "$1" "$2" "$(awk "BEGIN { printf \"%.2f\", $1 / $2 }")"
    echo "    ($(count_check "$image"))"
done
