# Shell functions of boot-records.sh, beside the shared ones of image-helpers.sh: numbers put
# and read, the exFAT checksum computed apart from the program, volumes made, copied and checked
# by their own tools, the inspector's JSON read, and images compared. Sourced after
# image-helpers.sh; it expects program to name the inspector and the current folder to be a
# scratch folder.
# shellcheck shell=sh disable=SC2154

# put_le FILE OFFSET WIDTH VALUE
put_le() {
    i=0
    while [ "$i" -lt "$3" ]; do
        put_byte "$1" $(($2 + i)) $((($4 >> (8 * i)) & 255))
        i=$((i + 1))
    done
}

# get_le FILE OFFSET WIDTH
get_le() {
    od -An -v -tu1 -j "$2" -N "$3" "$1" |
        awk '{ for (i = 1; i <= NF; i++) { v += $i * m; m *= 256 } } BEGIN { m = 1 }
             END { printf "%.0f\n", v }'
}

# The exFAT boot checksum of the 12-sector region at byte OFFSET, computed apart from the
# program: every byte of sectors 0 to 10 but the volume flags (106, 107) and the percent in use
# (112), rotated right by one bit before each is added.
# exfat_checksum FILE OFFSET SECTOR_SIZE
exfat_checksum() {
    od -An -v -tu1 -j "$2" -N $((11 * $3)) "$1" | awk '
        { for (i = 1; i <= NF; i++) {
            if (n != 106 && n != 107 && n != 112)
                sum = ((sum % 2) * 2147483648 + int(sum / 2) + $i) % 4294967296
            n++ } }
        END { printf "%.0f\n", sum }'
}

# Fills sector 11 of the region at byte OFFSET with its checksum, as a formatter would: the
# first copy put down, then the filled part doubled until the sector is full.
# exfat_seal FILE OFFSET SECTOR_SIZE
exfat_seal() {
    sum=$(exfat_checksum "$1" "$2" "$3")
    at=$(($2 + 11 * $3))
    put_le "$1" "$at" 4 "$sum"
    filled=4
    while [ "$filled" -lt "$3" ]; do
        dd if="$1" of="$1" bs="$filled" skip=$((at / filled)) seek=$((at / filled + 1)) count=1 \
            conv=notrunc status=none
        filled=$((filled * 2))
    done
}

# Sets an exFAT volume's partition offset in both regions and seals both, as a formatter that
# knew another start would have left it.
# exfat_set_offset IMAGE START_SECTOR SECTOR_SIZE OFFSET
exfat_set_offset() {
    for region in 0 12; do
        base=$(($2 * $3 + region * $3))
        put_le "$1" $((base + 64)) 8 "$4"
        exfat_seal "$1" "$base" "$3"
    done
}

# volume IMAGE START COUNT SECTOR_SIZE OUT: copies a partition out of the image.
volume() {
    dd if="$1" of="$5" bs="$4" skip="$2" count="$3" status=none
}

# place FILE IMAGE START SECTOR_SIZE: copies a volume made in a file into the image.
place() {
    dd if="$1" of="$2" bs="$4" seek="$3" conv=notrunc status=none
}

# make_ntfs IMAGE START COUNT SECTOR_SIZE HIDDEN HEADS SECTORS: mkntfs in a file, copied in.
make_ntfs() {
    truncate -s $(($3 * $4)) ntfs.vol
    mkntfs -q -F -Q -s "$4" -p "$5" -H "$6" -S "$7" ntfs.vol >/dev/null 2>&1 ||
        fail "mkntfs at $2 failed"
    place ntfs.vol "$1" "$2" "$4"
    rm -f ntfs.vol
}

# make_exfat IMAGE START COUNT: mkfs.exfat in a file of 512-byte sectors, copied in.
make_exfat() {
    truncate -s $(($3 * 512)) exfat.vol
    mkfs.exfat exfat.vol >/dev/null || fail "mkfs.exfat at $2 failed"
    place exfat.vol "$1" "$2" 512
    rm -f exfat.vol
}

