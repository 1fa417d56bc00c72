#!/usr/bin/env bash
# Builds KOLVA and runs all tests (window tests under a virtual display):
#   1. the plain build in ./build and its tests;
#   2. valgrind's memcheck over the kit's window tests and a walk through each
#      window program (scripts/valgrind.sh), failing on any invalid read or write;
#   3. the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer
#      in ./build-asan (KOLVA_SANITIZE=ON) and its tests;
#   4. the fuzz harnesses (scripts/fuzz.sh): the committed corpora replayed and
#      the harnesses fuzzed for about 120 s in all (KOLVA_FUZZ_STAGE_SECONDS),
#      one per core at a time (at most 8), each its share of that time (at
#      least 5 s; KOLVA_FUZZ_SECONDS sets the time of each instead): the stage
#      takes the same time on any machine and with any number of harnesses.
# scripts/test.sh --plain runs step 1 only.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
# The checkout's path stays out of ccache's keys (the debug information names
# the build folder), so that another clone or CI workspace hits the cache.
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
jobs="$(nproc)"
python3 scripts/check_layers.py  # no source file includes a folder above its own (ARCHITECTURE.md)
python3 scripts/check_writes.py  # no file outside src/core opens a file for writing (src/core/files.h)
python3 scripts/check_scratch.py  # no fixed scratch path outside rt::scratch (src/core/scratch.h)

# Window tests (ctest label "window", see tests/CMakeLists.txt) share one
# virtual display, so they run one at a time: screenshots read the screen, and
# another test's window over the one being read spoils the picture. On a
# loaded machine a window now and then fails to start, so a failed window test
# runs once more: failing twice fails. Every other test must pass at its first
# run. Both runs go on when the first fails, so that one report shows every
# failure.
run_ctest() {
  local status=0
  local -a display=()
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    display=(xvfb-run -a -s "-screen 0 1920x1080x24")
  fi
  (cd "$1" && "${display[@]}" ctest --output-on-failure -LE window -j "$jobs") || status=$?
  (cd "$1" && "${display[@]}" ctest --output-on-failure -L window --repeat until-pass:2 -j 1) || status=$?
  return "$status"
}

scripts/build.sh
python3 scripts/check_writes.py --build build  # nor does a compiled object outside src/core (its symbols)
run_ctest build
[ "${1:-}" = "--plain" ] && exit 0

echo "== valgrind (build)"
scripts/valgrind.sh

echo "== sanitizer build (build-asan)"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOLVA_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
run_ctest build-asan

echo "== fuzz harnesses (build-fuzz)"
# fuzz.sh runs one harness per core, at most 8 at a time, and shares the
# stage's time among its rounds (42 harnesses had 20 s each on 8 cores: 6
# rounds, 120 s).
KOLVA_FUZZ_STAGE_SECONDS="${KOLVA_FUZZ_STAGE_SECONDS:-120}" scripts/fuzz.sh
