#!/bin/sh
# vexmar-inspect on disks in the containers qemu-img makes from a raw disk with an sfdisk table,
# a FAT and an NTFS volume and two broken CHS fields: the report names the container and the
# geometry it stores; a repair through it is the raw disk's repair, keeps qemu-img check clean
# and is undone to the container file's byte; what cannot be read is refused with one line and
# left as it was.
# Usage: inspect-containers.sh PROGRAM repair|report|refused|damaged
set -eu
PATH=$PATH:/usr/sbin:/sbin
program=$1
which=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# shellcheck source=tests/partition/image-helpers.sh
. "$here/image-helpers.sh"
# shellcheck source=tests/partition/boot-record-tools.sh
. "$here/boot-record-tools.sh"

# The MBR's first entry's first head and the EBR's entry's last sector broken.
printf 'label: dos\n,20M,06\n,,5\n,10M,07\n' | dos_image good.img 100M
fat_start=$(sfdisk --json good.img | jq '.partitiontable.partitions[0].start')
ntfs_start=$(sfdisk --json good.img | jq '.partitiontable.partitions[2].start')
ebr=$(sfdisk --json good.img | jq '.partitiontable.partitions[1].start')
truncate -s 20M fat.vol
mkfs.fat -F 16 -h "$fat_start" -g 255/63 fat.vol >/dev/null
place fat.vol good.img "$fat_start" 512
make_ntfs good.img "$ntfs_start" 20480 512 "$ntfs_start" 255 63
cp good.img broken.img
put_byte broken.img 447 7
put_byte broken.img $((ebr * 512 + 446 + 6)) 9
raw_size=$(stat -c %s broken.img)

make_container() {
    rm -f "$1" "${1%.vmdk}-flat.vmdk"
    qemu-img convert -f raw -O "$2" -o "$3" broken.img "$1"
}

# The files a container is made of: a flat VMDK's extent beside its descriptor.
parts_of() {
    echo "$1"
    [ ! -e "${1%.vmdk}-flat.vmdk" ] || echo "${1%.vmdk}-flat.vmdk"
}

check_clean() {
    case $2 in
    vpc) ;; # qemu-img checks no VHD
    *) qemu-img check -q -f "$2" "$1" || fail "$1: qemu-img check finds faults" ;;
    esac
}

case $which in
repair)
    cp broken.img repaired.img
    run "$program" --fix --write --backup raw.backup repaired.img
    expect_status 0 "raw: --fix --write"
    cmp -s repaired.img good.img || fail "raw: the repair does not give the tool's table back"
    printf '%s\n' "$containers" | while read -r name format options kind; do
        make_container "$name" "$format" "$options"
        for file in $(parts_of "$name"); do cp "$file" "$file.before"; done
        run "$program" --fix --write --backup "$name.backup" "$name"
        expect_status 0 "$name: --fix --write"
        grep -q "Wrote, synced and read back 2 sectors" out || fail "$name: $(cat out err)"
        qemu-img convert -f "$format" -O raw "$name" converted.img
        cmp -s -n "$raw_size" converted.img repaired.img ||
            fail "$name: repaired otherwise than the raw disk"
        check_fat converted.img "$fat_start" 40960 512
        check_ntfs converted.img "$ntfs_start" 20480 512
        check_clean "$name" "$format"
        virtual=$(qemu-img info -f "$format" --output=json "$name" | jq '."virtual-size"')
        grep -qx "target-size $virtual" "$name.backup" ||
            fail "$name: the backup is not of the virtual disk's $virtual bytes"
        run "$program" --restore "$name.backup" "$name"
        expect_status 0 "$name: --restore"
        for file in $(parts_of "$name"); do
            cmp -s "$file" "$file.before" || fail "$name: --restore leaves $file otherwise"
        done
        [ "$failures" -eq 0 ] || exit 1
    done
    ;;
