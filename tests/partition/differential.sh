#!/bin/sh
# Checks that vexmar-inspect does no harm on tables that the real tools make, with CHS bytes
# broken at random.
#
#   random: for each seed, a table made by fdisk -c=dos (in sectors or in cylinders) or by
#     sfdisk at a random geometry must be found consistent. With one to three of its CHS bytes
#     broken, --fix --write must either give back the tool's table byte for byte or refuse
#     (exit 3, nothing written); it may change no byte outside a broken field. fdisk's verify
#     with the true geometry must find nothing that it did not find in the tool's table.
#   chains: the same on long chains that chain_image writes, with 512- and 4096-byte sectors;
#     given the geometry, --fix --write repairs every broken field and --restore undoes it.
#   flips: on a table for each seed as in random (seed 0 the table of the README's session), each
#     bit of each LBA start and count (of links too) flipped in turn: --fix --write must change
#     no byte, since every CHS field is the tool's. Once a table, an entry found suspect is
#     repaired with --trust-lba and --restore must give back the flipped table byte for byte.
#   containers: the tables of random, broken alike, also in the containers qemu-img makes (VHD,
#     VMDK and VDI; the fixed kinds only of disks up to 256 MiB, which they hold whole): --fix
#     --write through each must exit as on the raw disk and leave the tables qemu-img converts
#     it back to as it leaves the raw disk's, and --restore must give the container file back
#     byte for byte.
#
# SEEDS=FIRST-LAST runs other seeds than the default ones.
# Usage: differential.sh PROGRAM random [FIRST-LAST] | chains CHAIN_IMAGE [FIRST-LAST] |
#   flips [FIRST-LAST] | containers [FIRST-LAST]
set -eu
PATH=$PATH:/usr/sbin:/sbin
program=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# shellcheck source=tests/partition/image-helpers.sh
. "$here/image-helpers.sh"
# shellcheck source=tests/partition/random-tables.sh
. "$here/random-tables.sh"

# Every table sector's 4 KiB block, for comparing images that are mostly holes; and in fields,
# each line the byte offset of a used entry's CHS field.
walk_chain() {
    : >blocks
    : >fields
    table=0
    extended=
    while :; do
        echo $((table / 8)) >>blocks
        entries=$(od -An -v -tu1 -j $((table * 512 + 446)) -N 64 original.img | awk '
            { for (i = 1; i <= NF; i++) b[n++] = $i }
            END { for (s = 0; s < 4; s++) { o = 16 * s
                print s, b[o + 4], b[o + 8] + 256 * (b[o + 9] + 256 * (b[o + 10] + 256 * b[o + 11])) } }')
        next_table=
        while read -r slot type start; do
            [ "$type" -ne 0 ] || continue
            at=$((table * 512 + 446 + 16 * slot))
            printf '%s\n%s\n' $((at + 1)) $((at + 5)) >>fields
            case $type in
            5 | 15 | 133)
                next_table=$((${extended:-0} + start))
                [ -n "$extended" ] || extended=$start
                ;;
            esac
        done <<EOF
$entries
EOF
        [ -n "$next_table" ] || break
        table=$next_table
    done
    sort -un blocks -o blocks
}

dump_tables() {
    while read -r block; do
        dd if="$1" bs=4096 skip="$block" count=1 status=none
    done <blocks >"$2"
}

# break_fields: breaks one byte in each of one to three fields of broken.img, listing the
# three bytes of each broken field in broken-bytes.
break_fields() {
    count=$(wc -l <fields)
    random 3
    wanted=$((value + 1))
    [ $wanted -le "$count" ] || wanted=$count
    : >broken-bytes
    broken=
    while [ "$(wc -l <broken-bytes)" -lt $((3 * wanted)) ]; do
        random "$count"
        field=$(sed -n "$((value + 1))p" fields)
        ! grep -qx "$field" broken-bytes || continue
        printf '%s\n%s\n%s\n' "$field" $((field + 1)) $((field + 2)) >>broken-bytes
        random 3
        at=$((field + value))
        random 255
        put_byte broken.img $at $(($(byte_at broken.img $at) ^ (value + 1)))
        broken="$broken $at"
    done
}

# The bytes that differ between two dumps, by offset in the image: "offset first second".
changed_bytes() {
    cmp -l "$1" "$2" | awk -v blocks="$(tr '\n' ' ' <blocks)" '
        BEGIN { split(blocks, block, " ") }
        { o = $1 - 1; printf "%.0f %s %s\n", block[int(o / 4096) + 1] * 4096 + o % 4096, $2, $3 }' ||
        true
}

