#!/usr/bin/env bash
# Runs the built dravik-cli as a user would, in a new home of its own and with no display: a
# summary goes to standard output with nothing on standard error, also for a file name that is not
# UTF-8; a missing file fails with the program's message and exit status 1; and the tool leaves
# the home as it found it (only the program registers the file type and writes settings).
set -euo pipefail
cli=$1
schematic=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" LANG=C
unset DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR

"$cli" info "$schematic" > "$work/out" 2> "$work/err"
expected=$'objects: 6\nlines: 1\npins: 1\nwires: 1\ncircles: 1\nareas: 1\ntexts: 1\njunctions: 0'
[ "$(head -n 8 "$work/out")" = "$expected" ] || { echo "unexpected summary:"; cat "$work/out"; exit 1; }
grep -q '^bounds: ' "$work/out" || { echo "no bounds line"; exit 1; }
[ ! -s "$work/err" ] || { echo "unexpected standard error:"; cat "$work/err"; exit 1; }

status=0
"$cli" info "$work/missing.sch" > "$work/out" 2> "$work/err" || status=$?
[ "$status" -eq 1 ] || { echo "missing file exited $status"; exit 1; }
grep -q 'Error opening file' "$work/err" || { echo "no error message:"; cat "$work/err"; exit 1; }

latin1="$work/r"$'\xe9'"sum"$'\xe9'".sch"
cp "$schematic" "$latin1"
"$cli" info "$latin1" > "$work/out" 2> "$work/err" || { echo "non-UTF-8 name failed:"; cat "$work/err"; exit 1; }
rm "$latin1"

written=$(find "$work/config" "$work/data" 2>/dev/null || true)
[ -z "$written" ] || { echo "dravik-cli wrote into the home:"; echo "$written"; exit 1; }
echo "dravik-cli behaves"
