#!/usr/bin/env bash
# The executable in a real window under a virtual X server (Xvfb): the window opens (found by its
# title), frames are presented, and the run quits by itself after -QuitAfter seconds with exit status 0.
# Usage: WindowEndToEnd.sh <Orvane executable> <level file>
set -euo pipefail
exe=$1
level=$2
unset SDL_VIDEODRIVER
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

status=0
xvfb-run -a -s "-screen 0 640x480x24" bash -c '
  "$1" "$2" -windowed -ResX=320 -ResY=240 -QuitAfter=4 >"$3/game.log" 2>&1 &
  game=$!
  # The window appears within a few seconds even on a loaded machine; the game quits by itself later.
  timeout 10 xdotool search --sync --onlyvisible --name "^Orvane$" >"$3/windows" 2>&1
  wait "$game"
' bash "$exe" "$level" "$dir" || status=$?
cat "$dir/game.log"
fail() { echo "WindowEndToEnd: $*" >&2; exit 1; }
[ "$status" -eq 0 ] || fail "exit status $status"
grep -Eq "^[0-9]+$" "$dir/windows" || fail "no visible window titled Orvane appeared"
grep -q "video driver x11" "$dir/game.log" || fail "no X11 window was opened"
grep -q "Presented the first frame" "$dir/game.log" || fail "no frame was presented"
grep -Eq "Quit after [1-9][0-9]* frames" "$dir/game.log" || fail "the run did not quit by itself"
echo "WindowEndToEnd: passed"
