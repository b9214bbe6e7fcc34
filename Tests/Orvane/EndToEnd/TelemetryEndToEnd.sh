#!/usr/bin/env bash
# The game run headless for 3.1 simulated seconds on its own map, in a scratch project directory:
# with sail.LogTelemetry 1 it writes one telemetry line per simulated second (t=0.0 to t=3.0) in the
# line's exact format, on standard output and in the project's Saved/Logs/Orvane.log alike, carrying
# the orbit that sail.CameraOrbit asked for; with 0 it writes none.
# Usage: TelemetryEndToEnd.sh <Orvane executable> <repository root>
set -uo pipefail
exe=$1
root=$2
source "$(dirname "$0")/ScratchProject.sh" "$root"
source "$(dirname "$0")/../../Support/RunLimited.sh"

line='^LogOrvane: Telemetry t=[0-9]+\.[0-9] rudder_deg=-?[0-9]+\.[0-9] sheet=[0-9]+\.[0-9]{2} sail=(lowered|luffing|drawing|stalled) speed_kn=-?[0-9]+\.[0-9] heading=[0-9]{1,3} wind_mps=6\.0 wind_from=0 sea=0\.70 instruments=1 help=1 cam_yaw_offset=-30\.0 cam_len=2500$'

fail() {
  echo "TelemetryEndToEnd: $*" >&2
  exit 1
}

run() {
  rm -rf "$project/Saved"
  # A third of a second under the sanitizers.
  run_limited 20 "$exe" -ProjectDir="$project" -NullRHI -benchmark -fps=60 -QuitAfter=3.1 \
    -ExecCmds="sail.CameraOrbit -30 -20 25, sail.LogTelemetry $1" > "$project/out.txt" 2>&1 ||
    fail "the game exited with status $? (sail.LogTelemetry $1); its last lines:
$(tail -n 5 "$project/out.txt")"
  [ -f "$project/Saved/Logs/Orvane.log" ] || fail "no Saved/Logs/Orvane.log (sail.LogTelemetry $1)"
}

run 1
grep 'Telemetry t=' "$project/out.txt"
printed=$(grep 'Telemetry t=' "$project/out.txt")
[ "$(wc -l <<< "$printed")" -eq 4 ] || fail "expected 4 telemetry lines"
if grep -Ev -- "$line" <<< "$printed"; then
  fail "the lines above are not in the telemetry line's format"
fi
times=$(sed -E 's/.* t=([^ ]+) .*/\1/' <<< "$printed" | tr '\n' ' ')
[ "$times" = "0.0 1.0 2.0 3.0 " ] || fail "lines at t = $times, expected 0.0 1.0 2.0 3.0"
[ "$(grep 'Telemetry t=' "$project/Saved/Logs/Orvane.log")" = "$printed" ] ||
  fail "the log file does not hold the same telemetry lines"

run 0
if grep 'Telemetry t=' "$project/out.txt" "$project/Saved/Logs/Orvane.log"; then
  fail "telemetry lines with sail.LogTelemetry 0"
fi
echo "TelemetryEndToEnd: passed"
