#!/bin/sh
# Runs vexmar-inspect on sparse images that sfdisk, fdisk and sgdisk make in a scratch folder,
# and checks what it reads against those tools' own view of the same image.
# Usage: inspect-images.sh PROGRAM decode|labels|repair|bad-input|command-line|json-errors|quiet|
#                          translations
set -eu
PATH=$PATH:/usr/sbin:/sbin
program=$1
helpers=$(cd "$(dirname "$0")" && pwd)/image-helpers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# shellcheck source=image-helpers.sh
. "$helpers"

# The partitions of sfdisk's JSON and of the inspector's, in one form.
sfdisk_partitions() {
    sfdisk --json "$1" | jq -c '[.partitiontable.partitions[] |
        {number: (.node | capture("(?<n>[0-9]+)$").n | tonumber), start, size,
         type: (.type | ascii_downcase), bootable: (.bootable // false)}]'
}
inspector_partitions() {
    jq -c '[.partitions[] | select(.role != "link") |
        {number, start, size, type: (.type | ltrimstr("0")), bootable}]' "$1"
}

# Every stored tuple must be the one the LBA gives for heads H and sectors S, or the marker past
# cylinder 1023, with the verdict to match: computed here again, apart from the program.
check_tuples() {
    jq -e --argjson h "$2" --argjson s "$3" '
        def chs(l): if l >= 1024 * $h * $s then {cylinder: 1023, head: ($h - 1), sector: $s}
            else {cylinder: (l / ($h * $s) | floor), head: ((l / $s | floor) % $h),
                  sector: (l % $s + 1)} end;
        [.partitions[] | (.first, .last) |
         (.stored | del(.bytes)) == chs(.lba) and
         .verdict == (if .lba >= 1024 * $h * $s then "marker" else "match" end)] | all' \
        "$1" >/dev/null || fail "$4: stored tuples are not the ones sfdisk wrote for $2/$3"
}

compare_with_sfdisk() {
    [ "$(inspector_partitions "$2")" = "$(sfdisk_partitions "$1")" ] ||
        fail "$1: partitions differ from sfdisk --json:
$(inspector_partitions "$2")
$(sfdisk_partitions "$1")"
    id=$(sfdisk --dump "$1" | sed -n 's/^label-id: //p')
    [ "$(jq -r .id "$2")" = "$id" ] || fail "$1: id is not sfdisk's $id"
}

case_decode() {
    # 255/63 with a bootable primary, and an extended partition of many logical partitions.
    {
        printf 'label: dos\nlabel-id: 0x5eed1234\n,8M,83,*\n,8M,7\n,8M,c\n,,5\n'
        i=0
        while [ $i -lt 56 ]; do printf ',1M,83\n'; i=$((i + 1)); done
    } | dos_image many.img 200M
    run "$program" --json many.img
    expect_status 0 "many logical partitions"
    cp out many.json
    compare_with_sfdisk many.img many.json
    [ "$(jq '[.partitions[] | select(.role == "logical")] | length' many.json)" -eq 56 ] ||
        fail "many.img: not 56 logical partitions"
    check_tuples many.json 255 63 many.img
    [ "$(jq -r '.geometry | "\(.heads)/\(.sectors) \(.source)"' many.json)" = "255/63 table" ] ||
        fail "many.img: geometry is not 255/63 inferred from the table"

    # 16/63, as fdisk writes it when told that geometry.
    truncate -s 200M small.img
    printf 'o\nn\np\n1\n2048\n104447\nn\np\n2\n104448\n206847\nw\n' |
        fdisk -c=dos -H 16 -S 63 small.img >/dev/null 2>&1
    run "$program" --json small.img
    expect_status 0 "16/63"
    cp out small.json
    compare_with_sfdisk small.img small.json
    check_tuples small.json 16 63 small.img
    [ "$(jq -r '.geometry | "\(.heads)/\(.sectors) \(.source)"' small.json)" = "16/63 table" ] ||
        fail "small.img: geometry is not 16/63 inferred from the table"

    # Past cylinder 1023 sfdisk writes the marker fe ff ff.
    printf 'label: dos\n,4G,83\n,,83\n' | dos_image large.img 100G
    run "$program" --json large.img
    expect_status 0 "past cylinder 1023"
    cp out large.json
    compare_with_sfdisk large.img large.json
    check_tuples large.json 255 63 large.img
    [ "$(jq -r '.partitions[1].last.stored.bytes' large.json)" = "fe ff ff" ] ||
        fail "large.img: the last partition does not end in the marker fe ff ff"

    run "$program" large.img
    expect_status 0 "table of large.img"
    grep -q '  last   fe ff ff  1023/254/63  fe ff ff  1023/254/63  marker$' out ||
        fail "large.img: the table does not show the marker: $(cat out)"
    headings=$(grep '^#  ' out | sed 's/   */\n/g')
    [ -z "$(printf '%s\n' "$headings" | sort | uniq -d)" ] ||
        fail "large.img: two columns share a heading: $(grep '^#  ' out)"

    # Past 8 GiB with every tuple a marker 1023/254/63: tools write those whatever the geometry,
    # so the geometry is the default, not the table's; a broken marker is right again under all.
    printf 'label: dos\n20000000,1000000,83\n21000000,,83\n' | dos_image markers.img 12G
    run "$program" --json markers.img
    expect_status 0 "markers only"
    [ "$(jq -r '.geometry | "\(.heads)/\(.sectors) \(.source) \(.generic_markers_only)"' out)" = \
        "255/63 default true" ] || fail "markers.img: $(jq -c '.geometry | del(.candidates)' out)"
    run "$program" markers.img
    grep -qx "Geometry: 255 heads, 63 sectors per track (the default); 255/63: LBA-assisted translation of a 12 GiB disk and large translation of the ATA drive geometry 16383/16/63" out ||
        fail "markers.img: the default is not named: $(head -n 5 out)"
    grep -qx "Inferred: nothing; all 4 stored CHS tuples are the markers 1023/254/63 or 1023/255/63, which tools write whatever the geometry; they fit any geometry" out ||
        fail "markers.img: the markers are not said to name nothing: $(head -n 5 out)"
    cp markers.img markers-good.img
    put_byte markers.img $((446 + 16 + 7)) 127
    run "$program" --fix --write --backup markers.backup markers.img
    expect_status 0 "a broken marker among markers"
    cmp -s markers.img markers-good.img || fail "markers.img: the marker is not repaired as it was"

    # An entry of type 00 that still holds sectors: sfdisk lists it, and so must the check.
    printf 'label: dos\n,10M,83\n,10M,83\n' | dos_image type00.img 50M
    put_byte type00.img $((446 + 16 + 4)) 0
    run "$program" --json type00.img
    expect_status 0 "an entry of type 00 with a size"
    cp out type00.json
    compare_with_sfdisk type00.img type00.json
    check_tuples type00.json 255 63 type00.img
}

case_labels() {
    truncate -s 1G gpt.img
    sgdisk -o -n 1:2048:+100M -n 2:0:+200M gpt.img >/dev/null
    run "$program" --json gpt.img
    expect_status 0 "GPT protective MBR"
    [ "$(jq -r '.label, .partitions[0].first.verdict' out | tr '\n' ' ')" = \
        "gpt-protective not-used " ] || fail "gpt.img: not a protective MBR: $(cat out)"

    sgdisk -h 2 gpt.img >/dev/null
    run "$program" --json gpt.img
    expect_status 0 "hybrid MBR"
    [ "$(jq -r '.label, .geometry.warrants_writing' out | tr '\n' ' ')" = "hybrid false " ] ||
        fail "gpt.img: not a hybrid MBR that is never written: $(jq -c '.label, .geometry' out)"
    cp gpt.img consistent.img
    run "$program" --fix --write --backup hybrid.backup consistent.img
    expect_status 3 "a hybrid MBR's --fix --write"
    [ "$(cat err)" = "vexmar-inspect: consistent.img: nothing written: the CHS fields of a GPT's hybrid MBR are never repaired; the GPT's own tools keep them" ] ||
        fail "hybrid MBR: standard error is '$(cat err)'"
    put_byte gpt.img $((446 + 16 + 3)) 7
    cp gpt.img hybrid.img
    run "$program" --fix --write --backup hybrid.backup gpt.img
    expect_status 3 "a broken hybrid MBR's --fix --write"
    [ "$(wc -l <err)" -eq 1 ] || fail "hybrid MBR: not one line on standard error: $(cat err)"
    grep -q "not repaired" out || fail "hybrid MBR: no word that it is not repaired: $(cat out)"
    [ ! -e hybrid.backup ] || fail "hybrid MBR: a backup was made"
    cmp -s gpt.img hybrid.img || fail "hybrid MBR: written"

    # 4096-byte sectors, as fdisk -b 4096 writes them; its listing is the reference.
    truncate -s 400M big-sectors.img
    printf 'o\nn\np\n1\n256\n+50M\nn\ne\n2\n\n\nn\nl\n\n+20M\nn\nl\n\n\nw\n' |
        fdisk -b 4096 big-sectors.img >/dev/null 2>&1
    run "$program" --json --sector-size 4096 big-sectors.img
    expect_status 0 "4096-byte sectors"
    listed=$(fdisk -b 4096 -l -o Device,Start,Sectors big-sectors.img |
        sed -n 's/^big-sectors\.img\([0-9]*\) *\([0-9]*\) *\([0-9]*\)$/\1 \2 \3/p')
    mine=$(jq -r '.partitions[] | select(.role != "link") | "\(.number) \(.start) \(.size)"' out)
    [ "$listed" = "$mine" ] || fail "big-sectors.img: '$mine' is not fdisk's '$listed'"
    [ "$(jq .sector_size out)" -eq 4096 ] || fail "big-sectors.img: sector size not 4096"
    run "$program" big-sectors.img
    expect_status 2 "4096-byte sectors read as 512"
    grep -q "the sector size may be wrong (--sector-size 4096)$" err ||
        fail "big-sectors.img as 512-byte sectors: no word on the sector size: $(cat err)"
}

fdisk_disagrees() {
    printf 'v\nq\n' | fdisk -c=dos "$1" 2>&1 | grep -q "disagrees with C/H/S"
}

case_repair() {
    printf 'label: dos\n,20M,83\n,20M,83\n,,5\n,10M,83\n,10M,83\n' | dos_image good.img 100M
    extended=$(sfdisk --json good.img | jq '.partitiontable.partitions[2].start')
    cp good.img broken.img
    put_byte broken.img 448 34               # partition 1, first: sector 34
    put_byte broken.img $((extended * 512 + 446 + 5)) 3 # partition 5, last: head 3
    fdisk_disagrees broken.img || fail "fdisk finds nothing wrong in broken.img"

    cp broken.img target.img
    run "$program" target.img
    expect_status 1 "inspecting a broken table"
    grep -q "^partition 1, first: stored 0/32/34 is LBA 2049; the entry's LBA is 2048$" out ||
        fail "no explained mismatch: $(cat out)"

    run "$program" --fix target.img
    expect_status 1 "a plan"
    grep -q "partition 1, first .* 20 22 00  ->  20 21 00" out || fail "plan: $(cat out)"
    grep -q "partition 5, last" out || fail "plan without partition 5: $(cat out)"
    cmp -s target.img broken.img || fail "--fix without --write wrote"

    run "$program" --fix --write --backup first.backup target.img
    expect_status 0 "--fix --write"
    fdisk_disagrees target.img && fail "fdisk still finds disagreeing C/H/S after the repair"
    cmp -s target.img good.img || fail "the repair is not sfdisk's own table"

    cp broken.img other.img
    run "$program" --fix --write --backup first.backup other.img
    expect_status 3 "an existing backup"
    grep -q "first.backup: exists already" err || fail "existing backup: $(cat err)"
    cmp -s other.img broken.img || fail "written without a backup"

    run "$program" --fix --write --backup no-such-folder/first.backup other.img
    expect_status 3 "a backup that cannot be made"
    cmp -s other.img broken.img || fail "written although the backup could not be made"

    run "$program" --restore first.backup target.img
    expect_status 0 "--restore"
    cmp -s target.img broken.img || fail "--restore did not give back the image byte for byte"

    "$program" --fix --write --backup second.backup target.img >/dev/null
    cp second.backup damaged.backup
    sed -i '4s/^sector 0$/sector 512/' damaged.backup
    run "$program" --restore damaged.backup target.img
    expect_status 3 "a damaged backup"
    grep -q "damaged.backup: is not a usable backup" err || fail "damaged backup: $(cat err)"
    put_byte target.img 20 1
    cp target.img changed.img
    run "$program" --restore second.backup target.img
    expect_status 3 "restoring over a changed sector"
    grep -q "has changed since the repair; nothing restored" err || fail "changed: $(cat err)"
    cmp -s target.img changed.img || fail "a refused restore wrote"

    # On a 16-head disk, one wrong field must not make the others look wrong under 255/63.
    truncate -s 200M heads16.img
    printf 'o\nn\np\n1\n2048\n104447\nn\np\n2\n104448\n206847\nw\n' |
        fdisk -c=dos -H 16 -S 63 heads16.img >/dev/null 2>&1
    cp heads16.img heads16-broken.img
    put_byte heads16-broken.img 449 7
    run "$program" --fix --write --backup heads16.backup heads16-broken.img
    expect_status 0 "--fix --write on 16/63"
    cmp -s heads16-broken.img heads16.img || fail "16/63: the repair changed more than the field"

    # Made for 64 heads of 32 sectors and checked against 255/63, as the user asks: the plan says
    # that it moves a table that fits another geometry wholly, and is written.
    truncate -s 200M heads64.img
    printf 'o\nn\np\n1\n2048\n104447\nn\np\n2\n104448\n206847\nw\n' |
        fdisk -c=dos -H 64 -S 32 heads64.img >/dev/null 2>&1
    run "$program" --json heads64.img
    check_tuples out 64 32 heads64.img
    run "$program" --json --heads 255 --sectors 63 heads64.img
    expect_status 1 "64/32 checked against 255/63"
    [ "$(jq -c '.geometry | [.source, .whole_fit, .warrants_writing]' out)" = '["user",[64,32],true]' ] ||
        fail "heads64.img: $(jq -c '.geometry' out)"
    run "$program" --fix --write --backup heads64.backup --heads 255 --sectors 63 heads64.img
    expect_status 0 "--fix --write of 64/32 under 255/63"
    grep -qx "  the table fits 64/32 wholly; this plan moves it to 255/63" out ||
        fail "heads64.img: the move is not said: $(cat out)"
    run "$program" --json heads64.img
    check_tuples out 255 63 heads64.img

    # Without --backup, the backup gets a name of its own in the current folder.
    mkdir default && cp broken.img default/disk.img
    (cd default && run "$program" --fix --write disk.img && cp out ../default.out)
    set -- default/vexmar-inspect-disk.img-*.backup
    [ -f "$1" ] || fail "no default backup: $(cat default.out)"
    grep -q "Saved the 2 sectors to change in ${1#default/}" default.out ||
        fail "the default backup's name is not shown: $(cat default.out)"
    run "$program" --restore "$1" default/disk.img
    cmp -s default/disk.img broken.img || fail "the default backup does not restore"
}

# expect_failure FILE STATUS REASON: one line on standard error.
expect_failure() {
    run timeout 10 "$program" "$1"
    expect_status "$2" "$1"
    [ "$(cat err)" = "vexmar-inspect: $1: $3" ] ||
        fail "$1: standard error is '$(cat err)', expected 'vexmar-inspect: $1: $3'"
}

case_bad_input() {
    : >empty.img
    head -c 100 /dev/zero >short.img
    truncate -s 1M unsigned.img
    mkdir folder
    mkfifo fifo
    expect_failure missing.img 2 "no such file"
    expect_failure empty.img 2 "is empty"
    expect_failure short.img 2 \
        "too short for a partition table: 100 bytes, less than one 512-byte sector"
    expect_failure unsigned.img 2 "no partition table: sector 0 does not end in 55 AA"
    expect_failure folder 2 "is a directory"
    expect_failure fifo 2 "is a FIFO, not an image file or a block device"

    # Two logical partitions, so two EBRs, in an extended partition cut down to 30 MiB so that
    # the image goes on past it.
    printf 'label: dos\n,20M,83\n,20M,83\n,,5\n,10M,83\n,10M,83\n' | dos_image chain.img 100M
    put_le32 chain.img $((446 + 2 * 16 + 12)) 61440
    first_ebr=$(sfdisk --json chain.img | jq '.partitiontable.partitions[2].start')
    link=$(od -An -t u4 -j $((first_ebr * 512 + 446 + 16 + 8)) -N 4 chain.img | tr -d ' ')
    second_ebr=$((first_ebr + link))
    cp chain.img loop.img
    put_byte loop.img $((second_ebr * 512 + 446 + 16 + 4)) 5
    put_le32 loop.img $((second_ebr * 512 + 446 + 16 + 8)) 0
    expect_failure loop.img 2 "the EBR chain loops back to sector $first_ebr"
    # A link past the extended partition's end is followed, as sfdisk follows it, to a sector
    # that holds no EBR.
    cp chain.img outside.img
    put_le32 outside.img $((first_ebr * 512 + 446 + 16 + 8)) 70000
    expect_failure outside.img 2 "the EBR at sector $((first_ebr + 70000)) has no 55 AA signature"
    cp chain.img cut.img
    truncate -s $((second_ebr * 512)) cut.img
    expect_failure cut.img 2 \
        "the EBR at sector $second_ebr lies past the end of the disk ($second_ebr sectors)"

    printf 'label: dos\n,20M,83\n,20M,83\n' | dos_image past.img 100M
    truncate -s 30M past.img
    expect_failure past.img 1 \
        "partition 2 ends past the end of the disk: sector 83967, the disk has 61440 sectors"

    printf 'label: dos\n,20M,83\n,20M,83\n' | dos_image at-zero.img 100M
    put_le32 at-zero.img $((446 + 8)) 0
    put_le32 at-zero.img $((446 + 12)) 2048
    expect_failure at-zero.img 1 "partition 1 starts at sector 0, which holds the partition table"
}

# expect_usage_error REASON ARGUMENT...
expect_usage_error() {
    reason=$1
    shift
    run "$program" "$@"
    expect_status 2 "$*"
    [ "$(head -n 1 err)" = "vexmar-inspect: $reason" ] || fail "$*: standard error is '$(cat err)'"
}

case_command_line() {
    truncate -s 1M image.img
    expect_usage_error "--heads and --sectors go together" --heads 16 image.img
    expect_usage_error "--sectors takes a whole number from 1 to 63, not '64'" \
        --heads 16 --sectors 64 image.img
    expect_usage_error "--sector-size takes 512 or 4096, not '1024'" --sector-size 1024 image.img
    expect_usage_error "--sector-size takes 512 or 4096, not 'abc'" --sector-size abc image.img
    expect_usage_error "--sector-size takes 512 or 4096, not '0512'" --sector-size=0512 image.img
    # Two modes are refused whatever their order, and whatever comes between them.
    conflict="--fix and --restore do not go together: repair or restore, one at a time"
    expect_usage_error "$conflict" --restore b --fix --write image.img
    expect_usage_error "$conflict" --fix --write --restore b image.img
    expect_usage_error "$conflict" --fix --restore=b image.img
    expect_usage_error "$conflict" image.img --restore b --fix
    expect_usage_error "--restore takes one backup" --restore b --restore=c image.img
    expect_usage_error "--heads needs a value" --heads= --sectors=63 image.img
    expect_usage_error "--json takes no value, not 'yes'" --json=yes image.img
    expect_usage_error "--sectors takes a whole number from 1 to 63, not '64'" \
        --heads=16 --sectors=64 image.img
    expect_usage_error "--write goes with --fix" --write image.img
    expect_usage_error "--backup goes with --fix --write" --fix --backup b image.img
    expect_usage_error "name one image file or block device" image.img image.img
    expect_usage_error "unknown option '--force'" --force image.img
    expect_usage_error "--heads, --sectors and --sector-size do nothing with --restore" \
        --restore b --heads 16 --sectors 63 image.img
    expect_usage_error "--heads, --sectors and --sector-size do nothing with --restore" \
        --restore b --sector-size 4096 image.img
    expect_usage_error "--trust-lba goes with --fix" --trust-lba 2 image.img
    expect_usage_error "--backup goes with --fix --write" --restore b --backup c image.img
    # The = form of every option that takes a value.
    printf 'label: dos\n,20M,83\n' | dos_image equals.img 100M
    run "$program" --heads=16 --sectors=63 --sector-size=512 --json equals.img
    [ "$(jq -r '.geometry | "\(.heads)/\(.sectors) \(.source)"' out)" = "16/63 user" ] ||
        fail "--heads=16 --sectors=63: $(cat out) $(cat err)"
    run "$program" --fix --write --backup=equals.backup --trust-lba=1 --heads=16 --sectors=63 \
        equals.img
    expect_status 0 "--fix --write with the = forms"
    [ -f equals.backup ] || fail "--backup=FILE: no backup in equals.backup: $(cat out)"
    run "$program" --restore=equals.backup equals.img
    expect_status 0 "--restore=BACKUP"
    run "$program" --version
    expect_status 0 "--version"
    grep -Eq '^vexmar-inspect [0-9]+\.[0-9]+\.[0-9]+$' out || fail "--version: $(cat out)"
}

# Under --json a failure is JSON on standard output too, beside its line on standard error; a
# name that is not UTF-8 stays valid JSON.
case_json_errors() {
    printf 'label: dos\n,20M,83\n' | dos_image good.img 100M
    name=$(printf 'disk-\377-caf\303\251.img')
    cp good.img "$name"
    run "$program" --json "$name"
    expect_status 0 "a name that is not UTF-8"
    [ "$(jq -r .device out)" = "$(printf 'disk-\357\277\275-caf\303\251.img')" ] ||
        fail "a name that is not UTF-8: $(jq -r .device out 2>&1)"

    head -c 100 /dev/zero >short.img
    # expect_json_error STATUS KIND TEXT ARGUMENT...
    expect_json_error() {
        want_status=$1
        kind=$2
        text=$3
        shift 3
        run "$program" "$@"
        expect_status "$want_status" "--json error: $*"
        [ "$(jq -r '.error.kind + ": " + .error.text' out)" = "$kind: $text" ] ||
            fail "--json error, $*: $(cat out)"
        LC_ALL=C grep -q "^vexmar-inspect: .*$text" err || fail "--json error, $*: standard error: $(cat err)"
    }
    expect_json_error 2 open "no such file" --json missing.img
    expect_json_error 2 no-table \
        "too short for a partition table: 100 bytes, less than one 512-byte sector" --json short.img
    expect_json_error 2 usage "--json goes with inspecting only" --fix --json good.img
    expect_json_error 2 usage "unknown option '--force'" --force good.img --json
    [ "$(jq -c .device out)" = null ] || fail "a usage error names a device: $(cat out)"
    cp short.img "$name"
    expect_json_error 2 no-table \
        "too short for a partition table: 100 bytes, less than one 512-byte sector" --json "$name"
    [ "$(jq -r .device out)" = "$(printf 'disk-\357\277\275-caf\303\251.img')" ] ||
        fail "an error's name that is not UTF-8: $(cat out)"
}

# What is not a partition table's fault: a volume formatted over the whole disk, and an EBR entry
# that nothing reads.
case_quiet() {
    truncate -s 64M fat.img && mkfs.fat fat.img >/dev/null
    truncate -s 64M exfat.img && mkfs.exfat exfat.img >/dev/null
    truncate -s 64M ntfs.img && mkntfs -q -F -f ntfs.img >/dev/null 2>&1
    for volume in fat:FAT16 exfat:exFAT ntfs:NTFS; do
        image=${volume%%:*}.img
        cp "$image" before.img
        run "$program" "$image"
        expect_status 0 "a superfloppy, $image"
        grep -q "^No partition table: the whole disk is one ${volume#*:} volume (a superfloppy), \
whose boot sector is sector 0; there are no CHS fields to check.$" out ||
            fail "$image: not named a superfloppy: $(cat out)"
        run "$program" --json "$image"
        [ "$(jq -r '"\(.label) \(.volume) \(.consistent) \(.partitions | length)"' out)" = \
            "superfloppy $(echo "${volume%%:*}" | sed 's/^fat$/fat16/') true 0" ] ||
            fail "$image: JSON: $(cat out)"
        run "$program" --fix --write --backup sf.backup "$image"
        expect_status 0 "--fix --write on a superfloppy, $image"
        grep -q "nothing: a superfloppy has no partition table" out || fail "$image plan: $(cat out)"
        [ ! -e sf.backup ] || fail "$image: a backup was made"
        cmp -s "$image" before.img || fail "$image: a superfloppy was written"
    done
    # A table beside a FAT boot sector's fields is still a table.
    printf 'label: dos\n,20M,83\n' | dos_image table.img 100M
    dd if=fat.img of=table.img bs=1 count=446 conv=notrunc status=none
    run "$program" --json table.img
    [ "$(jq -r '.label' out)" = dos ] || fail "a table with a BPB: $(cat out)"

    # A second EBR entry of type 0b: fdisk says it ignores it, and so does the check.
    printf 'label: dos\n,20M,83\n,,5\n,10M,83\n' | dos_image extra.img 100M
    ebr=$(sfdisk --json extra.img | jq '.partitiontable.partitions[1].start')
    put_byte extra.img $((ebr * 512 + 446 + 16 + 4)) 11
    put_le32 extra.img $((ebr * 512 + 446 + 16 + 8)) 4096
    put_le32 extra.img $((ebr * 512 + 446 + 16 + 12)) 2048
    fdisk -l extra.img 2>&1 | grep -q "^Ignoring extra data in partition table 5\.$" ||
        fail "fdisk does not ignore the entry: $(fdisk -l extra.img 2>&1)"
    line="the EBR of partition 5, at sector $ebr, holds a second entry of type 0b, which is no \
link to a next EBR (not an extended type); it is ignored, as fdisk and the kernel ignore it"
    run "$program" extra.img
    expect_status 0 "an ignored EBR entry"
    grep -qx "$line" out || fail "ignored entry, table: $(cat out)"
    [ "$(cat err)" = "vexmar-inspect: extra.img: $line" ] || fail "ignored entry: $(cat err)"
    run "$program" --json extra.img
    [ "$(jq -c '.ignored[] | [.number, .ebr, .slot, .type, .start, .size]' out)" = \
        "[5,$ebr,2,\"0b\",4096,2048]" ] || fail "ignored entry, JSON: $(jq -c .ignored out)"
    [ "$(jq '[.partitions[] | select(.role == "logical")] | length' out)" -eq 1 ] ||
        fail "the ignored entry is read as a partition"
}

# A 1000 MiB disk partitioned at 32/63, the geometry LBA-assisted translation presents for that
# size: named as such, and taken by --translation, which names a geometry as --heads does.
case_translations() {
    truncate -s 1000M lba.img
    printf 'o\nn\np\n1\n2048\n1026047\nn\np\n2\n1026048\n2047999\nw\n' |
        fdisk -c=dos -H 32 -S 63 lba.img >/dev/null 2>&1
    cp lba.img lba-good.img
    run "$program" lba.img
    expect_status 0 "a table at 32/63"
    grep -qx "Geometry: 32 heads, 63 sectors per track (inferred from the table); 32/63: LBA-assisted translation of a 1000 MiB disk and large translation of the ATA drive geometry 2031/16/63" out ||
        fail "lba.img: the translation is not named: $(head -n 5 out)"
    run "$program" --json lba.img
    [ "$(jq -c '[.geometry.translated_as, [.geometry.translations[] | "\(.kind) \(.cylinders)/\(.heads)/\(.sectors)"]]' out)" = \
        '[["lba","large"],["lba 1015/32/63","large 1015/32/63"]]' ] ||
        fail "lba.img: translations in JSON: $(jq -c .geometry out)"
    for translation in lba large; do
        run "$program" --json --translation "$translation" lba.img
        expect_status 0 "--translation $translation"
        [ "$(jq -r '.geometry | "\(.heads)/\(.sectors) \(.source)"' out)" = "32/63 user" ] ||
            fail "--translation $translation: $(jq -c .geometry out)"
        [ "$(jq '[.partitions[] | .first.verdict, .last.verdict | select(. != "match")] | length' out)" -eq 0 ] ||
            fail "--translation $translation finds mismatches: $(jq -c '[.partitions[].first.verdict]' out)"
    done
    # Under it a broken byte is repaired as the tool wrote it.
    put_byte lba.img 447 5
    run "$program" --fix --write --backup lba.backup --translation=lba lba.img
    expect_status 0 "--fix --write --translation lba"
    cmp -s lba.img lba-good.img || fail "lba.img: --translation lba does not repair the byte"
    # A geometry is named once; none needs the drive's own, which an image file does not give.
    expect_usage_error "--translation names a geometry as --heads and --sectors do: one or the other" \
        --translation lba --heads 16 --sectors 63 lba.img
    expect_usage_error "--translation takes none, large or lba, not 'chs'" --translation chs lba.img
    expect_usage_error "--translation does nothing with --restore" \
        --restore lba.backup --translation lba lba.img
    run "$program" --translation none lba.img
    expect_status 2 "--translation none on an image file"
    [ "$(cat err)" = "vexmar-inspect: lba.img: --translation none: the drive's own geometry is not known: no image's container stores one, and no device reports one" ] ||
        fail "--translation none: $(cat err)"
    [ ! -s out ] || fail "--translation none prints a report: $(cat out)"
    run "$program" --json --fix --translation none lba.img
    expect_status 2 "--fix --translation none"
    run "$program" --json --translation none lba.img
    [ "$(jq -r '.error.kind' out)" = usage ] || fail "--translation none, JSON: $(cat out)"
    cmp -s lba.img lba-good.img || fail "lba.img: changed by a refused command line"
}

case "$2" in
command-line) case_command_line ;;
json-errors) case_json_errors ;;
quiet) case_quiet ;;
decode) case_decode ;;
labels) case_labels ;;
repair) case_repair ;;
bad-input) case_bad_input ;;
translations) case_translations ;;
*)
    echo "unknown case $2" >&2
    exit 2
    ;;
esac
[ "$failures" -eq 0 ] || exit 1
echo "$2: passed"
