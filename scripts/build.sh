#!/usr/bin/env bash
# Configures and builds the tree into build/ (or $BUILD_DIR); BUILD_TARGETS, when set, names the
# only targets to build. Extra arguments go to CMake, for example -DDAQ_SANITIZE=address or
# -DCMAKE_CXX_COMPILER=clang++. One build at a time per folder: a second call waits for the
# first to finish.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
# Two builds in one folder would break each other: the second waits for the first.
mkdir -p "$build"
exec 9>"$build/.build.lock"
flock 9
cmake -S "$root" -B "$build" -G Ninja -DDAQ_WERROR=ON "$@" >/dev/null
targets=()
[ -z "${BUILD_TARGETS:-}" ] || targets=(--target $BUILD_TARGETS)
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