report)
    printf '%s\n' "$containers" | while read -r name format options kind; do
        make_container "$name" "$format" "$options"
        sectors=$(($(qemu-img info -f "$format" --output=json "$name" | jq '."virtual-size"') / 512))
        run "$program" "$name"
        expect_status 1 "$name"
        grep -qxF "Disk $name: $sectors sectors of 512 bytes" out || fail "$name: $(head -n 1 out)"
        grep -qxF "Container: $kind, a virtual disk of $sectors sectors" out ||
            fail "$name: container not named: $(cat out)"
        run "$program" --json "$name"
        [ "$(jq -r .container out)" = "$kind" ] || fail "$name: JSON container $(jq .container out)"
        [ "$(jq .sectors out)" = "$sectors" ] || fail "$name: JSON sectors $(jq .sectors out)"
        [ "$failures" -eq 0 ] || exit 1
    done
    # The geometries the images store, beside the table's 255/63.
    for case in 'dynamic.vhd vpc subformat=dynamic|1004/12/17 in its VHD footer' \
        'fixed.vhd vpc subformat=fixed|1004/12/17 in its VHD footer' \
        'sparse.vmdk vmdk subformat=monolithicSparse|203/16/63 in its VMDK ddb.geometry'; do
        set -- ${case%|*}
        make_container "$1" "$2" "$3"
        run "$program" "$1"
        want=${case#*|}
        line="Stored by the image: $want (cylinders/heads/sectors)"
        grep -qxF "$line" out || fail "$1: not '$line': $(cat out)"
        grep -q '^Geometry: 255 heads, 63 sectors per track' out ||
            fail "$1: the table's geometry: $(cat out)"
        # The first geometry stored is the image's, which the geometry's words explain.
        stored=${want%% *}
        image="Image: the $(echo "${1#*.}" | tr a-z A-Z) stores $stored (cylinders/heads/sectors);"
        image="$image the image presents $stored to the emulated controller;"
        grep -qxF "$image the table's tuples follow 255/63" out || fail "$1: not '$image': $(cat out)"
        run "$program" --json "$1"
        for key in .stored_geometries[0] .geometry.image; do
            geometry=$(jq -r "$key"' | "\(.cylinders)/\(.heads)/\(.sectors)"' out)
            [ "$geometry" = "$stored" ] || fail "$1: JSON $key $geometry"
        done
    done
    # A raw disk is reported as before: no container, no stored geometry.
    run "$program" broken.img
    ! grep -q '^Container:\|^Image:\|^Stored by the image' out || fail "raw: $(cat out)"
    run "$program" --json broken.img
    jq -e 'has("container") or has("stored_geometries") | not' out >/dev/null ||
        fail "raw: JSON names a container"
    ;;
refused)
    # Formats read only once converted: one line naming the format and the conversion, in
    # every mode, and nothing written.
    cp broken.img target.img
    run "$program" --fix --write --backup raw.backup target.img
    expect_status 0 "raw: --fix --write"
    for case in 'disk.qcow2 qcow2|qcow2 image' 'disk.vhdx vhdx|VHDX image'; do
        set -- ${case%|*}
        qemu-img convert -f raw -O "$2" broken.img "$1"
        cp "$1" before.img
        for mode in '' '--fix --write' "--restore raw.backup"; do
            # shellcheck disable=SC2086
            run "$program" $mode "$1"
            expect_status 2 "$1 ${mode:-inspected}"
            [ "$(wc -l <err)" -eq 1 ] || fail "$1 $mode: not one line: $(cat err)"
            grep -q "${case#*|}" err || fail "$1 $mode: not named: $(cat err)"
            grep -q "qemu-img convert -O raw" err || fail "$1 $mode: no conversion: $(cat err)"
        done
        cmp -s "$1" before.img || fail "$1: changed"
        [ "$(find . -name '*.backup')" = ./raw.backup ] || fail "$1: a backup was left"
    done
    ;;
damaged)
    # damaged NAME WORDS: one line naming the fault, exit 2, for reading and for repairing;
    # the files as they were and no backup left.
    damaged() {
        for file in $(parts_of "$1"); do cp "$file" "$file.before"; done
        for mode in '' '--fix --write'; do
            # shellcheck disable=SC2086
            run "$program" $mode "$1"
            expect_status 2 "$1 ${mode:-inspected}"
            [ "$(wc -l <err)" -eq 1 ] || fail "$1 $mode: not one line: $(cat err)"
            grep -q "$2" err || fail "$1 $mode: fault not named ($2): $(cat err)"
        done
        for file in $(parts_of "$1"); do
            cmp -s "$file" "$file.before" || fail "$1: $file changed"
        done
        [ -z "$(find . -name '*.backup')" ] || fail "$1: a backup was left"
        rm -f ./*.before
    }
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
    # The dynamic header at byte 512, its block table at the byte it names (big-endian).
    make_container dynamic.vhd vpc subformat=dynamic
    table=$(od -An -v -tu1 -j $((512 + 16)) -N 8 dynamic.vhd |
        awk '{ for (i = 1; i <= NF; i++) v = v * 256 + $i } END { printf "%.0f\n", v }')
    cp dynamic.vhd whole.vhd
    put_byte dynamic.vhd "$table" 127
    damaged dynamic.vhd 'block 0 reaches past'
    cp whole.vhd dynamic.vhd
    for i in 0 1 2; do put_byte dynamic.vhd $((table + i)) 0; done
    put_byte dynamic.vhd $((table + 3)) $((table / 512))
    damaged dynamic.vhd 'overlaps its block 0'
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
finish "inspect containers $which"
