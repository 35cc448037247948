#!/bin/sh
# Runs vexmar-inspect on sparse disk images whose volumes the real formatters made (mkfs.fat,
# mkntfs, mkfs.exfat) inside sfdisk and fdisk tables: breaks their boot sectors the way a disk
# moved to another machine has them, repairs them, proves each volume sound with its own
# checker (fsck.fat, mdir, ntfsfix, ntfsinfo, fsck.exfat) and restores the image byte for byte.
# Usage: boot-records.sh PROGRAM fat|ntfs|exfat|big-sectors|geometry|bad
set -eu
PATH=$PATH:/usr/sbin:/sbin
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# shellcheck source=tests/partition/image-helpers.sh
. "$here/image-helpers.sh"
# shellcheck source=tests/partition/boot-record-tools.sh
. "$here/boot-record-tools.sh"

# Primaries and logicals of 512-byte sectors: FAT32, FAT16, FAT12.
case_fat() {
    truncate -s 128M fat.img
    printf 'label: dos\n2048,69632,c\n71680,,5\n73728,20480,6\n96256,8192,1\n' |
        sfdisk -q fat.img
    mkfs.fat -F 32 -s 1 --offset=2048 -h 2048 -g 255/63 fat.img 34816 >/dev/null 2>&1
    mkfs.fat -F 16 --offset=73728 -h 73728 -g 255/63 fat.img 10240 >/dev/null 2>&1
    mkfs.fat -F 12 --offset=96256 -h 96256 -g 255/63 fat.img 4096 >/dev/null 2>&1
    run "$program" --json fat.img
    expect_status 0 "fat.img as made"
    cp out fat.json
    expect_boot fat.json 1 .kind fat32
    expect_boot fat.json 5 .kind fat16
    expect_boot fat.json 6 .kind fat12
    expect_boot fat.json 1 .backup.state same
    expect_boot fat.json 5 .backup.state none
    expect_boot fat.json 1 .hidden_sectors.verdict match
    expect_boot fat.json 6 .total_sectors.verdict fits
    expect_boot fat.json 2 "" null

    # Moved: formatted for 16 heads of 32 sectors at another start; partition 5 counted from
    # its EBR, as older systems wrote it.
    mkfs.fat -F 32 -s 1 --offset=2048 -h 63 -g 16/32 fat.img 34816 >/dev/null 2>&1
    mkfs.fat -F 16 --offset=73728 -h 2048 -g 255/63 fat.img 10240 >/dev/null 2>&1
    mkfs.fat -F 12 --offset=96256 -h 63 -g 255/63 fat.img 4096 >/dev/null 2>&1
    run "$program" --json fat.img
    expect_status 1 "fat.img moved"
    cp out moved.json
    expect_boot moved.json 1 .heads.stored 16
    expect_boot moved.json 1 .heads.verdict mismatch
    expect_boot moved.json 1 .sectors_per_track.verdict mismatch
    expect_boot moved.json 1 .hidden_sectors.expected 2048
    expect_boot moved.json 5 .hidden_sectors.verdict relative
    expect_boot moved.json 6 .hidden_sectors.verdict mismatch
    run "$program" fat.img
    grep -q "boot: FAT32, bytes per sector 512 match, sectors per track 32 (expected 63) mismatch, heads 16 (expected 255) mismatch, hidden sectors 63 (expected 2048) mismatch, total sectors 69632 of 69632 fits, backup same" out ||
        fail "fat.img: no boot line for partition 1: $(cat out)"
    cp fat.img moved.img
    run "$program" --fix moved.img
    expect_status 1 "--fix without --write"
    grep -q "partition 1 boot record: sectors per track 32 -> 63, heads 16 -> 255, hidden sectors 63 -> 2048, in the main copy and the backup" out ||
        fail "the plan does not list partition 1's boot record: $(cat out)"
    cmp -s fat.img moved.img || fail "--fix without --write wrote"

    repair fat.img
    only_fields fat.img.before fat.img fat $((2048 * 512)) $((2054 * 512)) $((96256 * 512))
    run "$program" --json fat.img
    cp out repaired.json
    expect_boot repaired.json 1 .heads.verdict match
    expect_boot repaired.json 1 .backup.state same
    expect_boot repaired.json 5 .hidden_sectors.verdict relative
    expect_boot repaired.json 6 .hidden_sectors.stored 96256
    check_fat fat.img 2048 69632 512
    check_fat fat.img 73728 20480 512
    check_fat fat.img 96256 8192 512

    # The relative count only when asked.
    cp fat.img relative.img
    cp fat.img.backup first.backup
    repair relative.img --absolute-hidden
    run "$program" --json relative.img
    expect_boot out 5 .hidden_sectors.verdict match
    check_fat relative.img 73728 20480 512
    restore_and_compare relative.img
    mv first.backup fat.img.backup
    restore_and_compare fat.img
    cmp -s fat.img moved.img || fail "fat.img: not the moved image after --restore"
}

