#!/bin/sh
# Runs vexmar-inspect --fix --write and --restore on sparse images in a scratch folder while
# something else happens to the image: another program writes to it, another file is moved onto
# its name, another program holds its lock, it is read-only or immutable.
# strace holds the run still at a chosen system call so that the other thing happens in the
# window it must be caught in.
# Loop devices over the images show a read-only device and a file in use as a disk; where none
# can be attached, those cases are skipped with exit status 77.
# Usage: write-safety.sh PROGRAM concurrent|moved|locked|unwritable|read-only-device|loop-backed|
#        failed-write
set -eu
PATH=$PATH:/usr/sbin:/sbin
program=$1
helpers=$(cd "$(dirname "$0")" && pwd)/image-helpers.sh
work=$(mktemp -d)
# An immutable image would outlive the folder, and so would a loop device attached to one.
attached=""
trap 'for d in $attached; do losetup -d "$d"; done; chattr -i "$work"/*.img 2>/dev/null
rm -rf "$work"' EXIT
cd "$work"
# shellcheck source=image-helpers.sh
. "$helpers"

# Runs the program under strace, in the background, delaying the return of one system call
# by four seconds: held SYSCALL NTH ARGUMENT...; wait_held then waits for its end. The leak
# checker of a sanitizer build cannot work under a tracer, the other checks can.
held() {
    syscall=$1
    nth=$2
    shift 2
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        strace -f -o /dev/null -e trace="$syscall" \
        -e inject="$syscall":delay_exit=4000000:when="$nth" "$program" "$@" >out 2>err &
    held_pid=$!
}
wait_held() {
    set +e
    wait "$held_pid"
    status=$?
    set -e
}

# until_true COMMAND...: polls for up to ten seconds.
until_true() {
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        [ $tries -lt 200 ] || return 1
        sleep 0.05
    done
}

backup_complete() {
    grep -q '^checksum ' "$1" 2>/dev/null
}

differs() {
    ! cmp -s "$1" "$2"
}

# put_other_byte FILE OFFSET: the byte there inverted. The disk identifier is random, so a
# fixed value would now and then be the one already there, and nothing would have changed.
put_other_byte() {
    put_byte "$1" "$2" $(($(byte_at "$1" "$2") ^ 255))
}

case_concurrent() {
    make_broken

    # Another program writes the disk identifier once the table has been read and the backup
    # made, while the backup is being synced: the MBR has changed when its turn comes.
    cp broken.img target.img
    held fsync 1 --fix --write --backup early.backup target.img
    until_true backup_complete early.backup || fail "concurrent: no backup made"
    put_other_byte target.img 440
    cp target.img expected.img
    wait_held
    expect_status 3 "a disk identifier written before the first sector"
    [ "$(cat err)" = "vexmar-inspect: target.img: the sector at byte 0 has changed since it was \
read, by another program; nothing written, and the backup early.backup removed" ] ||
        fail "concurrent, before the first write: $(cat err)"
    cmp -s target.img expected.img || fail "concurrent: written after the MBR changed"
    [ ! -e early.backup ] || fail "concurrent: the backup of a run that wrote nothing is left"

    # Another program writes a byte of the EBR while the MBR is being written: the MBR is
    # repaired, the EBR is not, and the restore it names puts the MBR back alone.
    cp broken.img target.img
    held pwrite64 1 --fix --write --backup late.backup target.img
    until_true differs target.img broken.img || fail "concurrent: the MBR is not written"
    put_byte target.img $((ebr * 512 + 440)) 90
    wait_held
    expect_status 3 "an EBR byte written while the MBR is written"
    grep -q "^vexmar-inspect: target.img: the sector at byte $((ebr * 512)) has changed since \
it was read, by another program; 1 of 2 sectors written, the one at byte 0; to put back what \
was there: vexmar-inspect --restore late.backup target.img$" err ||
        fail "concurrent, after the first write: $(cat err)"
    [ "$(byte_at target.img 448)" -eq 33 ] || fail "concurrent: the MBR is not repaired"
    [ "$(byte_at target.img $((ebr * 512 + 446 + 5)))" -eq 3 ] ||
        fail "concurrent: the EBR was written after it changed"
    [ "$(byte_at target.img $((ebr * 512 + 440)))" -eq 90 ] ||
        fail "concurrent: the other program's byte in the EBR is lost"
    run "$program" --restore late.backup target.img
    expect_status 0 "restoring a repair that stopped"
    grep -q "^Restored 1 sector of target.img from late.backup; 1 sector left as found (changed \
since by another program, with none of the repair in it).$" out ||
        fail "restoring a repair that stopped: $(cat out)"
    cp broken.img expected.img
    put_byte expected.img $((ebr * 512 + 440)) 90
    cmp -s target.img expected.img || fail "the restore did not give back the MBR alone"

    # Another program writes the disk identifier before the table is read, while the lock is
    # being taken: the backup holds it, the repair keeps it, and the restore keeps it too.
    cp broken.img target.img
    held flock 1 --fix --write --backup held.backup target.img
    sleep 0.5
    put_other_byte target.img 440
    written=$(byte_at target.img 440)
    cp target.img expected.img
    wait_held
    expect_status 0 "a disk identifier written before the table is read"
    [ "$(byte_at target.img 440)" -eq "$written" ] || fail "concurrent: the repair reverted byte 440"
    run "$program" --restore held.backup target.img
    expect_status 0 "restoring a repair that kept byte 440"
    cmp -s target.img expected.img || fail "the restore does not give back what the repair read"
}

