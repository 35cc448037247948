#!/bin/sh
# Installs what is missing, checks the formatting, builds, and runs every test: a plain build, a
# build under AddressSanitizer and UndefinedBehaviorSanitizer, and the libFuzzer build with a
# bounded fuzzing run.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/scripts/install-deps.sh"

(cd "$root" && git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror)

# Runs the tests of one build directory. A window test that fails is run once more before it
# counts: on a machine whose packages were just installed, the first of them have been seen to
# find the window manager unresponsive for some seconds. Every other test fails at once. The
# longest test takes seconds; one that hangs fails after five minutes instead of holding up the run.
run_tests() {
    ctest --test-dir "$1" -j "$jobs" --timeout 300 --output-on-failure --label-exclude window
    ctest --test-dir "$1" -j "$jobs" --timeout 300 --output-on-failure --label-regex window \
        --repeat until-pass:2 --no-tests=ignore
}

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j "$jobs"
run_tests "$root/build"

cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DVEXMAR_SANITIZE=ON \
    -DVEXMAR_BENCH=OFF
cmake --build "$root/build-sanitize" -j "$jobs"
run_tests "$root/build-sanitize"

# clang with libFuzzer: every target is built and tested this way too, then the number text is
# fuzzed for a minute from a scratch copy of the seed corpus (the fuzzer adds inputs to the corpus
# it is given). A finding fails the script and leaves its input in build-fuzz/.
CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVEXMAR_GUI=OFF -DVEXMAR_FUZZ=ON -DVEXMAR_BENCH=OFF
cmake --build "$root/build-fuzz" -j "$jobs"
run_tests "$root/build-fuzz"
corpus=$(mktemp -d)
partition_corpus=$(mktemp -d)
container_corpus=$(mktemp -d)
trap 'rm -rf "$corpus" "$partition_corpus" "$container_corpus"' EXIT
cp "$root"/fuzz/corpus/* "$corpus"/
"$root/build-fuzz/fuzz/number_text_fuzz" -max_total_time=60 -max_len=4096 \
    -artifact_prefix="$root/build-fuzz/" "$corpus"
# The partition table reader and repair, for half a minute, on images of up to 64 KiB.
cp "$root"/fuzz/partition-corpus/* "$partition_corpus"/
"$root/build-fuzz/fuzz/partition_fuzz" -max_total_time=30 -max_len=65536 \
    -artifact_prefix="$root/build-fuzz/" "$partition_corpus"
# The container readers, for half a minute, on files of up to 64 KiB.
cp "$root"/fuzz/container-corpus/* "$container_corpus"/
"$root/build-fuzz/fuzz/container_fuzz" -max_total_time=30 -max_len=65536 \
    -artifact_prefix="$root/build-fuzz/" "$container_corpus"
