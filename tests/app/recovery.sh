#!/usr/bin/env bash
# Autosave and recovery from end to end, in an X server of its own: opens a schematic of one wire,
# deletes the wire with the keyboard, waits for the autosave (every second here), kills the program with SIGKILL, starts it
# again, answers Recover, ends the program saving the recovered document, and checks that the file
# now holds the drawing as it was autosaved and that no copy is left behind.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Morlen"
# Only the autosave interval: the first run writes the other settings.
printf '[General]\n14ff=1\n' > "$XDG_CONFIG_HOME/Morlen/Dravik.ini"
printf 'KV5F v1.1.0\nrecovery test\nw;0;0;1000;1000;1200;1000;1:\n' > "$work/amp.sch"

cat > "$work/session.sh" <<'INNER'
set -euo pipefail
program=$1
work=$2
source "$3"
recovery="$XDG_DATA_HOME/Morlen/Dravik/recovery"
pid=
trap '[ -z "$pid" ] || kill $pid 2>/dev/null || true' EXIT
copies() { find "$recovery" -name '*.sch' 2>/dev/null; }
copied() { [ -n "$(copies)" ]; }
ended() { ! kill -0 "$pid" 2>/dev/null; }
# Gives the keyboard to a window: there is no window manager to do it.
press() { xdotool mousemove --window "$1" 5 5 windowfocus "$1" sleep 0.2 key "$2"; }

"$program" "$work/amp.sch" > "$work/program.log" 2>&1 &
pid=$!
waitFor "the window titled after the document" findWindow '^amp$'
sleep 1 # the first paint
# A click gives the drawing the keyboard; Select All and Delete take the wire away.
xdotool mousemove --window "$window" 100 150 click 1 sleep 0.3 key ctrl+a Delete
# A copy is renamed into place whole, and the document is modified only once the wire is gone.
waitFor "the autosave" copied
cp "$(copies)" "$work/autosaved.sch"
grep -q '^recovery test$' "$work/autosaved.sch" || { echo "the copy is not the drawing"; exit 1; }
! grep -q '^w;' "$work/autosaved.sch" || { echo "the copy still holds the wire"; exit 1; }
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true # a crashed program's parent collects it

"$program" > "$work/program.log" 2>&1 &
pid=$!
waitFor "the recovery question" findWindow '^Korvel'
press "$window" Return
# A recovered document is modified: the title marks it.
waitFor "the recovered document" findWindow '^amp\*$'

# File > Exit (the last item of the File menu before the one recent file, amp.sch), then Save
# for the recovered document.
eval "$(xdotool getwindowgeometry --shell "$window")"
before=$(windows)
xdotool mousemove --window "$window" 20 $((HEIGHT - 10)) click 1
popupOpen() { [ "$(windows)" -gt "$before" ]; }
waitFor "the File menu" popupOpen
xdotool key Up Up Return
main=$window
# The question is captioned with the document's title, as the window is.
question() { window=$(xdotool search --onlyvisible --name '^amp$' 2>/dev/null | grep -vx "$main" |
  head -n 1) && [ -n "$window" ]; }
waitFor "the question to save the changes" question
press "$window" Return
waitFor "the program to end" ended
pid=
INNER

xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/session.sh" "$program" "$work" \
  "$(dirname "$0")/xsession.sh"

cmp "$work/amp.sch" "$work/autosaved.sch" || { echo "the saved drawing is not the autosaved one"; exit 1; }
left=$(find "$XDG_DATA_HOME/Morlen/Dravik/recovery" -mindepth 1 2>/dev/null)
[ -z "$left" ] || { echo "left behind after a clean end:"; echo "$left"; exit 1; }
echo "Dravik recovers the autosaved drawing after a crash"
