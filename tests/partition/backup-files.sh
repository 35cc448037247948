#!/bin/sh
# Runs vexmar-inspect --fix --write and --restore for what the backup file must do on sparse
# images in a scratch folder: a name of its own for each run, also two in one second; a restore
# onto the original bytes; a backup that cannot be completed; a chain of 10,000 logical
# partitions, past any limit of a few sectors.
# Usage: backup-files.sh PROGRAM CHAIN_IMAGE backups|long-chain
set -eu
PATH=$PATH:/usr/sbin:/sbin
program=$1
chain_image=$2
helpers=$(cd "$(dirname "$0")" && pwd)/image-helpers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# shellcheck source=image-helpers.sh
. "$helpers"

# same_image FILE FILE: byte for byte, holes included. cmp would read every hole of a sparse
# image of many gigabytes; tar reads only the data, and its stream holds where the holes are.
same_image() {
    digests=$(for image in "$1" "$2"; do
        tar --sparse --hole-detection=seek --mtime=@0 --owner=0 --group=0 --numeric-owner \
            --transform 's/.*/image/' -cf - "$image" | md5sum
    done | uniq | wc -l)
    [ "$digests" -eq 1 ]
}

case_backups() {
    make_broken

    # Two runs in the same second take two names. The default names of this second and the
    # next two are taken before the runs start, so that whichever second they run in, both
    # must number theirs.
    mkdir one two
    cp broken.img one/disk.img
    cp broken.img two/disk.img
    now=$(date -u +%s)
    for second in 0 1 2; do
        : >"vexmar-inspect-disk.img-$(date -u -d "@$((now + second))" +%Y%m%dT%H%M%SZ).backup"
    done
    run "$program" --fix --write one/disk.img
    expect_status 0 "the first run of the second"
    first=$(sed -n 's/^Saved the 2 sectors to change in \([^;]*\);.*/\1/p' out)
    run "$program" --fix --write two/disk.img
    expect_status 0 "the second run of the second"
    second=$(sed -n 's/^Saved the 2 sectors to change in \([^;]*\);.*/\1/p' out)
    case "$first $second" in
    *-2.backup\ *-[23].backup) [ "$first" != "$second" ] || fail "same second: one name twice" ;;
    *) fail "same second: backups '$first' and '$second' are not numbered" ;;
    esac
    [ "$(find . -maxdepth 1 -name '*.backup' -empty | wc -l)" -eq 3 ] ||
        fail "same second: a name taken before was written"
    run "$program" --restore "$first" one/disk.img
    run "$program" --restore "$second" two/disk.img
    for image in one/disk.img two/disk.img; do
        cmp -s "$image" broken.img || fail "same second: $image is not restored from its backup"
    done

    # A restore onto the bytes the backup holds as before says so.
    run "$program" --restore "$first" one/disk.img
    expect_status 0 "a restore onto the original bytes"
    [ "$(cat out)" = "one/disk.img already holds the bytes from before the repair in all 2 \
sectors of $first; nothing written." ] || fail "restore onto the original: $(cat out)"

    # A backup that cannot be completed (the file size limit stands for a full disk) is
    # removed, and nothing is written.
    cp broken.img target.img
    set +e
    (
        trap '' XFSZ
        ulimit -f 1
        exec "$program" --fix --write --backup cut.backup target.img
    ) >out 2>err
    status=$?
    set -e
    expect_status 3 "a backup that cannot be completed"
    [ "$(cat err)" = "vexmar-inspect: cut.backup: File too large" ] ||
        fail "cut backup: $(cat err)"
    [ ! -e cut.backup ] || fail "cut backup: the part of a backup is left"
    cmp -s target.img broken.img || fail "cut backup: written"
}

case_long_chain() {
    "$chain_image" long.img 10000 --wrong all --seed 7
    cp --sparse=always long.img damaged.img
    # Some entries come out with both tuples moved alike, which reads as damaged LBA fields: the
    # chain's LBA fields are right, so all of them are trusted, and the whole chain repaired.
    trusted=$("$program" --json --heads 255 --sectors 63 long.img |
        jq -r '[.partitions[] | select(.lba_suspect != null) | "--trust-lba \(.number)"] |
            unique | join(" ")') || true
    # shellcheck disable=SC2086
    run "$program" --fix --write --heads 255 --sectors 63 $trusted --backup long.backup long.img
    expect_status 0 "a chain of 10,000 logical partitions repaired whole"
    sectors=$(grep -c '^sector ' long.backup)
    [ "$sectors" -gt 8070 ] || fail "long chain: only $sectors sectors in the backup"
    grep -q "^Wrote, synced and read back $sectors sectors.$" out || fail "long chain: $(cat out)"
    run "$program" --heads 255 --sectors 63 long.img
    expect_status 0 "the repaired chain"
    run "$program" --restore long.backup long.img
    expect_status 0 "restoring a chain of 10,000 logical partitions"
    same_image long.img damaged.img || fail "long chain: the restore is not the damaged chain"
}

case "$3" in
backups) case_backups ;;
long-chain) case_long_chain ;;
*)
    echo "unknown case $3" >&2
    exit 2
    ;;
esac
[ "$failures" -eq 0 ] || exit 1
echo "$3: passed"
