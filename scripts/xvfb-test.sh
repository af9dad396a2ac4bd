#!/usr/bin/env bash
# Runs a program under a virtual X server (Xvfb, 24-bit colour) for the tests that
# need a display: scripts/xvfb-test.sh PROGRAM [ARG...]. Exits 77 (CTest: skipped)
# when xvfb-run is not installed.
set -euo pipefail
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-test: xvfb-run not found; skipped"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
