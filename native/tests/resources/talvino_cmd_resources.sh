#!/usr/bin/env bash
# End to end through talvino-cmd: the catalogue from a loopback server, a download interrupted by
# killing the server mid-body, its resumption with a ranged request after a restart, the exact
# registry file, the installed list and the bytes read back.
# usage: talvino_cmd_resources.sh TALVINO_CMD RESOURCE_TEST_SERVER
set -euo pipefail
cmd=$1
server_bin=$2
work=$(mktemp -d)
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill -9 "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
failed() {
  echo "FAILED: $*" >&2
  for log in first.err second.err requests.log; do
    [ -f "$work/$log" ] && { echo "--- $log" >&2; head -c 2000 "$work/$log" >&2; echo >&2; }
  done
  ls -lR "$XDG_DATA_HOME" >&2 || true
  exit 1
}

export XDG_DATA_HOME=$work/data
resources=$XDG_DATA_HOME/app.talvino.desktop/resources
mkdir -p "$work/files/voices"
head -c 3000000 /dev/urandom >"$work/files/voices/fr.bin"
printf '{"bonjour": [0, 1200]}' >"$work/files/voices/fr.json"
size=$(stat -c %s "$work/files/voices/fr.bin")
sha=$(sha256sum "$work/files/voices/fr.bin" | cut -d' ' -f1)

start_server() {
  # A restart must not read the previous server's port before the new one has written its own.
  rm -f "$work/port"
  "$server_bin" "$work/files" --log "$work/requests.log" "$@" >"$work/port" &
  server_pid=$!
  # Wait for a whole line: the file can exist, or even hold part of the number, before the
  # server has finished writing it.
  for _ in $(seq 600); do grep -qE '^[0-9]+$' "$work/port" 2>/dev/null && break; sleep 0.05; done
  grep -qE '^[0-9]+$' "$work/port" || failed "the resource server did not start"
  base="http://127.0.0.1:$(head -1 "$work/port")"
}

start_server --stall-after 1000000
catalog=$("$cmd" --server "$base" resources_catalog '{}')
# Field order inside an entry is left to the bridge's JSON encoder; each field is checked alone.
fr_bin=$(sed -e 's/.*"voices\/fr.bin":{\([^}]*\)}.*/\1/' <<<"$catalog")
for field in "\"version\":1" "\"size\":$size" "\"sha256\":\"$sha\"" '"url":"/api/resources/voices/fr.bin"' '"minAppVersion":null'; do
  [[ ",$fr_bin," == *",$field,"* ]] || failed "catalogue entry lacks $field: $catalog"
done
[[ $catalog == *'"voices/fr.json":'* ]] || failed "catalogue lacks voices/fr.json: $catalog"

entry="{\"version\":1,\"size\":$size,\"sha256\":\"$sha\",\"url\":\"/api/resources/voices/fr.bin\"}"
args="{\"key\":\"voices/fr.bin\",\"entry\":$entry,\"onProgress\":{\"__channel\":1}}"

# First attempt: the server stalls after 1 000 000 bytes and is then killed.
"$cmd" --server "$base" download_resource "$args" >/dev/null 2>"$work/first.err" &
download_pid=$!
for _ in $(seq 600); do
  [ "$(stat -c %s "$resources/voices/fr.bin.part" 2>/dev/null || echo 0)" -ge 1000000 ] && break
  sleep 0.05
done
kill -9 "$server_pid"; wait "$server_pid" 2>/dev/null || true; server_pid=""
if wait "$download_pid"; then failed "the interrupted download succeeded"; fi
grep -q '^network: ' "$work/first.err" || failed "first attempt: $(cat "$work/first.err")"
[ "$(stat -c %s "$resources/voices/fr.bin.part")" -eq 1000000 ] || failed "partial file not kept"
[ ! -e "$resources/voices/fr.bin" ] || failed "installed after an interruption"

# After a restart the download resumes where it stopped.
: >"$work/requests.log"
start_server
"$cmd" --server "$base" download_resource "$args" >"$work/second.out" 2>"$work/second.err" || failed "resume: $(cat "$work/second.err")"
[ "$(cat "$work/second.out")" = "null" ] || failed "result: $(cat "$work/second.out")"
grep -qx '/api/resources/voices/fr.bin bytes=1000000-' "$work/requests.log" || failed "no ranged request: $(cat "$work/requests.log")"
head -1 "$work/second.err" | grep -qx "{\"channel\":1,\"message\":{\"downloaded\":1000000,\"total\":$size}}" \
  || failed "first progress: $(head -1 "$work/second.err")"
