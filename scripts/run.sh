#!/bin/sh
# Installs what is missing, builds the program, and starts it.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target vexmar
exec "$root/build/app/vexmar" "$@"
