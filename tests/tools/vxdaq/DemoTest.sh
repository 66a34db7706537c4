#!/usr/bin/env bash
# The demo of scripts/run.sh runs to its end in a registry and folder of its own, and each step
# did its work: the files of the acquisitions, Dev1's and the parallel port's loopbacks, the
# encoding.
set -euo pipefail
demo=$1
vxdaq=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export DAQCOM_REGISTRY=$work/registry.json
unset DAQMXSIM_SYSTEM WINIO_SIMULATION
status=0
output=$(bash "$demo" "$vxdaq" "$work/out" 2>&1) || status=$?
fail() {
  echo "$output"
  echo "$1"
  exit 1
}
[ "$status" -eq 0 ] || fail "the demo failed"
expect() {
  grep -qx -- "$1" <<<"$output" || fail "no line '$1'"
}
build=$(dirname "$(dirname "$(dirname "$vxdaq")")")
expect "registered adaptor nidaqmx ($build/bridge/orvandel/orvandel.so)"
expect "registered adaptor parallel ($build/parallel/pellmark.so)"
expect "Dev1    PCIe-6351  analoginput,analogoutput,digitalio  analoginput('nidaqmx','Dev1') analogoutput('nidaqmx','Dev1') digitalio('nidaqmx','Dev1')"
expect "10000 scans of 4 channels written to $work/out/dev1.h5"
expect "5000 scans of 1 channel recorded to $work/out/loopback.h5"
expect "port2 90 (0x5a)"
expect "port1/line0:3 10 (0xa)"
expect "11100010010111"
for file in dev1.h5 dev1.png loopback.h5 loopback.png; do
  [ -s "$work/out/$file" ] || fail "the demo left no $file"
done
