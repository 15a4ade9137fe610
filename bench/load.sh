#!/usr/bin/env bash
# The reference server under load: two instances sharing one throw-away PostgreSQL cluster, as
# behind a load balancer, each request spread over both.
#  - 1 000 simultaneous downloads of a 256 KiB resource, every body checked against its digest;
#  - 200 simultaneous synchronisation rounds on one account (GET, then PUT with baseVersion,
#    again after each 409): no update may be lost, so the final version and the counter the
#    rounds increment both equal the number of accepted PUTs;
#  - afterwards each instance's open descriptors return to what they were before the load, and
#    its resident memory is compared with that baseline (taken after a first, warm-up pass of
#    the same load, so that the allocator's grown arenas are not counted as a leak).
# Times are ratios to the same servers' bare answer under the same load: 1 000 simultaneous GETs
# of a 16-byte resource. Correctness failures (a wrong body, a lost update, a descriptor that
# stays open) fail the script.
# usage: bench/load.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
server_bin=$build/server/talvino-server
cluster=$here/../server/tests/postgres-cluster.sh
downloads=1000
rounds=200
work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  "$cluster" stop "$work/postgres.state" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
die() { echo "bench/load.sh: $*" >&2; exit 1; }

# A thousand simultaneous connections need the descriptors for them.
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true
[ "$(ulimit -n)" -ge 4096 ] || die "needs at least 4096 open files (ulimit -n), has $(ulimit -n)"

"$cluster" start "$work/postgres.state" >/dev/null || die "PostgreSQL did not start"
database=$(head -1 "$work/postgres.state")

mkdir -p "$work/data/resources/bench"
head -c $((256 * 1024)) /dev/urandom >"$work/data/resources/bench/file.bin"
printf 'sixteen bytes!!\n' >"$work/data/resources/bench/tiny.bin"
echo '{"bench/file.bin": {"version": 1}, "bench/tiny.bin": {"version": 1}}' >"$work/data/resources.json"
file_sha=$(sha256sum "$work/data/resources/bench/file.bin" | cut -d' ' -f1)
tiny_sha=$(sha256sum "$work/data/resources/bench/tiny.bin" | cut -d' ' -f1)

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
bases=()
server_pids=()
for instance in 1 2; do
  port=$(free_port)
  "$server_bin" --listen "127.0.0.1:$port" --data "$work/data" --database "$database" --threads 2 \
    --max-connections 4096 2>"$work/access-$instance.log" &
  pids+=($!)
  server_pids+=($!)
  bases+=("http://127.0.0.1:$port")
done
for base in "${bases[@]}"; do
  for _ in $(seq 300); do curl -sf -o /dev/null "$base/api/resources/bench/tiny.bin" && break; sleep 0.05; done
  cmp -s <(curl -sf "$base/api/resources/bench/file.bin") "$work/data/resources/bench/file.bin" ||
    die "$base does not serve the file"
done
both=$(IFS=,; echo "${bases[*]}")

register() {
  curl -sf -X POST -H 'content-type: application/json' "${bases[0]}/api/auth/register" \
    -d "{\"email\":\"$1\",\"password\":\"load bench password\",\"locale\":\"fr\",\"acceptTerms\":true,\"termsVersion\":\"2026-10-22\",\"noFollowUpEmails\":true}" |
    python3 -c 'import json, sys; print(json.load(sys.stdin)["token"])'
}
warmup_token=$(register warmup@example.com) || die "cannot register an account"
token=$(register load@example.com) || die "cannot register an account"

client() { node "$here/load_client.mjs" "$@"; }
field() { python3 -c 'import json, sys; print(json.loads(sys.argv[1])[sys.argv[2]])' "$1" "$2"; }
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
fds() { find "/proc/$1/fd" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l; }

# One pass of the load: the bare answers, the downloads, the synchronisation rounds (on the
# account whose token is given), each checked. Sets tiny, file and sync to the client's figures.
load_pass() {
  tiny=$(client get "$both" /api/resources/bench/tiny.bin "$downloads" "$tiny_sha")
  [ "$(field "$tiny" failed)" -eq 0 ] || die "bare answers failed: $tiny"
  file=$(client get "$both" /api/resources/bench/file.bin "$downloads" "$file_sha")
  [ "$(field "$file" ok)" -eq "$downloads" ] || die "downloads not byte-identical to the file: $file"
  sync=$(client sync "$both" "$1" "$rounds")
  [ "$(field "$sync" failed)" -eq 0 ] || die "synchronisation rounds failed: $sync"
  accepted=$(field "$sync" accepted)
  [ "$(field "$sync" finalVersion)" -eq "$accepted" ] && [ "$(field "$sync" finalCounter)" -eq "$accepted" ] ||
    die "lost update: $accepted PUTs accepted: $sync"
}

declare -A rss_start rss_before fds_before
for pid in "${server_pids[@]}"; do rss_start[$pid]=$(rss_kib "$pid"); done
# The first pass warms up: pools, caches, the files' digests and the memory allocator's arenas
# grow to what this load needs. The baseline is taken after it, so that what the second pass
# leaves behind is what the load leaks.
load_pass "$warmup_token"
sleep 2
for pid in "${server_pids[@]}"; do
  rss_before[$pid]=$(rss_kib "$pid")
  fds_before[$pid]=$(fds "$pid")
done
load_pass "$token"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
ms() { awk -v v="$1" 'BEGIN { printf "%.0f", v }'; }
echo "bare answer (16 B), $downloads at once: all in $(ms "$(field "$tiny" wall)") ms, median $(ms "$(field "$tiny" p50)") ms, p99 $(ms "$(field "$tiny" p99)") ms"
echo "256 KiB resource, $downloads at once, all byte-identical: all in $(ms "$(field "$file" wall)") ms," \
  "ratio $(ratio "$(field "$file" wall)" "$(field "$tiny" wall)") to the bare answers;" \
  "median ratio $(ratio "$(field "$file" p50)" "$(field "$tiny" p50)"), p99 ratio $(ratio "$(field "$file" p99)" "$(field "$tiny" p99)")"
echo "sync, $rounds rounds at once over 2 instances: $accepted PUTs accepted, $(field "$sync" conflicts) refused with 409," \
  "final version $(field "$sync" finalVersion) (no lost update); all in $(ms "$(field "$sync" wall)") ms," \
  "ratio $(ratio "$(field "$sync" wall)" "$(field "$tiny" wall)") to the bare answers;" \
  "median round ratio $(ratio "$(field "$sync" p50)" "$(field "$tiny" p50)")"

# Connections close and memory settles; descriptors must come back to their baseline.
sleep 2
for pid in "${server_pids[@]}"; do
  for _ in $(seq 100); do [ "$(fds "$pid")" -le "${fds_before[$pid]}" ] && break; sleep 0.1; done
  after_fds=$(fds "$pid")
  after_rss=$(rss_kib "$pid")
  echo "instance $pid: descriptors ${fds_before[$pid]} before, $after_fds after (ratio $(ratio "$after_fds" "${fds_before[$pid]}"));" \
    "resident memory $((rss_before[$pid] / 1024)) MiB before, $((after_rss / 1024)) MiB after" \
    "(ratio $(ratio "$after_rss" "${rss_before[$pid]}"), target <= 1.1; $((rss_start[$pid] / 1024)) MiB before the warm-up pass)"
  [ "$after_fds" -le "${fds_before[$pid]}" ] || die "instance $pid keeps $((after_fds - fds_before[$pid])) descriptors open"
done
