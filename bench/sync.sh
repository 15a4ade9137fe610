#!/usr/bin/env bash
# Synchronisation under load on loopback, against the reference server with 1 000 learners:
#  - round trips per second (a GET of a learner's snapshot, then a PUT of a changed one on the
#    version read), as a ratio to plain 200 answers of the same server (a 16-byte resource file)
#    in the same run, with SQLite and with PostgreSQL (a throw-away cluster, as the server's
#    tests start one);
#  - the latency of signing in, which the Argon2id password hash dominates.
# usage: bench/sync.sh [BUILD_DIR]   (TALVINO_BENCH_SECONDS: length of each wrk run, default 5)
set -euo pipefail
build=$(realpath "${1:-build}")
here=$(cd "$(dirname "$0")" && pwd)
server_bin=$build/server/talvino-server
seconds=${TALVINO_BENCH_SECONDS:-5}
learners=1000
threads=4  # wrk threads, one connection each
for tool in wrk curl python3; do
  command -v "$tool" >/dev/null || { echo "bench/sync.sh: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
done
work=$(mktemp -d)
chmod 755 "$work"
server_pid=""
cluster=""
stop_server() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  server_pid=""
}
cleanup() {
  stop_server
  [ -n "$cluster" ] && "$here/../server/tests/postgres-cluster.sh" stop "$cluster" || true
  rm -rf "$work"
}
trap cleanup EXIT

# Starts the server on the given data directory (and database, if any); sets port and server_pid.
start_server() {
  local data=$1; shift
  mkdir -p "$data/resources/bench"
  printf '0123456789abcdef' >"$data/resources/bench/tiny.bin"
  echo '{"bench/tiny.bin": {"version": 1}}' >"$data/resources.json"
  "$server_bin" --listen 127.0.0.1:0 --data "$data" --threads 2 "$@" 2>"$data.log" &
  server_pid=$!
  port=""
  for _ in $(seq 400); do
    port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$data.log" | head -1)
    [ -n "$port" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$port" ] || { echo "bench/sync.sh: the server did not start" >&2; cat "$data.log" >&2; exit 1; }
}

# Registers one learner through the API (a real Argon2id hash), then gives the store 999 more
# with the same hash and a session each, straight into the database: registration is limited
# per client address, and hashing a thousand passwords would time the set-up, not the sync.
seed_learners() {
  local kind=$1 data=$2 url=${3:-}
  curl -sf -o /dev/null -H 'Content-Type: application/json' -d '{"email":"learner0@bench.example","password":"correct horse battery","locale":"fr","acceptTerms":true,"termsVersion":"2026-10-22","noFollowUpEmails":true}' \
    "http://127.0.0.1:$port/api/auth/register"
  python3 - "$kind" "$data" "$url" "$learners" "$work/tokens" <<'PY'
import hashlib, secrets, sys
kind, data, url, count, tokens_file = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5]
rows = [("learner%d@bench.example" % i, secrets.token_hex(32)) for i in range(1, count)]
tokens = [token for _, token in rows]
if kind == "sqlite":
    import sqlite3
    db = sqlite3.connect(data + "/talvino.sqlite3", timeout=30)
    run = lambda sql, args=(): db.execute(sql.replace("%s", "?"), args)
    one = lambda sql: db.execute(sql).fetchone()
else:
    import subprocess
    def psql(sql):
        return subprocess.run(["psql", "-qAtX", "-v", "ON_ERROR_STOP=1", url], input=sql, text=True,
                              capture_output=True, check=True).stdout
first_hash_sql = "SELECT password_hash, created_at FROM accounts WHERE email = 'learner0@bench.example'"
if kind == "sqlite":
    password_hash, created = one(first_hash_sql)
    for email, token in rows:
        run("INSERT INTO accounts (email, password_hash, locale, terms_version, no_follow_up_emails, created_at) "
            "VALUES (%s, %s, 'fr', '2026-10-22', 1, %s)", (email, password_hash, created))
        run("INSERT INTO sessions (token_hash, account_id, created_at, last_used_at) "
            "SELECT %s, id, %s, %s FROM accounts WHERE email = %s",
            (hashlib.sha256(token.encode()).hexdigest(), created, created, email))
    db.commit()
else:
    password_hash, created = psql(first_hash_sql).strip().split("|")
    statements = ["BEGIN;"]
    for email, token in rows:
        statements.append("INSERT INTO accounts (email, password_hash, locale, terms_version, no_follow_up_emails, created_at) "
                          "VALUES ('%s', '%s', 'fr', '2026-10-22', true, %s);" % (email, password_hash, created))
        statements.append("INSERT INTO sessions (token_hash, account_id, created_at, last_used_at) "
                          "SELECT '%s', id, %s, %s FROM accounts WHERE email = '%s';"
                          % (hashlib.sha256(token.encode()).hexdigest(), created, created, email))
    statements.append("COMMIT;")
    psql("\n".join(statements))
with open(tokens_file, "w") as out:
    out.write("\n".join(tokens) + "\n")
PY
  # The registered learner's own session comes from signing in, as a learner's would.
  local token
  token=$(curl -sf -H 'Content-Type: application/json' -d '{"email":"learner0@bench.example","password":"correct horse battery"}' \
    "http://127.0.0.1:$port/api/auth/login" | python3 -c 'import json, sys; print(json.load(sys.stdin)["token"])')
  echo "$token" >>"$work/tokens"
  [ "$(wc -l <"$work/tokens")" -eq "$learners" ] || { echo "bench/sync.sh: seeding failed" >&2; exit 1; }
}

