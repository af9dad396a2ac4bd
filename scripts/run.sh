#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Without a display the game
# plays one ride headless and prints its result. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh default laneshift
exec build/default/app/laneshift "$@"
