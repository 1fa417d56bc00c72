# shellcheck shell=bash
# The ctest runs of scripts/test.sh, sourced by it (and by
# tests/scripts/ctest_stage_test.py, which runs them over a planted build).
#
# Every run has a virtual display of its own, whatever DISPLAY holds (a stale
# variable, an ended remote session, a CI runner's): a window test that finds
# no display skips itself, and a stage of skipped tests would pass having
# shown nothing. Without xvfb-run, or when its server does not start, the run
# fails.
#
# Window tests (ctest label "window", see tests/CMakeLists.txt) share that
# display, so they run one at a time: screenshots read the screen, and
# another test's window over the one being read spoils the picture. On a
# loaded machine a window now and then fails to start, so a failed window test
# runs once more: failing twice fails. A skipped window test fails the stage.
# Every other test must pass at its first run.
#
# Each test has a time limit (KOLVA_TEST_TIMEOUT seconds, default 1200: the
# slowest test under the sanitizers on two loaded cores takes a fraction of
# it), so that a test that hangs is named and ended instead of the whole run
# at CI's limit.

# Runs "$@" under a virtual display of its own.
kolva_display() {
  if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is missing (scripts/setup.sh installs xvfb): the tests need a virtual display" >&2
    return 1
  fi
  xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
}

# kolva_ctest BUILD_DIR other|window [JOBS]: the tests of the build that are
# not window tests (JOBS at a time, default one per core), or its window tests.
kolva_ctest() {
  local dir=$1 which=$2 jobs=${3:-$(nproc)}
  local timeout="${KOLVA_TEST_TIMEOUT:-1200}"
  local status=0
  if [ "$which" = window ]; then
    local log="$dir/ctest_window.log"
    # (errexit does not apply inside a list that ends in "|| true": the
    # status is ctest's, not tee's.)
    { (cd "$dir" && kolva_display ctest --output-on-failure --timeout "$timeout" -L window --repeat until-pass:2 -j 1) \
        2>&1 | tee "$log"; status=${PIPESTATUS[0]}; } || true
    if grep -q 'No tests were found' "$log"; then
      echo "no window test was found in $dir: the stage ran nothing" >&2
      status=1
    fi
    if grep -E -q '\(Skipped\)$' "$log"; then
      echo "window tests were skipped in $dir (each must run under the stage's display):" >&2
      grep -E '\(Skipped\)$' "$log" >&2
      status=1
    fi
  else
    (cd "$dir" && kolva_display ctest --output-on-failure --timeout "$timeout" -LE window -j "$jobs") || status=$?
  fi
  return "$status"
}
