# Sourced by GameWindow.sh, which the window scripts source: waits on what a running program writes,
# never on the clock alone.
#
# wait_for_log <file> <extended regex> <seconds> [<pid>]
#   Returns 0 as soon as a line of <file> matches; 1 when <seconds> of wall-clock time pass first, or
#   when process <pid> has ended without writing such a line. The bound is only a guard against a
#   program that hangs: make it generous (a busy machine runs the game many times slower).
wait_for_log() {
  local file=$1 pattern=$2 seconds=$3 pid=${4:-}
  local deadline=$((SECONDS + seconds))
  while :; do
    if [ -f "$file" ] && grep -Eq -- "$pattern" "$file"; then
      return 0
    fi
    if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
      # The program may have written the line just before it ended.
      if grep -Eq -- "$pattern" "$file" 2>/dev/null; then
        return 0
      fi
      echo "wait_for_log: process $pid ended with no line matching '$pattern' in $file" >&2
      return 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "wait_for_log: no line matching '$pattern' in $file within $seconds s" >&2
      return 1
    fi
    sleep 0.05
  done
}

# telemetry_second <t>: the pattern of the telemetry line of simulated second <t>. The line comes at the
# first frame in that second, so a frame of several steps may print its time a tenth late: "4" matches
# t=4.0 and t=4.1.
telemetry_second() {
  printf 'Telemetry t=%s\\.[0-9] ' "$1"
}

# end_run <pid>: ends a program the script started and waits for it, for when a wait on it has failed:
# a run that hangs must not outlive its test.
end_run() {
  kill -KILL "$1" 2>/dev/null
  wait "$1" 2>/dev/null
  return 0
}
