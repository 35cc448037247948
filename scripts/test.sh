#!/bin/sh
# Installs what is missing, builds, and runs every test: a plain build, a build under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded fuzzing run.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/scripts/install-deps.sh"

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" -j "$jobs" --output-on-failure

cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DVEXMAR_SANITIZE=ON \
    -DVEXMAR_BENCH=OFF
cmake --build "$root/build-sanitize" -j "$jobs"
ctest --test-dir "$root/build-sanitize" -j "$jobs" --output-on-failure

# A bounded fuzzing run with clang and libFuzzer, from a scratch copy of the seed corpus (the
# fuzzer adds inputs to the corpus it is given). A finding fails the script and leaves its input
# in build-fuzz/.
CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVEXMAR_GUI=OFF -DVEXMAR_FUZZ=ON -DVEXMAR_BENCH=OFF
cmake --build "$root/build-fuzz" -j "$jobs" --target number_text_fuzz
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp "$root"/fuzz/corpus/* "$corpus"/
"$root/build-fuzz/fuzz/number_text_fuzz" -max_total_time=60 -max_len=4096 \
    -artifact_prefix="$root/build-fuzz/" "$corpus"
