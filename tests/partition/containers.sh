#!/bin/sh
# Disk images in the containers qemu-img makes from raw disks with sfdisk tables, opened through
# DiskImage by disk_image_tool: what reads through each is what qemu-img converts it to; a write
# into a sector the image holds is the same write on the raw disk, keeps qemu-img check clean and,
# undone, gives the container file back byte for byte; what cannot be read or written is refused
# with one line and left as it was.
# Usage: containers.sh TOOL read|write|refused|damaged
set -eu
PATH=$PATH:/usr/sbin:/sbin
tool=$1
helpers=$(cd "$(dirname "$0")" && pwd)/image-helpers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# shellcheck source=image-helpers.sh
. "$helpers"

# A table with logicals and a few sectors of data far into the disk, so that a dynamic image
# holds blocks apart from one another.
printf 'label: dos\n,20M,83\n,,5\n,10M,83\n,10M,83\n' | dos_image raw.img 100M
head -c 4096 /dev/urandom | dd of=raw.img bs=512 seek=150000 conv=notrunc status=none
raw_size=$(stat -c %s raw.img)
ebr=$(sfdisk --json raw.img | jq '.partitiontable.partitions[1].start')

make_container() {
    qemu-img convert -f raw -O "$2" -o "$3" raw.img "$1"
}

# same_disk NAME FORMAT: the disk read through the tool is the one qemu-img converts the image
# to, and it begins with the raw disk.
same_disk() {
    run "$tool" dump "$1" dumped.img
    expect_status 0 "$1: dump"
    qemu-img convert -f "$2" -O raw "$1" converted.img
    cmp -s dumped.img converted.img || fail "$1: reads otherwise than qemu-img converts it"
    cmp -s -n "$raw_size" dumped.img raw.img || fail "$1: does not begin with the raw disk"
}

check_clean() {
    case $2 in
    vpc) ;; # qemu-img checks no VHD
    *) qemu-img check -q -f "$2" "$1" || fail "$1: qemu-img check finds faults" ;;
    esac
}

case $2 in
read)
    printf '%s\n' "$containers" | while read -r name format options kind; do
        make_container "$name" "$format" "$options"
        same_disk "$name" "$format"
        run "$tool" info "$name"
        [ "$(head -n 1 out)" = "$kind" ] || fail "$name: read as $(head -n 1 out), not $kind"
        [ "$failures" -eq 0 ] || exit 1
    done
    make_container dynamic.vhd vpc subformat=dynamic
    run "$tool" info dynamic.vhd
    grep -qx 'VHD footer 1004/12/17' out || fail "dynamic VHD: footer geometry: $(cat out)"
    make_container sparse.vmdk vmdk subformat=monolithicSparse
    run "$tool" info sparse.vmdk
    grep -qx 'VMDK ddb.geometry 203/16/63' out || fail "VMDK: geometry: $(cat out)"
    # A descriptor's extent in a folder of its own, named relative to it.
    mkdir elsewhere
    make_container elsewhere/flat.vmdk vmdk subformat=monolithicFlat
    run "$tool" dump elsewhere/flat.vmdk dumped.img
    cmp -s -n "$raw_size" dumped.img raw.img || fail "flat VMDK in a folder: $(cat err)"
    # A raw disk stays one, to the byte.
    run "$tool" info raw.img
    [ "$(cat out)" = "$(printf 'raw disk\n%s' "$raw_size")" ] || fail "raw: $(cat out)"
    ;;
write)
    # The EBR's first entry's head byte changed, as a repair would, then changed back.
    dd if=raw.img of=old.bin bs=512 skip="$ebr" count=1 status=none
    cp old.bin new.bin
    put_byte new.bin $((446 + 1)) 7
    cp raw.img expected.img
    dd if=new.bin of=expected.img bs=512 seek="$ebr" conv=notrunc status=none
    printf '%s\n' "$containers" | while read -r name format options kind; do
        make_container "$name" "$format" "$options"
        for file in "${name%.vmdk}"*; do cp "$file" "before-$file"; done
        run "$tool" write "$name" "$ebr" new.bin
        expect_status 0 "$name: write"
        qemu-img convert -f "$format" -O raw "$name" converted.img
        cmp -s -n "$raw_size" converted.img expected.img ||
            fail "$name: the write is not the raw disk's"
        check_clean "$name" "$format"
        run "$tool" write "$name" "$ebr" old.bin
        expect_status 0 "$name: writing back"
        for file in "${name%.vmdk}"*; do
            cmp -s "$file" "before-$file" || fail "$name: $file not as it was after writing back"
        done
        rm -f ./"${name%.vmdk}"* ./before-*
        [ "$failures" -eq 0 ] || exit 1
    done
    ;;
