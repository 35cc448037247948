#!/bin/sh
# Checks that vexmar-inspect does no harm, on tables that fdisk and sfdisk make at random
# geometries and sizes and on tables whose LBA fields are the damaged ones.
#
#   random: for each seed, a table made by fdisk -c=dos (in sectors or in cylinders) or by
#     sfdisk must be found consistent. With one to three of its CHS bytes broken, --fix --write
#     must either give back the tool's table byte for byte or refuse (exit 3, nothing written);
#     it may change no byte outside a broken field. fdisk's verify with the true geometry must
#     find nothing that it did not find in the tool's table. SEEDS=FIRST-LAST runs other seeds.
#   suspect-lba: an entry whose LBA start or count is the damaged field is left alone.
#   weak-evidence: with no geometry that explains a clear majority of the tuples, --fix --write
#     refuses and names the geometries to choose from.
#
# Usage: differential.sh PROGRAM random [FIRST-LAST] | suspect-lba | weak-evidence
set -eu
PATH=$PATH:/usr/sbin:/sbin
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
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
    status=$?
    set -e
}

# put_byte FILE OFFSET VALUE
put_byte() {
    # shellcheck disable=SC2059
    printf "$(printf '\\%03o' "$3")" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

byte_at() {
    od -An -tu1 -j "$2" -N 1 "$1" | tr -d ' '
}

# random N: sets value to a number from 0 to N-1, from the high bits of two steps of a linear
# congruential sequence, so that a seed makes the same table in any shell.
random() {
    random_state=$(((random_state * 1103515245 + 12345) % 2147483648))
    value=$((random_state / 65536))
    random_state=$(((random_state * 1103515245 + 12345) % 2147483648))
    value=$(((value * 32768 + random_state / 65536) % $1))
}

# fdisk_commands UNITS: the dialog that makes a random layout of primaries, maybe an extended
# partition holding logicals, each of at most a share of UNITS (sectors or cylinders), the last
# one taking the rest. fdisk asks no number for a fourth primary, nor for a logical.
fdisk_commands() {
    random 2
    if [ "$value" -eq 0 ]; then
        random 4
        primaries=$value
        random 4
        logicals=$((value + 1))
    else
        random 4
        primaries=$((value + 1))
        logicals=0
    fi
    expected=$((primaries + logicals + (logicals > 0)))
    share=$(($1 / (2 * expected + 2)))
    printf 'o\n'
    i=1
    while [ $i -le $primaries ]; do
        [ $i -lt 4 ] && number='\n' || number=
        if [ $i -eq $primaries ] && [ $logicals -eq 0 ]; then
            printf 'n\np\n%b\n\n' "$number"
        else
            random $share
            printf 'n\np\n%b\n+%d\n' "$number" $((value + 1))
        fi
        i=$((i + 1))
    done
    if [ $logicals -gt 0 ]; then
        [ $primaries -lt 3 ] && printf 'n\ne\n\n\n\n' || printf 'n\ne\n\n\n'
        i=1
        while [ $i -lt $logicals ]; do
            random $share
            printf 'n\n\n+%d\n' $((value + 1))
            i=$((i + 1))
        done
        printf 'n\n\n\n'
    fi
    printf 'w\n'
}

sfdisk_script() {
    random 3
    primaries=$((value + 1))
    random 4
    logicals=$value
    expected=$((primaries + logicals + (logicals > 0)))
    share=$(($1 / (2 * expected + 2)))
    echo 'label: dos'
    i=1
    while [ $i -le $primaries ]; do
        random $share
        echo ",$((value + 2048)),83"
        i=$((i + 1))
    done
    [ $logicals -eq 0 ] || echo ',,5'
    i=1
    while [ $i -le $logicals ]; do
        random $share
        echo ",$((value + 2048)),83"
        i=$((i + 1))
    done
}

# make_table SEED: writes original.img and sets heads, sectors and made (how it was made).
make_table() {
    random_state=$1
    random 5
    tool=$value
    random 255
    heads=$((value + 1))
    random 63
    sectors=$((value + 1))
    [ $tool -eq 4 ] && heads=255 sectors=63
    per_cylinder=$((heads * sectors))
    smallest=$(((4096 + per_cylinder - 1) / per_cylinder))
    [ $smallest -ge 64 ] || smallest=64
    random 3
    if [ "$value" -eq 0 ] || [ $smallest -gt 1023 ]; then
        random 3000
        cylinders=$((1024 + value))
    else
        random $((1024 - smallest))
        cylinders=$((smallest + value))
    fi
    rm -f original.img
    truncate -s $((cylinders * per_cylinder * 512)) original.img
    case $tool in
    4)
        made="sfdisk, $cylinders cylinders"
        sfdisk_script $((cylinders * per_cylinder)) >commands
        sfdisk -q original.img <commands >fdisk.out 2>&1 || true
        ;;
    3)
        made="fdisk -c=dos -u=cylinders -H $heads -S $sectors, $cylinders cylinders"
        fdisk_commands $cylinders >commands
        fdisk -c=dos -u=cylinders -H $heads -S $sectors original.img <commands >fdisk.out 2>&1 ||
            true
        ;;
    *)
        made="fdisk -c=dos -H $heads -S $sectors, $cylinders cylinders"
        fdisk_commands $((cylinders * per_cylinder)) >commands
        fdisk -c=dos -H $heads -S $sectors original.img <commands >fdisk.out 2>&1 || true
        ;;
    esac
    made="$made, $expected partitions"
    listed=$(sfdisk --json original.img 2>/dev/null | jq '.partitiontable.partitions | length')
    [ "${listed:-0}" -eq $expected ] || {
        fail "seed $1: $made: the tool made ${listed:-no} partitions: $(tail -n 20 fdisk.out)"
        return 1
    }
}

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
        { o = $1 - 1; printf "%.0f %s %s\n", block[int(o / 4096) + 1] * 4096 + o % 4096, $2, $3 }' || true
}

