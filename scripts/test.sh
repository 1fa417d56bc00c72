#!/usr/bin/env bash
# Builds KOLVA and runs all tests (every test under a virtual display of its
# own, scripts/ctest_stage.sh):
#   1. the plain build in ./build and its tests;
#   2. valgrind's memcheck over the kit's window tests and a walk through each
#      window program (scripts/valgrind.sh), failing on any invalid read or write;
#   3. the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer
#      by clang-16 in ./build-asan (scripts/build.sh --sanitize) and its tests;
#   4. the fuzz harnesses of that build (scripts/fuzz.sh): the committed
#      corpora replayed and the harnesses fuzzed for about 120 s in all
#      (KOLVA_FUZZ_STAGE_SECONDS), one per core at a time (at most 8), each its
#      share of that time (at least 5 s; KOLVA_FUZZ_SECONDS sets the time of
#      each instead): the stage takes the same time on any machine and with
#      any number of harnesses.
# scripts/test.sh --plain runs step 1 only.
#
# The window tests and valgrind run one program at a time, which leaves the
# other cores idle: the sanitized build compiles (at low priority) while the
# plain build's window tests and valgrind run, and the fuzz harnesses run,
# on one core fewer, beside the sanitized window tests. Each stage's time is
# printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
# The checkout's path stays out of ccache's keys (the debug information names
# the build folder), so that another clone or CI workspace hits the cache.
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
# On a miss ccache takes the headers from the compiler's dependency file
# instead of running the preprocessor first (a cold cache misses on every
# file).
export CCACHE_DEPEND="${CCACHE_DEPEND:-1}"
jobs="$(nproc)"
source scripts/ctest_stage.sh

start=$SECONDS
stage_times=()
# stage NAME SECONDS_AT_ITS_START: records how long the stage took.
stage() {
  stage_times+=("$(printf '%-44s %5d s' "$1" $((SECONDS - $2)))")
  echo "-- ${stage_times[-1]} (at $((SECONDS - start)) s)"
}
report_times() {
  echo "== stage times (wall clock)"
  printf '  %s\n' "${stage_times[@]}"
  printf '  %-44s %5d s\n' "whole run" $((SECONDS - start))
}
trap report_times EXIT

t=$SECONDS
python3 scripts/check_layers.py  # no source file includes a folder above its own (ARCHITECTURE.md)
python3 scripts/check_writes.py  # no file outside src/core opens a file for writing (src/core/files.h)
python3 scripts/check_scratch.py  # no fixed scratch path outside rt::scratch (src/core/scratch.h)
stage "source checks" "$t"

echo "== plain build (build)"
t=$SECONDS
scripts/build.sh
python3 scripts/check_writes.py --build build  # nor does a compiled object outside src/core (its symbols)
stage "plain build" "$t"

status=0
echo "== plain tests (build)"
t=$SECONDS
kolva_ctest build other "$jobs" || status=$?
stage "plain tests but window tests" "$t"
if [ "${1:-}" = "--plain" ]; then
  t=$SECONDS
  kolva_ctest build window || status=$?
  stage "plain window tests" "$t"
  exit "$status"
fi

# The sanitized build beside the window tests and valgrind, which use one
# core; its output goes to build-asan/build.log (shown when it fails).
t_asan=$SECONDS
mkdir -p build-asan
nice -n 19 scripts/build.sh --sanitize >build-asan/build.log 2>&1 &
asan_build=$!

echo "== plain window tests (build)"
t=$SECONDS
kolva_ctest build window || status=$?
stage "plain window tests" "$t"

echo "== valgrind (build)"
t=$SECONDS
scripts/valgrind.sh || status=$?
stage "valgrind" "$t"

echo "== sanitizer build (build-asan, clang-16, with the fuzz harnesses)"
t=$SECONDS
if ! wait "$asan_build"; then
  tail -n 80 build-asan/build.log >&2
  echo "the sanitized build failed (build-asan/build.log)" >&2
  exit 1
fi
stage "sanitized build (its wait after valgrind)" "$t"
stage "sanitized build (from its start)" "$t_asan"

echo "== sanitizer tests (build-asan)"
t=$SECONDS
kolva_ctest build-asan other "$jobs" || status=$?
stage "sanitized tests but window tests" "$t"

# fuzz.sh runs one harness per core, at most 8 at a time, and shares the
# stage's time among its rounds (42 harnesses had 20 s each on 8 cores: 6
# rounds, 120 s). Here it has one core fewer, the window tests the other.
echo "== fuzz harnesses (build-asan/fuzz), beside the sanitized window tests"
t_fuzz=$SECONDS
fuzz_jobs=$((jobs > 1 ? jobs - 1 : 1))
KOLVA_FUZZ_JOBS="${KOLVA_FUZZ_JOBS:-$((fuzz_jobs < 8 ? fuzz_jobs : 8))}" \
  KOLVA_FUZZ_STAGE_SECONDS="${KOLVA_FUZZ_STAGE_SECONDS:-120}" scripts/fuzz.sh >build-asan/fuzz.log 2>&1 &
fuzz=$!

echo "== sanitizer window tests (build-asan)"
t=$SECONDS
kolva_ctest build-asan window || status=$?
stage "sanitized window tests" "$t"

fuzz_status=0
wait "$fuzz" || fuzz_status=$?
cat build-asan/fuzz.log
[ "$fuzz_status" -eq 0 ] || status=1
stage "fuzz replay and fuzzing (from its start)" "$t_fuzz"
exit "$status"
