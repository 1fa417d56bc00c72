#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ in the sanitized build ./build-asan
# (clang-16, scripts/build.sh --sanitize; they land in build-asan/fuzz/), then:
#   scripts/fuzz.sh                replays each committed corpus, then fuzzes each harness
#                                  for KOLVA_FUZZ_SECONDS seconds (default 30), up to
#                                  KOLVA_FUZZ_JOBS harnesses at a time (default: one
#                                  per core, at most 8); with KOLVA_FUZZ_STAGE_SECONDS
#                                  instead, the fuzzing of all harnesses takes about
#                                  that long, each harness its share (at least 5 s)
#   scripts/fuzz.sh --replay       replays the committed corpora only
#   scripts/fuzz.sh --seconds N [harness...]
#                                  fuzzes the harnesses named (default all) N seconds each
#   scripts/fuzz.sh --gfortran [N] differential check of the number readers against
#                                  gfortran's on N random records (default 20000)
# New inputs a run finds go to build-asan/fuzz/work/<harness>/, crash inputs to
# build-asan/fuzz/crashes/; the committed corpus (fuzz/corpus/<harness>/) is not
# changed: copy an input there once the fault it shows is mended.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
harnesses=(free_format format_compile format_read matrix_read texture_euler texture_coords
  ascan_read trigger_read simulator_read scn_read
  parameter_read gnuplot_readback calib_read daskor_header column_count libs_read
  grainmap_read fem_history fe_template_lists fe_elastic_scan
  libs_settings libs_peak libs_csv libs_cache bdf_decode libs_log_record daskor_draw
  composition_read console_tables models_read fe_deck_map
  typed_numbers console_answers pair_table daskor_table settings_read daskor_ranges
  scan_tables libs_config us_dump zupel_positions
  setting_cells gif_decode
  install_files number_rows attenuation_points simulator_tables readback_tables console_rows)

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
KOLVA_BUILD_TARGET=kolva_fuzzers scripts/build.sh --sanitize >/dev/null
out=build-asan/fuzz

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mode=all
seconds="${KOLVA_FUZZ_SECONDS:-30}"
case "${1:-}" in
  --replay) mode=replay ;;
  --seconds)
    mode=fuzz
    seconds="$2"
    shift 2
    [ $# -gt 0 ] && harnesses=("$@")
    ;;
  --gfortran) mode=gfortran ;;
  "") ;;
  *) echo "usage: scripts/fuzz.sh [--replay | --seconds N [harness...] | --gfortran [N]]" >&2; exit 2 ;;
esac

if [ "$mode" = gfortran ]; then
  count="${2:-20000}"
  gf=$out/gfortran
  mkdir -p "$gf"
  gfortran -O1 -o "$gf/list_read_ref" fuzz/gfortran/list_read_ref.f90
  $out/list_read_ours gen "${KOLVA_FUZZ_SEED:-1}" "$count" >"$gf/records.txt"
  "$gf/list_read_ref" <"$gf/records.txt" >"$gf/ref.txt"
  ASAN_OPTIONS=detect_leaks=0 $out/list_read_ours read <"$gf/records.txt" >"$gf/ours.txt"
  exec python3 fuzz/gfortran/compare.py "$gf/records.txt" "$gf/ref.txt" "$gf/ours.txt"
fi

status=0
if [ "$mode" = all ] || [ "$mode" = replay ]; then
  for h in "${harnesses[@]}"; do
    if ! $out/${h}_fuzz -runs=0 "$root/fuzz/corpus/$h" >"$out/replay_$h.log" 2>&1; then
      echo "fuzz corpus replay failed: $h ($out/replay_$h.log)" >&2
      tail -n 30 "$out/replay_$h.log" >&2
      status=1
    fi
  done
  [ "$mode" = replay ] && exit $status
fi

# Each harness is one process on one core: as many at a time as there are
# cores (at most 8), so that the run's length grows with the number of
# harnesses only once they outnumber the cores.
cores=$(nproc)
jobs="${KOLVA_FUZZ_JOBS:-$((cores < 8 ? cores : 8))}"
[ "$jobs" -ge 1 ] 2>/dev/null || jobs=1
# A stage budget: the harnesses run in rounds of $jobs, so each gets the
# budget divided by the number of rounds; a new harness shortens every run a
# little instead of lengthening the stage.
if [ "$mode" = all ] && [ -n "${KOLVA_FUZZ_STAGE_SECONDS:-}" ] && [ -z "${KOLVA_FUZZ_SECONDS:-}" ]; then
  rounds=$(((${#harnesses[@]} + jobs - 1) / jobs))
  seconds=$((KOLVA_FUZZ_STAGE_SECONDS / rounds))
  [ "$seconds" -ge 5 ] || seconds=5
fi
mkdir -p $out/crashes
fuzz_one() {
  local h=$1 dict=numbers
  case "$h" in
    format_*) dict=format ;;
    ascan_read | scn_read | libs_cache | gif_decode) dict=binary ;;
    trigger_read | simulator_read | parameter_read | column_count | daskor_header | libs_settings | libs_peak | libs_csv | daskor_draw) dict=tables ;;
    gnuplot_readback) dict=readback ;;
    composition_read | console_tables | models_read | fe_deck_map) dict=numbers ;;
    daskor_table | settings_read) dict=tables ;;
    scan_tables | libs_config) dict=tables ;;
    setting_cells) dict=numbers ;;
    install_files | simulator_tables | console_rows) dict=tables ;;
    number_rows | attenuation_points | readback_tables) dict=numbers ;;
  esac
  # Whole paths: the window harnesses work in a folder of their own.
  mkdir -p "$out/work/$h"
  if $out/${h}_fuzz -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -dict="$root/fuzz/dict/$dict.dict" \
      -artifact_prefix="$root/$out/crashes/$h-" "$root/$out/work/$h" "$root/fuzz/corpus/$h" \
      >"$out/fuzz_$h.log" 2>&1; then
    echo "fuzz $h: $(grep -a 'DONE' "$out/fuzz_$h.log" | tail -n 1)"
  else
    echo "fuzz $h FOUND A FAULT ($out/fuzz_$h.log, $out/crashes/):" >&2
    grep -a -E -A8 'PROPERTY BROKEN|ERROR: |runtime error|KOLVA fatal' "$out/fuzz_$h.log" | head -n 30 >&2
    return 1
  fi
}
pids=()
for h in "${harnesses[@]}"; do
  fuzz_one "$h" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
