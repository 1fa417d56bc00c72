// Analysis of the current waveform: the whole chain on a plate of the example
// dataset (velocity, gates, dump), the preparation, the index guard, and the
// saturation and criterion rules on small synthetic cases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "analysis_fixture.h"
#include "common/test_tree.h"
#include "core/scratch.h"
#include "ultrasonic/brenok_analysis_dump.h"
#include "ultrasonic/brenok_analysis_pending.h"
#include "ultrasonic/brenok_analysis_waveform.h"
#include "ultrasonic/brenok_analysis_windowing.h"

namespace {

namespace sv = state_variables;
namespace ex = example_data;
using analysis_test::load_plate;

TEST(AnalysisWaveform, PlateInElasticModeGivesVelocityGatesAndDump) {
  kolva_test::TempTree tree;
  load_plate();
  const int redraws = brenok::analysis_pending_calls().doplot;
  brenok::readfiles(0);
  EXPECT_EQ(brenok::analysis_pending_calls().doplot, redraws + 1);
  EXPECT_EQ(sv::n3, 70);
  EXPECT_EQ(sv::out1.size(), 36u);
  EXPECT_EQ(sv::fl_cri_fit(3), 2.0);
  EXPECT_NEAR(sv::thick(10), ex::kThicknessMm / 1000, 1e-7);

  sv::fl_cri_fit(3) = 1.0;  // left by an earlier pass
  brenok::ana_waveform();
  EXPECT_EQ(sv::fl_cri_fit(3), 2.0);  // elastic mode: every fit flag reads "not evaluated"
  const ex::ShotState s = ex::shot_state(ex::kRoomC, ex::Phase::Heating);
  EXPECT_NEAR(sv::vel(10), s.velocity, 0.01 * s.velocity);
  // Both gates have the gate width and sit one round trip apart, on echoes 1 and 2.
  EXPECT_NEAR(sv::rb(1) - sv::lb(1), sv::ws, 1e-6);
  EXPECT_NEAR(sv::rb(2) - sv::lb(2), sv::ws, 1e-6);
  const double c1 = (sv::lb(1) + sv::rb(1)) / 2, c2 = (sv::lb(2) + sv::rb(2)) / 2;
  // The synchronisation put the bang at time 0.
  EXPECT_NEAR(c1, ex::echo_time(s, 1) - ex::kBangTime, 0.05);
  EXPECT_NEAR(c2, ex::echo_time(s, 2) - ex::kBangTime, 0.05);
  EXPECT_GT(sv::mean_noise(10), 3.0);
  EXPECT_EQ(sv::fl_cri_lnoi(10), 0.0);
  EXPECT_EQ(sv::fl_cri_fit(10), 2.0);  // elastic mode: the fit criterion is not evaluated
  EXPECT_FLOAT_EQ(sv::lcut_2(10), 5.0f);

  const std::vector<std::string> dump =
      kolva_test::split_lines(tree.read(rt::scratch("tmp/status_file.txt")));
  ASSERT_EQ(dump.size(), 102u);
  EXPECT_EQ(dump[101], "");
  EXPECT_EQ(dump[0], "Waveform Current: WF" + std::string(21 + 8, ' ') + "10");
  // Label widths: 41 (I10 and E15.8), 29 for W/X/Y/A_W, 23 for F_AT, 42 for CRI_CAL.
  for (int k = 0; k < 101; ++k) {
    const std::string& l = dump[k];
    if (l.rfind("KOLVA_DIREC", 0) == 0) continue;
    const std::size_t width = l.size();
    EXPECT_TRUE(width == 51 || width == 56 || width == 74 || width == 83 || width == 52) << l;
  }
  EXPECT_EQ(dump[66].substr(0, 29), std::string("W") + std::string(28, ' '));
  EXPECT_EQ(dump[82].size(), 83u);
  EXPECT_EQ(dump[82].substr(0, 4), "F_AT");
  EXPECT_EQ(dump[95].size(), 52u);
  EXPECT_EQ(dump[95].substr(0, 7), "CRI_CAL");
  std::istringstream vel(dump[71].substr(41));
  double v = 0;
  vel >> v;
  EXPECT_NEAR(v, sv::vel(10), 1e-7 * sv::vel(10));
}

TEST(AnalysisWaveform, IndexGuardAndReferenceRangeKeepIndicesInsideTheData) {
  kolva_test::TempTree tree;
  load_plate();
  brenok::readfiles(0);
  sv::wf = sv::nwf + 1;
  brenok::ana_waveform();
  EXPECT_EQ(sv::wf, sv::nwf - 2);
  EXPECT_GT(sv::vel(sv::nwf - 2), 0.0);

  // Reference method with a reference number below 1 and more averaged
  // reference waveforms than there are rows: the analysis runs inside.
  sv::imet = 2, sv::i_mode_calc = 2, sv::wfr = 0, sv::rave = 3, sv::wf = 5;
  brenok::readfiles(0);
  sv::wfr = sv::nwfr;  // the last reference waveform: rows beyond it are not read
  brenok::ana_waveform();
  EXPECT_EQ(sv::wfr, sv::nwfr);
  EXPECT_EQ(sv::i_rave, sv::nwfr);
  EXPECT_EQ(sv::lb(1), sv::lbr(1, 1));
  EXPECT_EQ(sv::lb(2), sv::lbc(2));
}

TEST(AnalysisWaveform, PitchCatchGatesAndSinglePrecisionLowerBound) {
  kolva_test::TempTree tree;
  load_plate();
  sv::lcut = 2.3;
  sv::i_pitch = 1, sv::pitch_windleft = 1.8;  // echo 2 inside, echo 1 before
  brenok::readfiles(0);
  // Two-echo method: the pitch-catch switch does not move the gates.
  brenok::ana_waveform();
  EXPECT_GT(sv::lb(2), sv::rb(1));
  EXPECT_EQ(sv::lcut_2(10), static_cast<double>(2.3f));
  EXPECT_EQ(sv::lcut_2(10), 2.2999999523162842);
  // Reference method: both gates are the fixed window; the ratio is the
  // window's level over the level before it.
  sv::imet = 2, sv::i_mode_calc = 2;
  brenok::readfiles(0);
  brenok::ana_waveform();
  for (int g = 1; g <= 2; ++g) {
    EXPECT_EQ(sv::lb(g), 1.8);
    EXPECT_EQ(sv::rb(g), 1.8 + sv::ws);
  }
  EXPECT_EQ(sv::mean_noise(10), sv::rms_back_noise(10));
  EXPECT_GT(sv::rms_back_noise(10), 0.1);
  EXPECT_TRUE(std::isfinite(sv::rms_back_noise(10)));
}

TEST(AnalysisWaveform, PreparationIsSkippedWithoutDatasetAndSilentDuringScans) {
  kolva_test::TempTree tree;
  load_plate();
  sv::flag = 0;
  sv::n3 = -7;
  brenok::readfiles(0);
  EXPECT_EQ(sv::n3, -7);
  sv::flag = 1;
  sv::i_deep_scan_running = 1;
  const int redraws = brenok::analysis_pending_calls().doplot;
  sv::ws = 0.004;  // at 100 MHz: no gate samples, one spectrum line
  brenok::readfiles(0);
  EXPECT_EQ(sv::n3, 0);
  EXPECT_EQ(sv::fa.size(), 0u);
  EXPECT_EQ(sv::out1.size(), 1u);
  EXPECT_EQ(brenok::analysis_pending_calls().doplot, redraws);
}

TEST(AnalysisWaveform, DilatometerWithoutDilatationFallsBackOnceWithOneMessage) {
  kolva_test::TempTree tree;
  load_plate();
  sv::is = 2;
  sv::nwfg_m2 = 0;
  for (auto* a : {&sv::timeg_m2, &sv::temp_m2, &sv::dill_m2}) a->release();
  const int before = brenok::analysis_pending_calls().thickness_auto;
  brenok::readfiles(0);
  EXPECT_EQ(sv::is, 1);
  EXPECT_EQ(sv::err_dil, 0);
  EXPECT_NEAR(sv::thick(1), ex::kThicknessMm / 1000, 1e-7);
  brenok::readfiles(0);
  EXPECT_EQ(brenok::analysis_pending_calls().thickness_auto, before + 1);
  EXPECT_EQ(tree.read("statuslog/analysis_log.txt"), "?? Dilation data not found in Gleeble file.\n");
}

// Saturation: three equal magnitudes above 1 V with the last sample inside a
// gate (left bound excluded, right bound included).
TEST(AnalysisWaveform, SaturationRuns) {
  struct Case {
    std::vector<double> samples;
    double lb, rb;
    bool saturated;
  };
  // Sample i lies at time i (us); the run ends at sample 5.
  const Case cases[] = {
      {{0, 0, 0.8, 0.8, 0.8, 0}, 0.0, 10.0, false},  {{0, 0, 1.2, 1.2, 1.2, 0}, 0.0, 10.0, true},
      {{0, 0, -1.2, 1.2, -1.2, 0}, 0.0, 10.0, true}, {{0, 0, 1.2, 1.2, 1.2, 0}, 5.0, 10.0, false},
      {{0, 0, 1.2, 1.2, 1.2, 0}, 4.0, 5.0, true},    {{0, 0, 1.2, 1.2, 1.2000001, 0}, 0.0, 10.0, true},
      {{0, 0, 1.2, 1.2, 1.21, 0}, 0.0, 10.0, false},
  };
  for (const Case& c : cases) {
    rt::RowArray2<double> wave, twi;
    const int n = static_cast<int>(c.samples.size());
    wave.allocate(1, n), twi.allocate(1, n);
    for (int i = 1; i <= n; ++i) wave(1, i) = c.samples[i - 1], twi(1, i) = i;
    rt::Array1<double> lb, rb;
    lb.allocate(2), rb.allocate(2);
    lb(1) = lb(2) = c.lb, rb(1) = rb(2) = c.rb;
    EXPECT_EQ(brenok::saturated(wave, twi, 1, n, lb, rb, 1, 2), c.saturated)
        << c.samples[4] << " in (" << c.lb << ", " << c.rb << "]";
  }
}

TEST(AnalysisWaveform, CriteriaAtTheirBounds) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(brenok::criterion_lnoi(3.0, 3.0, 15.0, 15.0, 2.0), 0.0);
  EXPECT_EQ(brenok::criterion_lnoi(2.9, 3.0, 15.0, 15.0, 2.0), 1.0);
  EXPECT_EQ(brenok::criterion_lnoi(3.0, 3.0, 14.9, 15.0, 2.0), 1.0);
  EXPECT_EQ(brenok::criterion_lnoi(nan, 3.0, 15.0, 15.0, 2.0), 2.0);
  // 10 % error against 10 %: equal in single precision, accepted.
  EXPECT_EQ(brenok::criterion_fit(0.1e-4, 1e-4, 10.0, 2.0), 0.0);
  EXPECT_EQ(brenok::criterion_fit(0.11e-4, 1e-4, 10.0, 2.0), 1.0);
  EXPECT_EQ(brenok::criterion_fit(1e-5, 0.0, 10.0, 0.0), 1.0);  // infinite error
  EXPECT_EQ(brenok::criterion_fit(0.0, 0.0, 10.0, 2.0), 2.0);   // 0/0: neither test holds
}

TEST(AnalysisWaveform, DumpWritesNotANumberWhereSmallArraysEnd) {
  kolva_test::TempTree tree;
  load_plate();
  for (auto* a : {&sv::fa, &sv::att, &sv::amprat}) {
    a->release();
    a->allocate(1);
    a->fill(0.5);
  }
  sv::wave.release();
  sv::wave.allocate(sv::nwf, 200);
  sv::wf = 4;
  const std::vector<std::string> dump = kolva_test::split_lines(brenok::status_dump_text());
  ASSERT_EQ(dump.size(), 102u);
  EXPECT_NE(dump[7].find("NaN"), std::string::npos) << dump[7];    // sample 300 of 200
  EXPECT_NE(dump[69].find("NaN"), std::string::npos) << dump[69];  // FA(3)
  EXPECT_NE(dump[79].find("NaN"), std::string::npos) << dump[79];  // ATT(10) shows att(2)
  EXPECT_EQ(dump[39], "Amplitude AMPRAT                          0.50000000E+00");
}

}  // namespace
