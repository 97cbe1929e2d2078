#!/usr/bin/env bash
# Times the real window opening a drawing in an X server of its own: the program starts with the
# file on its command line under strace, is left alone for a few seconds, and the system calls
# tell when the file was opened and closed (its bytes read) and when the last picture went to the
# X server (the first settled paint: nothing is drawn after it while nobody acts).
#   openWindow.sh <Dravik> <drawing.sch> [seconds to wait, 8]
# A drawing to try it on: korvel_drawing_file 1000000 million.sch. strace adds a little time to
# the system calls, not to the computing between them.
set -euo pipefail
program=$1
drawing=$(realpath "$2")
wait=${3:-8}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME"

cat > "$work/session.sh" <<'INNER'
strace -f -tt -e trace=openat,close,writev -o "$1/trace" "$2" "$3" > "$1/program.log" 2>&1 &
pid=$!
sleep "$4"
# strace ignores the signal to end; the program it started takes it.
kill $(cat /proc/$pid/task/$pid/children)
wait $pid 2>/dev/null || true
INNER
xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/session.sh" "$work" "$program" "$drawing" "$wait"

# The main thread is the first in the trace; the file's descriptor is the one its openat returned.
awk -v file="$drawing" '
  function seconds(t,  p) { split(t, p, ":"); return p[1] * 3600 + p[2] * 60 + p[3] }
  NR == 1 { main = $1 }
  $1 != main { next }
  index($0, "openat(AT_FDCWD, \"" file "\"") && opened == "" {
    opened = seconds($2); fd = $NF }
  opened != "" && read == "" && $3 == "close(" fd ")" { read = seconds($2) }
  read != "" && $3 ~ /^writev\(3,/ { painted = seconds($2) }
  END {
    if (read == "" || painted == "") { print "no open or no paint found" > "/dev/stderr"; exit 1 }
    printf "file read:                 %.3f s\n", read - opened
    printf "read to last paint:        %.3f s\n", painted - read
    printf "open to last paint:        %.3f s\n", painted - opened
  }' "$work/trace"
