#!/usr/bin/env bash
# The game in a real window under a virtual X server (Xvfb), two runs:
#  1. the window stays up, a shot scheduled from the command line: the shot is written, a whole PNG of
#     the window's size, and reported saved, and the run quits by itself at -QuitAfter;
#  2. the window is minimised (its state set to hidden, as a window manager does; Xvfb runs none), then
#     the shot is typed at the in-window console: it is answered with one failure line and no file, and
#     quit typed after the answer ends the run. X delivers the state change to the game before the keys
#     typed after it, so the game knows the window minimised before the shot exists, however slowly it
#     runs.
# Both runs exit with status 0. The bounds on the waits and -QuitAfter only end a run that hangs. The
# project directory is a scratch one holding the repository's Config/ and Content/.
# Usage: WindowShots.sh <Orvane executable> <repository root>
set -euo pipefail
source "$(dirname "$0")/../../Support/GameWindow.sh"

# Runs inside the virtual display; its exit status names the step that failed.
shoot_in_window() {
  local exe=$1 project=$2 log game window
  # The shot is taken in the frame that reaches its time, before that frame's quit check.
  log=$project/shown.log
  "$exe" -ProjectDir="$project" -windowed -ResX=320 -ResY=240 -QuitAfter=4 -ExecCmds="sail.ShotAt 2.5 shown" \
    >"$log" 2>&1 &
  game=$!
  wait_for_log "$log" "Quit after" 240 "$game" || { end_run "$game"; exit 12; }
  wait "$game" || exit 11

  log=$project/minimised.log
  "$exe" -ProjectDir="$project" -windowed -ResX=320 -ResY=240 -QuitAfter=900 >"$log" 2>&1 &
  game=$!
  await "Presented the first frame" 14
  focus_window "^Orvane$" 15
  xprop -id "$window" -f _NET_WM_STATE 32a -set _NET_WM_STATE _NET_WM_STATE_HIDDEN
  xdotool key grave
  console_line "sail.ShotAt 0 minimised"
  await "Shot (saved|failed)" 17
  console_line quit
  await "Quit after" 18
  wait "$game" || exit 13
}

steps_in_display "$@"

exe=$1
root=$2
source "$(dirname "$0")/ScratchProject.sh" "$root"
run_in_display 640x480x24 shoot_in_window "$exe" "$project"
echo "--- run 1 (window shown)"; cat "$project/shown.log"
echo "--- run 2 (window minimised)"; cat "$project/minimised.log" 2>/dev/null || true
fail() { echo "WindowShots: $*" >&2; exit 1; }
[ "$status" -eq 0 ] || fail "exit status $status"
shots="$project/Saved/Shots"
grep -q "video driver x11" "$project/shown.log" || fail "no X11 window was opened"
grep -qFx "LogOrvane: Shot saved $shots/shown.png" "$project/shown.log" || fail "the shown window's shot was not saved"
size=$(od -An -tu1 -j16 -N8 "$shots/shown.png" | tr -s ' ')
[ "$size" = " 0 0 1 64 0 0 0 240" ] || fail "shown.png is not a 320 x 240 PNG (header size bytes:$size)"
grep -qFx "LogConsole: Command: sail.ShotAt 0 minimised" "$project/minimised.log" || fail "the typed shot was not run"
grep -q "not written: the window is minimised" "$project/minimised.log" || fail "the window was not minimised"
count=$(grep -cFx "LogOrvane: Warning: Shot failed $shots/minimised.png" "$project/minimised.log" || true)
[ "$count" -eq 1 ] || fail "$count failure lines for the minimised window's shot, not 1"
[ ! -e "$shots/minimised.png" ] || fail "the minimised window left a picture"
echo "WindowShots: passed"
