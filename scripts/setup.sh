#!/usr/bin/env bash
# Installs the Debian packages that the build needs and, unless BUILD_TESTING=OFF, those the
# tests and the benchmarks need too, and any further packages named as arguments
# (`scripts/setup.sh clang`). Idempotent: when everything is installed already it changes nothing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsimpleini-dev nlohmann-json3-dev
  libcli11-dev libhdf5-dev libplplot-dev plplot-driver-cairo
  "$@"
)
if [ "${BUILD_TESTING:-ON}" != OFF ]; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    # the vendor's Python client that the client test runs against the simulated driver, and
    # the readers of vxdaq's CSV (pandas); pykka for its legacy multithreading tests
    python3 python3-numpy python3-pandas python3-click python3-tzlocal python3-decouple
    python3-deprecation python3-distro python3-typing-extensions python3-requests python3-pytest
    python3-pytest-mock python3-pykka
    binutils
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# env, because sudo does not pass the caller's environment on.
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
