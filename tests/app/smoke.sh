#!/usr/bin/env bash
# Starts the real program on a sample schematic in an X server of its own, waits for its window,
# takes a screenshot and checks that the drawing is there (a mostly white picture with dark lines
# and the green area), then exports SVG through the File menu with the keyboard, as a user would,
# and checks that the export arrived in the user's documents folder. Then it opens a drawing of one
# text, clicks the text (which shows the toolbar's label field) and checks that Delete, Ctrl+S and
# Ctrl+Z act on the drawing, not on the field, and that Escape cancels a drag of the text.
set -euo pipefail
program=$1
sample=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program writes its settings and registers its file type on a first run: keep both out of
# the user's own folders.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME"
cp "$sample" "$work/sample.sch"
printf 'KV5F v1.1.0\n\nt;0;0;1000;1000;64;0;0:R1\n' > "$work/label.sch"

cat > "$work/session.sh" <<'INNER'
set -euo pipefail
program=$1
work=$2
source "$3"
"$program" "$work/sample.sch" > "$work/program.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
waitFor "the window titled after the document" findWindow '^sample$'
sleep 1 # the first paint
import -window "$window" "$work/shot.png"

# File > Export > SVG: the menu bar is at the bottom, File its first menu. A busy machine may
# open the menu late, so the keys wait for its popup, and the whole choice is tried again if the
# export does not come.
eval "$(xdotool getwindowgeometry --shell "$window")"
exported() { [ -s "$HOME/Documents/sample.SVG" ]; }
for attempt in 1 2 3; do
  before=$(windows)
  xdotool mousemove --window "$window" 20 $((HEIGHT - 10)) click 1
  popupOpen() { [ "$(windows)" -gt "$before" ]; }
  for _ in $(seq 50); do popupOpen && break; sleep 0.1; done
  xdotool key Down Down Down Down Down Down Down Right Return
  for _ in $(seq 50); do exported && break; sleep 0.1; done
  exported && break
  xdotool key Escape Escape Escape
done
waitFor "the SVG export" exported
xdotool key Return # the message that tells where the export went
kill $pid
wait $pid 2>/dev/null || true

# The keyboard stays with the drawing: the text fills the view, a click selects it and the
# label field appears, yet Delete deletes the text, Ctrl+S saves that, and Ctrl+Z brings it back.
"$program" "$work/label.sch" > "$work/program.log" 2>&1 &
pid=$!
waitFor "the window titled after the one-text drawing" findWindow '^label$'
sleep 1 # the first paint
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2 - 30)) click 1
sleep 0.5 # the paint that shows the label field
hasText() { grep -q '^t;' "$work/label.sch"; }
noText() { ! hasText; }
xdotool key Delete ctrl+s
waitFor "the drawing saved without its text" noText
xdotool key ctrl+z ctrl+s
waitFor "the drawing saved with its text back" hasText

# Escape in the middle of dragging the selected text ends the drag with the text where it was (a
# save then writes it unmoved); the same drag without Escape moves it.
record() { grep '^t;' "$work/label.sch"; }
unmoved=$(record)
drag() {
  xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2 - 30)) click 1
  sleep 0.5
  xdotool mousedown 1
  sleep 0.2
  xdotool mousemove --window "$window" $((WIDTH / 2 + 60)) $((HEIGHT / 2 - 30))
  sleep 0.2
  xdotool mousemove --window "$window" $((WIDTH / 2 + 120)) $((HEIGHT / 2 + 10))
  sleep 0.3
}
drag
xdotool key Escape
sleep 0.2
xdotool mouseup 1 key ctrl+s
sleep 1
[ "$(record)" = "$unmoved" ] || { echo "a cancelled drag moved the text: $(record)"; exit 1; }
drag
xdotool mouseup 1 key ctrl+s
moved() { [ "$(record)" != "$unmoved" ]; }
waitFor "the dragged text saved where it was dropped" moved
INNER

xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/session.sh" "$program" "$work" \
  "$(dirname "$0")/xsession.sh"

mean=$(convert "$work/shot.png" -colorspace Gray -format '%[fx:mean]' info:)
green=$(convert "$work/shot.png" -fill black +opaque '#00FF00' -fill white -opaque '#00FF00' \
  -format '%[fx:mean*w*h]' info:)
echo "brightness $mean, green pixels $green"
awk -v m="$mean" 'BEGIN { exit !(m > 0.8 && m < 0.999) }' || { echo "the window shows no drawing"; exit 1; }
awk -v g="$green" 'BEGIN { exit !(g > 100) }' || { echo "the green area is missing"; exit 1; }
grep -q '<svg' <(iconv -f UTF-16 -t UTF-8 "$HOME/Documents/sample.SVG") || { echo "the export is no SVG"; exit 1; }
echo "Dravik shows the drawing and exports it"
