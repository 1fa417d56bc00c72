#!/usr/bin/env bash
# valgrind's memcheck over what the address sanitizer cannot see (FLTK and X
# are not instrumented): the kit's window tests, and one walk of each window
# program (started in a fresh tree, a menu entry used, ended as a person
# ends it: tests/entries/valgrind_walk_test.cpp). Any invalid read or write
# fails, and so does a stage that ran nothing: a test skipped (for want of a
# display or anything else) or none run. Runs on the plain build (./build,
# scripts/build.sh first; KOLVA_VALGRIND_BUILD names another), under a
# virtual display of its own whatever DISPLAY holds; about 20 s.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ctest_stage.sh
command -v valgrind >/dev/null || { echo "valgrind is missing (scripts/setup.sh installs it)" >&2; exit 1; }
build="${KOLVA_VALGRIND_BUILD:-build}"
display=(kolva_display)
# A GoogleTest program's log of a run that ran tests and skipped none.
ran_all() {
  if grep -q '^\[  SKIPPED \]' "$1" || ! grep -E -q '^\[  PASSED  \] [1-9][0-9]* test' "$1"; then
    echo "$2 ran nothing or skipped tests ($1):" >&2
    grep -E '^\[ *(SKIPPED|PASSED) *\]|Skipped' "$1" | head -n 20 >&2
    return 1
  fi
}
supp=tests/valgrind/display.supp
status=0
echo "== valgrind: the kit's window tests"
if ! "${display[@]}" valgrind --tool=memcheck --error-exitcode=99 --leak-check=no --suppressions="$supp" \
    --log-file="$build/valgrind_kit.log" "$build/tests/kit_tests" --gtest_filter='KitWindows.*' >"$build/valgrind_kit_out.log" 2>&1; then
  echo "valgrind found errors in the kit's window tests ($build/valgrind_kit.log):" >&2
  grep -E -A12 'Invalid|uninitialised|Mismatched|overlap|Jump' "$build/valgrind_kit.log" | head -n 60 >&2 || tail -n 30 "$build/valgrind_kit_out.log" >&2
  status=1
fi
ran_all "$build/valgrind_kit_out.log" "the kit's window tests under valgrind" || status=1
echo "== valgrind: a walk through each window program"
if ! KOLVA_VALGRIND=1 "${display[@]}" "$build/tests/entries_tests" --gtest_filter='Both/ValgrindWalk.*' \
    >"$build/valgrind_walk.log" 2>&1; then
  echo "the walks under valgrind failed ($build/valgrind_walk.log):" >&2
  grep -v '^\[ *\(RUN\|OK\) ' "$build/valgrind_walk.log" | tail -n 60 >&2
  status=1
fi
ran_all "$build/valgrind_walk.log" "the walks under valgrind" || status=1
exit $status
