#!/usr/bin/env bash
# Configures (once) and builds one preset: scripts/build.sh [default|asan|aarch64] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}; shift || true
if [ ! -f "build/$preset/build.ninja" ]; then
  cmake --preset "$preset" >/dev/null
fi
if [ $# -gt 0 ]; then
  cmake --build --preset "$preset" --parallel "$(nproc)" --target "$@"
else
  cmake --build --preset "$preset" --parallel "$(nproc)"
fi
