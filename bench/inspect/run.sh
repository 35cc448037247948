#!/bin/sh
# Inspector benchmark, not a test: whole-process wall time of vexmar-inspect, in table and in
# JSON mode, on extended chains of 1 to 10,000 logical partitions made by chain_image: with every
# CHS field right, with one byte wrong, and with every field wrong. The floor is bare_chain_walk,
# one read per EBR; beside it "walk+boot", the same walk that also reads each logical
# partition's first sector, as the inspector must for its boot record: the floor of the reading
# alone. sfdisk --json runs beside them only on chains it reads whole (it stops after 60
# partitions). hyperfine times each command without a shell, so that no process start
# of the timer is in the samples. The commands of one chain length take turns, one run each per
# round, so that whatever else the machine does meanwhile weighs on all alike; the medians of
# the rounds and their ratios are printed. Last, vexmar-inspect on the right chains in the
# dynamic containers qemu-img makes of them (VHD, VMDK, VDI) against the raw image.
#
#   bench/inspect/run.sh [BUILD_DIRECTORY [RUNS]]     defaults: build, 20 rounds
set -eu
PATH=$PATH:/usr/sbin:/sbin

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --build "$build" --target vexmar-inspect chain_image bare_chain_walk >/dev/null
program="$build/inspect/vexmar-inspect"
chain_image="$build/tests/partition/chain_image"
bare_walk="$build/bench/inspect/bare_chain_walk"

sfdisk_partitions() {
    sfdisk --json "$1" 2>/dev/null | jq '.partitiontable.partitions | length'
}

