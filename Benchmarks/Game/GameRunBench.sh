#!/usr/bin/env bash
# The game through its executable on the default level, offscreen at 1280 x 720: start-up to the first
# frame (a whole run that quits after its first frame: start, level, begin-play, one frame drawn and
# presented, shutdown) and the whole frame (tick, camera, upload, scene, HUD, present), from the
# difference between a run of 1 frame and one of FRAMES frames. Prints the median of RUNS runs each.
# Usage: GameRunBench.sh [<Orvane executable>]   (default build/bin/Orvane); RUNS, FRAMES from the
# environment (5 and 300).
set -euo pipefail
exe=${1:-build/bin/Orvane}
runs=${RUNS:-5}
frames=${FRAMES:-300}
export SDL_VIDEODRIVER=offscreen

# Wall seconds of one run of the game for the given -QuitAfter.
run_seconds() {
  local start end
  start=$(date +%s%N)
  "$exe" -Offscreen -benchmark -fps=30 -ResX=1280 -ResY=720 -QuitAfter="$1" >/dev/null 2>&1
  end=$(date +%s%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f\n", (b - a) / 1e9 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

one=()
many=()
for _ in $(seq "$runs"); do
  one+=("$(run_seconds 0)")
  many+=("$(run_seconds "$(awk -v f="$frames" 'BEGIN { printf "%.6f", f / 30 }')")")
done
first=$(printf '%s\n' "${one[@]}" | median)
whole=$(printf '%s\n' "${many[@]}" | median)
frame_ms=$(awk -v w="$whole" -v o="$first" -v f="$frames" 'BEGIN { printf "%.1f", (w - o) * 1000 / (f - 1) }')
fps=$(awk -v m="$frame_ms" 'BEGIN { printf "%.1f", 1000 / m }')
echo "start-up to the first frame (whole run of one frame): ${first} s (median of $runs)"
echo "whole frame: ${frame_ms} ms, ${fps} frames per second (median runs of 1 and $frames frames)"
