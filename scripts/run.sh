#!/usr/bin/env bash
# Sets up, builds what vxdaq needs and runs its demo on the simulated devices; the demo's files
# go to the build folder's demo/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
BUILD_DIR=$build BUILD_TARGETS=vxdaq "$root/scripts/build.sh"
exec "$root/tools/vxdaq/demo/demo.sh" "$build/tools/vxdaq/vxdaq" "$build/demo"
