# Sourced by the scripts that drive a program in a real window under Xvfb: the steps they share, each
# waiting on the program rather than on the clock. Each such script sources this file and runs itself
# again under xvfb-run with the argument --in-display, which runs its steps. The steps read the caller's
# $log (the program's output) and $game (its process), and on failure end the program and exit with the
# status given, which names the step that failed.
source "$(dirname "${BASH_SOURCE[0]}")/WaitForLog.sh"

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
