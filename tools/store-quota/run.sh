#!/bin/sh
# Builds the probe and runs it in a display of its own with empty storage; prints its JSON line.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O1 "$here/probe.c" -o "$work/probe" $(pkg-config --cflags --libs webkit2gtk-4.1)
timeout 300 xvfb-run -a "$work/probe" "$work/data" "$work/cache"
