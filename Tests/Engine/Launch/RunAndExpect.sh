#!/usr/bin/env bash
# Runs a command and passes when it exits with status 0 and its output matches every pattern. The
# commands are runs of a second or less; one that hangs is ended after 30 s and fails, named.
# Usage: RunAndExpect.sh "<pattern>[|<pattern>...]" <command> [<argument>...]  (extended regular
# expressions, one line each, separated by "|" at the top level: "a|b" means a and b).
set -uo pipefail
source "$(dirname "$0")/../../Support/RunLimited.sh"
IFS='|' read -r -a patterns <<< "$1"
shift
output=$(run_limited 30 "$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -ne 0 ]; then
  echo "RunAndExpect: exit status $status" >&2
  exit 1
fi
for pattern in "${patterns[@]}"; do
  if ! grep -Eq -- "$pattern" <<< "$output"; then
    echo "RunAndExpect: no line matches: $pattern" >&2
    exit 1
  fi
done