tail -1 "$work/second.err" | grep -qx "{\"channel\":1,\"message\":{\"downloaded\":$size,\"total\":$size}}" \
  || failed "last progress: $(tail -1 "$work/second.err")"
[ "$(sha256sum "$resources/voices/fr.bin" | cut -d' ' -f1)" = "$sha" ] || failed "installed digest differs"
[ ! -e "$resources/voices/fr.bin.part" ] || failed "partial file left"

expected=$(printf '{\n  "voices/fr.bin": {\n    "version": 1,\n    "sha256": "%s"\n  }\n}' "$sha")
[ "$(cat "$resources/installed.json")" = "$expected" ] || failed "installed.json: $(cat "$resources/installed.json")"
[ "$(tail -c 1 "$resources/installed.json")" = "}" ] || failed "installed.json ends with a line feed"

installed=$("$cmd" resources_installed '{}')
[ "$installed" = "{\"voices/fr.bin\":{\"sha256\":\"$sha\",\"version\":1}}" ] ||
  [ "$installed" = "{\"voices/fr.bin\":{\"version\":1,\"sha256\":\"$sha\"}}" ] || failed "installed: $installed"
"$cmd" read_resource '{"key":"voices/fr.bin"}' >"$work/read.bin"
cmp -s "$work/read.bin" "$work/files/voices/fr.bin" || failed "read_resource bytes differ"
if "$cmd" read_resource '{"key":"voices/fr.json"}' 2>"$work/read.err"; then failed "read of a missing key succeeded"; fi
[ "$(cat "$work/read.err")" = "not_installed" ] || failed "missing key: $(cat "$work/read.err")"
if "$cmd" read_resource '{"key":"../x"}' 2>"$work/read.err"; then failed "read of ../x succeeded"; fi
[ "$(cat "$work/read.err")" = "invalid_key" ] || failed "../x: $(cat "$work/read.err")"

# Two processes download one key at once: the second waits for the first, then finds the key
# installed and asks the server for nothing. The server is held (SIGSTOP) mid-body until the
# second process shows as waiting for a lock in /proc/locks (or 20 s have passed, well within the
# first one's read time-out), so that the two overlap however busy the machine is.
kill -9 "$server_pid"; wait "$server_pid" 2>/dev/null || true; server_pid=""
head -c 3000000 /dev/urandom >"$work/files/voices/de.bin"
de_sha=$(sha256sum "$work/files/voices/de.bin" | cut -d' ' -f1)
de_args="{\"key\":\"voices/de.bin\",\"entry\":{\"version\":2,\"size\":3000000,\"sha256\":\"$de_sha\",\"url\":\"/api/resources/voices/de.bin\"},\"onProgress\":{\"__channel\":1}}"
: >"$work/requests.log"
start_server --throttle 65536:20
"$cmd" --server "$base" download_resource "$de_args" >"$work/first.out" 2>"$work/first.err" &
first_pid=$!
for _ in $(seq 600); do
  [ "$(stat -c %s "$resources/voices/de.bin.part" 2>/dev/null || echo 0)" -ge 200000 ] && break
  sleep 0.05
done
kill -STOP "$server_pid"
"$cmd" --server "$base" download_resource "$de_args" >"$work/second.out" 2>"$work/second.err" &
second_pid=$!
for _ in $(seq 400); do
  grep -qE "^[0-9]+: -> FLOCK +ADVISORY +WRITE +$second_pid " /proc/locks && break
  sleep 0.05
done
kill -CONT "$server_pid"
wait "$first_pid" || failed "first of two: $(cat "$work/first.err")"
wait "$second_pid" || failed "second of two: $(cat "$work/second.err")"
[ "$(cat "$work/first.out")" = "null" ] && [ "$(cat "$work/second.out")" = "null" ] || failed "results of two"
cmp -s "$resources/voices/de.bin" "$work/files/voices/de.bin" || failed "the file installed by two processes differs"
[ ! -e "$resources/voices/de.bin.part" ] || failed "partial file left by two processes"
expected=$(printf '{\n  "voices/de.bin": {\n    "version": 2,\n    "sha256": "%s"\n  },\n  "voices/fr.bin": {\n    "version": 1,\n    "sha256": "%s"\n  }\n}' "$de_sha" "$sha")
[ "$(cat "$resources/installed.json")" = "$expected" ] || failed "installed.json after two: $(cat "$resources/installed.json")"
[ "$(grep -c '^/api/resources/voices/de.bin' "$work/requests.log")" -eq 1 ] || failed "downloaded twice: $(cat "$work/requests.log")"
echo "talvino-cmd resources: ok"