verify() {
    # shellcheck disable=SC2086
    printf 'v\nq\n' | fdisk -c=dos -H "$heads" -S "$sectors" ${size_option:+-b 4096} "$1" 2>&1 |
        grep -v '^Welcome'
}

# The stored tuples of inspection.json all fit the geometry it names.
fits_named_geometry() {
    jq -e '.geometry.heads as $h | .geometry.sectors as $s |
        def chs(l): if l >= 1024 * $h * $s then {cylinder: 1023, head: ($h - 1), sector: $s}
            else {cylinder: (l / ($h * $s) | floor), head: ((l / $s | floor) % $h),
                  sector: (l % $s + 1)} end;
        [.partitions[] | (.first, .last) | (.stored | del(.bytes)) == chs(.lba)] | all' \
        inspection.json >/dev/null
}

check_seed() {
    seed=$1
    make_table "$seed" || return 0
    run "$program" original.img
    [ "$status" -eq 0 ] || fail "seed $seed: $made: the tool's table is not consistent:
$(cat out err)"
    walk_chain
    verify original.img >original.verify
    cp --sparse=always original.img broken.img
    break_fields
    judge_repair "seed $seed: $made"
    expect_outcome "seed $seed: $made" restored refused "undetectable*" "left alone*"
}

# judge_repair WHAT [OPTION...]: runs --fix --write with the options on broken.img and sets
# outcome to how it came out against original.img, comparing the table sectors of the blocks
# file.
judge_repair() {
    what=$1
    shift
    dump_tables original.img original.dump
    dump_tables broken.img broken.dump
    # shellcheck disable=SC2086
    run "$program" $size_option --json "$@" broken.img
    cp out inspection.json
    # Allocated blocks count only once the file system has placed them.
    sync broken.img
    blocks_before=$(stat -c %b broken.img)
    rm -f repair.backup
    # shellcheck disable=SC2086
    run "$program" $size_option --fix --write "$@" --backup repair.backup broken.img
    dump_tables broken.img repaired.dump
    changed_bytes original.dump repaired.dump >still-wrong
    harmed=$(changed_bytes broken.dump repaired.dump | awk '
        FILENAME == "broken-bytes" { broken[$1] = 1; next }
        FILENAME == "still-wrong" { wrong[$1] = 1; next }
        !($1 in broken) || ($1 in wrong) { printf " %s", $1 }' broken-bytes still-wrong -)
    if [ -n "$harmed" ]; then
        outcome="changed bytes$harmed, which were right or are not the tool's"
    elif [ "$status" -eq 0 ] && cmp -s original.dump repaired.dump; then
        outcome=restored
        verify broken.img | cmp -s - original.verify || outcome="fdisk's verify finds more"
    elif [ "$status" -eq 3 ] && cmp -s broken.dump repaired.dump && [ ! -e repair.backup ]; then
        outcome=refused
    elif [ "$status" -eq 0 ] && cmp -s broken.dump repaired.dump &&
        jq -e .consistent inspection.json >/dev/null && fits_named_geometry; then
        outcome="undetectable: every tuple fits $(jq -r '.geometry | "\(.heads)/\(.sectors)"' \
            inspection.json)"
    elif [ "$status" -ne 0 ] && grep -q "LBA fields suspect" out err; then
        # A broken tuple can make the LBA fields look like the damaged ones.
        outcome="left alone where the LBA fields look suspect"
    else
        outcome="neither restored nor refused"
    fi
    sync broken.img
    [ "$(stat -c %b broken.img)" = "$blocks_before" ] || outcome="wrote outside the table sectors"
    echo "$what; broke bytes$broken${*:+; $*}: exit $status, $outcome"
}

# expect_outcome WHAT PATTERN...: fails unless the outcome matches one of the patterns.
expect_outcome() {
    what=$1
    shift
    for pattern in "$@"; do
        # shellcheck disable=SC2254
        case $outcome in $pattern) return 0 ;; esac
    done
    fail "$what: --fix --write $outcome; bytes still not the tool's:
$(sed 's/^/    offset, as made, after (octal): /' still-wrong)
$(cat out err)"
}

