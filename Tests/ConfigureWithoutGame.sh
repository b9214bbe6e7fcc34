#!/usr/bin/env bash
# The engine builds and is tested without the game: a copy of the source tree with no Source/Orvane
# configures, with the engine's own runs and none of the game's.
# Usage: ConfigureWithoutGame.sh <source root> <cmake> <ctest> <generator>
set -euo pipefail
root=$1 cmake=$2 ctest=$3 generator=$4
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
fail() { echo "ConfigureWithoutGame: $*" >&2; exit 1; }

for entry in CMakeLists.txt Benchmarks Config Content Fuzz Source Tests; do
  cp -R "$root/$entry" "$copy/"
done
rm -rf "$copy/Source/Orvane"
if ! "$cmake" -S "$copy" -B "$copy/build" -G "$generator" >"$copy/configure.log" 2>&1; then
  cat "$copy/configure.log"
  fail "the tree without Source/Orvane does not configure"
fi
tests=$("$ctest" --test-dir "$copy/build" -N)
grep -q "LauncherHeadless.BenchmarkSecond" <<<"$tests" || fail "the engine's launcher runs are missing"
if grep -q "Orvane" <<<"$(grep -v "OrvaneTestSupport" <<<"$tests")"; then
  grep "Orvane" <<<"$tests" >&2
  fail "a test of the game is registered"
fi
echo "ConfigureWithoutGame: passed"
