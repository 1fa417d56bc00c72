// Quality-flag tables of the ultrasonic window: cell texts and the colours of
// the criterion cells, including the undecided (not-a-number) comparisons.
#include <cmath>
#include <limits>

#include "core/constants.h"
#include "brenok_fixture.h"
#include "ultrasonic/brenok_flags.h"

namespace {

using brenok_test::BrenokTest;
namespace sv = state_variables;
using kit::test::cell;
using kit::test::cell_back;

using rt::kNaN;

// Kept stands for any colour that is neither of the two, so it proves an untouched cell only if
// the cell held another colour before the call.
enum class Paint { Green, Red, Kept };

// Compares red, green and blue with a tolerance of 0.01, since the channels are fractions: green
// is (0, 0.8, 0), red is (1, 0, 0).
Paint paint_of(int table, int row, int column) {
  const kit::test::Rgb c = cell_back(table, row, column);
  if (std::abs(c.r - 0.0) < 0.01 && std::abs(c.g - 0.8) < 0.01 && c.b < 0.01) return Paint::Green;
  if (std::abs(c.r - 1.0) < 0.01 && c.g < 0.01 && c.b < 0.01) return Paint::Red;
  return Paint::Kept;
}

// Makes waveform 2 the current one and puts its values on or within their limits, so that a test
// has to change only what it wants to fail.
class ViewFlags : public BrenokTest {
 protected:
  void SetUp() override {
    BrenokTest::SetUp();
    sv::nwf = 3;
    guibox::allocate_placeholders();
    for (auto* a : {&sv::t, &sv::ti}) {
      // Resized to three entries because the tests write index 1 as well as the current index 2.
      a->release();
      a->allocate(3);
      a->fill(0.0);
    }
    sv::wf = 2;
    sv::d_th_sn = 3.0;
    sv::d_th_err = 50.0;
    sv::ti(2) = 12.3;
    sv::t(2) = -5.0;
    // Stored in other units than shown: 0.0021 appears as 2.1000 here, and the 1.5e-4 of bp_c
    // below as 1.50.
    sv::thick(2) = 0.0021;
    sv::vel(2) = 5.9;
    sv::bp_c(2) = 1.5e-4;
    sv::gs_m1_c(2) = 25.0;
    sv::mean_noise(2) = 3.0;  // equal to the threshold
    sv::fmax_t2(2) = 15.0;
    sv::hcut_2(2) = 15.0;
    sv::bp(2) = 2.0;
    // The error is relative to bp: 1.0 / 2.0 gives 50 %, which d_th_err still admits.
    sv::bp_err(2) = 1.0;  // 50 %: equal to the largest error
    sv::fl_cri_lnoi(2) = sv::fl_cri_fit(2) = sv::fl_cri_cal(2) = 0.0;
    grey_row();
  }
  // A colour that neither green nor red is, to see what stays.
  static void grey_row() {
    // Row 2 is the one flag_cri_flag(0) fills; row 1 holds the headers.
    for (int c = 1; c <= 6; ++c) kit::swgtbi(sv::i_table_flag, sv::nclr_grey, 2, c, "BACK");
    for (int c = 1; c <= 4; ++c) kit::swgtbi(sv::i_table_flag1, sv::nclr_grey, 2, c, "BACK");
  }
};

TEST_F(ViewFlags, TextsOfTheCurrentWaveform) {
  brenok::flag_cri_flag(0);
  const int t6 = sv::i_table_flag, t4 = sv::i_table_flag1;
  EXPECT_EQ(cell(t6, 2, 1), "2");
  EXPECT_EQ(cell(t6, 2, 2), "12.30");
  EXPECT_EQ(cell(t6, 2, 3), "-5.00");
  EXPECT_EQ(cell(t6, 2, 4), "3.00");
  EXPECT_EQ(cell(t6, 2, 5), "15.00");
  EXPECT_EQ(cell(t6, 2, 6), "50.00");
  EXPECT_EQ(cell(t4, 2, 1), "  2.1000");  // leading blanks of the format kept
  EXPECT_EQ(cell(t4, 2, 2), "  5.9000");
  EXPECT_EQ(cell(t4, 2, 3), "    1.50");
  EXPECT_EQ(cell(t4, 2, 4), "   25.00");
  // The percentage is also left in this shared string, with the same text as cell 6.
  EXPECT_EQ(sv::cmes_m3, "50.00");
  // Header row untouched.
  EXPECT_EQ(cell(t6, 1, 4), "S/N");
  // Values at their limits are met: every criterion cell green.
  for (int c : {4, 5, 6}) EXPECT_EQ(paint_of(t6, 2, c), Paint::Green) << c;
  for (int c : {2, 3, 4}) EXPECT_EQ(paint_of(t4, 2, c), Paint::Green) << c;
  // Columns without a criterion keep their colour.
  for (int c : {1, 2, 3}) EXPECT_EQ(paint_of(t6, 2, c), Paint::Kept) << c;
  EXPECT_EQ(paint_of(t4, 2, 1), Paint::Kept);
  // The waveform before the current one, into row 1 of the six-column table.
  sv::ti(1) = 7.0;
  // Takes waveform and row separately, so ti(1) = 7.0 lands in the header row here.
  brenok::set_flag(1, 1);
  EXPECT_EQ(cell(t6, 1, 1), "1");
  EXPECT_EQ(cell(t6, 1, 2), "7.00");
}

TEST_F(ViewFlags, ColoursOfTheCriteria) {
  struct Case {
    const char* what;
    double noise, fmax, bp, bp_err, lnoi, fit, cal;
    Paint sn, fm, fiterr, velocity, grainvar, grainsize;
  };
  // Thresholds stay as set in SetUp. An error of 1.02 on 2.0 is 51 % and turns red; 1.0 / 0.0 is
  // infinite and does too, but 0.0 / 0.0 compares false both ways and leaves the cell alone. The
  // velocity cell has no such third state: it goes red when noise and fmax are not numbers. The
  // grain cells follow the stored flags, where 2 or not-a-number counts as failed, and a failed
  // calibration reddens the grain size alone.
  const Case cases[] = {
      {"all below", 2.9, 14.9, 2.0, 1.02, 1, 0, 0, Paint::Red, Paint::Red, Paint::Red, Paint::Red, Paint::Red,
       Paint::Red},
      {"calibration failed", 4, 16, 2.0, 0.2, 0, 0, 1, Paint::Green, Paint::Green, Paint::Green, Paint::Green,
       Paint::Green, Paint::Red},
      {"fit error infinite", 4, 16, 0.0, 1.0, 0, 0, 0, Paint::Green, Paint::Green, Paint::Red, Paint::Green,
       Paint::Green, Paint::Green},
      {"fit error not a number", 4, 16, 0.0, 0.0, 0, 0, 0, Paint::Green, Paint::Green, Paint::Kept,
       Paint::Green, Paint::Green, Paint::Green},
      {"noise and fmax not numbers", kNaN, kNaN, 2.0, 0.2, 0, 0, 0, Paint::Kept, Paint::Kept, Paint::Green,
       Paint::Red, Paint::Green, Paint::Green},
      {"criterion not a number", 4, 16, 2.0, 0.2, 0, kNaN, 0, Paint::Green, Paint::Green, Paint::Green,
       Paint::Green, Paint::Red, Paint::Red},
      {"not yet judged", 4, 16, 2.0, 0.2, 2, 2, 2, Paint::Green, Paint::Green, Paint::Green, Paint::Green,
       Paint::Red, Paint::Red},
  };
  const int t6 = sv::i_table_flag, t4 = sv::i_table_flag1;
  for (const Case& c : cases) {
    // Needed for each case: the not-a-number fit error follows one that painted the same cell red,
    // and without a fresh grey that red would be read instead of Kept.
    grey_row();
    sv::mean_noise(2) = c.noise;
    sv::fmax_t2(2) = c.fmax;
    sv::bp(2) = c.bp;
    sv::bp_err(2) = c.bp_err;
    sv::fl_cri_lnoi(2) = c.lnoi;
    sv::fl_cri_fit(2) = c.fit;
    sv::fl_cri_cal(2) = c.cal;
    brenok::flag_cri_flag(0);
    EXPECT_EQ(paint_of(t6, 2, 4), c.sn) << c.what;
    EXPECT_EQ(paint_of(t6, 2, 5), c.fm) << c.what;
    EXPECT_EQ(paint_of(t6, 2, 6), c.fiterr) << c.what;
    EXPECT_EQ(paint_of(t4, 2, 2), c.velocity) << c.what;
    EXPECT_EQ(paint_of(t4, 2, 3), c.grainvar) << c.what;
    EXPECT_EQ(paint_of(t4, 2, 4), c.grainsize) << c.what;
    // The percentage must carry no blanks, even when it is infinite or not a number.
    EXPECT_EQ(cell(t6, 2, 6).find(' '), std::string::npos) << c.what;
  }
}

}  // namespace
