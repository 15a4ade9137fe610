#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the server's tests, reachable on a Unix socket only.
#   postgres-cluster.sh start STATE   initialise and start it; STATE receives its address
#   postgres-cluster.sh stop STATE    stop it and remove everything it wrote
# PostgreSQL refuses to run as root: under root the cluster belongs to "nobody".
set -euo pipefail
action=${1:?start or stop}
state=${2:?state file}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "postgres-cluster: PostgreSQL is not installed (Debian package postgresql)" >&2
  exit 1
fi

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    "$@"
  fi
}

stop_cluster() {
  [ -f "$state" ] || return 0
  local dir
  dir=$(sed -n 2p "$state")
  if [ -n "$dir" ] && [ -d "$dir/data" ]; then
    as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  fi
  case "$dir" in /tmp/talvino-pg-*) rm -rf "$dir" ;; esac
  rm -f "$state"
}

case "$action" in
  start)
    stop_cluster
    dir=$(mktemp -d /tmp/talvino-pg-XXXXXX)
    chmod 755 "$dir"
    if [ "$(id -u)" -eq 0 ]; then chown nobody:nogroup "$dir"; fi
    if ! as_owner "$bin/initdb" -D "$dir/data" -U talvino --auth=trust -E UTF8 --no-locale >"$dir/initdb.log" 2>&1; then
      cat "$dir/initdb.log" >&2
      exit 1
    fi
    # Durability is of no use to a cluster that is thrown away: fsync off keeps the tests quick.
    if ! as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-k $dir -c listen_addresses='' -c fsync=off -c max_connections=200" start >/dev/null; then
      cat "$dir/server.log" >&2
      exit 1
    fi
    printf 'postgresql://talvino@/postgres?host=%s\n%s\n' "$dir" "$dir" >"$state"
    ;;
  stop)
    stop_cluster
    ;;
  *)
    echo "postgres-cluster: unknown action $action" >&2
    exit 2
    ;;
esac
