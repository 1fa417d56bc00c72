// Waveform grading: the ramp, the criteria of the displayed waveform and of
// a scan range, the confidence and the report-figure tables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/constants.h"
#include "common/test_tree.h"
#include "core/state_variables.h"
#include "ultrasonic/brenok_grading.h"

namespace {

namespace sv = state_variables;
using rt::kNaN;

class Grading : public ::testing::Test {
 protected:
  // n waveforms graded with severity 10, thresholds 3 (signal to noise and
  // background) and 10 % fit error; every waveform passes all tests unless
  // a test changes its inputs.
  void SetUp() override {
    const int n = 4;
    for (auto* a :
         {&sv::mean_noise, &sv::rms_signal, &sv::rms_bs_ampl, &sv::bp, &sv::bp_err, &sv::bp_c, &sv::gs_m1,
          &sv::gs_m1_c, &sv::fmax_t2, &sv::hcut_2, &sv::fl_cri_cal, &sv::n_sync, &sv::ti, &sv::t}) {
      a->release();
      a->allocate(n);
    }
    for (int i = 1; i <= n; ++i) {
      sv::mean_noise(i) = 30, sv::rms_signal(i) = 30, sv::rms_bs_ampl(i) = 1, sv::bp(i) = 2e-4;
      sv::bp_err(i) = 0, sv::bp_c(i) = 3e-4, sv::gs_m1(i) = 40, sv::gs_m1_c(i) = 45, sv::fmax_t2(i) = 20;
      sv::hcut_2(i) = 10, sv::fl_cri_cal(i) = 0, sv::n_sync(i) = -2.5, sv::ti(i) = 0.5 * i,
      sv::t(i) = 100 * i;
    }
    sv::nwf = n, sv::severity = 10, sv::d_th_sn = 3, sv::d_th_bs = 3, sv::d_th_err = 10;
    sv::i_deep_scan_running = 0, sv::mm_scan = 1, sv::wstart = 1, sv::wend = n, sv::wf1 = 1, sv::hfac = 1;
    for (auto* a : {&sv::dc_fl_cri_ligh, &sv::dc_fl_cri_sync, &sv::dc_fl_cri_bs, &sv::dc_fl_cri_fit,
                    &sv::dc_fl_cri_lnoi, &sv::dc_fl_cri_cal, &sv::d_confidence}) {
      a->release();
      a->allocate(2, n);
    }
    sv::frac_freq.release();
    sv::frac_freq.allocate(2);
  }
  std::string read(const char* name) const {
    return tree.read(std::string("reporting/source/content/") + name);
  }
  kolva_test::TempTree tree;
};

TEST(GradeRamp, SeverityTenThresholdThree) {
  struct Case {
    double x, want;
  } cases[] = {{3, 0}, {2, 0}, {-1, 0}, {16.5, 0.5}, {9.75, 0.25}, {30, 1}, {300, 1}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(brenok::grade_ramp(c.x, 3, 10), c.want) << c.x;
  EXPECT_TRUE(std::isnan(brenok::grade_ramp(kNaN, 3, 10)));
  EXPECT_DOUBLE_EQ(brenok::grade_ramp(0.0 / 1e-300 + 1, 0, 10), 1.0);  // infinite ratio
}

TEST_F(Grading, DisplayedWaveformKeepsNaNAndUsesOneRow) {
  sv::wf = 3;
  sv::mean_noise(3) = kNaN;
  sv::bp_err(3) = 2e-5;                           // 10 % error: fit 0
  sv::rms_signal(3) = 0, sv::rms_bs_ampl(3) = 0;  // 0/0 kept as it stands
  sv::fl_cri_cal(3) = 1;
  sv::mm_scan = 2;
  brenok::gives_grades();
  EXPECT_EQ(sv::mm_scan, 1);
  EXPECT_EQ(sv::dc_fl_cri_lnoi.extent(1), 1);
  EXPECT_EQ(sv::dc_fl_cri_lnoi.extent(2), 4);
  EXPECT_EQ(sv::d_confidence.extent(1), 2);  // not touched
  EXPECT_TRUE(std::isnan(sv::dc_fl_cri_lnoi(1, 3)));
  EXPECT_TRUE(std::isnan(sv::dc_fl_cri_bs(1, 3)));
  EXPECT_EQ(sv::dc_fl_cri_fit(1, 3), 0.0);
  EXPECT_EQ(sv::dc_fl_cri_cal(1, 3), 0.0);
  EXPECT_EQ(sv::dc_fl_cri_lnoi(1, 2), 0.0);  // other waveforms untouched
  EXPECT_EQ(sv::gs_m1(3), 40.0);             // no withdrawal here

  // During a complete scan nothing changes.
  sv::i_deep_scan_running = 1;
  sv::dc_fl_cri_lnoi(1, 3) = 0.25;
  brenok::gives_grades();
  EXPECT_EQ(sv::dc_fl_cri_lnoi(1, 3), 0.25);
}

TEST_F(Grading, ScanGradesConfidenceAndTables) {
  tree.write("reporting/source/content/temp1.txt", "old\n");
  sv::mm_scan = 2;
  sv::mean_noise(1) = 16.5;                  // sn 0.5, fit 1 -> 0.75
  sv::mean_noise(2) = kNaN;                  // sn stored 0 -> confidence 0
  sv::hcut_2(3) = 20.0001;                   // past the bandwidth: fit 0
  sv::bp_err(4) = 1e-5, sv::hcut_2(4) = 20;  // 5 % error: fit 0.5; equal band passes
  sv::fl_cri_cal(4) = 2;                     // idle: criterion and grain size kept
  sv::fl_cri_cal(1) = 1;                     // outside the calibration: grain size withdrawn
  brenok::gives_grades2(0);

  EXPECT_EQ(sv::wf, 4);
  EXPECT_DOUBLE_EQ(sv::d_confidence(2, 1), 0.75);
  EXPECT_EQ(sv::dc_fl_cri_lnoi(2, 2), 0.0);
  EXPECT_EQ(sv::d_confidence(2, 2), 0.0);
  EXPECT_EQ(sv::dc_fl_cri_fit(2, 3), 0.0);
  EXPECT_EQ(sv::d_confidence(2, 3), 0.0);
  EXPECT_DOUBLE_EQ(sv::dc_fl_cri_fit(2, 4), 0.5);
  EXPECT_DOUBLE_EQ(sv::d_confidence(2, 4), 0.75);
  EXPECT_EQ(sv::dc_fl_cri_cal(2, 4), 0.0);  // idle keeps the allocation's 0...
  EXPECT_EQ(sv::gs_m1(4), 0.0);             // ...which withdraws the grain size
  EXPECT_EQ(sv::dc_fl_cri_cal(2, 2), 1.0);
  EXPECT_EQ(sv::gs_m1(2), 40.0);
  EXPECT_EQ(sv::gs_m1(1), 0.0);
  EXPECT_EQ(sv::gs_m1_c(1), 0.0);
  EXPECT_EQ(sv::ind_frac_freq, 1);
  EXPECT_DOUBLE_EQ(sv::frac_freq(2), 1.0 / 2.0);  // wend - hfac - wf1 = 2
  EXPECT_EQ(sv::frac_freq(1), 0.0);

  const auto all = kolva_test::split_lines(read("temp.txt"));
  ASSERT_EQ(all.size(), 4u);
  const auto c1 = kolva_test::numbers(all[0]);
  ASSERT_EQ(c1.size(), 18u);
  const std::vector<double> want1 = {1, 0.5, 100, 0, 0.5, 1, 1, 0, -2.5, 16.5, 30, 0, 0.75, 2, 0, 20, 3, 0};
  for (std::size_t k = 0; k < 18; ++k) EXPECT_NEAR(c1[k], want1[k], 1e-12) << "column " << k + 1;
  const auto acc = kolva_test::split_lines(read("temp1.txt"));
  ASSERT_EQ(acc.size(), 2u);  // waveforms 1 and 4, old content replaced
  EXPECT_EQ(kolva_test::numbers(acc[0])[8], 2.5);
  EXPECT_EQ(kolva_test::numbers(acc[1])[0], 4);
  const auto app = kolva_test::split_lines(read("temp_append.txt"));
  ASSERT_EQ(app.size(), 3u);
  const std::vector<double> wantA = {1, 0.5, 100, 2, 3, 0, 0, 0, 0.75};
  const auto a1 = kolva_test::numbers(app[0]);
  ASSERT_EQ(a1.size(), 9u);
  for (std::size_t k = 0; k < 9; ++k) EXPECT_NEAR(a1[k], wantA[k], 1e-12) << "column " << k + 1;
  EXPECT_EQ(app[2].find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(read("temp_sync.txt"), "");
  EXPECT_TRUE(std::filesystem::exists(tree.path() / "reporting/source/content/temp_sync.txt"));
}

TEST_F(Grading, EmptyRangeAndAllRejectedKeepFormerTables) {
  tree.write("reporting/source/content/temp.txt", "old\n");
  tree.write("reporting/source/content/temp1.txt", "old1\n");
  tree.write("reporting/source/content/temp_sync.txt", "sync\n");
  sv::wstart = 3, sv::wend = 2;
  brenok::gives_grades2(0);
  EXPECT_EQ(read("temp.txt"), "old\n");
  EXPECT_EQ(read("temp1.txt"), "old1\n");
  EXPECT_EQ(read("temp_sync.txt"), "sync\n");
  EXPECT_EQ(kolva_test::split_lines(read("temp_append.txt")).size(), 1u);
  EXPECT_EQ(sv::ind_frac_freq, 0);

  // Every confidence 0: temp.txt rewritten, temp1.txt keeps the earlier scan.
  for (int i = 1; i <= 4; ++i) sv::bp_err(i) = 2e-5;  // error = threshold
  sv::wstart = 1, sv::wend = 4;
  brenok::gives_grades2(0);
  EXPECT_EQ(kolva_test::split_lines(read("temp.txt")).size(), 4u);
  EXPECT_EQ(read("temp1.txt"), "old1\n");
  EXPECT_EQ(kolva_test::split_lines(read("temp_append.txt")).size(), 2u);  // two blank lines
}

}  // namespace
