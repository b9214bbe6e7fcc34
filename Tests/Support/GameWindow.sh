# Sourced by the scripts that drive a program in a real window under Xvfb: the steps they share, each
# waiting on the program rather than on the clock. Each such script sources this file, calls
# steps_in_display "$@" once its step functions are defined, and then run_in_display, which runs the
# script again under xvfb-run to run those steps. The steps read the caller's $log (the program's
# output) and $game (its process), and on failure end the program and exit with the status given, which
# names the step that failed.
source "$(dirname "${BASH_SOURCE[0]}")/WaitForLog.sh"

# run_in_display <screen WxHxD> <steps> [<argument>...]: runs this script again in a virtual X server
# with one screen of that size, where steps_in_display runs the function <steps> with the arguments.
# Its exit status is left in $status.
run_in_display() {
  local screen=$1
  shift
  unset SDL_VIDEODRIVER
  status=0
  xvfb-run -a -s "-screen 0 $screen" bash "$0" --in-display "$@" || status=$?
}

# steps_in_display "$@": in the run that run_in_display starts, runs the steps and exits with their
# status; anywhere else returns at once. A command that fails does not end the steps by itself: the wait
# after it ends the program and exits with that step's status. However the run ends (a step's exit, an
# unset variable, a signal), every program it started and has not waited for is ended and waited for.
steps_in_display() {
  [ "${1:-}" = --in-display ] || return 0
  shift
  set +e
  trap end_started EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
  "$@"
  exit
}

# end_started: ends the programs this shell started in the background and has not waited for. Only
# those: bash forgets a job once it is waited for, so no number here can be another process's.
end_started() {
  local pids
  pids=$(jobs -p)
  if [ -n "$pids" ]; then
    kill -KILL $pids 2>/dev/null
    wait 2>/dev/null
  fi
  return 0
}

# await <regex> <status>: waits for a line of $log (the bound only ends a run that hangs).
await() {
  wait_for_log "$log" "$1" 240 "$game" || {
    end_run "$game"
    exit "$2"
  }
}

# focus_window <title regex> <status>: the program's visible window, found by its title, given the
# keyboard focus; its id is left in $window.
focus_window() {
  window=$(timeout 120 xdotool search --sync --onlyvisible --name "$1" | head -n 1) || true
  if [ -z "$window" ] || ! timeout 120 xdotool windowfocus --sync "$window"; then
    end_run "$game"
    exit "$2"
  fi
}

# console_line <text>: types a line at the open in-window console and runs it (Enter).
console_line() {
  xdotool type --delay 50 "$1"
  xdotool key Return
}
