#!/usr/bin/env bash
# The executable in a real window under a virtual X server (Xvfb), two runs:
#  1. the window opens (found by its title), frames are presented, and the run quits by itself after
#     -QuitAfter seconds with exit status 0;
#  2. keys pressed with xdotool reach the game as key events: the backquote key opens the in-window
#     console, "quit" and Enter are typed into it, and the console's quit command ends the run long
#     before its -QuitAfter time.
# Usage: WindowEndToEnd.sh <launcher executable> <level file> <project directory>
set -euo pipefail
exe=$1
level=$2
project=$3
unset SDL_VIDEODRIVER
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

status=0
xvfb-run -a -s "-screen 0 640x480x24" bash -c '
  exe=$1 level=$2 dir=$3 project=$4
  # The window appears within seconds even on a loaded machine.
  find_window() { timeout 10 xdotool search --sync --onlyvisible --name "^Engine$" | head -n 1; }

  "$exe" "$level" -ProjectDir="$project" -windowed -ResX=320 -ResY=240 -QuitAfter=3 >"$dir/quit-after.log" 2>&1 &
  game=$!
  find_window >"$dir/windows" || true
  wait "$game" || exit 11

  "$exe" "$level" -ProjectDir="$project" -windowed -ResX=320 -ResY=240 -QuitAfter=60 >"$dir/console.log" 2>&1 &
  game=$!
  if window=$(find_window) && [ -n "$window" ]; then
    xdotool windowfocus --sync "$window" || true
    sleep 0.5
    xdotool key --delay 100 grave
    xdotool type --delay 100 quit
    xdotool key --delay 100 Return
  fi
  wait "$game" || exit 12
' bash "$exe" "$level" "$dir" "$project" || status=$?
echo "--- run 1 (quits by itself)"; cat "$dir/quit-after.log"
echo "--- run 2 (quit typed into the console)"; cat "$dir/console.log"
fail() { echo "WindowEndToEnd: $*" >&2; exit 1; }
[ "$status" -eq 0 ] || fail "exit status $status"
grep -Eq "^[0-9]+$" "$dir/windows" || fail "no visible window titled Engine appeared"
grep -q "video driver x11" "$dir/quit-after.log" || fail "no X11 window was opened"
grep -q "Presented the first frame" "$dir/quit-after.log" || fail "no frame was presented"
grep -Eq "Quit after [1-9][0-9]* frames, 3\.0[0-9]* s" "$dir/quit-after.log" || fail "run 1 did not quit at -QuitAfter"
seconds=$(sed -nE 's/.*Quit after [0-9]+ frames, ([0-9.]+) s.*/\1/p' "$dir/console.log")
[ -n "$seconds" ] || fail "run 2 did not end"
! grep -q "The window was closed" "$dir/console.log" || fail "run 2 ended by closing the window, not by the console"
awk -v s="$seconds" 'BEGIN { exit !(s < 59) }' || fail "run 2 ran to its -QuitAfter time: the typed quit did not arrive"
echo "WindowEndToEnd: passed"
