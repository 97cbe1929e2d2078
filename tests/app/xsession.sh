# What the scripts that drive the real program in an X server share. Source it in the session,
# with $pid the program's process and $work/program.log its output.

# The program shows its windows on this X server, even when the caller's environment names
# another platform (the unit tests run with QT_QPA_PLATFORM=offscreen).
unset QT_QPA_PLATFORM

# Waits up to fifteen seconds for a condition, then gives up with a message.
waitFor() {
  local what=$1; shift
  for _ in $(seq 150); do "$@" && return 0; sleep 0.1; done
  echo "gave up waiting for $what"; cat "$work/program.log"; exit 1
}
# Finds a window by a pattern of its title, into $window.
findWindow() { window=$(xdotool search --name "$1" 2>/dev/null | head -n 1) && [ -n "$window" ]; }
# How many windows the program shows (a menu's popup is one).
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
