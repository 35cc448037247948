# Sourced by the image tests that run vexmar-inspect: a scratch folder to work in, failures
# counted, and the commands they share. The first argument of the test is the program.
# shellcheck shell=sh
set -eu
PATH=$PATH:/usr/sbin:/sbin
# shellcheck disable=SC2034 # used by the scripts that source this one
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
    # shellcheck disable=SC2034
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

# finish CASE: the test's exit status.
finish() {
    [ "$failures" -eq 0 ] || exit 1
    echo "$1: passed"
}
