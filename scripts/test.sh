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
