#!/usr/bin/env bash
# The demo of scripts/run.sh runs to its end in a registry and folder of its own, and each step
# it ran did its work: the files of the acquisitions, Dev1's and the parallel port's loopbacks,
# the encoding.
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
# Whether the step starting with these words was shown and not skipped.
ran() {
  local shown
  shown=$(grep -A1 -F "\$ vxdaq $1" <<<"$output") || return 1
  ! grep -q "^(skipped" <<<"$shown"
}
expect() {
  grep -qx -- "$1" <<<"$output" || fail "no line '$1'"
}
expect "registered adaptor parallel ($(dirname "$(dirname "$(dirname "$vxdaq")")")/parallel/pellmark.so)"
expect "port1/line0:3 10 (0xa)"
expect "11100010010111"
if ran "acquire nidaqmx"; then
  expect "10000 scans of 4 channels written to $work/out/dev1.h5"
  [ -s "$work/out/dev1.png" ] || fail "no plot of the acquisition"
fi
if ran "generate nidaqmx"; then
  expect "5000 scans of 1 channels recorded to $work/out/loopback.h5"
  [ -s "$work/out/loopback.png" ] || fail "no plot of the loopback"
fi
if ran "dio nidaqmx"; then
  expect "port2 90 (0x5a)"
fi
