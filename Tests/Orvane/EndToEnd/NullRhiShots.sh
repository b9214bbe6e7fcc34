#!/usr/bin/env bash
# The game on its default level without rendering (-NullRHI), with two shots scheduled from the command
# line: it exits 0, each shot is answered with one failure line and no file, and the run leaves no leak
# report (in the sanitizer build LeakSanitizer makes a leak a non-zero exit).
# The project directory is a scratch one holding the repository's Config/ and Content/, so the run
# writes its Saved/ there and never touches the repository's pictures.
# Usage: NullRhiShots.sh <Orvane executable> <repository root>
set -uo pipefail
exe=$1
root=$2
source "$(dirname "$0")/ScratchProject.sh" "$root"
source "$(dirname "$0")/../../Support/RunLimited.sh"

# Half a second under the sanitizers.
output=$(run_limited 20 "$exe" -ProjectDir="$project" -NullRHI -benchmark -fps=30 -QuitAfter=6 \
  -ExecCmds="sail.LogTelemetry 1, sail.ShotAt 2 start, sail.ShotAt 5 later" 2>&1)
status=$?
printf '%s\n' "$output"
fail() { echo "NullRhiShots: $*" >&2; exit 1; }
[ "$status" -eq 0 ] || fail "exit status $status"
shots="$project/Saved/Shots"
for name in start later; do
  count=$(grep -cFx "LogOrvane: Warning: Shot failed $shots/$name.png" <<< "$output")
  [ "$count" -eq 1 ] || fail "$count failure lines for $name.png, not 1"
done
! grep -q "Shot saved" <<< "$output" || fail "a shot was reported saved without rendering"
[ -z "$(ls -A "$shots" 2>/dev/null)" ] || fail "files were left in $shots: $(ls -A "$shots")"
grep -q "Quit after 180 frames, 6.000 s" <<< "$output" || fail "the run did not last 6 s of world time"
! grep -Eq "LeakSanitizer|AddressSanitizer|runtime error" <<< "$output" || fail "a sanitizer reported"
echo "NullRhiShots: passed"
