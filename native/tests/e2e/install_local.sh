#!/usr/bin/env bash
# scripts/install-local in a temporary root whose path needs quoting in a desktop entry: the copy,
# its launcher and a valid desktop entry; a second installation replacing the copy and leaving
# nothing beside it; a directory or launcher that install-local did not make is left alone.
set -uo pipefail
install_local=$(realpath "$(dirname "$0")/../../../scripts/install-local")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {
  if eval "$2"; then echo "ok - $1"; else echo "FAILED - $1" >&2; failures=$((failures + 1)); fi
}
program() {  # a stand-in program that says which it is
  printf '#!/bin/sh\necho %s\n' "$2" >"$1"
  chmod 755 "$1"
}
program "$work/first" first
program "$work/second" second

root="$work/my \$HOME's \"local\""
TALVINO_LOCAL_ROOT=$root "$install_local" "$work/first" 2>/dev/null
entry="$root/share/applications/app.talvino.desktop.desktop"
check "the copy holds the program and its marker" '[ "$(ls -A "$root/lib/talvino" | sort | tr "\n" " ")" = ".talvino-self-contained talvino " ]'
check "the launcher starts it" '[ "$("$root/bin/talvino")" = first ]'
check "the desktop entry is valid" 'desktop-file-validate "$entry"'
expected_exec="Exec=\"$work/my \\\\\$HOME's \\\\\"local\\\\\"/bin/talvino\""
check "its Exec names the launcher, quoted and escaped ($(grep '^Exec=' "$entry"))" 'grep -qxF "$expected_exec" "$entry"'
check "the icon is installed" '[ -s "$root/share/icons/hicolor/scalable/apps/app.talvino.desktop.svg" ]'

TALVINO_LOCAL_ROOT=$root "$install_local" "$work/second" 2>/dev/null
check "a second installation replaces the copy" '[ "$("$root/bin/talvino")" = second ]'
check "and leaves nothing beside it" '[ "$(ls -A "$root/lib")" = talvino ]'

other="$work/other"
mkdir -p "$other/lib/talvino"
echo mine >"$other/lib/talvino/notes"
check "a directory it did not make is refused" '! TALVINO_LOCAL_ROOT=$other "$install_local" "$work/first" 2>/dev/null'
check "and left as it was" '[ "$(ls -A "$other/lib/talvino")" = notes ] && [ "$(ls -A "$other/lib")" = talvino ]'

launcher_root="$work/launcher"
mkdir -p "$launcher_root/bin"
echo mine >"$launcher_root/bin/talvino"
check "a launcher it did not make is refused" '! TALVINO_LOCAL_ROOT=$launcher_root "$install_local" "$work/first" 2>/dev/null'
check "and left as it was" '[ "$(cat "$launcher_root/bin/talvino")" = mine ] && [ ! -e "$launcher_root/lib/talvino" ]'

exit $((failures > 0))
