// Reference gain, corrected b parameters and grain size by calibration law.
#include "ultrasonic/brenok_analysis_gain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/format.h"
#include "core/state_variables.h"
#include "measurement/zupelbox_grain.h"
#include "services/editbox_services.h"
#include "ultrasonic/brenok_analysis_pending.h"
#include "ultrasonic/brenok_analysis_waveform.h"
#include "ultrasonic/brenok_log.h"

namespace brenok {

namespace sv = state_variables;

namespace {

// Single-precision constants of the laws, as the calibrations were made.
const double k1em4f = static_cast<double>(0.0001f);
// Widening the float keeps its rounding error, so 0.01 enters law 4 as about 0.0099999998; a plain
// double constant would change the last digits of the sizes.
const double k1em2f = static_cast<double>(0.01f);
const double k2em4f = static_cast<double>(0.0002f);

// Waveform of loop index ii: the range may run past the temperature array.
int range_waveform(int ii) { return std::min<int>(ii, static_cast<int>(sv::t.size())); }

// Inverts law 2 of expected_reference_b: the exponent is 1/0.6913. At t = 900 the temperature term
// vanishes, so b = 0.0461 * 0.0461 / 1000 gives a size of 1 um. A small b at high t makes the base
// negative and the result not-a-number.
double law2(double b, double t) {
  return std::pow((std::sqrt(1000.0 * b) - 0.0005 * (t - 900.0)) / 0.0461, 1.4465499783017504);
}
// Solves law 3 of expected_reference_b for the size. The result is only the part y that belongs to
// b; get_attenuation_parameter decides whether dspec0 is added to it in quadrature.
double law3_y(double b, double t) {
  return std::pow(std::sqrt(1000.0 * b) / (sv::dspec2 * (1.0 + sv::dspec1 * std::pow(t, 1.5))),
                  1.0 / (1.0 - sv::dspec3));
}
// With x the cubed inhomogeneity term, this reduces to sqrt(dspec0^2 + b / (0.0001 * x)): b = 0
// gives back dspec0, and a b equal to 0.0001 * x * dspec0^2 gives dspec0 * sqrt(2). x must be
// above zero.
double law11(double b, double t) {
  const double x = std::pow(sv::deps_l * (1.0 + sv::dgamma_fac * std::pow(t, sv::dgamma_exp)), 3);
  return std::sqrt(0.0004 * x * (b + 0.0001 * x * sv::dspec0 * sv::dspec0)) / (k2em4f * x);
}

void law1(int wf) {
  // First line of the gate spectrum at or above 15 MHz; the spectrum may be
  // shorter than its nominal n3/2 + 1 lines.
  long last = sv::n3 / 2 + 1;
  last = std::min<long>(last, static_cast<long>(sv::fa.size()));
  if (sv::att2.allocated()) last = std::min<long>(last, sv::att2.ubound(2));
  for (long j = 1; j <= last; ++j)
    if (sv::fa(j) >= 15.0) {
      // Only the first line that reaches 15 MHz counts; an att2 of 1 there gives 13.9. When no
      // line reaches it, gs_m1 keeps its former value.
      sv::gs_m1(wf) = 13.9 * std::pow(sv::att2(wf, j), 1.64288);
      break;
    }
  // A negative attenuation raised to a fractional power is not-a-number; it is stored as size 0.
  if (editbox::isnan(sv::gs_m1(wf))) sv::gs_m1(wf) = 0.0;
}

// Copies the first four att1 values of the waveform into a 1-based row for the kernel. Both
// kernels take the same arguments, so stanke only selects the calibration. The corrected size
// gs_m1_c and the flag fl_cri_cal are not touched on this path.
void table_law(int wf, bool stanke) {
  rt::Array1<double> row;
  row.allocate(4);
  for (int k = 1; k <= 4; ++k) row(k) = sv::att1(wf, k);
  if (stanke)
    zupelbox::grain_calib_stanke(sv::n3, sv::fa, row, wf, sv::lcut_2, sv::hcut_2, sv::gs_m1, sv::nwf, sv::mat,
                                 sv::t(wf), sv::vel(wf));
  else
    zupelbox::grain_calib_vemrod(sv::n3, sv::fa, row, wf, sv::lcut_2, sv::hcut_2, sv::gs_m1, sv::nwf, sv::mat,
                                 sv::t(wf), sv::vel(wf));
}

}  // namespace

// For law 2, d = 100 and t0 = 900 give 0.0461 * 24.13 = 1.1125, squared and divided by 1000: b =
// 1.2376e-3, logged as 12.376 x1e-4. Laws 3 and 11 also read their constants from the state
// record, so a change there changes the reference b.
double expected_reference_b(int gsmet, double d_in, double t0_in, double previous) {
  const double d = static_cast<float>(d_in), t0 = static_cast<float>(t0_in);
  switch (gsmet) {
    case 2: return std::pow(0.0461 * std::pow(d, 0.6913) + 0.0005 * (t0 - 900.0), 2) / 1000.0;
    case 3: {
      const double t15 = std::pow(static_cast<float>(t0), 1.5f);
      return std::pow(std::pow(d, 1.0 - sv::dspec3) * sv::dspec2 * (1.0 + sv::dspec1 * t15), 2) / 1000.0;
    }
    case 11:
      return 0.0001 * d * d * std::pow(sv::deps_l * (1.0 + sv::dgamma_fac * std::pow(t0, sv::dgamma_exp)), 3);
    default: return previous;
  }
}

void attenuation_gain(int idd) {
  // Kept for the comparison that decides on logging, because gain_b is cleared before the
  // analysis.
  sv::gain_b_before = sv::gain_b;
  sv::wf_temp = sv::wf;
  sv::wf = sv::wf_ref;
  // The fit inside ana_waveform is handed gain_b, so it must be 0 before the call. It also stays 0
  // when ref_null is not 1.
  sv::gain_b = 0.0;
  sv::test_dum = 1;
  ana_waveform(idd);
  sv::test_dum = 0;
  // The analysis may have moved wf by its index guard: the b read is that of
  // the waveform analysed.
  const int analysed = sv::wf;

  if (sv::gsmet == 2) {
    sv::eta = 0.0461;
    sv::a1 = -0.0005;
    sv::a2 = 0.6913;
  }
  sv::gain_b1 = expected_reference_b(sv::gsmet, sv::dspec0, sv::t_ref, sv::gain_b1);
  // Example: an expected b of 12.4e-4 and a measured one of 10.0e-4 give a gain of 2.4e-4, which
  // correct_attenuation_parameter then adds to the b values.
  if (sv::ref_null == 1) sv::gain_b = sv::gain_b1 - sv::bp(analysed);
  // Restored before the redraw below, so that the redraw works on the user's waveform and not on
  // the reference.
  sv::wf = sv::wf_temp;

  // Comparing in single precision keeps differences beyond about seven digits from logging the
  // same gain again.
  if (sv::i_mode_calc == 2 && static_cast<float>(sv::gain_b) != static_cast<float>(sv::gain_b_before) &&
      sv::submit_clicked == 0) {
    log_append(fmtl("(A,F7.3,A)", ">> Reference gain =  ", 10000.0 * sv::gain_b, " x1e-4 dB/mm/MHz^3"));
    // What the number is: it changes with the reference waveform's b, which
    // moves with every setting its analysis uses (the synchronisation
    // threshold among them), and with the reference state.
    if (sv::ref_null == 1)
      log_append(fmtl("(A,F7.2,A,F7.1,A,F7.3,A,I0,A,F7.3,A)", ">>   added to every measured b: the calibration's b for",
                      sv::dspec0, " um at", sv::t_ref, " C (", 10000.0 * sv::gain_b1, ") less the b of waveform ",
                      analysed, " (", 10000.0 * sv::bp(analysed), ")"));
    else
      log_append(">>   (a reference waveform chosen by number: no gain)");
    feed_live3(idd);
  }
  if (sv::submit_clicked == 0) analysis_pending_doplot(idd);
}

void correct_attenuation_parameter(int) {
  if (sv::gain_correct_on == 0) {
    // Released even when bp does not exist, so that no corrected values outlive the measured ones.
    // The rebuilt array takes the bounds of bp and covers all its waveforms, not only wstart to
    // wend.
    sv::bp_c.release();
    if (!sv::bp.allocated()) return;
    sv::bp_c.allocate_bounds({rt::Bounds{sv::bp.lbound(1), sv::bp.ubound(1)}});
    for (long k = sv::bp.lbound(1); k <= sv::bp.ubound(1); ++k) sv::bp_c(k) = sv::bp(k) + sv::gain_b;
    return;
  }
  if (sv::gain_correct_on != 1) return;

  // First waveform of the range shot after the reference time.
  int first = range_waveform(sv::wend);
  // The loop counter is the shared sv::ii, so it must not be relied on across these calls. When no
  // waveform is later than ti_ref, first stays at the end of the range.
  for (sv::ii = sv::wstart; sv::ii <= sv::wend; ++sv::ii) {
    const int wf = range_waveform(sv::ii);
    if (sv::ti(wf) > sv::ti_ref) {
      first = wf;
      break;
    }
  }
  double sum = 0.0;
  int count = 0;
  for (int k = 1; k <= 3; ++k) {
    const int wf = first + k - 1;
    // The dataset may end before the third waveform: the mean takes those there are.
    if (wf < 1 || wf > sv::bp.ubound(1) || wf > static_cast<int>(sv::ti.size())) break;
    // Left out of both sum and count, so b values of 2, not-a-number and 4 give a mean of 3.
    if (editbox::isnan(sv::bp(wf))) continue;
    sum += sv::bp(wf);
    ++count;
    sv::bp_sync_ave(k) = sv::bp(wf);
    if (sv::var == 1) sv::x_sync_ave(k) = sv::ti(wf);
    else if (sv::var == 2) sv::x_sync_ave(k) = sv::t(wf);
  }
  // Without a usable value the mean is not-a-number, which cannot be mistaken for a measured 0.
  sv::b_ref = count > 0 ? sum / count : std::numeric_limits<double>::quiet_NaN();
  const int wstart = sv::wstart, wend = sv::wend;
  for (sv::ii = wstart; sv::ii <= wend; ++sv::ii) {
    // With 100 temperatures and wend = 103, the last three passes all work on waveform 100; the
    // repeats are harmless because they give the same result.
    const int wf = range_waveform(sv::ii);
    sv::bp_c(wf) = sv::bp(wf);
    if (editbox::isnan(sv::bp(wf)) || editbox::isnan(sv::bp_c(wf))) {
      sv::bp(wf) = sv::bp_c(wf) = 0.0;
      sv::fl_cri_fit(wf) = 1.0;
    }
  }
}

// Needs bp_c to cover the range, so correct_attenuation_parameter has to run first. Where a law
// sets the flag fl_cri_cal here, it judges the corrected size only: 1 rejects, 0 accepts.
void get_attenuation_parameter(int) {
  const int wstart = sv::wstart, wend = sv::wend;
  for (sv::ii = wstart; sv::ii <= wend; ++sv::ii) {
    const int wf = range_waveform(sv::ii);
    const double b = sv::bp(wf), bc = sv::bp_c(wf), t = sv::t(wf);
    switch (sv::gsmet) {
      case 1: law1(wf); break;
      case 2:
        sv::eta = 0.0461;
        sv::a1 = -0.0005;
        sv::a2 = 0.6913;
        // A b that is not-a-number fails the comparison too and gives 0.
        sv::gs_m1(wf) = b > 0.0 && t > 890.0 ? law2(b, t) : 0.0;
        if (bc > 0.0 && t > 890.0) {
          sv::gs_m1_c(wf) = law2(bc, t);
          // A size above 250 um is both flagged and set to 0, whereas laws 3 and 11 flag sizes
          // above 200 um but keep them.
          const bool bad = sv::gs_m1_c(wf) > 250.0 || editbox::isnan(sv::gs_m1_c(wf));
          if (bad) sv::gs_m1_c(wf) = 0.0;
          sv::fl_cri_cal(wf) = bad ? 1.0 : 0.0;
        } else {
          sv::gs_m1_c(wf) = 0.0;
          sv::fl_cri_cal(wf) = 1.0;
        }
        break;
      case 3:
        if (static_cast<float>(b) >= 0.0f) {
          const double y = law3_y(b, t);
          // Adds the reference size in quadrature: dspec0 = 30 and y = 40 give 50 um.
          sv::gs_m1(wf) = std::sqrt(sv::dspec0 * sv::dspec0 + y * y);
        } else {
          sv::gs_m1(wf) = 0.0;
        }
        if (static_cast<float>(bc) >= 0.0f) {
          const double yc = law3_y(bc, t);
          // Only reference choice 3 includes dspec0; with the same numbers another choice gives 40
          // um instead of 50.
          sv::gs_m1_c(wf) =
              sv::i_ref_select == 3 ? std::sqrt(sv::dspec0 * sv::dspec0 + yc * yc) : std::fabs(yc);
          sv::fl_cri_cal(wf) = sv::gs_m1_c(wf) > 200.0 ? 1.0 : 0.0;
        } else {
          sv::gs_m1_c(wf) = 0.0;
          sv::fl_cri_cal(wf) = 1.0;
        }
        break;
      case 4:
        // Law 4 reads sqrt(1000 b) = 0.01 * kp * d^nexp + 0.0001 * dspec6 * (t - dspec5), solved
        // here for d. kp and nexp must not be 0.
        sv::gs_m1(wf) =
            std::pow((std::sqrt(1000.0 * b) - (t - sv::dspec5) * k1em4f * sv::dspec6) / (k1em2f * sv::kp),
                     1.0 / sv::nexp);
        // A negative b, or a temperature term larger than the root, can make the power
        // not-a-number; such a size becomes 0.
        if (editbox::isnan(sv::gs_m1(wf))) sv::gs_m1(wf) = 0.0;
        break;
      case 9: table_law(wf, true); break;
      case 10: table_law(wf, false); break;
      case 11:
        sv::gs_m1(wf) = law11(b, t);
        sv::gs_m1_c(wf) = law11(bc, t);
        sv::fl_cri_cal(wf) = sv::gs_m1_c(wf) > 200.0 ? 1.0 : 0.0;
        break;
      default: break;
    }
  }
}

}  // namespace brenok
