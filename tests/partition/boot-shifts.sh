#!/bin/sh
# Volumes that the real formatters made (mkfs.fat, mkntfs, mkfs.exfat), with files inside,
# whose partition's entry is moved a few sectors off them with sfdisk, onto their own backup
# boot sector too; and volumes whose main boot record names a wrong total. vexmar-inspect must
# report the evidence, and --fix --write must write nothing on a shifted entry and nothing but a
# main copy's fields where a backup is no copy; each volume's checker and its files then prove
# it, and --restore gives back the image byte for byte.
# Usage: boot-shifts.sh PROGRAM fat32|fat16|ntfs|exfat|totals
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

start=2048
# mtools reads a FAT32 volume only from 65525 clusters on.
count=69632
# Both ways from a sector to a track of 63, and onto FAT32's and exFAT's backup positions.
shifts="-63 -32 -12 -6 -2 -1 1 2 6 12 32 63"

head -c 3000000 /dev/urandom >data.bin

# table IMAGE START TYPE: the one partition, of count sectors, at START.
table() {
    printf 'label: dos\n%s,%s,%s\n' "$2" "$count" "$3" | sfdisk -q "$1" 2>sfdisk.out ||
        fail "sfdisk: $(cat sfdisk.out)"
}

# not_zero FILE SECTOR: the sector holds something, so that writing there would harm.
not_zero() {
    [ "$(dd if="$1" bs=512 skip="$2" count=1 status=none | tr -d '\000' | wc -c)" -gt 0 ]
}

check_files() {
    case $2 in
    fat*)
        mcopy -n -i "$1@@$((start * 512))" ::data.bin back.bin 2>mcopy.out ||
            fail "$1: mcopy: $(cat mcopy.out)"
        ;;
    ntfs)
        volume "$1" "$start" "$count" 512 files.vol
        ntfscat files.vol data.bin >back.bin 2>ntfscat.out || fail "$1: ntfscat: $(cat ntfscat.out)"
        ;;
    *) return ;;
    esac
    cmp -s back.bin data.bin || fail "$1: data.bin does not read back unchanged"
}

check_volume() {
    case $2 in
    fat*) check_fat "$1" "$start" "$count" 512 ;;
    ntfs) check_ntfs "$1" "$start" "$count" 512 ;;
    exfat) check_exfat "$1" "$start" "$count" ;;
    esac
    check_files "$1" "$2"
}

# make KIND: disk.img with the volume at start, formatted for 16 heads of 63 sectors, its files
# written; exFAT's partition offset set as a formatter that knew the start leaves it.
make() {
    rm -f disk.img
    truncate -s 64M disk.img
    case $1 in
    fat32 | fat16)
        table disk.img "$start" c
        # One sector per cluster makes enough clusters for FAT32, too many for FAT16.
        cluster=$([ "$1" = fat32 ] && echo 1 || echo 4)
        mkfs.fat -F "${1#fat}" -s "$cluster" --offset="$start" -h "$start" -g 16/63 disk.img \
            $((count / 2)) >mkfs.out 2>&1 || fail "mkfs.fat: $(cat mkfs.out)"
        mcopy -i "disk.img@@$((start * 512))" data.bin ::data.bin
        ;;
    ntfs)
        table disk.img "$start" 7
        truncate -s $((count * 512)) made.vol
        mkntfs -q -F -Q -s 512 -p "$start" -H 16 -S 63 made.vol >/dev/null 2>&1
        ntfscp made.vol data.bin data.bin >/dev/null 2>&1 || fail "ntfscp failed"
        place made.vol disk.img "$start" 512
        ;;
    exfat)
        table disk.img "$start" 7
        make_exfat disk.img "$start" "$count"
        exfat_set_offset disk.img "$start" 512 "$start"
        ;;
    esac
}

# A shifted entry is reported with the sector its volume's boot record names, and nothing is
# written; an entry on the volume's own backup is refused (status 3) where a field would change.
case_shifts() {
    fs=$1
    make "$fs"
    type=$(sfdisk --part-type disk.img 1)
    check_volume disk.img "$fs"
    for shift in $shifts; do
        table disk.img $((start + shift)) "$type"
        cp disk.img before.img
        run "$program" --json disk.img
        expect_status 1 "$fs shifted by $shift"
        expect_boot out 1 .start_shift.sector "$start"
        expect_boot out 1 .start_shift.names "$start"
        refused=1
        case $fs/$shift in
        fat32/6 | exfat/12)
            expect_boot out 1 .start_shift.first_holds_backup true
            refused=3
            ;;
        esac
        run "$program" --fix --write --backup shifted.backup disk.img
        expect_status "$refused" "$fs shifted by $shift: --fix --write"
        if [ "$refused" -eq 3 ]; then
            grep -q "not repaired: the partition's start may be off" out ||
                fail "$fs shifted by $shift: no refusal: $(cat out)"
        fi
        grep -q "partition 1's start may be $(echo "$shift" | tr -d -) sectors\? off: " err ||
            fail "$fs shifted by $shift: the evidence is not said: $(cat err)"
        cmp -s disk.img before.img || fail "$fs shifted by $shift: written"
        [ ! -e shifted.backup ] || fail "$fs shifted by $shift: a backup was left"
    done
    table disk.img "$start" "$type"
    check_volume disk.img "$fs"

    # In place, the same volume is repaired, and proved.
    if [ "$fs" = exfat ]; then
        exfat_set_offset disk.img "$start" 512 63
    fi
    repair disk.img
    check_volume disk.img "$fs"
    restore_and_compare disk.img
}

