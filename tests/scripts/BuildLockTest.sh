#!/usr/bin/env bash
# scripts/build.sh waits while another build holds its build folder, then builds. A stand-in
# cmake on PATH records each call instead of building.
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/build"
cat >"$work/bin/cmake" <<EOF
#!/bin/sh
echo "\$*" >>"$work/calls"
EOF
chmod +x "$work/bin/cmake"

exec 8>"$work/build/.build.lock"
flock 8
PATH="$work/bin:$PATH" BUILD_DIR="$work/build" bash "$root/scripts/build.sh" &
builder=$!
sleep 0.5
if [ -e "$work/calls" ]; then
  echo "build.sh ran cmake while another build held the folder"
  exit 1
fi
flock -u 8
wait "$builder"
if [ "$(wc -l <"$work/calls")" -ne 2 ]; then
  echo "build.sh did not configure and build once the folder was free"
  exit 1
fi
