#!/usr/bin/env bash
# The game in a real window under a virtual X server (Xvfb), a shot scheduled from the command line,
# two runs:
#  1. the window stays up: the shot is written, a whole PNG of the window's size, and reported saved;
#  2. the window is minimised before the shot is due (the window's state is set to hidden, as a
#     window manager does; Xvfb runs none): the shot is answered with one failure line and no file.
# Both runs quit by themselves with exit status 0. The project directory is a scratch one holding the
# repository's Config/ and Content/.
# Usage: WindowShots.sh <Orvane executable> <repository root>
set -euo pipefail
exe=$1
root=$2
unset SDL_VIDEODRIVER
source "$(dirname "$0")/ScratchProject.sh" "$root"

status=0
xvfb-run -a -s "-screen 0 640x480x24" bash -c '
  exe=$1 project=$2
  find_window() { timeout 10 xdotool search --sync --onlyvisible --name "^Orvane$" | head -n 1; }
  run() {
    "$exe" -ProjectDir="$project" -windowed -ResX=320 -ResY=240 -QuitAfter=4 -ExecCmds="sail.ShotAt 2.5 $1" \
      >"$project/$1.log" 2>&1 &
  }

  run shown
  wait $! || exit 11

  run minimised
  game=$!
  window=$(find_window) || true
  if [ -n "$window" ]; then
    xprop -id "$window" -f _NET_WM_STATE 32a -set _NET_WM_STATE _NET_WM_STATE_HIDDEN
  fi
  wait "$game" || exit 12
' bash "$exe" "$project" || status=$?
echo "--- run 1 (window shown)"; cat "$project/shown.log"
echo "--- run 2 (window minimised)"; cat "$project/minimised.log"
fail() { echo "WindowShots: $*" >&2; exit 1; }
[ "$status" -eq 0 ] || fail "exit status $status"
shots="$project/Saved/Shots"
grep -q "video driver x11" "$project/shown.log" || fail "no X11 window was opened"
grep -qFx "LogOrvane: Shot saved $shots/shown.png" "$project/shown.log" || fail "the shown window's shot was not saved"
size=$(od -An -tu1 -j16 -N8 "$shots/shown.png" | tr -s ' ')
[ "$size" = " 0 0 1 64 0 0 0 240" ] || fail "shown.png is not a 320 x 240 PNG (header size bytes:$size)"
grep -q "not written: the window is minimised" "$project/minimised.log" || fail "the window was not minimised"
count=$(grep -cFx "LogOrvane: Warning: Shot failed $shots/minimised.png" "$project/minimised.log" || true)
[ "$count" -eq 1 ] || fail "$count failure lines for the minimised window's shot, not 1"
[ ! -e "$shots/minimised.png" ] || fail "the minimised window left a picture"
echo "WindowShots: passed"
