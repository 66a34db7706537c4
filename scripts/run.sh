#!/usr/bin/env bash
# Sets up, builds and runs the main job on the simulated devices. Arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
BUILD_DIR=$build "$root/scripts/build.sh"
exec "$build/tools/daqfront/daqfront" "$@"
