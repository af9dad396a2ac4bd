#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Without a display the game
# plays one ride headless and prints its result. Extra arguments go to the game.
# With --mp and no --room-server, a room server is started on 127.0.0.1:5055 for the
# run and stopped when the game ends.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

multiplayer=0 server_given=0
for arg in "$@"; do
  case "$arg" in
    --mp) multiplayer=1 ;;
    --room-server) server_given=1 ;;
  esac
done
if [ "$multiplayer" = 0 ] || [ "$server_given" = 1 ]; then
  scripts/build.sh default laneshift
  exec build/default/app/laneshift "$@"
fi

scripts/build.sh default laneshift roomserver
# The game's default room server, 127.0.0.1:5055. When that port is taken, another
# run's server is there already and this run shares it.
log=$(mktemp)
# The server reads this shell's pipe: it stops when the pipe closes, also if this
# script is killed.
exec {rooms}> >(exec build/default/tools/roomserver --port 5055 --exit-with-stdin >"$log" 2>&1)
server=$!
stop_server() {
  exec {rooms}>&-
  wait "$server" 2>/dev/null || true
  rm -f "$log"
}
trap stop_server EXIT
for _ in $(seq 200); do
  grep -q "listening on\|cannot listen" "$log" && break
  sleep 0.05
done
if grep -q "cannot listen" "$log"; then
  echo "run.sh: a room server already listens on 127.0.0.1:5055; this run uses it" >&2
fi
build/default/app/laneshift "$@" --room-server 127.0.0.1:5055