case_moved() {
    make_broken
    cp broken.img target.img
    printf 'label: dos\n,30M,83\n' | dos_image other.img 100M
    held fsync 1 --fix --write --backup moved.backup target.img
    until_true backup_complete moved.backup || fail "moved: no backup made"
    cp other.img moving.img
    mv moving.img target.img
    wait_held
    expect_status 3 "another file moved onto the target"
    [ "$(cat err)" = "vexmar-inspect: target.img: now names another file than the one read: it \
was moved or replaced since; nothing written, and the backup moved.backup removed" ] ||
        fail "moved: $(cat err)"
    cmp -s target.img other.img || fail "moved: the file moved onto the name was written"
    [ ! -e moved.backup ] || fail "moved: the backup of a run that wrote nothing is left"
}

case_locked() {
    make_broken
    cp broken.img target.img
    mkfifo release
    # A partitioning tool that holds the lock until it is told to end.
    (
        flock -x 9
        : >holding
        read -r _ <release
    ) 9<target.img &
    holder=$!
    until_true test -e holding || fail "locked: the lock is not taken"
    run "$program" --fix --write --backup locked.backup target.img
    expect_status 3 "a target another program has locked"
    [ "$(cat err)" = "vexmar-inspect: target.img: is locked by another program (flock), still \
after 2 seconds; nothing written: try again once that program is done" ] ||
        fail "locked: $(cat err)"
    cmp -s target.img broken.img || fail "locked: written"
    [ ! -e locked.backup ] || fail "locked: a backup was made"
    echo >release
    wait "$holder"
    run "$program" --fix --write --backup locked.backup target.img
    expect_status 0 "the same target once the lock is given up"
}

case_unwritable() {
    make_broken

    # A file without write permission, for a user other than root.
    cp broken.img readonly.img
    chmod 444 readonly.img
    as_user=""
    if [ "$(id -u)" -eq 0 ]; then
        chmod 755 "$work"
        as_user="setpriv --reuid=nobody --regid=nogroup --clear-groups"
    fi
    if $as_user "$program" --version >/dev/null 2>&1; then
        run $as_user "$program" --fix --write --backup readonly.backup readonly.img
        expect_status 3 "--fix --write on a read-only image"
        [ "$(cat err)" = "vexmar-inspect: readonly.img: permission denied (run as root, or work \
on an image of the disk); nothing written" ] || fail "read-only: $(cat err)"
    else
        echo "read-only: skipped, the user nobody may not run $program"
    fi

    cp broken.img target.img
    if ! chattr +i target.img 2>/dev/null; then
        echo "immutable: skipped, chattr +i needs root on a file system that has it"
        return
    fi
    run "$program" --fix --write --backup immutable.backup target.img
    expect_status 3 "--fix --write on an immutable image"
    [ "$(cat err)" = "vexmar-inspect: target.img: is immutable (chattr +i), so nothing may \
write to it, root neither; 'chattr -i' lifts that" ] || fail "immutable: $(cat err)"
    [ ! -e immutable.backup ] || fail "immutable: a backup was made"
    run "$program" --fix target.img
    expect_status 1 "--fix without --write reads an immutable image"
    chattr -i target.img
    "$program" --fix --write --backup immutable.backup target.img >/dev/null
    chattr +i target.img
    run "$program" --restore immutable.backup target.img
    expect_status 3 "--restore onto an immutable image"
    grep -q "is immutable (chattr +i)" err || fail "immutable restore: $(cat err)"
    chattr -i target.img
}

