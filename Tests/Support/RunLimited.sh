# Sourced by the scripts that run a program in the foreground: a run with a time limit of its own, so a
# run that hangs fails in seconds and says which it was, and is ended with everything it started.
#
# run_limited <seconds> <command> [<argument>...]
#   Runs the command and returns its exit status. When it runs longer than <seconds> (a few times what
#   it is expected to take), it and its process group are ended (SIGTERM, then SIGKILL 5 s later), its
#   command line is named on standard error, and the status is 124.
run_limited() {
  local seconds=$1 status=0
  shift
  timeout -k 5 "$seconds" "$@" || status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "run_limited: the run passed its limit of $seconds s and was ended: $(printf '%q ' "$@")" >&2
    return 124
  fi
  return "$status"
}
