#!/usr/bin/env bash
# What a user of the installed stack does, checked: builds the product without the tests
# (-DBUILD_TESTING=OFF, GoogleTest and Google Benchmark out of reach), installs it into a
# temporary prefix, checks that everything installed resolves its libraries inside the prefix,
# registers the installed modules with the installed vxdaq, builds examples/ against the
# installation with CMake and with pkg-config and runs them in an otherwise empty environment,
# then makes the Debian package and checks its contents. PRODUCT_BUILD_DIR is the build folder
# (build-product).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PRODUCT_BUILD_DIR:-$root/build-product}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() {
  echo "check-install: $*" >&2
  exit 1
}

"$root/scripts/setup.sh" dpkg-dev file
# Unoptimised and without debug information: what is checked here is where things go.
cmake -S "$root" -B "$build" -G Ninja --no-warn-unused-cli -DDAQ_WERROR=ON -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O0" -DCMAKE_C_FLAGS="-O0" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
cmake --install "$build" --prefix "$prefix" >/dev/null

echo "== libraries of the installed programs and modules"
for file in "$prefix"/bin/vxdaq "$prefix"/lib/*.so "$prefix"/lib/daqstack/*.so; do
  libraries=$(env -i ldd "$file")
  if grep -q "not found" <<<"$libraries"; then fail "$file: $(grep 'not found' <<<"$libraries")"; fi
  # Every library of the stack comes from the prefix, none from the build tree.
  for name in libdaqengine libdaqcom libdaqwin32 libbravlog libzy libzub libdaqwinio libnidaqmx; do
    where=$(awk -v n="$name.so" '$1 == n {print $3}' <<<"$libraries")
    [ -z "$where" ] || [[ $(realpath "$where") == "$prefix"/* ]] || fail "$file takes $name from $where"
  done
done
echo "all resolve inside $prefix"

export_env=(DAQCOM_REGISTRY="$work/registry.json"
            DAQMXSIM_SYSTEM="$prefix/share/daqstack/demo/system.json")
run() { env -i "${export_env[@]}" "$@"; }

echo "== installed vxdaq"
registered=$(run "$prefix/bin/vxdaq" register)
echo "$registered"
grep -qx "registered adaptor nidaqmx ($prefix/lib/daqstack/orvandel.so)" <<<"$registered" ||
  fail "the installed vxdaq did not register the installed orvandel.so"
grep -qx "registered adaptor parallel ($prefix/lib/daqstack/pellmark.so)" <<<"$registered" ||
  fail "the installed vxdaq did not register the installed pellmark.so"
run "$prefix/bin/vxdaq" hwinfo nidaqmx | grep -q "^Dev1 " || fail "hwinfo lists no Dev1"
run "$prefix/bin/vxdaq" acquire nidaqmx Dev1 --channels 0:1 --rate 1000 --duration 0.1 \
  --out "$work/acquired.h5"
echo 1011001 >"$work/bits.txt"
[ "$(run "$prefix/bin/vxdaq" encode --constraint 7 --generators 171,133 --in "$work/bits.txt")" = \
  11100010010111 ] || fail "the installed encoder module gave another code"

echo "== examples built with CMake"
cmake -S "$root/examples" -B "$work/examples-cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/examples-cmake" --parallel "$(nproc)" >/dev/null
for example in acquire generate digital; do
  echo "-- $example"
  run "$work/examples-cmake/$example/$example"
done

echo "== examples built with pkg-config"
mkdir -p "$work/examples-pc"
flags=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs daqstack-engine)
for example in acquire generate digital; do
  # shellcheck disable=SC2086 # the flags are words
  c++ "$root/examples/$example/$example.cpp" $flags -o "$work/examples-pc/$example"
  echo "-- $example"
  run "$work/examples-pc/$example"
done

echo "== a C program on the installed simulated driver and its header"
cat >"$work/devices.c" <<'EOF'
#include <stdio.h>
#include "NIDAQmx.h"
int main(void) {
    char names[256];
    if (DAQmxGetSysDevNames(names, sizeof names) != 0) return 1;
    printf("%s\n", names);
    return 0;
}
EOF
cc -std=c11 -Wall -Wextra -Werror "$work/devices.c" -I"$prefix/include/daqstack" -L"$prefix/lib" \
  -Wl,-rpath,"$prefix/lib" -lnidaqmx -o "$work/devices"
run "$work/devices" | grep -q "^Dev1, " || fail "the C program on the installed driver lists no Dev1"

echo "== a program run without a registered adaptor"
if env -i DAQCOM_REGISTRY="$work/empty.json" "$work/examples-pc/acquire" 2>"$work/unregistered.txt"; then
  fail "acquire ran without a registered adaptor"
fi
cat "$work/unregistered.txt"
grep -q "There is no adaptor named 'nidaqmx'.*vxdaq register" "$work/unregistered.txt" ||
  fail "the error does not name the adaptor and how to register it"

echo "== Debian package"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/daqstack_*.deb)
dpkg-deb --field "$deb" Package Version Depends
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for file in ./usr/bin/vxdaq ./usr/lib/daqstack/orvandel.so ./usr/lib/daqstack/orvandel.ini \
            ./usr/lib/daqstack/pellmark.so ./usr/lib/daqstack/vantresk.so \
            ./usr/lib/libdaqengine.so ./usr/include/daqstack/engine/Engine.h \
            ./usr/include/daqstack/NIDAQmx.h \
            ./usr/lib/cmake/daqstack/daqstackConfig.cmake ./usr/lib/pkgconfig/daqstack-engine.pc \
            ./usr/share/doc/daqstack/README.md ./usr/share/doc/daqstack/LICENSE; do
  grep -qx "$file" <<<"$contents" || fail "$deb lacks $file"
done
# Unpacked anywhere, the package's vxdaq works on its own modules.
dpkg-deb --extract "$deb" "$work/deb"
export_env=(DAQCOM_REGISTRY="$work/deb-registry.json"
            DAQMXSIM_SYSTEM="$work/deb/usr/share/daqstack/demo/system.json")
run "$work/deb/usr/bin/vxdaq" register | grep -q "($work/deb/usr/lib/daqstack/orvandel.so)" ||
  fail "the package's vxdaq did not register its own orvandel.so"
run "$work/deb/usr/bin/vxdaq" hwinfo nidaqmx | grep -q "^Dev1 " || fail "the package's hwinfo lists no Dev1"
