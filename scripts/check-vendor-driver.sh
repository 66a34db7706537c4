#!/usr/bin/env bash
# Builds the tree on another NI-DAQmx driver than the simulated one (-DDAQ_NIDAQMX_LIBRARY) and
# runs the tests that build there. The driver is a copy of the simulated driver exporting the
# vendor's functions only, so whatever still calls the simulator's controls (DAQmxSim*) fails to
# link. BUILD_DIR is the default build (made by scripts/build.sh), VENDOR_BUILD_DIR the folder of
# this build (build-vendor).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
vendor_build=${VENDOR_BUILD_DIR:-$root/build-vendor}

cmake --build "$build" --target daqmx_vendor_exports
driver_dir=$vendor_build/driver
mkdir -p "$driver_dir"
cp "$build/tests/support/vendor_driver/lib/libnidaqmx.so" "$driver_dir/"
if nm -D --defined-only "$driver_dir/libnidaqmx.so" | grep -q ' DAQmxSim'; then
  echo "the vendor-driver stand-in exports the simulator's controls" >&2
  exit 1
fi

# Unoptimised and without debug information: this build only has to link and pass.
cmake -S "$root" -B "$vendor_build" -G Ninja -DDAQ_WERROR=ON -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_CXX_FLAGS="-O0" -DCMAKE_C_FLAGS="-O0" \
  -DDAQ_NIDAQMX_LIBRARY="$driver_dir/libnidaqmx.so" >/dev/null
cmake --build "$vendor_build" --parallel "$(nproc)"
ctest --test-dir "$vendor_build" --output-on-failure --parallel "$(nproc)" --timeout 300 -LE slow