# Primary and logical NTFS volumes.
case_ntfs() {
    truncate -s 64M ntfs.img
    printf 'label: dos\n2048,30720,7\n34816,,5\n36864,20480,7\n' | sfdisk -q ntfs.img
    make_ntfs ntfs.img 2048 30720 512 2048 255 63
    make_ntfs ntfs.img 36864 20480 512 36864 255 63
    run "$program" --json ntfs.img
    expect_status 0 "ntfs.img as made"
    expect_boot out 1 .kind ntfs
    expect_boot out 5 .backup.state same
    expect_boot out 5 .backup.offset $(((36864 + 20479) * 512))
    expect_boot out 5 .total_sectors.verdict fits

    make_ntfs ntfs.img 2048 30720 512 63 16 32
    make_ntfs ntfs.img 36864 20480 512 63 240 63
    run "$program" --json ntfs.img
    expect_status 1 "ntfs.img moved"
    expect_boot out 1 .heads.verdict mismatch
    expect_boot out 5 .heads.stored 240
    expect_boot out 5 .hidden_sectors.verdict mismatch
    cp ntfs.img moved.img
    repair ntfs.img
    only_fields ntfs.img.before ntfs.img ntfs $((2048 * 512)) $((32767 * 512)) \
        $((36864 * 512)) $((57343 * 512))
    run "$program" --json ntfs.img
    expect_status 0 "ntfs.img repaired"
    expect_boot out 1 .hidden_sectors.stored 2048
    expect_boot out 5 .backup.state same
    check_ntfs ntfs.img 2048 30720 512
    check_ntfs ntfs.img 36864 20480 512
    restore_and_compare ntfs.img
}

# Primary and logical exFAT volumes, whose partition offset a formatter on a file leaves 0.
case_exfat() {
    truncate -s 64M exfat.img
    printf 'label: dos\n2048,20480,7\n24576,,5\n26624,20480,7\n' | sfdisk -q exfat.img
    make_exfat exfat.img 2048 20480
    make_exfat exfat.img 26624 20480
    run "$program" --json exfat.img
    expect_status 0 "exfat.img as made"
    expect_boot out 1 .kind exfat
    expect_boot out 1 .partition_offset.verdict ignored
    expect_boot out 5 .backup.state same
    expect_boot out 5 .heads null

    # Formatted for another start, with both checksums right: the checker agrees first.
    exfat_set_offset exfat.img 2048 512 63
    exfat_set_offset exfat.img 26624 512 $((26624 - 24576))
    check_exfat exfat.img 2048 20480
    run "$program" --json exfat.img
    expect_status 1 "exfat.img moved"
    expect_boot out 1 .partition_offset.verdict mismatch
    expect_boot out 5 .partition_offset.verdict relative
    expect_boot out 1 .problems "[]"
    repair exfat.img --absolute-hidden
    only_fields exfat.img.before exfat.img exfat $((2048 * 512)) $((2060 * 512)) \
        $((26624 * 512)) $((26636 * 512))
    run "$program" --json exfat.img
    expect_boot out 1 .partition_offset.stored 2048
    expect_boot out 5 .partition_offset.stored 26624
    for start in 2048 26624; do
        for region in 0 12; do
            at=$(((start + region) * 512))
            [ "$(exfat_checksum exfat.img "$at" 512)" = "$(get_le exfat.img $((at + 5632)) 4)" ] ||
                fail "exfat.img: the region at $at has a wrong checksum after the repair"
        done
        check_exfat exfat.img "$start" 20480
    done
    restore_and_compare exfat.img

    # A checksum already wrong: the volume is refused, and nothing is written.
    put_byte exfat.img $((2048 * 512 + 300)) 7
    cp exfat.img unsealed.img
    run "$program" --json exfat.img
    expect_boot out 1 .problems '["checksum-wrong"]'
    run "$program" --fix --write --backup refused.backup exfat.img
    expect_status 3 "exfat.img with a wrong checksum"
    grep -q "partition 1 boot record: partition offset 63 -> 2048: not repaired: a boot region's checksum was already wrong" out ||
        fail "the refusal is not said: $(cat out)"
    cmp -s exfat.img unsealed.img || fail "exfat.img: a refused volume was written"
}

