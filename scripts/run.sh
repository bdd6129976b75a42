#!/usr/bin/env bash
# Builds the client and runs it against the stand-in server on a free
# loopback port, in the assembled deployment (build/deploy). Extra arguments
# go to the client (for example -window -width 640 -height 360).
# The server knows one account, Tester with the password "secret" (more are
# made with "Create new account"); once logged in, the player gets the sample
# world around the crossroads (its script: tools/standin/sample-world.txt).
# The server stops when the client exits.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
mkdir -p build/deploy

log=build/standin.log
server_pid=""
cleanup() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT

# Port 0: the server picks a free port and names it in its log.
build/tools/standin/mirvon-standin --port 0 --log "$log" --account Tester:secret --data build/deploy/Data \
  --after-login tools/standin/sample-world.txt &
server_pid=$!
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$log" 2>/dev/null | head -n 1)
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || { echo "run.sh: the stand-in server did not start" >&2; exit 1; }
  sleep 0.05
done
[ -n "$port" ] || { echo "run.sh: the stand-in server named no port" >&2; exit 1; }
echo "stand-in server on 127.0.0.1:$port (its log: $log)"

status=0
(cd build/deploy && exec ../mirvon -server-ip 127.0.0.1 -server-port "$port" "$@") || status=$?
exit "$status"
