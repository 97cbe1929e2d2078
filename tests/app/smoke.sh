#!/usr/bin/env bash
# Starts the real program in an X server of its own, waits for its window, takes a screenshot of
# it and checks that the drawing is there: a mostly white picture with black lines and the
# selection colour of the selected wire.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program writes its settings and registers its file type on a first run: keep both out of
# the user's own folders.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME"

cat > "$work/session.sh" <<'INNER'
set -euo pipefail
program=$1
shot=$2
"$program" > /dev/null &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name 'Korvel' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no Korvel window appeared"; exit 1; }
sleep 1 # let the first paint finish
import -window "$window" "$shot"
INNER

xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/session.sh" "$program" "$work/shot.png"

mean=$(convert "$work/shot.png" -colorspace Gray -format '%[fx:mean]' info:)
selection=$(convert "$work/shot.png" -fill black +opaque '#FF5858' -fill white -opaque '#FF5858' \
  -format '%[fx:mean*w*h]' info:)
echo "brightness $mean, selection-coloured pixels $selection"
awk -v m="$mean" 'BEGIN { exit !(m > 0.8 && m < 0.999) }' || { echo "the window shows no drawing"; exit 1; }
awk -v s="$selection" 'BEGIN { exit !(s > 50) }' || { echo "the selected wire is missing"; exit 1; }
