#!/usr/bin/env bash
# The game in a real window under a virtual X server (Xvfb): the boat runs before the wind on its map
# (wind from astern, so no weather helm turns it), the steering key A is held with xdotool from the
# telemetry line of simulated second 4 to that of second 5, and the telemetry lines show the rudder gone
# to port (positive) and the heading following it (turning to port: decreasing). After second 20,
# sail.WindSpeed and quit are typed at the in-window console: each typed line and the wind speed it
# answers are logged, on standard output and in Saved/Logs/Orvane.log, and quit ends the run.
# Every step waits on the game's own lines, so the hold is measured in the game's time however slowly a
# busy machine runs it; the bounds on the waits and -QuitAfter only end a run that hangs. The project
# directory is a scratch one holding the repository's Config/ and Content/.
# Usage: SteeringWindow.sh <Orvane executable> <repository root>
set -euo pipefail
source "$(dirname "$0")/../../Support/GameWindow.sh"

# Runs inside the virtual display; its exit status names the step that failed.
steer_in_window() {
  local exe=$1 project=$2 log=$2/game.log game window
  "$exe" -ProjectDir="$project" -windowed -ResX=480 -ResY=360 -QuitAfter=900 \
    -ExecCmds="sail.LogTelemetry 1, sail.WindFrom 270" >"$log" 2>&1 &
  game=$!
  await "Presented the first frame" 12
  focus_window "^Orvane$" 13
  # The boat gathers way before it is steered.
  await "$(telemetry_second 4)" 15
  xdotool keydown a
  await "$(telemetry_second 5)" 16
  xdotool keyup a
  # Fifteen seconds for the heading to follow the rudder: the boat gathers speed slowly before the wind.
  await "$(telemetry_second 20)" 17
  xdotool key grave
  console_line sail.WindSpeed
  await 'sail\.WindSpeed = ' 18
  console_line quit
  await "Quit after" 19
  wait "$game" || exit 11
}

steps_in_display "$@"

exe=$1
root=$2
source "$(dirname "$0")/ScratchProject.sh" "$root"
run_in_display 800x600x24 steer_in_window "$exe" "$project"
log=$project/game.log
fail() { echo "SteeringWindow: $*" >&2; grep -E "Telemetry|Command|Console|Quit|Warning|Error" "$log" >&2 || true; exit 1; }
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q "video driver x11" "$log" || fail "no X11 window was opened"

# rudder_deg and heading of every telemetry line, in order.
sed -nE 's/.*Telemetry t=([-0-9.]+) rudder_deg=([-0-9.]+) .* heading=([0-9]+) .*/\1 \2 \3/p' "$log" >"$project/lines"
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

# The typed lines and the answer, in the order typed, on standard output and in the log file alike.
typed='^LogConsole: Command: (sail\.WindSpeed|quit)$|^LogConsoleResponse: sail\.WindSpeed = "6"$'
expected=$'LogConsole: Command: sail.WindSpeed\nLogConsoleResponse: sail.WindSpeed = "6"\nLogConsole: Command: quit'
[ "$(grep -E "$typed" "$log")" = "$expected" ] || fail "the typed lines and their answer were not logged in order"
[ "$(grep -E "$typed" "$project/Saved/Logs/Orvane.log")" = "$expected" ] ||
  fail "Saved/Logs/Orvane.log does not hold the typed lines and their answer"
! grep -q "The window was closed" "$log" || fail "the run ended by closing the window, not by the typed quit"
echo "SteeringWindow: passed"
