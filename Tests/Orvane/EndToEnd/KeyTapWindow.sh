#!/usr/bin/env bash
# The game in a real window under a virtual X server (Xvfb): Tab and H are each tapped once with
# xdotool's ordinary key stroke (down and up a few milliseconds apart, well inside one frame), and the
# telemetry lines show the instruments and the key help hidden. A frame that only read whether a key
# is down at the time would miss such a tap. The project directory is a scratch one holding the
# repository's Config/ and Content/.
# Usage: KeyTapWindow.sh <Orvane executable> <repository root>
set -euo pipefail
source "$(dirname "$0")/../../Support/GameWindow.sh"

# Runs inside the virtual display; its exit status names the step that failed.
tap_in_window() {
  local exe=$1 project=$2 log=$2/game.log game window before ended
  # Ended from here once the lines are in; the bound only guards against a run that hangs.
  "$exe" -ProjectDir="$project" -windowed -ResX=480 -ResY=360 -QuitAfter=300 \
    -ExecCmds="sail.LogTelemetry 1" >"$log" 2>&1 &
  game=$!
  await "Opened .*video driver x11" 12
  focus_window "^Orvane$" 12
  # The boat has been possessed and the frames run once the first telemetry line is out.
  await "Telemetry t=" 13
  before=$(sed -nE "s/.*Telemetry t=([0-9]+)\.[0-9] .*/\1/p" "$log" | tail -n 1)
  xdotool key Tab
  xdotool key h
  # The next telemetry line shows the taps; five simulated seconds later they have surely been missed.
  wait_for_log "$log" "instruments=0 help=0|Telemetry t=$((before + 5))\.[0-9] " 120 "$game" || true
  kill "$game" 2>/dev/null || true
  # Stopped by SIGTERM, the run says so and exits 128 + 15.
  ended=0
  wait "$game" || ended=$?
  [ "$ended" -eq 143 ] || exit 11
}

steps_in_display "$@"

exe=$1
root=$(cd "$2" && pwd)
source "$(dirname "$0")/ScratchProject.sh" "$root"
run_in_display 800x600x24 tap_in_window "$exe" "$project"
fail() { echo "KeyTapWindow: $*" >&2; grep -E "Warning|Error" "$project/game.log" >&2 || true; exit 1; }
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q "video driver x11" "$project/game.log" || fail "no X11 window was opened"
grep "Telemetry t=" "$project/game.log" | sed -E "s/.*(Telemetry t=[0-9.]+).*(instruments=[0-9] help=[0-9]).*/\1 \2/"
grep -q "Telemetry t=.* instruments=1 help=1 " "$project/game.log" || fail "no line before the taps shows both shown"
grep -q "Telemetry t=.* instruments=0 help=0 " "$project/game.log" ||
  fail "the taps of Tab and H did not hide the instruments and the help"
echo "KeyTapWindow: passed"
