#!/usr/bin/env bash
# Builds in Release and runs every benchmark program (bench/), one after another, then prints
# one table of the figures measured side by side with the bare side (min / median / max).
# REALTIME_SECONDS (default 60) is how long the real-time acquisitions run, SOAK_SECONDS
# (default 60) the soak; BENCH_LOG names the file that keeps every program's output.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-release}
log=${BENCH_LOG:-$build/bench.log}
"$root/scripts/setup.sh"
BUILD_DIR=$build "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release
: >"$log"
failed=0
for b in $(find "$build/bench" -name "bench_*" -type f | sort); do
  [ -x "$b" ] || continue
  args=()
  case $(basename "$b") in
    bench_nidaqmx_ai_realtime) args=("${REALTIME_SECONDS:-60}") ;;
    bench_soak) args=("${SOAK_SECONDS:-60}") ;;
  esac
  echo "== $(basename "$b")" | tee -a "$log"
  if ! "$b" "${args[@]}" 2>&1 | tee -a "$log" | { grep -v '^RATIO' || true; }; then
    echo "$(basename "$b") FAILED" | tee -a "$log"
    failed=1
  fi
done
echo
echo "figure	min	median	max	goal"
grep '^RATIO' "$log" | cut -f2- || true
exit $failed
