#!/bin/sh
# Checks that vexmar-inspect leaves a table alone where the evidence says so.
#
#   moved-lba: an entry whose LBA start or count is the damaged field is left alone, unless
#     --trust-lba names it.
#   extended-count: an extended partition whose count ends before its EBRs, or is 0, keeps its
#     logical partitions, as sfdisk lists them; its count is the problem, its CHS left alone.
#   weak-evidence: with no geometry that explains a clear majority of the tuples, --fix --write
#     refuses and names the geometries to choose from.
#
# Usage: damaged-lba.sh PROGRAM moved-lba|extended-count|weak-evidence
set -eu
PATH=$PATH:/usr/sbin:/sbin
program=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# shellcheck source=tests/partition/image-helpers.sh
. "$here/image-helpers.sh"

# expect_left_alone IMAGE ENTRY WHAT: on a copy of IMAGE.
expect_left_alone() {
    cp "$1" target.img
    rm -f left.backup
    run "$program" --fix --write --backup left.backup target.img
    [ "$status" -ne 0 ] || fail "$3: --fix --write calls the table consistent"
    cmp -s "$1" target.img || fail "$3: --fix --write wrote"
    [ ! -e left.backup ] || fail "$3: a backup was made"
    grep -Eq "partition $2\b.*LBA fields suspect|LBA fields suspect.*partition $2\b" out err ||
        fail "$3: partition $2 is not called LBA fields suspect: $(cat out err)"
}

case_suspect_lba() {
    truncate -s 64M good.img
    printf 'label: dos\n2048,20000,83\n30000,20000,83\n' | sfdisk -q good.img

    # Partition 2's LBA start moved from 30000 to 10000, into partition 1; its two stored
    # tuples still say 30000 to 49999, as its count does.
    cp good.img moved.img
    printf '\020\047\000\000' | dd of=moved.img bs=1 seek=470 conv=notrunc status=none
    expect_left_alone moved.img 2 "an LBA start moved into partition 1"

    # Bit 13 of partition 1's count: 28192 sectors, up to sector 30239 in partition 2.
    cp good.img count.img
    put_byte count.img 459 $(($(byte_at count.img 459) ^ 32))
    expect_left_alone count.img 1 "a count with a flipped bit"

    # Named, the moved entry is repaired to follow its LBA fields, and nothing else changes. Its
    # tuples are half of the table's, so the geometry must be named too.
    run "$program" --fix --write --trust-lba 2 --backup trusted.backup moved.img
    [ "$status" -eq 3 ] || fail "--trust-lba 2 on half the tuples: exit $status, expected 3"
    run "$program" --fix --write --trust-lba 2 --heads 255 --sectors 63 --backup trusted.backup \
        moved.img
    [ "$status" -ne 2 ] || fail "--trust-lba 2: $(cat err)"
    run "$program" --json moved.img
    [ "$(jq -r '.partitions[1] | "\(.first.verdict) \(.last.verdict)"' out)" = "match match" ] ||
        fail "--trust-lba 2: partition 2's tuples do not follow its LBA fields: $(cat out err)"
    cmp -s -n 462 moved.img good.img || fail "--trust-lba 2: changed more than partition 2"
}

case_extended_count() {
    printf 'label: dos\n,20M,83,*\n,,5\n,10M,83\n,,82\n' | dos_image good.img 100M
    # Of 2048 sectors, it holds partition 5's EBR but not partition 6's.
    for count in 0 2048; do
        [ $count -eq 0 ] && outside=5 || outside=6
        cp good.img short.img
        put_le32 short.img $((446 + 16 + 12)) $count
        expect_left_alone short.img 2 "an extended partition of $count sectors"
        run "$program" --json short.img
        listed=$(sfdisk --json short.img | jq '.partitiontable.partitions | length')
        [ "$(jq '[.partitions[] | select(.role != "link")] | length' out)" -eq "$listed" ] ||
            fail "an extended partition of $count sectors: not the $listed partitions sfdisk \
lists: $(cat out err)"
        [ "$(jq -r '.partitions[1].problem_details[0] | "\(.kind) \(.from)"' out)" = \
            "logicals-outside $outside" ] ||
            fail "an extended partition of $count sectors: no logicals-outside: $(cat out)"
    done
}

case_weak_evidence() {
    # One partition from sector 1000 (1/117/2) to 50000 (77/34/3) on 216 heads of 3 sectors. The
    # last tuple's head made 111 gives 77/111/3, which is sector 50000 on 215 heads: each of the
    # two geometries explains one tuple of the two.
    truncate -s $((200 * 216 * 3 * 512)) weak.img
    printf 'o\nn\np\n1\n1000\n50000\nw\n' | fdisk -c=dos -H 216 -S 3 weak.img >/dev/null 2>&1
    cp weak.img original.img
    put_byte weak.img 451 111
    cp weak.img broken.img
    run "$program" --fix --write --backup weak.backup weak.img
    [ "$status" -eq 3 ] || fail "weak evidence: --fix --write exit $status, expected 3"
    cmp -s weak.img broken.img || fail "weak evidence: --fix --write wrote"
    [ ! -e weak.backup ] || fail "weak evidence: a backup was made"
    # The two candidates are one run of heads: 215-216/3.
    for word in --heads 215-216/3; do
        grep -q -- "$word" err || {
            fail "weak evidence: no advice to pass --heads/--sectors naming 216/3 and 215/3: \
$(cat out err)"
            break
        }
    done

    cp broken.img weak.img
    run "$program" --fix --write --heads 216 --sectors 3 --backup named.backup weak.img
    cmp -s weak.img original.img || fail "weak evidence: 216/3 given does not repair the byte"
}

case "$2" in
moved-lba) case_suspect_lba ;;
extended-count) case_extended_count ;;
weak-evidence) case_weak_evidence ;;
*)
    echo "unknown case $2" >&2
    exit 2
    ;;
esac
finish "$2"
