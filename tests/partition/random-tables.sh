# Sourced by differential.sh: partition tables that fdisk -c=dos (in sectors or in cylinders)
# and sfdisk make at a random geometry and size, the same for one seed in any shell.
# shellcheck shell=sh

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
