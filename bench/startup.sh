#!/usr/bin/env bash
# The desktop program's start-up and memory beside the smallest program of its kind: a GTK window
# with one WebKitGTK view showing a static page of the same size as the program's own page
# (bench/startup/bare_window.c, built here). Both run under one Xvfb, each start with empty data,
# configuration and cache directories, as for a new user; runs alternate so that load from
# elsewhere hits both alike.
#  - start-up: exec to the first painted frame of the window, fastest of the runs (target <= 1.2);
#  - memory: PSS of the program and its web processes ten seconds after start, median of the runs
#    (target <= 1.1).
# usage: bench/startup.sh [BUILD_DIR]   (TALVINO_BENCH_RUNS: runs of each, default 5)
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
program=$(cd "$build" && pwd)/native/talvino
runs=${TALVINO_BENCH_RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cc -O2 -o "$work/bare_window" "$here/startup/bare_window.c" $(pkg-config --cflags --libs webkit2gtk-4.1)
# A static page of the program's page's size: a heading and a paragraph, padded with a comment.
size=$(stat -c %s "$here/../ui/dist/index.html" 2>/dev/null || echo 4096)
{
  printf '<!doctype html><html><head><meta charset="utf-8"><title>bare</title></head>\n'
  printf '<body style="background:#f4efe6;font-family:sans-serif"><h1>Bonjour</h1><p>Une page statique.</p></body></html>\n<!--'
} >"$work/page.html"
while [ "$(stat -c %s "$work/page.html")" -lt $((size - 4)) ]; do printf ' ' >>"$work/page.html"; done
printf -- '-->\n' >>"$work/page.html"

# Without a GPU WebKit's DMA-BUF renderer takes seconds to paint its first frame; the program
# turns it off there, so the bare window gets the same setting (for both, through the environment).
cat >"$work/runs.sh" <<RUNS
set -euo pipefail
export WEBKIT_DISABLE_DMABUF_RENDERER=1
for i in \$(seq $runs); do
  for side in ours bare; do
    home="$work/home-\$side-\$i"
    mkdir -p "\$home/data" "\$home/config" "\$home/cache"
    export XDG_DATA_HOME="\$home/data" XDG_CONFIG_HOME="\$home/config" XDG_CACHE_HOME="\$home/cache"
    if [ "\$side" = ours ]; then
      echo "ours \$(/usr/bin/python3 "$here/startup/watch.py" "$program")"
    else
      echo "bare \$(/usr/bin/python3 "$here/startup/watch.py" "$work/bare_window" "$work/page.html")"
    fi
  done
done
RUNS
xvfb-run -a -s "-screen 0 1920x1200x24" bash "$work/runs.sh" >"$work/results"

fastest() { awk -v side="$1" '$1 == side { print $2 }' "$work/results" | sort -n | head -1; }
median() {
  awk -v side="$1" '$1 == side { print $3 }' "$work/results" | sort -n |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ours_ms=$(fastest ours); bare_ms=$(fastest bare)
ours_kb=$(median ours); bare_kb=$(median bare)
ratio() { awk -v ours="$1" -v base="$2" 'BEGIN { printf "%.2f", ours / base }'; }
echo "start-up to first painted frame: talvino $ours_ms ms, bare WebKitGTK window $bare_ms ms: ratio $(ratio "$ours_ms" "$bare_ms") (target <= 1.2)"
echo "memory (PSS with web processes) after 10 s: talvino $((ours_kb / 1024)) MiB, bare window $((bare_kb / 1024)) MiB: ratio $(ratio "$ours_kb" "$bare_kb") (target <= 1.1)"
echo "  (all runs, side, ms, kB: $(tr '\n' ';' <"$work/results"))"
