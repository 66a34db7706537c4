#!/usr/bin/env bash
# Builds and runs every benchmark program (bench/), one after another.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
BUILD_DIR=$build "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release
for b in $(find "$build/bench" -name "bench_*" -type f | sort); do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b"
done
