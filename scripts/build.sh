#!/usr/bin/env bash
# Configures (once) and builds one preset: scripts/build.sh [default|asan|aarch64] [target...]
# LANESHIFT_JOBS sets the number of parallel compile jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}; shift || true
if [ ! -f "build/$preset/build.ninja" ]; then
  cmake --preset "$preset" >/dev/null
fi
if [ $# -gt 0 ]; then
  cmake --build --preset "$preset" --parallel "${LANESHIFT_JOBS:-$(nproc)}" --target "$@"
else
  cmake --build --preset "$preset" --parallel "${LANESHIFT_JOBS:-$(nproc)}"
fi