# exFAT from a formatter on a file names no start: only its backup region at the entry's start
# is evidence, and the offset it ignores is never repaired to follow.
case_unnamed_exfat() {
    truncate -s 64M disk.img
    table disk.img "$start" 7
    make_exfat disk.img "$start" "$count"
    for shift in -1 1 12; do
        table disk.img $((start + shift)) 7
        cp disk.img before.img
        run "$program" --json disk.img
        if [ "$shift" -eq 12 ]; then
            expect_status 1 "unnamed exFAT shifted by 12"
            expect_boot out 1 .start_shift '{"sector":2048,"kind":"exfat","names":0,"first_holds_backup":true,"text":"start may be 12 sectors off: the partition'"'"'s first sector holds the backup of an exFAT boot record at 2048"}'
        else
            expect_status 0 "unnamed exFAT shifted by $shift"
            expect_boot out 1 .kind unknown
        fi
        run "$program" --fix --write disk.img
        cmp -s disk.img before.img || fail "unnamed exFAT shifted by $shift: written"
    done
    table disk.img "$start" 7
    check_exfat disk.img "$start" "$count"
}

# wrong_total IMAGE KIND DIFFERENCE: the main boot record's total changed, its checksum sealed
# again for exFAT, as a damaged or hand-edited main copy has it; the backup keeps the right one.
wrong_total() {
    base=$((start * 512))
    case $2 in
    ntfs)
        put_le "$1" $((base + 40)) 8 $(($(get_le "$1" $((base + 40)) 8) + $3))
        ;;
    fat32)
        put_le "$1" $((base + 32)) 4 $(($(get_le "$1" $((base + 32)) 4) + $3))
        ;;
    exfat)
        put_le "$1" $((base + 72)) 8 $(($(get_le "$1" $((base + 72)) 8) + $3))
        exfat_seal "$1" "$base" 512
        ;;
    esac
}

# A backup whose place the wrong total names (NTFS), or whose own total is the right one, is no
# copy: only the main copy's wrong fields are written, never a byte where the backup belongs.
case_totals() {
    for fs in ntfs fat32 exfat; do
        if [ "$fs" = ntfs ]; then
            # fills the volume to past the wrong total
            head -c 30000000 /dev/urandom >data.bin
        else
            head -c 3000000 /dev/urandom >data.bin
        fi
        make "$fs"
        if [ "$fs" = exfat ]; then
            exfat_set_offset disk.img "$start" 512 63
        fi
        wrong_total disk.img "$fs" -8
        if [ "$fs" = ntfs ]; then
            named=$((start + $(get_le disk.img $((start * 512 + 40)) 8)))
            not_zero disk.img "$named" || fail "the file does not reach sector $named"
        fi
        run "$program" --json disk.img
        expect_status 1 "$fs, its total 8 too small"
        expect_boot out 1 .backup.state not-a-copy
        expect_boot out 1 .problems '["no-backup-copy"]'
        volume disk.img "$start" "$count" 512 before.vol
        ntfsfix -n before.vol >ntfsfix.before 2>&1 || true
        cp disk.img disk.img.before
        run "$program" --fix --write --backup disk.img.backup disk.img
        expect_status 1 "$fs, its total 8 too small: --fix --write"
        grep -q "in the main copy alone: no copy of the boot record at sector" out ||
            fail "$fs: the plan does not say the backup is left alone: $(cat out)"
        only_fields disk.img.before disk.img "$( [ "$fs" = exfat ] && echo exfat || echo fat)" \
            $((start * 512))
        check_files disk.img "$fs"
        if [ "$fs" = ntfs ]; then
            # ntfsfix looks for the alternate boot sector where the total names it, and says so
            # before the repair as after it.
            volume disk.img "$start" "$count" 512 after.vol
            ntfsfix -n after.vol >ntfsfix.after 2>&1 || true
            cmp -s ntfsfix.before ntfsfix.after ||
                fail "ntfsfix -n: $(cat ntfsfix.before) became $(cat ntfsfix.after)"
            ntfsinfo -m after.vol >ntfsinfo.out 2>&1 || fail "ntfsinfo: $(cat ntfsinfo.out)"
        fi
        restore_and_compare disk.img
        rm disk.img.backup
    done

    # Too large: its backup's place lies past the partition, and nothing is written.
    make ntfs
    wrong_total disk.img ntfs 8
    cp disk.img before.img
    run "$program" --fix --write --backup larger.backup disk.img
    expect_status 3 "ntfs, its total 8 too large: --fix --write"
    grep -q "not repaired: the volume is larger than its partition" out ||
        fail "ntfs, its total 8 too large: no refusal: $(cat out)"
    cmp -s disk.img before.img || fail "ntfs, its total 8 too large: written"
}

case "$2" in
fat32 | fat16 | ntfs) case_shifts "$2" ;;
exfat)
    case_shifts exfat
    case_unnamed_exfat
    ;;
totals) case_totals ;;
*)
    echo "unknown case $2" >&2
    exit 2
    ;;
esac
finish "$2"