refused)
    # A sector in a block the image does not hold: refused, the file as it was.
    head -c 512 /dev/zero | tr '\0' 'x' >new.bin
    printf '%s\n' 'dynamic.vhd vpc subformat=dynamic' 'sparse.vmdk vmdk subformat=monolithicSparse' \
        'dynamic.vdi vdi static=off' | while read -r name format options; do
        make_container "$name" "$format" "$options"
        cp "$name" before.img
        run "$tool" write "$name" 100000 new.bin
        expect_status 3 "$name: write into a hole"
        grep -q 'does not hold' err || fail "$name: refusal: $(cat err)"
        cmp -s "$name" before.img || fail "$name: changed by a refused write"
        [ "$failures" -eq 0 ] || exit 1
    done
    # Formats read only once converted, and kinds that need a parent or are compressed.
    qemu-img convert -f raw -O qcow2 raw.img disk.qcow2
    qemu-img convert -f raw -O vhdx raw.img disk.vhdx
    qemu-img convert -f raw -O vmdk -o subformat=streamOptimized raw.img stream.vmdk
    qemu-img convert -f raw -O vmdk -o subformat=monolithicSparse raw.img base.vmdk
    qemu-img create -q -f vmdk -b base.vmdk -F vmdk delta.vmdk
    for case in 'disk.qcow2 qcow2 image' 'disk.vhdx VHDX image' \
        'stream.vmdk stream-optimised VMDK' 'delta.vmdk VMDK delta'; do
        name=${case%% *}
        cp "$name" before.img
        run "$tool" info "$name"
        expect_status 2 "$name"
        [ "$(wc -l <err)" -eq 1 ] || fail "$name: not one line: $(cat err)"
        grep -q "${case#* }" err || fail "$name: not named: $(cat err)"
        grep -q "qemu-img convert -O raw" err || fail "$name: no conversion: $(cat err)"
        run "$tool" write "$name" 0 new.bin
        expect_status 2 "$name: write"
        cmp -s "$name" before.img || fail "$name: changed"
    done
    ;;
damaged)
    # damaged NAME WORDS: exit 2, one line naming the fault, the file as it was.
    damaged() {
        cp "$1" before.img
        run "$tool" write "$1" "$ebr" old.bin
        expect_status 2 "$1"
        [ "$(wc -l <err)" -eq 1 ] || fail "$1: not one line: $(cat err)"
        grep -q "$2" err || fail "$1: fault not named ($2): $(cat err)"
        cmp -s "$1" before.img || fail "$1: changed"
    }
    dd if=raw.img of=old.bin bs=512 skip="$ebr" count=1 status=none
    make_container dynamic.vhd vpc subformat=dynamic
    truncate -s -100 dynamic.vhd
    damaged dynamic.vhd 'footer at the end is missing or cut short'
    make_container fixed.vhd vpc subformat=fixed
    truncate -s -100 fixed.vhd
    damaged fixed.vhd 'footer at the end is cut short'
    make_container fixed.vhd vpc subformat=fixed
    size=$(stat -c %s fixed.vhd)
    put_byte fixed.vhd $((size - 512 + 100)) 1
    damaged fixed.vhd 'checksum of its footer is wrong'
    make_container flat.vmdk vmdk subformat=monolithicFlat
    rm flat-flat.vmdk
    damaged flat.vmdk "extent file 'flat-flat.vmdk' cannot be opened"
    make_container flat.vmdk vmdk subformat=monolithicFlat
    head -c 1048576 /dev/zero | tr '\0' ' ' >>flat.vmdk
    damaged flat.vmdk 'VMDK descriptor of 1049088 bytes'
    ;;
*)
    echo "unknown case $2" >&2
    exit 64
    ;;
esac
finish "containers $2"
