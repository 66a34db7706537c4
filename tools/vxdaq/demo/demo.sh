#!/usr/bin/env bash
# A short tour of vxdaq on the simulated devices: registration, hardware information, an
# acquisition to HDF5 with its plot, an analog output looped back into analog input, digital
# lines on Dev1 and on the parallel port, and a convolutional encoding.
# Usage: demo.sh VXDAQ OUTPUT_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
vxdaq=$1
out=$2
mkdir -p "$out"
# Dev1's AO 0 is wired to its AI 4 and its port 1 to port 2; LPT1 has a plug wiring data pins 2
# to 5 to the status pins of port 1's lines 0 to 3.
export DAQMXSIM_SYSTEM=${DAQMXSIM_SYSTEM:-$here/system.json}
export WINIO_SIMULATION=${WINIO_SIMULATION:-$here/parallel.json}

# Shows one vxdaq command, then runs it.
step() {
  echo "\$ vxdaq $*"
  "$vxdaq" "$@"
  echo
}

step register
step hwinfo
step hwinfo nidaqmx
step hwinfo parallel LPT1
step acquire nidaqmx Dev1 --channels 0:3 --rate 10000 --duration 1 \
  --out "$out/dev1.h5" --plot "$out/dev1.png"
step generate nidaqmx Dev1 --channels 0 --rate 10000 --wave sine:2:50 --duration 0.5 \
  --record 4 --out "$out/loopback.h5" --plot "$out/loopback.png"
step dio nidaqmx Dev1 write port1 0x5a read port2
step dio parallel LPT1 write port0/line0:3 0xa read port1/line0:3
echo 1011001 >"$out/bits.txt"
echo "bits.txt: $(cat "$out/bits.txt")"
step encode --constraint 7 --generators 171,133 --in "$out/bits.txt"
echo "The files are in $out."
