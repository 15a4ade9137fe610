#!/usr/bin/env bash
# The reference server's resource serving beside nginx, both loaded by the same `wrk` run, on
# loopback, keep-alive, with their access logs on (written to a file each):
#  - a 4 KiB resource, requests per second, ratio to nginx (target >= 0.5);
#  - a 64 MiB resource, bytes per second, ratio to nginx (target >= 0.95);
# each with 2 and with 64 connections. Both servers get two workers and the same files.
# usage: bench/server.sh [BUILD_DIR]   (TALVINO_BENCH_SECONDS: length of each wrk run, default 5)
set -euo pipefail
build=${1:-build}
server_bin=$build/server/talvino-server
seconds=${TALVINO_BENCH_SECONDS:-5}
for tool in nginx wrk; do
  command -v "$tool" >/dev/null || { echo "bench/server.sh: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
done
work=$(mktemp -d)
server_pid=""
nginx_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The same bytes under the same path for both servers; nginx's workers run as an unprivileged
# user, so the files must be readable by all.
chmod 755 "$work"
mkdir -p "$work/data/resources/bench" "$work/www/api/resources/bench" "$work/nginx"
head -c 4096 /dev/urandom >"$work/data/resources/bench/small.bin"
head -c $((64 * 1024 * 1024)) /dev/urandom >"$work/data/resources/bench/large.bin"
cp "$work/data/resources/bench/"*.bin "$work/www/api/resources/bench/"
echo '{"bench/small.bin": {"version": 1}, "bench/large.bin": {"version": 1}}' >"$work/data/resources.json"

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

ours_port=$(free_port)
"$server_bin" --listen "127.0.0.1:$ours_port" --data "$work/data" --threads 2 2>"$work/talvino-access.log" &
server_pid=$!

nginx_port=$(free_port)
cat >"$work/nginx/nginx.conf" <<EOF
worker_processes 2;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 1024; }
http {
  access_log $work/nginx/access.log;
  client_body_temp_path $work/nginx;
  proxy_temp_path $work/nginx;
  fastcgi_temp_path $work/nginx;
  uwsgi_temp_path $work/nginx;
  scgi_temp_path $work/nginx;
  sendfile on;
  tcp_nopush on;
  keepalive_requests 1000000;
  default_type application/octet-stream;
  server {
    listen 127.0.0.1:$nginx_port;
    root $work/www;
  }
}
EOF
nginx -c "$work/nginx/nginx.conf" -p "$work/nginx" &
nginx_pid=$!

for port in "$ours_port" "$nginx_port"; do
  for _ in $(seq 200); do
    curl -sf -o /dev/null "http://127.0.0.1:$port/api/resources/bench/small.bin" && break
    sleep 0.05
  done
  cmp <(curl -sf "http://127.0.0.1:$port/api/resources/bench/small.bin") "$work/data/resources/bench/small.bin" \
    || { echo "bench/server.sh: the server on port $port does not serve the file" >&2; exit 1; }
done
# The large file's digest is computed in the background; wait until it is known so that the runs
# measure serving, not hashing.
for _ in $(seq 600); do
  curl -sfI "http://127.0.0.1:$ours_port/api/resources/bench/large.bin" | grep -qi '^etag:' && break
  sleep 0.1
done

# Requests per second of one wrk run (port, connections, file).
rate() {
  wrk -t 2 -c "$2" -d "${seconds}s" "http://127.0.0.1:$1/api/resources/bench/$3" | awk '/^Requests\/sec:/ { print $2 }'
}
# Bytes per second received in one wrk run, counting responses still under way at its end (a
# 64 MiB response takes long enough that completed requests alone would undercount).
throughput() {
  wrk -t 2 -c "$2" -d "${seconds}s" "http://127.0.0.1:$1/api/resources/bench/$3" | awk '
    /^Transfer\/sec:/ {
      value = $2; unit = value; sub(/^[0-9.]+/, "", unit); sub(/[A-Za-z]+$/, "", value)
      scale = unit == "KB" ? 1024 : unit == "MB" ? 1024 ^ 2 : unit == "GB" ? 1024 ^ 3 : unit == "TB" ? 1024 ^ 4 : 1
      printf "%.0f\n", value * scale
    }'
}
ratio() { awk -v ours="$1" -v base="$2" 'BEGIN { printf "%.2f", ours / base }'; }

for connections in 2 64; do
  # nginx first, then ours, then nginx again: the best of nginx's two runs is the baseline, so
  # that a burst of load from elsewhere during one run does not flatter the ratio.
  n1=$(rate "$nginx_port" "$connections" small.bin)
  ours=$(rate "$ours_port" "$connections" small.bin)
  n2=$(rate "$nginx_port" "$connections" small.bin)
  nginx_rate=$(awk -v a="$n1" -v b="$n2" 'BEGIN { print (a > b ? a : b) }')
  printf "4 KiB, %2d connections: talvino-server %.0f req/s, nginx %.0f req/s: ratio %s (target >= 0.5)\n" \
    "$connections" "$ours" "$nginx_rate" "$(ratio "$ours" "$nginx_rate")"
done
for connections in 2 64; do
  n1=$(throughput "$nginx_port" "$connections" large.bin)
  ours=$(throughput "$ours_port" "$connections" large.bin)
  n2=$(throughput "$nginx_port" "$connections" large.bin)
  nginx_rate=$(awk -v a="$n1" -v b="$n2" 'BEGIN { print (a > b ? a : b) }')
  gbps() { awk -v r="$1" 'BEGIN { printf "%.2f", r / 1e9 }'; }
  printf "64 MiB, %2d connections: talvino-server %s GB/s, nginx %s GB/s: ratio %s (target >= 0.95)\n" \
    "$connections" "$(gbps "$ours")" "$(gbps "$nginx_rate")" "$(ratio "$ours" "$nginx_rate")"
done
echo "  (access log lines: talvino-server $(wc -l <"$work/talvino-access.log"), nginx $(wc -l <"$work/nginx/access.log"))"
