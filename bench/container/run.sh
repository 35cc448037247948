#!/bin/sh
# Container benchmark, not a test: the sectors a chain walk reads (MBR, EBRs, each logical's
# first sector), read through DiskImage from extended chains of 1 to 10,000 logical partitions
# made by chain_image, as the raw image and as each container qemu-img converts it to. Prints
# the median microseconds of one open and walk (in-process, page cache warm) and the ratio of
# each container to the raw image.
#
#   bench/container/run.sh [BUILD_DIRECTORY [ROUNDS]]     defaults: build, 50 rounds
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-50}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --build "$build" --target chain_image container_chain_read >/dev/null
chain_image="$build/tests/partition/chain_image"
reader="$build/bench/container/container_chain_read"

formats='dynamic.vhd vpc subformat=dynamic
sparse.vmdk vmdk subformat=monolithicSparse
dynamic.vdi vdi static=off
fixed.vhd vpc subformat=fixed'

printf '%9s %10s' logicals "raw (us)"
printf '%s\n' "$formats" | while read -r name _; do printf ' %14s' "$name"; done
echo
for n in 1 10 100 1000 10000; do
    "$chain_image" "$work/raw.img" "$n"
    set -- $("$reader" "$work/raw.img" "$rounds")
    raw=$1
    [ "$2" -eq "$n" ] || echo "raw: not $n logicals" >&2
    line=$(printf '%9s %10s' "$n" "$raw")
    while read -r name format options; do
        qemu-img convert -f raw -O "$format" -o "$options" "$work/raw.img" "$work/$name"
        set -- $("$reader" "$work/$name" "$rounds")
        [ "$2" -eq "$n" ] || echo "$name: not $n logicals" >&2
        line="$line $(awk -v a="$1" -v b="$raw" 'BEGIN { printf "%8.0f %5.2fx", a, a / b }')"
        rm "$work/$name"
    done <<EOF_FORMATS
$formats
EOF_FORMATS
    echo "$line"
done
