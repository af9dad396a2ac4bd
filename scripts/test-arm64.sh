#!/usr/bin/env bash
# Cross-builds the game and its tests for 64-bit Arm (the phone's processor) and runs
# the whole test suite under qemu-aarch64. Installs what is missing first: the native
# build tools (scripts/deps.sh), the cross compiler, qemu, and the arm64 copies of the
# libraries, side by side with the native ones (Debian multiarch). Idempotent: when
# everything is there it only asks dpkg, rebuilds what changed and runs the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
phase=$SECONDS
took() { echo "== aarch64: $1 took $((SECONDS - phase)) s"; phase=$SECONDS; }

scripts/deps.sh

# The cross compiler, and qemu run explicitly as the tests' emulator (no binfmt needed).
packages=(g++-aarch64-linux-gnu qemu-user)
# An arm64 copy of every compiled library the build uses. Header-only packages
# (Architecture: all) serve both builds; benchmarks are not cross-built.
while read -r name; do
  packages+=("$name:arm64")
done < <(scripts/deps.sh --list | grep -E '^lib.*-dev$' | grep -vx libbenchmark-dev |
         xargs dpkg-query -W -f='${Package} ${Architecture}\n' | awk '$2 != "all" { print $1 }' | sort -u)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${db:Status-Status}\n' "$p" 2>/dev/null | grep -x installed >/dev/null || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "test-arm64: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    SUDO=sudo
  fi
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "test-arm64: adding the arm64 architecture"
    $SUDO dpkg --add-architecture arm64
  fi
  echo "test-arm64: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  # The arm64 and native copies of a library must have the same version, so apt may
  # bring native packages up to the archive's version along with their arm64 twins.
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  took install
fi

echo "== aarch64: build"
scripts/build.sh aarch64
# Nothing of the native architecture may slip into the Arm build.
if grep -q 'x86_64-linux-gnu' build/aarch64/build.ninja; then
  echo "test-arm64: the Arm build refers to native x86-64 files:" >&2
  grep -o '[^ ]*x86_64-linux-gnu[^ ]*' build/aarch64/build.ninja | sort -u >&2
  exit 1
fi
took build

echo "== aarch64: test (under qemu-aarch64)"
ctest --preset aarch64 --parallel "$(nproc)" --timeout 300
took test
echo "== aarch64: all done in $((SECONDS - start)) s"
