#!/usr/bin/env bash
# Presence under load: 2 000 WebSocket connections held on loopback, each pinging every second,
# against the reference server. Reports
#  - the server's resident memory per held connection (bytes; target: bounded, well under 64 KiB),
#  - the mean time of plain HTTP requests while the connections are held, as a ratio to the same
#    requests with no connection open (target <= 3: the server keeps answering meanwhile),
#  - that every connection was recorded as a presence session.
# usage: bench/presence.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
server=$(realpath "$build/server/talvino-server")
here=$(cd "$(dirname "$0")" && pwd)
count=2000
work=$(mktemp -d)
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

ulimit -n 8192
"$server" --listen 127.0.0.1:0 --data "$work/data" 2>"$work/server.log" &
server_pid=$!
port=""
for _ in $(seq 400); do
  port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/server.log" | head -1)
  [ -n "$port" ] && break
  sleep 0.05
done
[ -n "$port" ] || { echo "server did not start"; cat "$work/server.log"; exit 1; }
rss() { awk '/^VmRSS:/ { print $2 * 1024 }' "/proc/$server_pid/status"; }

# Warm the server up (threads, database pages, allocator) before the baseline is read.
for _ in $(seq 20); do curl -s -o /dev/null "http://127.0.0.1:$port/api/apps/talvino/resources"; done
before=$(rss)

mkfifo "$work/go"
node --experimental-websocket --no-warnings "$here/presence_client.mjs" "http://127.0.0.1:$port" "$count" 1000 8000 200 \
  <"$work/go" >"$work/client.out" &
client_pid=$!
exec 3>"$work/go"
for _ in $(seq 1200); do grep -q '"phase":"held"' "$work/client.out" 2>/dev/null && break; sleep 0.1; done
grep -q '"phase":"held"' "$work/client.out" || { echo "the client did not hold the connections"; cat "$work/client.out"; exit 1; }
held=$(rss)
echo go >&3
exec 3>&-
wait "$client_pid"

idle_ms=$(sed -n 's/.*"phase":"idle","requestMs":\([0-9.]*\).*/\1/p' "$work/client.out")
held_ms=$(sed -n 's/.*"phase":"held","requestMs":\([0-9.]*\).*/\1/p' "$work/client.out")
closed_early=$(sed -n 's/.*"closedEarly":\([0-9]*\).*/\1/p' "$work/client.out")
kill "$server_pid"; wait "$server_pid" 2>/dev/null || true; server_pid=""
recorded=$("$server" report --data "$work/data" | awk '/^Active devices per day/ { getline; print $2 }')

per_connection=$(( (held - before) / count ))
awk -v n="$count" -v b="$per_connection" -v i="$idle_ms" -v h="$held_ms" -v c="$closed_early" -v r="$recorded" 'BEGIN {
  printf "presence: %d connections held, %d closed early, %d devices recorded\n", n, c, r
  printf "presence: %d bytes of server memory per connection (target < 65536)\n", b
  printf "presence: HTTP request %.2f ms with the connections held vs %.2f ms without: ratio %.2f (target <= 3)\n", h, i, h / i
}'
[ "$closed_early" -eq 0 ] && [ "$recorded" -eq "$count" ] && [ "$per_connection" -lt 65536 ]