# 4096-byte sectors, in a table fdisk -b 4096 writes: FAT32, NTFS and FAT16. mtools reads no FAT32
# volume of 4096-byte sectors, so mdir checks only the FAT16 one; fsck.fat checks both.
case_big_sectors() {
    truncate -s 256M big.img
    printf 'n\np\n1\n256\n16639\nn\ne\n2\n16640\n\nn\n16896\n40959\nn\n41216\n57599\nw\n' |
        fdisk -b 4096 big.img >/dev/null 2>&1
    mkfs.fat -F 32 -S 4096 -s 1 --offset=256 -h 63 -g 16/32 big.img 65536 >/dev/null 2>&1
    make_ntfs big.img 16896 24064 4096 100 16 32
    mkfs.fat -F 16 -S 4096 --offset=41216 -h 63 -g 16/32 big.img 65536 >/dev/null 2>&1
    run "$program" --json --sector-size 4096 big.img
    expect_status 1 "big.img moved"
    expect_boot out 1 .bytes_per_sector.verdict match
    expect_boot out 1 .bytes_per_sector.stored 4096
    expect_boot out 1 .hidden_sectors.expected 256
    expect_boot out 5 .kind ntfs
    expect_boot out 5 .heads.verdict mismatch
    repair big.img --sector-size 4096
    only_fields big.img.before big.img fat $((256 * 4096)) $((262 * 4096)) \
        $((16896 * 4096)) $((40959 * 4096)) $((41216 * 4096))
    run "$program" --json --sector-size 4096 big.img
    expect_status 0 "big.img repaired"
    expect_boot out 5 .hidden_sectors.stored 16896
    expect_boot out 6 .hidden_sectors.stored 41216
    volume big.img 256 16384 4096 check.vol
    fsck.fat -n check.vol >fsck.out 2>&1 || fail "fsck.fat -n at 256: $(cat fsck.out)"
    check_ntfs big.img 16896 24064 4096
    check_fat big.img 41216 16384 4096
    restore_and_compare big.img
}

