#!/usr/bin/env bash
# Resource throughput, as ratios to a baseline measured in the same run (best of 3 each):
#  - download_resource of a 256 MiB resource from a loopback server (received, hashed while
#    receiving, synced to disk, renamed and registered) vs two baselines on the same file:
#    bare `curl -o` (target >= 0.9), and what a careful user would run to get the same guarantees,
#    `curl -o` then `sha256sum` then `sync` of the file (target >= 1);
#  - read_resource of a 64 MiB file through talvino-cmd vs `cat` (target >= 0.8).
# usage: bench/resources.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
cmd=$build/native/talvino-cmd
server_bin=$build/native/resource_test_server
work=$(mktemp -d)
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_DATA_HOME=$work/data
resources=$XDG_DATA_HOME/app.talvino.desktop/resources

now() { date +%s%N; }
# Best wall time of three runs of "$@", in nanoseconds.
best_of_3() {
  local best=""
  for _ in 1 2 3; do
    [ -n "${before_each:-}" ] && $before_each
    local start; start=$(now)
    "$@"
    local took=$(($(now) - start))
    if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
  done
  echo "$best"
}
ratio() { awk -v base="$1" -v ours="$2" 'BEGIN { printf "%.2f", base / ours }'; }

mkdir -p "$work/files/bench"
head -c $((256 * 1024 * 1024)) /dev/urandom >"$work/files/bench/big.bin"
size=$(stat -c %s "$work/files/bench/big.bin")
sha=$(sha256sum "$work/files/bench/big.bin" | cut -d' ' -f1)
"$server_bin" "$work/files" >"$work/port" &
server_pid=$!
for _ in $(seq 400); do [ -s "$work/port" ] && break; sleep 0.05; done
base="http://127.0.0.1:$(head -1 "$work/port")"
url=/api/resources/bench/big.bin

curl_download() { curl -s -o "$work/curl.bin" "$base$url"; }
verified_download() {
  curl -s -o "$work/curl.bin" "$base$url"
  [ "$(sha256sum "$work/curl.bin" | cut -d' ' -f1)" = "$sha" ]
  sync "$work/curl.bin"
}
talvino_download() {
  "$cmd" --server "$base" download_resource \
    "{\"key\":\"bench/big.bin\",\"entry\":{\"version\":1,\"size\":$size,\"sha256\":\"$sha\",\"url\":\"$url\"},\"onProgress\":{\"__channel\":1}}" \
    >/dev/null 2>"$work/progress"
}
forget_download() { rm -rf "$resources"; }

forget_curl() { rm -f "$work/curl.bin"; }
before_each=forget_curl
curl_ns=$(best_of_3 curl_download)
verified_ns=$(best_of_3 verified_download)
before_each=forget_download
ours_ns=$(best_of_3 talvino_download)
before_each=""
echo "download 256 MiB: download_resource $((ours_ns / 1000000)) ms"
echo "  vs curl -o $((curl_ns / 1000000)) ms: ratio $(ratio "$curl_ns" "$ours_ns") (target >= 0.9)"
echo "  vs curl -o, sha256sum, sync $((verified_ns / 1000000)) ms: ratio $(ratio "$verified_ns" "$ours_ns") (target >= 1)"

mkdir -p "$resources/bench"
head -c $((64 * 1024 * 1024)) /dev/urandom >"$resources/bench/read.bin"
cat_read() { cat "$resources/bench/read.bin" >"$work/out.bin"; }
talvino_read() { "$cmd" read_resource '{"key":"bench/read.bin"}' >"$work/out.bin"; }
talvino_start() { "$cmd" resources_installed '{}' >/dev/null; }
cat_ns=$(best_of_3 cat_read)
read_ns=$(best_of_3 talvino_read)
start_ns=$(best_of_3 talvino_start)
echo "read 64 MiB: cat $((cat_ns / 1000000)) ms, read_resource $((read_ns / 1000000)) ms, ratio $(ratio "$cat_ns" "$read_ns") (target >= 0.8)"
echo "  of which talvino-cmd start-up and exit alone: $((start_ns / 1000000)) ms"