# attach IMAGE [losetup option...]: the loop device now over IMAGE in $device, or exit 77.
attach() {
    image=$1
    shift
    if ! device=$(losetup "$@" --find --show "$image" 2>/dev/null); then
        echo "skipped: no loop device can be attached here (needs root and /dev/loop-control)"
        exit 77
    fi
    attached="$attached $device"
}

detach() {
    losetup -d "$device"
    attached=$(printf '%s\n' $attached | grep -vx "$device" | tr '\n' ' ')
}

case_read_only_device() {
    make_broken
    cp broken.img copy.img
    "$program" --fix --write --backup copy.backup copy.img >/dev/null
    cp broken.img target.img
    attach target.img --read-only
    for mode in "--fix --write --backup ro.backup" "--restore copy.backup"; do
        # shellcheck disable=SC2086 # the mode is its words
        run "$program" $mode "$device"
        expect_status 3 "$mode on a read-only loop device"
        [ "$(cat err)" = "vexmar-inspect: $device: is a read-only block device (write-protected, \
or attached read-only); nothing written" ] || fail "read-only device, $mode: $(cat err)"
    done
    [ ! -e ro.backup ] || fail "read-only device: a backup was made"
    cmp -s target.img broken.img || fail "read-only device: written"
    run "$program" --fix "$device"
    expect_status 1 "--fix without --write reads a read-only device"
    detach
}

case_loop_backed() {
    make_broken
    cp broken.img copy.img
    "$program" --fix --write --backup copy.backup copy.img >/dev/null
    cp broken.img target.img
    attach target.img
    expected="vexmar-inspect: target.img: backs the loop device $device, so it is in use as a \
disk; nothing written: detach it first (losetup -d $device), or name the device instead"
    run "$program" --fix --write --backup loop.backup target.img
    expect_status 3 "--fix --write on a file a loop device is attached to"
    [ "$(cat err)" = "$expected" ] || fail "loop-backed: $(cat err)"
    [ ! -e loop.backup ] || fail "loop-backed: a backup was made"
    # The device knows its file under another name too, and a restore is refused alike.
    mv target.img renamed.img
    run "$program" --restore copy.backup renamed.img
    expect_status 3 "--restore onto a renamed file a loop device is attached to"
    [ "$(cat err)" = "$(printf '%s' "$expected" | sed 's/^vexmar-inspect: target.img/vexmar-inspect: renamed.img/')" ] ||
        fail "loop-backed, renamed: $(cat err)"
    cmp -s renamed.img broken.img || fail "loop-backed: written"
    run "$program" renamed.img
    expect_status 1 "inspecting a file a loop device is attached to"
    detach
    run "$program" --fix --write --backup loop.backup renamed.img
    expect_status 0 "the same file once the loop device is detached"
}

# A write the system refuses, injected by strace: a sector it left as it was is not written, and
# a run that wrote none removes its backup.
case_failed_write() {
    make_broken
    for nth in 1 2; do
        cp broken.img target.img
        run env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
            strace -f -o /dev/null -e trace=pwrite64 -e inject=pwrite64:error=EIO:when="$nth" \
            "$program" --fix --write --backup failed.backup target.img
        expect_status 3 "write $nth failing"
        if [ "$nth" -eq 1 ]; then
            [ "$(cat err)" = "vexmar-inspect: target.img: cannot write byte 0: Input/output \
error; nothing written, and the backup failed.backup removed" ] || fail "first write: $(cat err)"
            [ ! -e failed.backup ] || fail "the backup of a run that wrote nothing is left"
            cmp -s target.img broken.img || fail "first write failing: the image changed"
        else
            grep -q "^vexmar-inspect: target.img: cannot write byte $((ebr * 512)): Input/output \
error; 1 of 2 sectors written, the one at byte 0; to put back what was there: vexmar-inspect \
--restore failed.backup target.img$" err || fail "second write: $(cat err)"
            run "$program" --restore failed.backup target.img
            expect_status 0 "restoring after the second write failed"
            cmp -s target.img broken.img || fail "second write failing: not restored"
        fi
    done
}

case "$2" in
concurrent) case_concurrent ;;
read-only-device) case_read_only_device ;;
loop-backed) case_loop_backed ;;
failed-write) case_failed_write ;;
moved) case_moved ;;
locked) case_locked ;;
unwritable) case_unwritable ;;
*)
    echo "unknown case $2" >&2
    exit 2
    ;;
esac
[ "$failures" -eq 0 ] || exit 1
echo "$2: passed"