# The boot records' geometry as evidence: on a disk past 8 GiB, all its tuples markers, they tell
# the geometry; on a table that does not settle it, they are not written without the user's.
case_geometry() {
    truncate -s 12G markers.img
    printf 'label: dos\n20000000,69632,c\n20100000,65536,7\n' | sfdisk -q markers.img
    mkfs.fat -F 32 -s 1 --offset=20000000 -h 20000000 -g 16/63 markers.img 34816 >/dev/null 2>&1
    make_ntfs markers.img 20100000 65536 512 20100000 16 63
    run "$program" --json markers.img
    expect_status 0 "markers.img"
    [ "$(jq -r '.geometry | "\(.heads)/\(.sectors) \(.source)"' out)" = "16/63 boot-records" ] ||
        fail "markers.img: geometry $(jq -c .geometry out), expected 16/63 from the boot records"
    run "$program" markers.img
    grep -q "Geometry: 16 heads, 63 sectors per track (stored alike in every boot record)" out ||
        fail "markers.img: the geometry's source is not said: $(cat out)"

    # When they disagree, they tell nothing. The markers 1023/254/63 name no geometry, since tools
    # write them whatever the geometry: the default is used, and nothing is written until the user
    # names it.
    make_ntfs markers.img 20100000 65536 512 20100000 255 63
    run "$program" --json markers.img
    expect_status 1 "markers.img, boot records disagreeing"
    [ "$(jq -c '.geometry | [.source, .generic_markers_only, .boot_records_disagree]' out)" = \
        '["default",true,true]' ] || fail "markers.img: $(jq -c '.geometry | del(.candidates)' out)"
    cp markers.img markers.unsure
    run "$program" --fix --write --backup markers.unsure.backup markers.img
    expect_status 3 "markers.img, boot records disagreeing: --fix --write"
    same markers.img markers.unsure 0 2048 20000000 165536 ||
        fail "markers.img: written on the markers' preference alone"
    [ ! -e markers.unsure.backup ] || fail "markers.img: a backup of a refused write was left"
    repair markers.img --heads 255 --sectors 63
    run "$program" --json markers.img
    expect_boot out 1 .heads.stored 255
    check_fat markers.img 20000000 69632 512
    restore_and_compare markers.img 0 2048 20000000 165536

    # Three volumes, two formatted for 240/63 and one for 255/63: the count of each is said.
    truncate -s 12G three.img
    printf 'label: dos\n20000000,69632,c\n20100000,65536,c\n20200000,65536,c\n' | sfdisk -q three.img
    mkfs.fat -F 32 -s 1 --offset=20000000 -h 20000000 -g 240/63 three.img 34816 >/dev/null 2>&1
    mkfs.fat -F 32 -s 1 --offset=20100000 -h 20100000 -g 240/63 three.img 32768 >/dev/null 2>&1
    mkfs.fat -F 32 -s 1 --offset=20200000 -h 20200000 -g 255/63 three.img 32768 >/dev/null 2>&1
    run "$program" three.img
    expect_status 1 "three.img"
    grep -qx "Geometry: 255 heads, 63 sectors per track (the default; the boot records disagree: 2 store 240/63, 1 stores 255/63); 255/63: LBA-assisted translation of a 12 GiB disk and large translation of the ATA drive geometry 16383/16/63" out ||
        fail "three.img: the disagreement is not said: $(head -n 5 out)"
    run "$program" --json three.img
    [ "$(jq -c '[.geometry.boot_geometries[] | [.heads, .sectors, .records]]' out)" = \
        '[[240,63,2],[255,63,1]]' ] || fail "three.img: $(jq -c '.geometry.boot_geometries' out)"
    run "$program" --fix --write --backup three.backup three.img
    expect_status 3 "three.img: --fix --write"
    [ ! -e three.backup ] || fail "three.img: written on boot records that disagree"

    # Tuples all on cylinder 0 fit 33 to 255 heads alike: not evidence enough to write a boot
    # record's geometry. The user's geometry is.
    truncate -s 16M small.img
    printf 'label: dos\n2048,12000,1\n' | sfdisk -q small.img
    mkfs.fat -F 12 --offset=2048 -h 2048 -g 16/32 small.img 6000 >/dev/null 2>&1
    cp small.img small.before
    run "$program" --fix --write --backup weak.backup small.img
    expect_status 3 "a repair on a geometry the table does not settle"
    grep -q "partition 1 boot record: sectors per track 32 -> 63, heads 16 -> 255: not repaired: the geometry is not certain enough to write on" out ||
        fail "small.img: the weak geometry is not said: $(cat out)"
    same small.img small.before || fail "small.img: written on an unsettled geometry"
    repair small.img --heads 255 --sectors 63
    check_fat small.img 2048 12000 512
    restore_and_compare small.img
}

