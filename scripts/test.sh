#!/usr/bin/env bash
# Sets up the machine, checks the formatting, builds everything with warnings as errors and runs every
# test. Exits non-zero when any check or test fails. Stages after the main build each use a build
# directory of their own; set ORVANE_QUICK=1 to run the formatting check, the main build and tests only.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
FUZZ_SECONDS=${FUZZ_SECONDS:-60}

echo "== formatting: every C++ file as the committed .clang-format has it"
git ls-files -z -- 'Source/*.cpp' 'Source/*.h' 'Tests/*.cpp' 'Tests/*.h' 'Benchmarks/*.cpp' 'Benchmarks/*.h' \
  'Fuzz/*.cpp' 'Fuzz/*.h' | xargs -0 clang-format --dry-run --Werror

echo "== build and test"
cmake -S . -B "$BUILD_DIR" -G Ninja -DORVANE_WARNINGS_AS_ERRORS=ON
cmake --build "$BUILD_DIR" -j "$JOBS"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS"

if [ "${ORVANE_QUICK:-0}" = "1" ]; then
  exit 0
fi

echo "== every test under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer"
SANITIZE_DIR="$BUILD_DIR-sanitize"
cmake -S . -B "$SANITIZE_DIR" -G Ninja -DORVANE_WARNINGS_AS_ERRORS=ON -DORVANE_SANITIZE=ON -DORVANE_BUILD_BENCHMARKS=OFF
cmake --build "$SANITIZE_DIR" -j "$JOBS"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$SANITIZE_DIR" --output-on-failure -j "$JOBS" -LE GL
# Mesa's GL driver keeps a few hundred bytes per context in a module it unloads, so the GL tests run
# without the leak check; every other check stays on for them.
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir "$SANITIZE_DIR" --output-on-failure -j "$JOBS" -L GL

echo "== fuzzing with libFuzzer for ${FUZZ_SECONDS} s: the core's facade, then the engine's text readers"
FUZZ_DIR="$BUILD_DIR-fuzz"
CC=clang CXX=clang++ cmake -S . -B "$FUZZ_DIR" -G Ninja -DORVANE_WARNINGS_AS_ERRORS=ON -DORVANE_BUILD_FUZZ=ON \
  -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCHMARKS=OFF
cmake --build "$FUZZ_DIR" -j "$JOBS" --target FacadeFuzz TextReadersFuzz
# Each target has half the time. New inputs go to the build's corpus; the repository's seed corpus (and
# for the readers the project's own configuration, levels, materials and shaders) is only read.
FUZZ_HALF=$((FUZZ_SECONDS / 2))
ROOT=$(pwd)
mkdir -p "$FUZZ_DIR/corpus-facade" "$FUZZ_DIR/corpus-text-readers"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$FUZZ_DIR" && ./bin/FacadeFuzz -max_total_time="$FUZZ_HALF" -max_len=512 -len_control=0 -timeout=30 \
  -print_final_stats=1 corpus-facade "$ROOT/Fuzz/Corpus/Facade")
(cd "$FUZZ_DIR" && ./bin/TextReadersFuzz -max_total_time="$FUZZ_HALF" -max_len=4096 -timeout=30 \
  -dict="$ROOT/Fuzz/TextReaders.dict" -print_final_stats=1 corpus-text-readers "$ROOT/Fuzz/Corpus/TextReaders" \
  "$ROOT/Config" "$ROOT/Content/Maps" "$ROOT/Content/Materials" "$ROOT/Content/Shaders")