# median NAME: the median of the named command over the rounds, in milliseconds.
median() {
    jq -s --arg name "$1" '[.[].results[] | select(.command == $name) | .times[]] | sort |
        (if length % 2 == 1 then .[length / 2 | floor] else (.[length / 2 - 1] + .[length / 2]) / 2
         end) * 1000' "$work"/round-*.json
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

lengths="1 10 100 1000 10000"
printf '%s\n\n' "Medians in ms of whole processes (hyperfine -N, $runs rounds of one run each)"
printf '%9s %9s %9s | %9s %9s %9s | %9s %9s %9s | %9s\n' logicals "bare walk" "walk+boot" \
    "table" "one wrong" "all wrong" "--json" "one wrong" "all wrong" "sfdisk"
for n in $lengths; do
    "$chain_image" "$work/right.img" "$n"
    "$chain_image" "$work/one.img" "$n" --wrong 1 --seed 1
    "$chain_image" "$work/all.img" "$n" --wrong all --seed 1
    set -- -n bare "$bare_walk $work/right.img" \
        -n bare-boot "$bare_walk $work/right.img --boot-sectors" \
        -n table "$program $work/right.img" -n table-one "$program $work/one.img" \
        -n table-all "$program $work/all.img" \
        -n json "$program --json $work/right.img" -n json-one "$program --json $work/one.img" \
        -n json-all "$program --json $work/all.img"
    same=no
    if [ "$(sfdisk_partitions "$work/right.img")" -eq $((n + 1)) ]; then
        same=yes
        set -- "$@" -n sfdisk "sfdisk --json $work/right.img"
    fi
    rm -f "$work"/round-*.json
    round=0
    while [ $round -le "$runs" ]; do
        # Round 0 warms the caches and is not counted.
        hyperfine -N -i --style none --runs 1 --export-json "$work/round-$round.json" "$@" \
            >/dev/null 2>&1
        round=$((round + 1))
    done
    rm "$work/round-0.json"
    [ "$("$bare_walk" "$work/right.img")" -eq "$n" ] || echo "bare walk: not $n logicals" >&2
    [ "$("$program" --json "$work/right.img" | jq '[.partitions[] | select(.role == "logical")] |
        length')" -eq "$n" ] || echo "vexmar-inspect: not $n logicals" >&2
    figures=$n
    for command in bare bare-boot table table-one table-all json json-one json-all; do
        figures="$figures $(median $command)"
    done
    [ $same = no ] || figures="$figures $(printf '%.2f' "$(median sfdisk)")"
    [ $same = yes ] || figures="$figures -"
    echo "$figures" >>"$work/figures"
    # shellcheck disable=SC2086
    printf '%9s %9.2f %9.2f | %9.2f %9.2f %9.2f | %9.2f %9.2f %9.2f | %9s\n' $figures
done
# What the bare walk does not do: it prints one number.
echo "Output on the right chain of $n logicals: $("$program" "$work/right.img" | wc -c) bytes in \
table mode, $("$program" --json "$work/right.img" | wc -c) in JSON mode"

echo
echo "Ratios of medians (targets: one wrong byte <= 1.2 x the right chain; 10,000 logicals"
echo "<= 3 x the bare walk)"
printf '%9s | %-19s | %-19s | %-19s | %-19s | %s\n' "" "one wrong / right" "all wrong / right" \
    "right / bare walk" "right / walk+boot" "--json / sfdisk --json"
printf '%9s | %9s %9s | %9s %9s | %9s %9s | %9s %9s |\n' logicals table --json table --json \
    table --json table --json
while read -r n bare bare_boot table one all json json_one json_all sfdisk_time; do
    against_sfdisk=-
    [ "$sfdisk_time" = - ] || against_sfdisk=$(ratio "$json" "$sfdisk_time")
    printf '%9s | %9s %9s | %9s %9s | %9s %9s | %9s %9s | %9s\n' "$n" \
        "$(ratio "$one" "$table")" "$(ratio "$json_one" "$json")" "$(ratio "$all" "$table")" \
        "$(ratio "$json_all" "$json")" "$(ratio "$table" "$bare")" "$(ratio "$json" "$bare")" \
        "$(ratio "$table" "$bare_boot")" "$(ratio "$json" "$bare_boot")" "$against_sfdisk"
done <"$work/figures"

# The same right chains through the containers that hold only the blocks written.
echo
echo "Through the containers: medians in ms of vexmar-inspect on the right chain, and the ratio"
echo "to the raw image (target: <= 1.2)"
printf '%9s | %9s | %9s %5s | %9s %5s | %9s %5s\n' logicals raw "VHD" ratio "VMDK" ratio "VDI" \
    ratio
for n in $lengths; do
    "$chain_image" "$work/right.img" "$n"
    qemu-img convert -f raw -O vpc -o subformat=dynamic,force_size=on "$work/right.img" \
        "$work/right.vhd"
    qemu-img convert -f raw -O vmdk -o subformat=monolithicSparse "$work/right.img" \
        "$work/right.vmdk"
    qemu-img convert -f raw -O vdi -o static=off "$work/right.img" "$work/right.vdi"
    rm -f "$work"/round-*.json
    round=0
    while [ $round -le "$runs" ]; do
        hyperfine -N -i --style none --runs 1 --export-json "$work/round-$round.json" \
            -n raw "$program $work/right.img" -n vhd "$program $work/right.vhd" \
            -n vmdk "$program $work/right.vmdk" -n vdi "$program $work/right.vdi" >/dev/null 2>&1
        round=$((round + 1))
    done
    rm "$work/round-0.json"
    entries=$("$program" --json "$work/right.img" | jq '.partitions | length')
    for image in vhd vmdk vdi; do
        [ "$("$program" --json "$work/right.$image" | jq '.partitions | length')" -eq "$entries" ] ||
            echo "vexmar-inspect: the $image image is not read whole" >&2
    done
    raw=$(median raw)
    vhd=$(median vhd)
    vmdk=$(median vmdk)
    vdi=$(median vdi)
    printf '%9s | %9.2f | %9.2f %5s | %9.2f %5s | %9.2f %5s\n' "$n" "$raw" "$vhd" \
        "$(ratio "$vhd" "$raw")" "$vmdk" "$(ratio "$vmdk" "$raw")" "$vdi" "$(ratio "$vdi" "$raw")"
    rm -f "$work"/right.*
done
