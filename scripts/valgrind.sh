#!/usr/bin/env bash
# valgrind's memcheck over what the address sanitizer cannot see (FLTK and X
# are not instrumented): the kit's window tests, and one walk of each window
# program (started in a fresh tree, a menu entry used, ended as a person
# ends it: tests/entries/valgrind_walk_test.cpp). Any invalid read or write
# fails. Runs on the plain build (./build, scripts/build.sh first), under a
# virtual display when none is set; about two minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v valgrind >/dev/null || { echo "valgrind is missing (scripts/setup.sh installs it)" >&2; exit 1; }
display=()
if [ -z "${DISPLAY:-}" ]; then
  display=(xvfb-run -a -s "-screen 0 1920x1080x24")
fi
supp=tests/valgrind/display.supp
status=0
echo "== valgrind: the kit's window tests"
if ! "${display[@]}" valgrind --tool=memcheck --error-exitcode=99 --leak-check=no --suppressions="$supp" \
    --log-file=build/valgrind_kit.log build/tests/kit_tests --gtest_filter='KitWindows.*' >build/valgrind_kit_out.log 2>&1; then
  echo "valgrind found errors in the kit's window tests (build/valgrind_kit.log):" >&2
  grep -E -A12 'Invalid|uninitialised|Mismatched|overlap|Jump' build/valgrind_kit.log | head -n 60 >&2 || tail -n 30 build/valgrind_kit_out.log >&2
  status=1
fi
echo "== valgrind: a walk through each window program"
if ! KOLVA_VALGRIND=1 "${display[@]}" build/tests/entries_tests --gtest_filter='Both/ValgrindWalk.*' \
    >build/valgrind_walk.log 2>&1; then
  echo "the walks under valgrind failed (build/valgrind_walk.log):" >&2
  grep -v '^\[ *\(RUN\|OK\) ' build/valgrind_walk.log | tail -n 60 >&2
  status=1
fi
exit $status
