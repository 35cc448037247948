#!/bin/sh
# Installs what is missing, builds, and runs every test: a plain build, a build under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded fuzzing run.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/scripts/install-deps.sh"

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j "$jobs"
# A test that fails is run once more before it counts, for the sake of the window tests: on a
# machine whose packages were just installed, the first of them have been seen to find the
# window manager unresponsive for some seconds. A test that fails twice still fails the run.
ctest --test-dir "$root/build" -j "$jobs" --output-on-failure --repeat until-pass:2

cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DVEXMAR_SANITIZE=ON \
    -DVEXMAR_BENCH=OFF
cmake --build "$root/build-sanitize" -j "$jobs"
ctest --test-dir "$root/build-sanitize" -j "$jobs" --output-on-failure --repeat until-pass:2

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
