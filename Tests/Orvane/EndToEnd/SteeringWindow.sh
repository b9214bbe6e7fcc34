#!/usr/bin/env bash
# The game in a real window under a virtual X server (Xvfb): the boat runs before the wind on its map
# (wind from astern, so no weather helm turns it), the steering key A is held with xdotool for about a
# second, and the telemetry lines show the rudder gone to port (positive) and the heading following it
# (turning to port: decreasing). The project directory is a scratch one holding the repository's
# Config/ and Content/.
# Usage: SteeringWindow.sh <Orvane executable> <repository root>
set -euo pipefail
exe=$1
root=$2
unset SDL_VIDEODRIVER
source "$(dirname "$0")/ScratchProject.sh" "$root"

status=0
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  exe=$1 project=$2
  "$exe" -ProjectDir="$project" -windowed -ResX=480 -ResY=360 -QuitAfter=16 \
    -ExecCmds="sail.LogTelemetry 1, sail.WindFrom 270" >"$project/game.log" 2>&1 &
  game=$!
  # The window appears within seconds even on a loaded machine.
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Orvane$" | head -n 1) || true
  if [ -n "$window" ]; then
    xdotool windowfocus --sync "$window" || true
    # Let the boat gather way before steering.
    sleep 4
    xdotool keydown a
    sleep 1
    xdotool keyup a
  fi
  wait "$game" || exit 11
' bash "$exe" "$project" || status=$?
fail() { echo "SteeringWindow: $*" >&2; grep -E "Telemetry|Warning|Error" "$project/game.log" >&2 || true; exit 1; }
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q "video driver x11" "$project/game.log" || fail "no X11 window was opened"

# rudder_deg and heading of every telemetry line, in order.
sed -nE 's/.*Telemetry t=([-0-9.]+) rudder_deg=([-0-9.]+) .* heading=([0-9]+) .*/\1 \2 \3/p' "$project/game.log" >"$project/lines"
cat "$project/lines"
[ "$(wc -l <"$project/lines")" -ge 5 ] || fail "fewer than five telemetry lines"
awk '
  # Degrees turned from a to b, in (-180, 180].
  function turn(a, b,   d) { d = (b - a) % 360; if (d > 180) d -= 360; if (d <= -180) d += 360; return d }
  $2 == 0.0 && !steered { before = $3; seen = 1; next }
  $2 != 0.0 { steered = 1 }
  { last_rudder = $2; last_heading = $3 }
  END {
    if (!seen) { print "no line before the key was pressed"; exit 1 }
    if (!steered) { print "the rudder never moved"; exit 1 }
    if (last_rudder < 5 || last_rudder > 35) { print "rudder " last_rudder " is not to port"; exit 1 }
    if (turn(before, last_heading) > -3) { print "heading " before " to " last_heading " did not turn to port"; exit 1 }
    print "rudder " last_rudder " degrees to port, heading " before " to " last_heading
  }' "$project/lines" || fail "the boat did not answer the key"
echo "SteeringWindow: passed"
