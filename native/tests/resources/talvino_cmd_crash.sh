#!/usr/bin/env bash
# talvino-cmd killed with SIGKILL at random moments while two processes download resources side
# by side (two large keys, one of them sometimes replaced by a new version, and a run of small
# keys, each one a registry update). After every kill: "installed.json" parses, every registered
# file has the size and digest its record names, and every partial file holds the first bytes of
# a version of its resource. Then the same downloads run again, uninterrupted, and must complete.
# The server is throttled so that kills land mid-download; the moments are drawn from a seed,
# printed first (TALVINO_CRASH_SEED replays a run).
# usage: talvino_cmd_crash.sh TALVINO_CMD RESOURCE_TEST_SERVER [ROUNDS]
set -euo pipefail
cmd=$1
server_bin=$2
rounds=${3:-100}
seed=${TALVINO_CRASH_SEED:-$(( $(date +%s%N) % 1000000 ))}
echo "talvino-cmd crash: seed $seed, $rounds rounds"
RANDOM=$seed

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
failed() {
  echo "FAILED (seed $seed, round ${round:-0}): $*" >&2
  for log in "$work"/*.err; do [ -f "$log" ] && { echo "--- $log" >&2; tail -c 1000 "$log" >&2; echo >&2; }; done
  ls -lR "$resources" >&2 || true
  [ -f "$resources/installed.json" ] && cat "$resources/installed.json" >&2
  exit 1
}

export XDG_DATA_HOME=$work/data
resources=$XDG_DATA_HOME/app.talvino.desktop/resources
pack_keys=(pack/a.bin pack/b.bin pack/c.bin pack/d.bin)
for version in 1 2; do
  mkdir -p "$work/files/v$version/voices" "$work/files/v$version/pack"
  head -c $((400000 + version * 1000)) /dev/urandom >"$work/files/v$version/voices/fr.bin"
  head -c $((300000 + version * 1000)) /dev/urandom >"$work/files/v$version/voices/de.bin"
done
for key in "${pack_keys[@]}"; do head -c $((100 + RANDOM % 400)) /dev/urandom >"$work/files/v1/$key"; done

# The catalogue entry of each version of each key, and the talvino-cmd arguments downloading keys.
declare -A entries
for file in $(cd "$work/files" && find . -type f | sed 's|^\./||'); do
  path=$work/files/$file
  entries[$file]=$(printf '{"version":%s,"size":%s,"sha256":"%s","url":"/api/resources/%s"}' \
    "${file:1:1}" "$(stat -c %s "$path")" "$(sha256sum "$path" | cut -d' ' -f1)" "$file")
done
download_args() {  # download_args VERSION KEY...
  local version=$1 key
  shift
  for key in "$@"; do
    printf '%s\n%s\n' download_resource "{\"key\":\"$key\",\"entry\":${entries[v$version/$key]},\"onProgress\":{\"__channel\":1}}"
  done
}

start_server() {  # start_server NAME [OPTIONS...]: sets the variable NAME to the server's base
  local name=$1
  shift
  "$server_bin" "$work/files" "$@" >"$work/$name.port" &
  pids+=($!)
  for _ in $(seq 600); do grep -qE '^[0-9]+$' "$work/$name.port" 2>/dev/null && break; sleep 0.05; done
  grep -qE '^[0-9]+$' "$work/$name.port" || failed "the resource server did not start"
  printf -v "$name" 'http://127.0.0.1:%s' "$(head -1 "$work/$name.port")"
}
start_server slow --throttle 16384:4
start_server fast

# What a consistent resources directory looks like, whatever moment the process died at.
cat >"$work/check.py" <<'EOF'
# Runs as one process for the whole test: each line read is the JSON object of the versions
# expected to be registered ({} after a kill); the answer is "ok" or what is wrong.
import hashlib, json, os, sys
files, resources = sys.argv[1], sys.argv[2]
versions = {}  # key -> {sha256: (version, size)}
prefixes = {}  # key -> [bytes of each version]
for version in ("v1", "v2"):
    root = os.path.join(files, version)
    for folder, _, names in os.walk(root):
        for name in names:
            data = open(os.path.join(folder, name), "rb").read()
            key = os.path.relpath(os.path.join(folder, name), root)
            versions.setdefault(key, {})[hashlib.sha256(data).hexdigest()] = (int(version[1:]), len(data))
            prefixes.setdefault(key, []).append(data)
class Inconsistent(Exception):
    pass
def fail(message):
    raise Inconsistent(message)
def check(expected):
    registry = {}
    path = os.path.join(resources, "installed.json")
    if os.path.exists(path):
        try:
            registry = json.load(open(path))
        except ValueError as error:
            fail("installed.json does not parse: %s" % error)
        if not isinstance(registry, dict):
            fail("installed.json is not an object")
    for key, record in registry.items():
        if not isinstance(record, dict) or list(record) != ["version", "sha256"]:
            fail("%s: record %r" % (key, record))
        known = versions.get(key, {}).get(record["sha256"])
        if known is None or known[0] != record["version"]:
            fail("%s: record %r names no version of the resource" % (key, record))
        try:
            data = open(os.path.join(resources, key), "rb").read()
        except OSError as error:
            fail("%s is registered but cannot be read: %s" % (key, error))
        if len(data) != known[1] or hashlib.sha256(data).hexdigest() != record["sha256"]:
            fail("%s: the file (%d bytes) is not what its record names" % (key, len(data)))
    for folder, _, names in os.walk(resources):
        for name in names:
            if name.endswith(".part"):
                key = os.path.relpath(os.path.join(folder, name), resources)[:-5]
                data = open(os.path.join(folder, name), "rb").read()
                if not any(whole.startswith(data) for whole in prefixes.get(key, [])):
                    fail("%s.part is not the start of a version of the resource" % key)
    for key, version in expected.items():
        record = registry.get(key)
        if record is None or record["version"] != version:
            fail("%s: expected version %s to be registered, found %r" % (key, version, record))
        if os.path.exists(os.path.join(resources, key + ".part")):
            fail("%s.part left after a complete download" % key)
for line in sys.stdin:
    try:
        check(json.loads(line))
        print("ok", flush=True)
    except Inconsistent as error:
        print(str(error).replace("\n", " "), flush=True)
EOF
coproc checker { python3 "$work/check.py" "$work/files" "$resources"; }
pids+=($checker_PID)
check() {  # check EXPECTED_JSON DESCRIPTION
  local answer
  echo "$1" >&"${checker[1]}"
  read -r answer <&"${checker[0]}" || failed "the checker stopped"
  [ "$answer" = ok ] || failed "$2: $answer"
}

killed_mid_download=0
killed_with_tmp=0
finished_before_kill=0
for round in $(seq "$rounds"); do
  fr_version=$((RANDOM % 2 + 1))
  de_version=$((RANDOM % 2 + 1))
  mapfile -t first < <(download_args "$fr_version" voices/fr.bin)
  mapfile -t second < <(download_args "$de_version" voices/de.bin; download_args 1 "${pack_keys[@]}")
  delay_ms=$((RANDOM % 350))

  "$cmd" --server "$slow" "${first[@]}" >/dev/null 2>"$work/first.err" &
  a=$!
  "$cmd" --server "$slow" "${second[@]}" >/dev/null 2>"$work/second.err" &
  b=$!
  sleep "$(printf '0.%03d' "$delay_ms")"
  alive=0
  for pid in $a $b; do kill -0 "$pid" 2>/dev/null && alive=$((alive + 1)); kill -9 "$pid" 2>/dev/null || true; done
  wait "$a" 2>/dev/null || true
  wait "$b" 2>/dev/null || true
  [ "$alive" -eq 0 ] && finished_before_kill=$((finished_before_kill + 1))
  compgen -G "$resources/*/*.part" >/dev/null && killed_mid_download=$((killed_mid_download + 1))
  [ -e "$resources/installed.json.tmp" ] && killed_with_tmp=$((killed_with_tmp + 1))
  check '{}' "inconsistent after a kill ${delay_ms} ms into the downloads"

  "$cmd" --server "$fast" "${first[@]}" >/dev/null 2>"$work/first.err" &
  a=$!
  "$cmd" --server "$fast" "${second[@]}" >/dev/null 2>"$work/second.err" &
  b=$!
  wait "$a" || failed "the rerun of voices/fr.bin failed"
  wait "$b" || failed "the rerun of voices/de.bin and the pack failed"
  expected="{\"voices/fr.bin\": $fr_version, \"voices/de.bin\": $de_version"
  for key in "${pack_keys[@]}"; do expected+=", \"$key\": 1"; done
  check "$expected}" "incomplete after the rerun"
done
echo "talvino-cmd crash: ok ($rounds kills: $killed_mid_download left a partial file," \
  "$killed_with_tmp an unfinished registry save, $finished_before_kill came after both had finished)"
