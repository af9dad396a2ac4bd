#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: the native build,
# then the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
#   scripts/test.sh            native and sanitizer runs
#   scripts/test.sh --quick    native run only
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)

run_suite() {
  local preset=$1
  echo "== $preset: build"
  scripts/build.sh "$preset"
  echo "== $preset: test"
  ctest --preset "$preset" --parallel "$jobs" --timeout 300
}

run_suite default
if [ "${1:-}" != "--quick" ]; then
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  run_suite asan
fi
