/*
 * Turns the averaged intensities in state_variables into predicted Al and Fe contents with their
 * errors. The order matters: the two reference tables must be on disk before gnuplot fits them,
 * and the fitted coefficients must be in the shared state before the pot samples are predicted.
 * Predictions and errors stay in state arrays, from which the summary and the pot table are then
 * built. Failures are carried as NaN through the arithmetic instead of ending the stage.
 */
#include "instruments/kavros_calibration.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/console.h"
#include "core/constants.h"
#include "core/files.h"
#include "core/format.h"
#include "core/state_libs.h"
#include "core/text.h"
#include "instruments/kavros_averaging.h"
#include "instruments/kavros_folders.h"
#include "instruments/kavros_records.h"
#include "plots/gnuplot_libs_fits.h"

namespace kavros {

namespace sv = state_variables;

namespace {

using rt::kNaN;
// Bounds the four helpers below: m is compared first, so the state accessors are not asked for
// sample 7 or later. There is no lower check; callers count from 1.
constexpr int kReferenceEntries = 6;

// NaN, unlike 0, cannot pass for a real content: differences and percentages computed from it
// become NaN too.
double known_al(int m) { return m <= kReferenceEntries ? sv::calibration_reference_first(m) : kNaN; }
double known_fe(int m) { return m <= kReferenceEntries ? sv::calibration_reference_second(m) : kNaN; }
bool used_al(int m) { return m <= kReferenceEntries && sv::ind_calib_used_al(m) == 1; }
bool used_fe(int m) { return m <= kReferenceEntries && sv::ind_calib_used_fe(m) == 1; }

// With x = 2, slope = 3 and intercept = 1, law 1 gives 7 and law 2 gives 1 * 2^3 = 8. Another law
// number gives NaN.
double predict(int law, double x, double intercept, double slope) {
  if (law == 1) return x * slope + intercept;
  if (law == 2) return intercept * std::pow(x, slope);
  return kNaN;
}

// A failed write is only reported: nothing is returned, so the stage carries on with its remaining
// tables.
void write_table(const std::string& name, const std::string& text) {
  if (!rt::write_file_atomic(sample_folder(), name, text)) rt::outln("?? " + name + " cannot be written.");
}

}  // namespace

void calibration_stage() {
  const std::string r(rt::trim(sv::subfoldername));
  // The averaging method is the second index of the mean and deviation arrays, so the whole stage
  // works on one method's values.
  const int a = sv::method_average;
  sv::calibname_al = rt::fmt("(A,'Calibal.txt',$)", r);
  sv::calibname_fe = rt::fmt("(A,'Calibfe.txt',$)", r);
  sv::fit_values = rt::fmt("(A,'Fit_values.txt',$)", r);
  sv::potcalibname = rt::fmt("(A,'SamplePotOnCalib.txt',$)", r);
  sv::allsample_error = rt::fmt("(A,'Allsample_error.txt',$)", r);
  sv::allsample = rt::fmt("(A,'Allsample1.txt',$)", r);
  sv::allsample2 = rt::fmt("(A,'Allsample2.txt',$)", r);

  // A negative pot count becomes 0, which makes empty arrays and skips the pot loops. For the line
  // below, 8 samples with 5 references give first_ref = 4; more references than samples give 1.
  const int ns = sv::number_of_samples, nq = std::max(sv::number_of_pot_samples, 0);
  // Reference samples: after the pot samples, never before sample 1.
  const int first_ref = std::max(ns - sv::number_of_reference_sample, 0) + 1;
  if (ns > kReferenceEntries)
    rt::outln("?? " + std::string(rt::trim(sv::ini_file)) + " gives known contents for " +
              std::to_string(kReferenceEntries) + " samples; samples " + std::to_string(kReferenceEntries + 1) +
              " to " + std::to_string(ns) + " have none: no fit point, known content NaN.");

  std::string cal = records::calib_al_head(), cfe = records::calib_fe_head();
  int n_al = 0, n_fe = 0;
  // The two flags are independent, so a sample can enter both tables, one or neither. The counters
  // serve the message about a failed fit.
  for (int m = first_ref; m <= ns; ++m) {
    if (used_al(m)) {
      cal += records::three_values(sv::ave_alzn(m, a), known_al(m), sv::std_alzn(m, a));
      ++n_al;
    }
    if (used_fe(m)) {
      cfe += records::three_values(sv::ave_fezn(m, a), known_fe(m), sv::std_fezn(m, a));
      ++n_fe;
    }
  }
  write_table(sv::calibname_al, cal);
  write_table(sv::calibname_fe, cfe);

  // Clears the coefficients of an earlier run, so that they cannot be taken for this fit's.
  sv::cali_al_intercept = sv::cali_al_slope = sv::cali_fe_intercept = sv::cali_fe_slope = kNaN;
  const int st = gnuplot::gnuconfiglibscalib(sv::cali_al_intercept, sv::cali_al_slope, sv::cali_fe_intercept,
                                             sv::cali_fe_slope, sv::calibname_al, sv::calibname_fe, sv::sel_al,
                                             sv::sel_fe, sv::fit_values);
  // Both laws are reset even if only one failed, since a failed call may have set some of the
  // four. The NaN intercept and slope then make the predictions NaN.
  if (st != 0) {
    sv::cali_al_intercept = sv::cali_al_slope = sv::cali_fe_intercept = sv::cali_fe_slope = kNaN;
    rt::outln("?? The calibration laws cannot be fitted to " + sv::calibname_al + " (" + std::to_string(n_al) +
              " points) and " + sv::calibname_fe + " (" + std::to_string(n_fe) +
              " points): parameters and predictions stay NaN.");
  }

  rt::renew(sv::erroral, nq);
  rt::renew(sv::errorfe, nq);
  // extent is asked only of an allocated array. conc_al alone is tested because both arrays are
  // remade here together; arrays of the right size are kept and overwritten below.
  if (sv::conc_al.allocated() ? sv::conc_al.extent(1) != nq : true) {
    sv::conc_al.release();
    sv::conc_al.allocate(nq);
    sv::conc_fe.release();
    sv::conc_fe.allocate(nq);
  }
  for (int q = 1; q <= nq; ++q) {
    sv::conc_al(q) = predict(sv::sel_al, sv::ave_alzn(q, a), sv::cali_al_intercept, sv::cali_al_slope);
    sv::conc_fe(q) = predict(sv::sel_fe, sv::ave_fezn(q, a), sv::cali_fe_intercept, sv::cali_fe_slope);
    // Percent of the known content: predicted 11 against known 10 gives 10, predicted 9 gives -10.
    sv::erroral(q) = (sv::conc_al(q) - known_al(q)) / known_al(q) * 100;
    sv::errorfe(q) = (sv::conc_fe(q) - known_fe(q)) / known_fe(q) * 100;
  }

  console_and_result(records::calibration_head("Al", sv::sel_al, sv::cali_al_intercept, sv::cali_al_slope));
  for (int q = 1; q <= nq; ++q)
    console_and_result(records::calibration_row(q, sv::conc_al(q), sv::conc_al(q) - known_al(q), sv::erroral(q)));
  console_and_result(records::calibration_head("Fe", sv::sel_fe, sv::cali_fe_intercept, sv::cali_fe_slope));
  for (int q = 1; q <= nq; ++q)
    console_and_result(records::calibration_row(q, sv::conc_fe(q), sv::conc_fe(q) - known_fe(q), sv::errorfe(q)));

  std::string pot = records::pot_on_calib_head();
  for (int q = 1; q <= nq; ++q)
    pot += records::pot_on_calib_line(sv::ave_alzn(q, a), known_al(q), sv::ave_fezn(q, a), known_fe(q),
                                      sv::conc_al(q), sv::conc_fe(q), sv::std_alzn(q, a), sv::std_fezn(q, a));
  write_table(sv::potcalibname, pot);

  std::string all = records::allsample_head();
  // Appends to all by reference, so the order of the two loops below is the order of the lines:
  // pot samples, then references.
  auto sample = [&](int m) {
    all += records::allsample_line(sv::ave_alzn(m, a), sv::std_alzn(m, a), known_al(m), sv::ave_fezn(m, a),
                                   sv::std_fezn(m, a), known_fe(m));
  };
  // The smaller count keeps this loop within the existing samples when more pot samples are set
  // than there are samples.
  for (int q = 1; q <= std::min(nq, ns); ++q) sample(q);
  for (int m = first_ref; m <= ns; ++m) sample(m);
  // Both files receive the same text.
  write_table(sv::allsample, all);
  write_table(sv::allsample2, all);
}

}  // namespace kavros
