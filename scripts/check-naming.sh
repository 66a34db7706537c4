#!/usr/bin/env bash
# Checks the naming rules (.clang-tidy files: readability-identifier-naming) on every source of
# the libraries and tools, using the compile commands of a configured build folder (build/ or
# $BUILD_DIR). Extra arguments are files or folders to check instead of all. Needs clang-tidy
# (Debian package clang-tidy); exits non-zero when a name breaks its folder's rule.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
tidy=$(command -v run-clang-tidy-14 || command -v run-clang-tidy || true)
[ -n "$tidy" ] || { echo "check-naming.sh: run-clang-tidy not found (apt install clang-tidy)"; exit 2; }
[ -f "$build/compile_commands.json" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
cd "$root"
if [ $# -gt 0 ]; then
  mapfile -t files < <(git ls-files -- "$@" | grep -E '\.(cpp|c)$')
else
  mapfile -t files < <(git ls-files -- kit nidaqmx bridge legacy parallel encoder octal platform tools \
    | grep -E '\.cpp$')
fi
[ ${#files[@]} -gt 0 ] || exit 0
jobs=${JOBS:-6}
out=$("$tidy" -p "$build" -j "$jobs" -quiet "${files[@]}" 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g' || true)
found=$(grep -E '(warning|error): .*\[readability-identifier-naming' <<<"$out" | sort -u || true)
if [ -n "$found" ]; then
  echo "$found"
  echo "check-naming.sh: $(wc -l <<<"$found") names break their folder's rule"
  exit 1
fi
echo "check-naming.sh: ${#files[@]} files, every name follows its folder's rule"