# Boot sectors that make no sense: shown as problems, never a crash, never written.
case_bad() {
    truncate -s 64M bad.img
    printf 'label: dos\n2048,8192,1\n10240,8192,1\n18432,8192,1\n26624,,5\n28672,16384,7\n47104,8192,7\n' |
        sfdisk -q bad.img
    for start in 2048 10240; do
        mkfs.fat -F 12 --offset=$start -h 63 -g 255/63 bad.img 4096 >/dev/null 2>&1
    done
    put_le bad.img $((2048 * 512 + 11)) 2 0   # bytes per sector 0
    put_byte bad.img $((10240 * 512 + 16)) 9 # nine FATs
    # A volume twice its partition's size, with a wrong start.
    mkfs.fat -F 12 --offset=18432 -h 63 -g 255/63 bad.img 8192 >/dev/null 2>&1
    # An NTFS volume whose total runs past the disk's end, so its backup is past it too.
    make_ntfs bad.img 28672 16384 512 63 255 63
    put_le bad.img $((28672 * 512 + 40)) 8 200000
    # A volume cut short: the partition, the first sector of its exFAT region, then the disk end.
    truncate -s $((47104 * 512 + 512)) bad.img
    truncate -s 4M exfat.vol && mkfs.exfat exfat.vol >/dev/null
    dd if=exfat.vol of=bad.img bs=512 seek=47104 count=1 conv=notrunc status=none
    cp bad.img bad.before
    run "$program" --json bad.img
    expect_status 1 "bad.img"
    expect_boot out 1 .problems '["invalid-fields"]'
    expect_boot out 2 .problems '["invalid-fields"]'
    expect_boot out 3 .total_sectors.verdict larger
    expect_boot out 5 .problems '["backup-unreadable"]'
    expect_boot out 5 .backup.state unreadable
    expect_boot out 6 .problems '["truncated"]'
    run "$program" bad.img
    expect_status 1 "bad.img, text"
    grep -q "partition 5 boot record: its backup lies past the end of the disk" err ||
        fail "bad.img: the unreadable backup is not said: $(cat err)"
    run "$program" --fix --write --backup bad.backup bad.img
    expect_status 3 "bad.img, --fix --write"
    grep -q "partition 3 boot record: hidden sectors 63 -> 18432: not repaired: the volume is larger than its partition" out ||
        fail "bad.img: the larger volume's refusal: $(cat out)"
    grep -q "partition 5 boot record: hidden sectors 63 -> 28672: not repaired: its backup cannot be changed with it" out ||
        fail "bad.img: the unreadable backup's refusal: $(cat out)"
    cmp -s bad.img bad.before || fail "bad.img: a bad boot sector was written"

    # A region cut off by the disk's end names no field, and is refused all the same.
    truncate -s $((2054 * 512)) cut.img
    printf 'label: dos\n2048,6,7\n' | sfdisk -q cut.img 2>/dev/null
    dd if=exfat.vol of=cut.img bs=512 seek=2048 count=6 conv=notrunc status=none
    cp cut.img cut.before
    run "$program" --fix cut.img
    expect_status 1 "cut.img, --fix"
    run "$program" --fix --write --backup cut.backup cut.img
    expect_status 3 "cut.img, --fix --write"
    grep -q "partition 1 boot record: not repaired: its boot region is cut off by the disk's end" out ||
        fail "cut.img: the refusal is not said: $(cat out)"
    cmp -s cut.img cut.before || fail "cut.img: written"

    run "$program" --absolute-hidden bad.img
    expect_status 2 "--absolute-hidden without --fix"
    grep -q "absolute-hidden goes with --fix" err || fail "--absolute-hidden alone: $(cat err)"
}

case "$2" in
fat) case_fat ;;
ntfs) case_ntfs ;;
exfat) case_exfat ;;
big-sectors) case_big_sectors ;;
geometry) case_geometry ;;
bad) case_bad ;;
*)
    echo "unknown case $2" >&2
    exit 2
    ;;
esac
finish "$2"
