#!/usr/bin/env bash
# The executable in a real window under a virtual X server (Xvfb), two runs:
#  1. the window opens, frames are presented, and the run quits by itself once -QuitAfter seconds of
#     world time have passed, with exit status 0;
#  2. the window is found by its title and keys pressed with xdotool reach the game as key events: the
#     backquote key opens the in-window console, where "Log LogLaunch" and "quit" are typed, each with
#     Enter. Each typed line is logged as a command, the first with its answer (the category's
#     verbosity), and the console's quit ends the run long before its -QuitAfter time.
# Run 2 waits on the program's own lines; the bounds on the waits and -QuitAfter only end a run that
# hangs.
# Usage: WindowEndToEnd.sh <launcher executable> <level file> <project directory>
set -euo pipefail
source "$(dirname "$0")/../../Support/GameWindow.sh"

# Runs inside the virtual display; its exit status names the step that failed.
run_in_window() {
  local exe=$1 level=$2 dir=$3 project=$4 log game window
  log=$dir/quit-after.log
  "$exe" "$level" -ProjectDir="$project" -windowed -ResX=320 -ResY=240 -QuitAfter=3 >"$log" 2>&1 &
  game=$!
  wait_for_log "$log" "Quit after" 240 "$game" || { end_run "$game"; exit 12; }
  wait "$game" || exit 11

  log=$dir/console.log
  "$exe" "$level" -ProjectDir="$project" -windowed -ResX=320 -ResY=240 -QuitAfter=900 >"$log" 2>&1 &
  game=$!
  await "Presented the first frame" 14
  focus_window "^Engine$" 15
  echo "$window" >"$dir/windows"
  xdotool key grave
  console_line "Log LogLaunch"
  await "LogLaunch verbosity" 17
  console_line quit
  await "Quit after" 18
  wait "$game" || exit 13
}

steps_in_display "$@"

exe=$1
level=$2
project=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run_in_display 640x480x24 run_in_window "$exe" "$level" "$dir" "$project"
echo "--- run 1 (quits by itself)"; cat "$dir/quit-after.log"
echo "--- run 2 (lines typed into the console)"; cat "$dir/console.log" 2>/dev/null || true
fail() { echo "WindowEndToEnd: $*" >&2; exit 1; }
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q "video driver x11" "$dir/quit-after.log" || fail "no X11 window was opened"
grep -q "Presented the first frame" "$dir/quit-after.log" || fail "no frame was presented"
# The clock passes 3 s within the last frame, however long a busy machine made that frame.
seconds=$(sed -nE 's/.*Quit after [1-9][0-9]* frames, ([0-9.]+) s.*/\1/p' "$dir/quit-after.log")
[ -n "$seconds" ] && awk -v s="$seconds" 'BEGIN { exit !(s >= 3) }' || fail "run 1 did not quit at -QuitAfter"
grep -Eq "^[0-9]+$" "$dir/windows" || fail "no visible window titled Engine appeared"
typed='^LogConsole: Command: (Log LogLaunch|quit)$|^LogConsoleManager: Display: LogLaunch verbosity Log$'
expected=$'LogConsole: Command: Log LogLaunch\nLogConsoleManager: Display: LogLaunch verbosity Log\nLogConsole: Command: quit'
[ "$(grep -E "$typed" "$dir/console.log")" = "$expected" ] || fail "the typed lines and their answer were not logged in order"
seconds=$(sed -nE 's/.*Quit after [0-9]+ frames, ([0-9.]+) s.*/\1/p' "$dir/console.log")
[ -n "$seconds" ] || fail "run 2 did not end"
! grep -q "The window was closed" "$dir/console.log" || fail "run 2 ended by closing the window, not by the console"
awk -v s="$seconds" 'BEGIN { exit !(s < 900) }' || fail "run 2 ran to its -QuitAfter time: the typed quit did not arrive"
echo "WindowEndToEnd: passed"
