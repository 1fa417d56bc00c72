// Reference gain and attenuation law: the expected b of the reference state,
// the grain-size laws (each the inverse of the expected b), the corrected b
// in both modes, and the gain on the example plate with its log line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/constants.h"
#include "analysis_fixture.h"
#include "common/test_tree.h"
#include "ultrasonic/brenok_analysis_gain.h"
#include "ultrasonic/brenok_analysis_pending.h"
#include "ultrasonic/brenok_analysis_windowing.h"

namespace {

namespace sv = state_variables;
using rt::kNaN;

// A range of n waveforms with the given b values and temperatures.
void range(const std::vector<double>& b, const std::vector<double>& t) {
  const int n = static_cast<int>(b.size());
  for (auto* a : {&sv::bp, &sv::bp_c, &sv::t, &sv::ti, &sv::gs_m1, &sv::gs_m1_c, &sv::fl_cri_cal,
                  &sv::fl_cri_fit, &sv::vel}) {
    a->release();
    a->allocate(n);
    a->fill(0.0);
  }
  for (int i = 1; i <= n; ++i) sv::bp(i) = sv::bp_c(i) = b[i - 1], sv::t(i) = t[i - 1], sv::ti(i) = i;
  sv::nwf = n, sv::wstart = 1, sv::wend = n;
  sv::dspec1 = 1e-5, sv::dspec2 = 0.05, sv::dspec3 = 0.3, sv::deps_l = 0.1, sv::dgamma_fac = 1e-4,
  sv::dgamma_exp = 1.0, sv::i_ref_select = 1;
}

TEST(AnalysisGain, ExpectedReferenceBByLaw) {
  range({0}, {0});
  // Worked out by hand (d and T0 in single precision; T0^1.5 of law 3 as well).
  EXPECT_NEAR(brenok::expected_reference_b(2, 50.0, 1000.0, 0.0), 0.0005460733260739231, 1e-15);
  EXPECT_NEAR(brenok::expected_reference_b(3, 50.0, 1000.0, 0.0), 0.0010355238734483826, 1e-15);
  EXPECT_NEAR(brenok::expected_reference_b(11, 50.0, 1000.0, 0.0), 0.00033275000000000015, 1e-15);
  EXPECT_EQ(brenok::expected_reference_b(4, 50.0, 1000.0, 7.0), 7.0);
}

// The laws of the grain size give back the reference grain size from the b
// the gain expects (laws 3 and 11 without their D0 term).
TEST(AnalysisGain, LawsInvertTheExpectedB) {
  for (int law : {2, 3, 11}) {
    range({0}, {1000.0});
    sv::dspec0 = 0.0;
    const double b = brenok::expected_reference_b(law, 50.0, 1000.0, 0.0);
    sv::bp(1) = sv::bp_c(1) = b;
    sv::gsmet = law;
    brenok::get_attenuation_parameter(0);
    // Law 11 divides by the single-precision 0.0002 (relative 2.5e-8).
    EXPECT_NEAR(sv::gs_m1(1), 50.0, 50.0 * 1e-7) << "law " << law;
    EXPECT_NEAR(sv::gs_m1_c(1), 50.0, 50.0 * 1e-7) << "law " << law;
    EXPECT_EQ(sv::fl_cri_cal(1), 0.0) << "law " << law;
    EXPECT_EQ(sv::ii, 2) << "the loop counter is left one past the range";
  }
}

TEST(AnalysisGain, LawEdgeCases) {
  // Law 2: 890 C exactly and b = 0 give 0; the corrected value is rejected.
  range({5e-4, 0.0, 5e-4, 1.0}, {890.0, 1000.0, 1000.0, 1000.0});
  sv::bp_c(3) = -1e-4;
  sv::gsmet = 2;
  brenok::get_attenuation_parameter(0);
  EXPECT_EQ(sv::gs_m1(1), 0.0);
  EXPECT_EQ(sv::gs_m1_c(1), 0.0);
  EXPECT_EQ(sv::fl_cri_cal(1), 1.0);
  EXPECT_EQ(sv::gs_m1(2), 0.0);
  EXPECT_GT(sv::gs_m1(3), 0.0);
  EXPECT_EQ(sv::fl_cri_cal(3), 1.0);
  EXPECT_GT(sv::gs_m1(4), 250.0);  // b = 1: far beyond the calibration
  EXPECT_EQ(sv::gs_m1_c(4), 0.0);
  EXPECT_EQ(sv::fl_cri_cal(4), 1.0);
  EXPECT_EQ(sv::a2, 0.6913);

  // Law 3 with b = 0 gives D0; a negative corrected b is rejected.
  range({0.0}, {1000.0});
  sv::bp_c(1) = -1.0;
  sv::dspec0 = 12.0;
  sv::gsmet = 3;
  brenok::get_attenuation_parameter(0);
  EXPECT_EQ(sv::gs_m1(1), 12.0);
  EXPECT_EQ(sv::fl_cri_cal(1), 1.0);

  // Law 4 (hand value) and its not-a-number result (negative root) set to 0.
  range({2e-4, 1e-12}, {1000.0, 1000.0});
  sv::kp = 3.0, sv::nexp = 2.0, sv::dspec5 = 900.0, sv::dspec6 = 1.0, sv::gsmet = 4;
  brenok::get_attenuation_parameter(0);
  EXPECT_NEAR(sv::gs_m1(1), 3.817562946545282, 1e-12);
  EXPECT_EQ(sv::gs_m1(2), 0.0);

  // Law 1 without a spectrum line at 15 MHz keeps the previous value; with
  // an empty spectrum it does not read past it.
  range({0.0}, {20.0});
  sv::gs_m1(1) = 42.0;
  sv::n3 = 4;
  for (auto* a : {&sv::fa}) a->release(), a->allocate(4);
  sv::fa(1) = 1, sv::fa(2) = 2, sv::fa(3) = 3, sv::fa(4) = 4;
  sv::att2.release(), sv::att2.allocate(1, 3), sv::att2.fill(1.0);
  sv::gsmet = 1;
  brenok::get_attenuation_parameter(0);
  EXPECT_EQ(sv::gs_m1(1), 42.0);
  sv::n3 = 0;
  sv::fa.release(), sv::fa.allocate(0);
  brenok::get_attenuation_parameter(0);
  EXPECT_EQ(sv::gs_m1(1), 42.0);
}

TEST(AnalysisGain, CorrectedBInBothModes) {
  range({1e-4, 2e-4, 3e-4}, {20, 20, 20});
  sv::gain_correct_on = 0, sv::gain_b = 5e-5;
  brenok::correct_attenuation_parameter(0);
  EXPECT_NEAR(sv::bp_c(2), 2.5e-4, 1e-18);

  // Reference-time mode: the three b values after ti_ref; a missing one and
  // the end of the dataset are left out of the mean.
  range({1e-4, 2e-4, kNaN, 4e-4}, {10, 20, 30, 40});
  sv::gain_correct_on = 1, sv::ti_ref = 1.5, sv::var = 2;
  brenok::correct_attenuation_parameter(0);
  EXPECT_NEAR(sv::b_ref, 3e-4, 1e-18);
  EXPECT_EQ(sv::x_sync_ave(1), 20.0);
  EXPECT_EQ(sv::x_sync_ave(3), 40.0);
  EXPECT_EQ(sv::bp_c(3), 0.0);
  EXPECT_EQ(sv::bp(3), 0.0);
  EXPECT_EQ(sv::fl_cri_fit(3), 1.0);
  EXPECT_EQ(sv::bp_c(4), 4e-4);
  sv::ti_ref = 3.5;  // only the last waveform follows
  brenok::correct_attenuation_parameter(0);
  EXPECT_EQ(sv::b_ref, 4e-4);
  sv::gain_correct_on = 0;
}

std::vector<std::string> log_lines(const kolva_test::TempTree& tree) {
  std::vector<std::string> out;
  std::istringstream in(tree.read("statuslog/analysis_log.txt"));
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(AnalysisGain, GainOnThePlateIsLoggedOnceWhenItChanges) {
  kolva_test::TempTree tree;
  analysis_test::load_plate();
  brenok::readfiles(0);
  sv::i_mode_calc = 2, sv::gsmet = 2, sv::dspec0 = 50.0, sv::t_ref = 1000.0, sv::wf = 7;
  sv::gain_b = 0.0;
  const int redraws = brenok::analysis_pending_calls().doplot;
  brenok::attenuation_gain(0);
  EXPECT_EQ(sv::wf, 7);
  EXPECT_EQ(sv::test_dum, 0);
  EXPECT_EQ(brenok::analysis_pending_calls().doplot, redraws + 1);
  const double b_ref = sv::bp(sv::wf_ref);
  ASSERT_FALSE(std::isnan(b_ref));
  EXPECT_NEAR(sv::gain_b, 0.0005460733260739231 - b_ref, 1e-15);
  char field[32];
  std::snprintf(field, sizeof field, "%7.3f", 10000.0 * sv::gain_b);
  // The gain, then what it is made of: the law's b for 50 um at 1000 C
  // less the b of the reference waveform.
  ASSERT_EQ(log_lines(tree).size(), 2u);
  EXPECT_EQ(log_lines(tree)[0], std::string(">> Reference gain =  ") + field + " x1e-4 dB/mm/MHz^3");
  char made_of[200];
  std::snprintf(made_of, sizeof made_of,
                ">>   added to every measured b: the calibration's b for  50.00 um at 1000.0 C (%7.3f) less the b "
                "of waveform %d (%7.3f)",
                10000.0 * 0.0005460733260739231, sv::wf_ref, 10000.0 * b_ref);
  EXPECT_EQ(log_lines(tree)[1], made_of);

  brenok::attenuation_gain(0);  // unchanged: nothing logged
  EXPECT_EQ(log_lines(tree).size(), 2u);

  // A law without an inverse keeps the expected b: gains of 1.23e-4, 0.1
  // and -0.01 (the last two beyond F7.3).
  sv::gsmet = 7;
  for (double g : {0.000123, 0.1, -0.01}) {
    sv::gain_b1 = b_ref + g;
    brenok::attenuation_gain(0);
  }
  const std::vector<std::string> lines = log_lines(tree);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[2], ">> Reference gain =    1.230 x1e-4 dB/mm/MHz^3");
  EXPECT_EQ(lines[4], ">> Reference gain =  ******* x1e-4 dB/mm/MHz^3");
  EXPECT_EQ(lines[6], ">> Reference gain =  ******* x1e-4 dB/mm/MHz^3");

  // During a SUBMIT scan: computed, neither logged nor redrawn; a manual
  // reference gives no gain.
  sv::submit_clicked = 1, sv::ref_null = 0, sv::gain_b1 = b_ref + 0.000456;
  const int before = brenok::analysis_pending_calls().doplot;
  brenok::attenuation_gain(0);
  EXPECT_EQ(sv::gain_b, 0.0);
  EXPECT_EQ(log_lines(tree).size(), 8u);
  EXPECT_EQ(brenok::analysis_pending_calls().doplot, before);
  sv::submit_clicked = 0, sv::ref_null = 1;
}

}  // namespace