# Requests per second of one wrk run: "plain" or "sync".
rate() {
  local out
  if [ "$1" = plain ]; then
    out=$(wrk -t "$threads" -c "$threads" -d "${seconds}s" "http://127.0.0.1:$port/api/resources/bench/tiny.bin")
  else
    out=$(TALVINO_BENCH_TOKENS="$work/tokens" TALVINO_BENCH_THREADS=$threads \
      wrk -t "$threads" -c "$threads" -d "${seconds}s" -s "$here/sync_roundtrip.lua" "http://127.0.0.1:$port")
  fi
  if grep -q 'Non-2xx' <<<"$out"; then echo "bench/sync.sh: failed answers in the $1 run:" >&2; echo "$out" >&2; exit 1; fi
  awk '/^Requests\/sec:/ { print $2 }' <<<"$out"
}

measure() {
  local name=$1
  # Warm-up: threads, database pages, the file's digest.
  wrk -t 1 -c 1 -d 1s "http://127.0.0.1:$port/api/resources/bench/tiny.bin" >/dev/null
  # Plain, sync, plain: the better plain run is the baseline, so a burst of load from elsewhere
  # during one run does not flatter the ratio.
  local p1 sync p2 best
  p1=$(rate plain)
  sync=$(rate sync)
  p2=$(rate plain)
  best=$(awk -v a="$p1" -v b="$p2" 'BEGIN { print (a > b ? a : b) }')
  # Each round trip is two requests.
  awk -v name="$name" -v s="$sync" -v p="$best" -v n="$learners" -v c="$threads" 'BEGIN {
    printf "%-10s %d learners, %d connections: %.0f sync round trips/s (GET+PUT), plain 200 %.0f req/s: ratio %.3f\n",
      name, n, c, s / 2, p, (s / 2) / p }'
}

login_latency() {
  # Eight sign-ins in a row (fewer than the per-address limit), each with its own password check.
  local times=()
  for _ in $(seq 8); do
    times+=("$(curl -sf -o /dev/null -w '%{time_total}' -H 'Content-Type: application/json' \
      -d '{"email":"learner0@bench.example","password":"correct horse battery"}' "http://127.0.0.1:$port/api/auth/login")")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk -v name="$1" '{ t[NR] = $1 } END {
    printf "%-10s sign-in latency over %d: median %.0f ms, slowest %.0f ms\n", name, NR, 1000 * (t[4] + t[5]) / 2, 1000 * t[NR] }'
}

start_server "$work/sqlite"
seed_learners sqlite "$work/sqlite"
measure SQLite
login_latency SQLite
stop_server

cluster=$work/postgres.state
if "$here/../server/tests/postgres-cluster.sh" start "$cluster" >/dev/null 2>&1; then
  url=$(head -1 "$cluster")
  start_server "$work/postgres" --database "$url"
  seed_learners postgres "$work/postgres" "$url"
  measure PostgreSQL
  login_latency PostgreSQL
  stop_server
  echo "  (PostgreSQL: a throw-away cluster with fsync off)"
else
  echo "PostgreSQL: skipped (no cluster could be started; Debian package postgresql)"
fi
