#!/usr/bin/env bash
# Configures and builds the tree into build/ (or $BUILD_DIR). Extra arguments go to CMake,
# for example -DDAQ_SANITIZE=address or -DCMAKE_CXX_COMPILER=clang++.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DDAQ_WERROR=ON "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
