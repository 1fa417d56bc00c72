// brenok: the per-dataset data model of the ultrasonic window and its
// loading.
//
// A dataset is one A-scan file (one waveform per laser shot) with its
// trigger file and its simulator file, plus a reference A-scan file with its
// own trigger file. Everything lives in the global state record
// (state_variables), 1-based, waveform first:
// - counts: nwf waveforms, sc samples each, sr sampling rate (whole MHz after
//   a load), n2 = sc/2 + 1 spectrum points, n3 = nint(sr*ws) echo-window
//   spectrum points; the reference twins nwfr, scr (= sc), srr;
// - raw data the readers make: wave, twi (nwf, sc) in V and us; ti (s), t
//   (C, replaced by simulator temperatures where a later simulator line
//   exists) (nwf); waver, twir (nwfr, scr); tir, tr (nwfr); the simulator
//   series timeg_m2 (s), temp_m2 (K), dill_m2, ftrans_m2 (nwfg_m2);
// - derived arrays renewed by allocation_of_variable from these counts (the
//   list shared with the start-up placeholders, guibox::renew_dataset_arrays):
//   spectra (n2, n3, n3/2 + 1), per-shot results (nwf), fit parameters
//   (nwf, 3 / 4 / 40 / 50), the seven quality flags (nwf: 0 met, 1 failed,
//   2 not evaluated), the complete-scan arrays (total_scan, nwf) unless a
//   complete scan runs (deep_option = 1);
// - reference work arrays wave1r, wave2r (nwfr, scr), fftwavr, fftwav2r
//   (nwfr, n2), fact_hpfilr (nwfr), renewed at the end of a load.
// After a load that stopped (err_dtfile = 1) the arrays mix the new and the
// previous dataset: dataset_usable() (brenok_log.h) is false until a load
// completes.
#pragma once

#include <string>
#include <string_view>

#include "core/array.h"

namespace brenok {

// Releases and re-creates the derived arrays from nwf, sc, n2, n3, nwfr,
// total_scan; the complete-scan arrays only when deep_option is 0 (their six
// rating arrays then hold 0). Values start at 0.
void allocation_of_variable(int idd);

// Loads the dataset named by fname (3: A-scan, 4: trigger), gname (3, 4:
// the reference's), dilfile1 and dtfile1 (simulator, trigger): readers,
// information blocks in the message log, counts, allocation_of_variable,
// correct_dtfile, quality flags at 2, reference work arrays. err_dtfile = 1
// when it stopped at a file it cannot use (the failure lines are logged),
// else 0. Updates the progress bar id_progress.
void readallfile(int idd);

// Replaces each shot's temperature t(i) by the simulator temperature (C) of
// the first simulator line later than both ti(1) and ti(i), and writes the
// replaced shots to bin/tmp/dtfile.txt (header " Time(sec)   TC1(C)", then
// ti and t in free format). A shot with no later line keeps its temperature.
void correct_dtfile();

// Index (1-based) of the first simulator line whose time is greater than
// threshold, 0 when none: a binary search over the prefix maxima of times
// (not-a-number times never qualify). prefix_max must hold the running
// maximum of times (see prefix_maxima).
long first_later_line(const rt::Array1<double>& prefix_max, double threshold);
rt::Array1<double> prefix_maxima(const rt::Array1<double>& times);

// The message-log blocks of a load (lines joined by '\n', no final one).
struct AscanInfo {
  int zupel_ver = 0;
  double vo = 0, vc = 0, ts = 0;
  int sr = 0;  // samples per second
  int sc = 0, nwf = 0;
  std::string name;
};
std::string ascan_block(const AscanInfo& a, bool reference);
// Smallest and largest value, not-a-number values skipped (all not-a-number:
// not-a-number).
void min_max(const rt::Array1<double>& a, double& lo, double& hi);
std::string trigger_block(const rt::Array1<double>& t, const rt::Array1<double>& ti, bool reference);
std::string simulator_block();

}  // namespace brenok
