#!/usr/bin/env bash
# The game in a real window under a virtual X server (Xvfb), two runs:
#  1. opened at 960 x 540, then resized to 1280 x 720 with xdotool (Xvfb runs no window manager, so the
#     resize is an X request that the game receives as a size change);
#  2. opened at 1280 x 720.
# In each, once the view has its final size, a shot is scheduled through the in-window console
# ("sail.ShotAt 0 <run>") and, once it is saved, the window's picture is read back from the X server
# (xwd): what the game presented. The resized window's HUD bars (their outlines, fills and markers) stand
# exactly where the window opened at that size has them, and both shots are 1280 x 720 PNGs. Each run
# ends through the console's quit. The project directory is a scratch one holding the repository's
# Config/ and Content/.
# Usage: ResizedWindow.sh <Orvane executable> <WindowDumpHudRuns executable> <repository root>
set -euo pipefail
source "$(dirname "$0")/../../Support/GameWindow.sh"

# window_run <name> <width> <height> <step> [<resize WxH>]: one run of $exe in $project inside the
# virtual display, its steps' exit statuses counted from <step>.
window_run() {
  local name=$1 width=$2 height=$3 step=$4 resize=${5:-}
  local log="$project/$name.log" game window
  "$exe" -ProjectDir="$project" -windowed -ResX="$width" -ResY="$height" -QuitAfter=600 >"$log" 2>&1 &
  game=$!
  await "Presented the first frame" $((step + 1))
  focus_window "^Orvane$" $((step + 2))
  if [ -n "$resize" ]; then
    xdotool windowsize "$window" ${resize/x/ }
    await "View resized to ${resize/x/ x }\$" $((step + 3))
  fi
  xdotool key grave
  console_line "sail.ShotAt 0 $name"
  await "Shot saved .*/$name\.png\$" $((step + 4))
  xwd -id "$window" -silent >"$project/$name.xwd"
  console_line quit
  await "Quit after" $((step + 5))
  wait "$game" || exit $((step + 6))
}

# Runs inside the virtual display; each step exits with a status of its own: 1x for the resized run,
# 2x for the opened one.
resize_in_window() {
  local exe=$1 project=$2
  window_run resized 960 540 10 1280x720
  window_run opened 1280 720 20
}

steps_in_display "$@"

exe=$1
runs_tool=$2
root=$3
source "$(dirname "$0")/ScratchProject.sh" "$root"
run_in_display 1600x900x24 resize_in_window "$exe" "$project"
echo "--- run 1 (opened at 960 x 540, resized to 1280 x 720)"; grep -v Telemetry "$project/resized.log" || true
echo "--- run 2 (opened at 1280 x 720)"; grep -v Telemetry "$project/opened.log" || true
fail() { echo "ResizedWindow: $*" >&2; exit 1; }
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q "Opened a window of 960x540 pixels (video driver x11)" "$project/resized.log" || fail "run 1 did not open at 960 x 540"
count=$(grep -c "View resized to" "$project/resized.log" || true)
[ "$count" -eq 1 ] || fail "$count resize lines in run 1, not 1"
! grep -q "View resized to" "$project/opened.log" || fail "run 2 was resized"

for name in resized opened; do
  size=$(od -An -tu1 -j16 -N8 "$project/Saved/Shots/$name.png" | tr -s ' ')
  [ "$size" = " 0 0 5 0 0 0 2 208" ] || fail "$name.png is not a 1280 x 720 PNG (header size bytes:$size)"
  "$runs_tool" "$project/$name.xwd" >"$project/$name.runs" || fail "cannot read the window of run $name"
done
echo "--- runs of the HUD's colours, resized window | opened window"
paste "$project/resized.runs" "$project/opened.runs"
grep -qx "size 1280 720" "$project/opened.runs" || fail "the opened window is not 1280 x 720"
[ "$(grep -c "^run " "$project/opened.runs")" -ge 4 ] || fail "no HUD bars in the opened window"
cmp -s "$project/resized.runs" "$project/opened.runs" || fail "the resized window's HUD is not where the opened one has it"
echo "ResizedWindow: passed"
