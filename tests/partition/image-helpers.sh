# shellcheck shell=sh
# Sourced by the image test scripts: counting failures, running the program, and changing bytes
# of an image in place.
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Runs a command, keeping its standard output in out, its standard error in err and its exit
# status in status.
run() {
    set +e
    "$@" >out 2>err
    # shellcheck disable=SC2034 # read by the scripts that source this one
    status=$?
    set -e
}

expect_status() {
    [ "$status" -eq "$1" ] || fail "$2: exit status $status, expected $1; stderr: $(cat err)"
}

# put_byte FILE OFFSET VALUE
put_byte() {
    # shellcheck disable=SC2059
    printf "$(printf '\\%03o' "$3")" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

# put_le32 FILE OFFSET VALUE
put_le32() {
    for i in 0 1 2 3; do
        put_byte "$1" $(($2 + i)) $((($3 >> (8 * i)) & 255))
    done
}

# dos_image FILE SIZE: an sfdisk table from standard input.
dos_image() {
    truncate -s "$2" "$1"
    sfdisk -q "$1" >/dev/null
}

# Two primaries and two logicals; partition 1's first field and partition 5's last field are
# broken, so that the repair writes the MBR, then the first EBR.
make_broken() {
    printf 'label: dos\n,20M,83\n,20M,83\n,,5\n,10M,83\n,10M,83\n' | dos_image good.img 100M
    ebr=$(sfdisk --json good.img | jq '.partitiontable.partitions[2].start')
    cp good.img broken.img
    put_byte broken.img 448 34
    put_byte broken.img $((ebr * 512 + 446 + 5)) 3
}

# byte_at FILE OFFSET
byte_at() {
    od -An -t u1 -j "$2" -N 1 "$1" | tr -d ' '
}

# finish CASE: the test's exit status.
finish() {
    [ "$failures" -eq 0 ] || exit 1
    echo "$1: passed"
}

# The disk image containers the tests make with qemu-img, one a line: NAME FORMAT OPTIONS KIND,
# the kind as the report names it.
containers='dynamic.vhd vpc subformat=dynamic VHD (dynamic)
fixed.vhd vpc subformat=fixed VHD (fixed)
sparse.vmdk vmdk subformat=monolithicSparse VMDK (sparse)
flat.vmdk vmdk subformat=monolithicFlat VMDK (flat)
dynamic.vdi vdi static=off VDI (dynamic)
fixed.vdi vdi static=on VDI (fixed)'
