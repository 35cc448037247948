#!/bin/sh
# The read-only flow as a user who may not write: files that root makes here for the user nobody
# (a file of root's, one whose mode lets no one write it, and one nobody may write in a folder
# nobody may not), then InspectorReadOnlyTest run as nobody on them. Runs inside run-under-x.sh,
# as root; skipped (77) as anyone else, who cannot make a file of another user.
# Usage: read-only.sh INSPECTOR_READ_ONLY_TEST
set -eu

test_program=$1
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: only root can make the files of another user and run as nobody"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

# sfdisk's four partitions, partition 1's first CHS byte broken.
make_image() {
    truncate -s 100M "$1"
    printf 'label: dos\nlabel-id: 0x5eed1234\n,20M,83,*\n,,5\n,10M,83\n,,82\n' |
        sfdisk -q "$1" >/dev/null
    printf '\042' | dd of="$1" bs=1 seek=449 conv=notrunc status=none
}

make_image "$work/theirs.img"
chmod 644 "$work/theirs.img"
make_image "$work/locked.img"
chown nobody:nogroup "$work/locked.img"
chmod 444 "$work/locked.img"
mkdir -m 755 "$work/shared"
make_image "$work/shared/disk.img"
chmod 666 "$work/shared/disk.img"
mkdir -m 700 "$work/home"
chown nobody:nogroup "$work/home"

HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
    VEXMAR_READ_ONLY_FOLDER="$work" \
    setpriv --reuid=nobody --regid=nogroup --clear-groups "$test_program"