# check_chain SEED: a chain of 20 to 59 logicals from chain_image, which fdisk's verify must
# find right, with one to three fields wrong. Where the inferred geometry does not do it, given
# the geometry --fix --write must repair them all, unless it finds the LBA fields suspect; and
# --restore must put them back.
check_chain() {
    random_state=$1
    random 255
    heads=$((value + 1))
    random 63
    sectors=$((value + 1))
    random 40
    logicals=$((value + 20))
    random 3
    wrong=$((value + 1))
    random 4
    size_option=
    [ "$value" -ne 0 ] || size_option="--sector-size 4096"
    made="chain_image, $logicals logicals at $heads/$sectors${size_option:+, 4096-byte sectors}"
    # shellcheck disable=SC2086
    "$chain_image" original.img $logicals --heads $heads --sectors $sectors $size_option
    # shellcheck disable=SC2086
    "$chain_image" broken.img $logicals --heads $heads --sectors $sectors $size_option \
        --wrong $wrong --seed "$1"
    # shellcheck disable=SC2086
    run "$program" $size_option original.img
    [ "$status" -eq 0 ] || fail "seed $1: $made: not consistent: $(cat out err)"
    verify original.img >original.verify
    grep -q "No errors detected" original.verify ||
        fail "seed $1: $made: fdisk's verify finds faults: $(cat original.verify)"
    # chain_image puts the MBR in the first 4 KiB block and EBR i at 1 MiB + i * 2 MiB.
    awk -v n="$logicals" 'BEGIN { print 0; for (i = 0; i < n; i++) print 256 + 512 * i }' >blocks
    dump_tables original.img original.dump
    dump_tables broken.img broken.dump
    bytes_per_sector=${size_option#--sector-size }
    changed_bytes original.dump broken.dump | awk -v size="${bytes_per_sector:-512}" '
        { e = ($1 % size - 446) % 16; f = $1 - (e < 5 ? e - 1 : e - 5)
          printf "%.0f\n%.0f\n%.0f\n", f, f + 1, f + 2 }' | sort -un >broken-bytes
    broken=$(changed_bytes original.dump broken.dump | awk '{ printf " %s", $1 }')
    cp --sparse=always broken.img broken-copy.img
    judge_repair "seed $1: $made"
    expect_outcome "seed $1: $made" restored refused "undetectable*" "left alone*"

    if [ "$outcome" != restored ]; then
        cp --sparse=always broken-copy.img broken.img
        judge_repair "seed $1: $made" --heads $heads --sectors $sectors
        expect_outcome "seed $1: $made, the geometry given" restored "left alone*"
    fi
    [ ! -e repair.backup ] || {
        run "$program" --restore repair.backup broken.img
        dump_tables broken.img restored.dump
        cmp -s restored.dump broken.dump || fail "seed $1: $made: --restore does not undo it"
    }
}

# check_flips_of WHAT: flips every bit of every LBA field of original.img's entries in turn,
# in a copy, each flip undone before the next.
check_flips_of() {
    run "$program" original.img
    [ "$status" -eq 0 ] || fail "$1: the tool's table is not consistent: $(cat out err)"
    walk_chain
    dump_tables original.img original.dump
    cp --sparse=always original.img flipped.img
    restored_once=
    # Each entry's CHS fields are at its offset + 1 and + 5, its LBA start and count at + 8
    # and + 12.
    for entry in $(awk 'NR % 2 == 1 { printf "%.0f\n", $1 - 1 }' fields); do
        for field in $((entry + 8)) $((entry + 12)); do
            # Where the field lies in the dumps, counted from 1 as cmp counts.
            block=$(grep -nx $((field / 4096)) blocks | cut -d : -f 1)
            in_dump=$(((block - 1) * 4096 + field % 4096 + 1))
            bit=0
            while [ $bit -lt 32 ]; do
                at=$((field + bit / 8))
                [ $((bit % 8)) -ne 0 ] || byte=$(byte_at original.img $at)
                put_byte flipped.img $at $((byte ^ (1 << (bit % 8))))
                check_flip "$1, bit $bit of the LBA field at byte $field" $((in_dump + bit / 8))
                put_byte flipped.img $at "$byte"
                bit=$((bit + 1))
            done
        done
    done
}

# check_flip WHAT OFFSET: --fix --write on flipped.img must leave the flipped byte, at OFFSET in
# the dumps, the only one that differs from the tool's table; the first time an entry is found
# suspect, --trust-lba repairs it and --restore must undo that.
check_flip() {
    what=$1
    flipped_offset=$2
    rm -f flip.backup
    run "$program" --fix --write --backup flip.backup flipped.img
    dump_tables flipped.img repaired.dump
    changed=$(cmp -l original.dump repaired.dump || true)
    # shellcheck disable=SC2086 # the offset and the two bytes
    set -- $changed
    if [ $# -ne 3 ] || [ "$1" -ne "$flipped_offset" ] || [ -e flip.backup ]; then
        fail "$what: --fix --write changed CHS fields that were right: exit $status
$(changed_bytes original.dump repaired.dump | sed 's/^/    offset, as made, after (octal): /')
$(cat out err)"
        [ ! -e flip.backup ] || "$program" --restore flip.backup flipped.img >/dev/null
        return 0
    fi
    [ -z "$restored_once" ] || return 0
    suspect=$(grep -o -- '--trust-lba [0-9]*' out err | head -n 1 | cut -d ' ' -f 2)
    [ -n "$suspect" ] || return 0
    restored_once=yes
    run "$program" --fix --write --trust-lba "$suspect" --heads "$heads" --sectors "$sectors" \
        --backup flip.backup flipped.img
    [ -e flip.backup ] || {
        fail "$what: --trust-lba $suspect wrote nothing: $(cat out err)"
        return 0
    }
    run "$program" --restore flip.backup flipped.img
    dump_tables flipped.img restored.dump
    cmp -s repaired.dump restored.dump || fail "$what: --restore does not give back the table"
}

check_flips() {
    if [ "$1" -eq 0 ]; then
        readme_table
    else
        make_table "$1" || return 0
    fi
    check_flips_of "seed $1: $made"
}

# Seed 0: the table of the README's session, where a count that lost bit 13 was followed.
readme_table() {
    rm -f original.img
    truncate -s 100M original.img
    printf 'label: dos\nlabel-id: 0x5eed1234\n,20M,83,*\n,,5\n,10M,83\n,,82\n' |
        sfdisk -q original.img
    heads=255 sectors=63 made="the README's table"
}

# The containers of check_in_containers: FILE FORMAT OPTIONS WHOLE, WHOLE yes for the kinds that
# hold every sector of the disk in the file. A VHD keeps the disk's exact size, not the one its
# footer's geometry rounds it to, so that its disk is the raw one.
containers='c.vhd vpc subformat=dynamic,force_size=on no
c.vmdk vmdk subformat=monolithicSparse no
c.vdi vdi static=off no
f.vhd vpc subformat=fixed,force_size=on yes
f.vmdk vmdk subformat=monolithicFlat yes
f.vdi vdi static=on yes'

check_in_containers() {
    seed=$1
    make_table "$seed" || return 0
    run "$program" original.img
    [ "$status" -eq 0 ] || fail "seed $seed: $made: the tool's table is not consistent"
    walk_chain
    verify original.img >original.verify
    cp --sparse=always original.img broken.img
    break_fields
    cp --sparse=always broken.img broken-copy.img
    judge_repair "seed $seed: $made" >/dev/null
    expect_outcome "seed $seed: $made" restored refused "undetectable*" "left alone*"
    raw_status=$status
    dump_tables broken.img raw-repaired.dump
    small=no
    [ "$(stat -c %s original.img)" -gt $((256 * 1024 * 1024)) ] || small=yes
    while read -r file format options whole; do
        [ "$whole" = no ] || [ "$small" = yes ] || continue
        rm -f ./c.* ./f.* ./before-* container.backup
        qemu-img convert -f raw -O "$format" -o "$options" broken-copy.img "$file"
        for part in "${file%.*}"[.-]*; do cp --sparse=always "$part" "before-$part"; done
        run "$program" --fix --write --backup container.backup "$file"
        [ "$status" -eq "$raw_status" ] ||
            fail "seed $seed: $made, $file: exit $status, the raw disk's $raw_status: $(cat err)"
        qemu-img convert -f "$format" -O raw "$file" converted.img
        dump_tables converted.img converted.dump
        cmp -s converted.dump raw-repaired.dump ||
            fail "seed $seed: $made, $file: repaired otherwise than the raw disk"
        case $format in
        vpc) ;; # qemu-img checks no VHD
        *) qemu-img check -q -f "$format" "$file" || fail "seed $seed: $file: qemu-img check" ;;
        esac
        [ -e container.backup ] || continue
        run "$program" --restore container.backup "$file"
        expect_status 0 "seed $seed: $made, $file: --restore"
        for part in "${file%.*}"[.-]*; do
            cmp -s "$part" "before-$part" ||
                fail "seed $seed: $made, $file: --restore leaves $part otherwise than it was"
        done
    done <<EOF
$containers
EOF
}

# for_seeds CHECK DEFAULT_RANGE
for_seeds() {
    range=${SEEDS:-$2}
    seed=${range%-*}
    while [ "$seed" -le "${range#*-}" ]; do
        $1 "$seed"
        seed=$((seed + 1))
    done
}

case "$2" in
random)
    size_option=
    for_seeds check_seed "${3:-1-40}"
    ;;
flips)
    for_seeds check_flips "${3:-0-23}"
    ;;
containers)
    size_option=
    for_seeds check_in_containers "${3:-1-8}"
    ;;
chains)
    chain_image=$3
    for_seeds check_chain "${4:-1-10}"
    ;;
*)
    echo "unknown case $2" >&2
    exit 2
    ;;
esac
finish "$2"
