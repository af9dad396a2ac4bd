#!/usr/bin/env bash
# Installs the Debian packages the build needs, if any is missing. Idempotent:
# when everything is there it only asks dpkg and returns.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev libglm-dev
  libbullet-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libglew-dev libgl-dev
  libimgui-dev libpugixml-dev libcurl4-openssl-dev libcpp-httplib-dev libenet-dev
  fonts-dejavu-core xvfb xauth libgl1-mesa-dri
)

missing=()
for p in "${PACKAGES[@]}" "$@"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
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