# check_fat IMAGE START COUNT SECTOR_SIZE: fsck.fat and mdir find the volume sound.
check_fat() {
    volume "$1" "$2" "$3" "$4" check.vol
    fsck.fat -n check.vol >fsck.out 2>&1 || fail "fsck.fat -n at $2: $(cat fsck.out)"
    mdir -i "$1@@$(($2 * $4))" :: >mdir.out 2>&1 || fail "mdir at $2: $(cat mdir.out)"
    rm -f check.vol
}

check_ntfs() {
    volume "$1" "$2" "$3" "$4" check.vol
    ntfsfix -n check.vol >fsck.out 2>&1 || fail "ntfsfix -n at $2: $(cat fsck.out)"
    ntfsinfo -m check.vol >fsck.out 2>&1 || fail "ntfsinfo at $2: $(cat fsck.out)"
    rm -f check.vol
}

check_exfat() {
    volume "$1" "$2" "$3" 512 check.vol
    fsck.exfat -n check.vol >fsck.out 2>&1 || fail "fsck.exfat -n at $2: $(cat fsck.out)"
    rm -f check.vol
}

# boot_field JSON NUMBER FIELD: a field of one partition's boot_record, such as .kind or
# .heads.verdict.
boot_field() {
    jq -c --argjson n "$2" \
        ".partitions[] | select(.number == \$n and .role != \"link\") | .boot_record$3" "$1" |
        sed 's/^"\(.*\)"$/\1/'

}

# expect_boot JSON NUMBER FIELD VALUE
expect_boot() {
    got=$(boot_field "$1" "$2" "$3")
    [ "$got" = "$4" ] || fail "$1: partition $2 boot_record$3 is '$got', expected '$4'"
}

# Every byte the repair changed lies in a geometry or start field of a boot sector.
# only_fields BEFORE AFTER KIND OFFSET...: OFFSET the byte offset of each boot sector copy.
only_fields() {
    before=$1 after=$2 kind=$3
    shift 3
    cmp -l "$before" "$after" | while read -r at _ _; do
        at=$((at - 1)) inside=no
        for base in "$@"; do
            within=$((at - base))
            if [ "$kind" = exfat ]; then
                # the partition offset, and the checksum sector
                { [ "$within" -ge 64 ] && [ "$within" -lt 72 ]; } ||
                    { [ "$within" -ge 5632 ] && [ "$within" -lt 6144 ]; } && inside=yes
            else
                [ "$within" -ge 24 ] && [ "$within" -lt 32 ] && inside=yes
            fi
        done
        [ "$inside" = yes ] || echo "byte $at"
    done >outside.out
    [ ! -s outside.out ] || fail "$before: the repair changed bytes outside the fields: $(head -3 outside.out)"
}

# repair IMAGE [OPTION...]: --fix --write must end consistent (exit 0); the image as it was is kept
# in IMAGE.before and the backup in IMAGE.backup.
repair() {
    image=$1
    shift
    cp "$image" "$image.before"
    run "$program" --fix --write --backup "$image.backup" "$@" "$image"
    expect_status 0 "$image: --fix --write"
}

# same IMAGE OTHER [START COUNT]...: byte for byte, or where given only in those spans of 512-byte
# sectors (and the size): cmp would read a sparse image of many GiB through its holes for most of
# a minute.
same() {
    first=$1 second=$2
    shift 2
    if [ "$#" -eq 0 ]; then
        cmp -s "$first" "$second"
        return
    fi
    [ "$(wc -c <"$first")" -eq "$(wc -c <"$second")" ] || return 1
    while [ "$#" -ge 2 ]; do
        volume "$first" "$1" "$2" 512 span.first
        volume "$second" "$1" "$2" 512 span.second
        cmp -s span.first span.second || return 1
        shift 2
    done
}

# restore_and_compare IMAGE [START COUNT]...: the backup must give back the image byte for byte.
restore_and_compare() {
    image=$1
    shift
    run "$program" --restore "$image.backup" "$image"
    expect_status 0 "$image: --restore"
    same "$image" "$image.before" "$@" ||
        fail "$image: --restore did not give back the image byte for byte"
}
