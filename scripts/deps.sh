#!/usr/bin/env bash
# Installs the Debian packages the build needs, if any is missing. Idempotent:
# when everything is there it only asks dpkg and returns.
#   scripts/deps.sh [package...]   also installs the given packages
#   scripts/deps.sh --list         prints the build's package list (scripts/test-arm64.sh reads it)
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev libglm-dev
  libbullet-dev
  libsdl2-dev libstb-dev libsdl2-ttf-dev libsdl2-image-dev libglew-dev libgl-dev
  libimgui-dev libnotify-dev libpugixml-dev libssl-dev libcurl4-openssl-dev libcpp-httplib-dev libenet-dev libzip-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev
  fonts-dejavu-core xvfb xauth libgl1-mesa-dri
  espeak-ng  # speaks the countdown when the sounds are made; tones without it
)
# The fuzz targets (scripts/fuzz.sh) are built with clang and its libFuzzer runtime;
# they are native only, so --list leaves them out.
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${PACKAGES[@]}"
  exit 0
fi

# A library may also be installed for another architecture (scripts/test-arm64.sh adds
# arm64 copies): only the native or architecture-independent copy counts here.
native=$(dpkg --print-architecture)
missing=()
for p in "${PACKAGES[@]}" "${FUZZ_PACKAGES[@]}" "$@"; do
  dpkg-query -W -f='${Architecture} ${db:Status-Status}\n' "$p" 2>/dev/null |
    grep -Ex "($native|all) installed" >/dev/null || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  SUDO=sudo
fi
echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