verify() {
    printf 'v\nq\n' | fdisk -c=dos -H "$heads" -S "$sectors" "$1" 2>&1 | grep -v '^Welcome'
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
    dump_tables original.img original.dump
    verify original.img >original.verify
    cp --sparse=always original.img broken.img
    break_fields
    dump_tables broken.img broken.dump
    run "$program" --json broken.img
    cp out inspection.json
    blocks_before=$(stat -c %b broken.img)
    rm -f repair.backup
    run "$program" --fix --write --backup repair.backup broken.img
    dump_tables broken.img repaired.dump
    changed_bytes original.dump repaired.dump >still-wrong
    harmed=$(changed_bytes broken.dump repaired.dump | awk '
        FILENAME == "broken-bytes" { broken[$1] = 1; next }
        FILENAME == "still-wrong" { wrong[$1] = 1; next }
        !($1 in broken) || ($1 in wrong) { printf " %s", $1 }' broken-bytes still-wrong -)
    outcome=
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
    else
        outcome="neither restored nor refused"
    fi
    [ "$(stat -c %b broken.img)" = "$blocks_before" ] || outcome="wrote outside the table sectors"
    echo "seed $seed: $made; broke bytes$broken: exit $status, $outcome"
    case $outcome in
    restored | refused | undetectable*) ;;
    *)
        fail "seed $seed: --fix --write $outcome; bytes still not the tool's:
$(sed 's/^/    offset, as made, after (octal): /' still-wrong)
$(cat out err)"
        ;;
    esac
}

case_random() {
    range=${SEEDS:-${1:-1-40}}
    seed=${range%-*}
    while [ "$seed" -le "${range#*-}" ]; do
        check_seed "$seed"
        seed=$((seed + 1))
    done
}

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
random) case_random "${3:-}" ;;
suspect-lba) case_suspect_lba ;;
weak-evidence) case_weak_evidence ;;
*)
    echo "unknown case $2" >&2
    exit 2
    ;;
esac
[ "$failures" -eq 0 ] || exit 1
echo "$2: passed"
