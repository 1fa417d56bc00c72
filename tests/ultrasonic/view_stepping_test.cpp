// The step buttons on the 60 shots of the example plate: each press moves
// the range by its rule (read from the button texts), the current waveform
// follows the end, and the redraw analyses and shows the new waveform.
#include <filesystem>
#include <string>

#include "analysis_fixture.h"
#include "brenok_fixture.h"
#include "core/format.h"
#include "ultrasonic/brenok_analysis_windowing.h"
#include "ultrasonic/brenok_redraw.h"
#include "ultrasonic/brenok_stepping.h"

namespace {

using brenok_test::BrenokTest;
namespace sv = state_variables;

std::string i5(int v) { return rt::fmt("(1I5)", v).substr(0, 5); }

class ViewStepping : public BrenokTest {
 protected:
  void SetUp() override {
    BrenokTest::SetUp();
    analysis_test::load_plate();
    sv::dataset_complete = 1;
    sv::err_dtfile = 0;
    sv::hfac = 1;
    sv::i_choose_graph = 1;
    sv::i_choose_graph2 = 0;  // no result graph: the recorded range and texts stay the panel's
    sv::lb_of = 0, sv::rb_of = 6, sv::lb_of2 = 1;
    ASSERT_EQ(sv::nwf, 60);
    brenok::readfiles(0);
  }
  void range(int start, int end) {
    sv::wstart = start, sv::wend = end, sv::wf = end, sv::wf1 = start;
    sv::cswn = i5(start), sv::cewn = i5(end);
  }
};

TEST_F(ViewStepping, ButtonsMoveTheRangeAndRedraw) {
  struct Case {
    const char* what;
    int* button;
    int start, end;             // texts before the press
    int wstart, wend, wf, wf1;  // after
  };
  const Case cases[] = {
      {"end +1", &sv::i_adscal11_2_m1, 1, 59, 1, 60, 60, 1},
      {"end +1 at the last", &sv::i_adscal11_2_m1, 1, 60, 1, 60, 60, 1},
      {"end +10", &sv::i_adscal22_2_m1, 1, 50, 1, 60, 60, 1},
      {"end +10 refused whole", &sv::i_adscal22_2_m1, 1, 51, 1, 51, 51, 1},
      {"end +100 refused", &sv::i_adscal33_2_m1, 1, 10, 1, 10, 10, 1},
      {"end -1", &sv::i_adscal1_2_m1, 1, 5, 1, 4, 4, 1},
      {"end -1 at the first", &sv::i_adscal1_2_m1, 1, 1, 1, 1, 1, 1},
      {"end -10", &sv::i_adscal2_2_m1, 1, 11, 1, 1, 1, 1},
      {"end -10 refused", &sv::i_adscal2_2_m1, 1, 10, 1, 10, 10, 1},
      {"end -100 refused", &sv::i_adscal3_2_m1, 1, 50, 1, 50, 50, 1},
      {"end R", &sv::i_adscal00_2_m1, 3, 20, 3, 59, 59, 3},
      {"end L (the redraw puts wstart back to wf1)", &sv::i_adscal0_2_m1, 3, 20, 3, 1, 1, 3},
      {"start L", &sv::i_adscal0_m1, 30, 40, 2, 40, 40, 2},
      {"start R", &sv::i_adscal00_m1, 3, 20, 57, 58, 58, 57},
      {"start +1 near the end pulled back", &sv::i_adscal11_m1, 57, 58, 56, 58, 58, 56},
      {"start +1 past the end", &sv::i_adscal11_m1, 50, 40, 51, 52, 52, 51},
      {"start +10", &sv::i_adscal22_m1, 5, 40, 15, 40, 40, 15},
      {"start -1 at the first", &sv::i_adscal1_m1, 1, 40, 1, 40, 40, 1},
      {"start -10", &sv::i_adscal2_m1, 15, 40, 5, 40, 40, 5},
  };
  for (const Case& c : cases) {
    range(c.start, c.end);
    const int before = kit::test::redraw_count(sv::icwa);
    ASSERT_TRUE(kit::test::press(*c.button)) << c.what;
    EXPECT_EQ(sv::wstart, c.wstart) << c.what;  // the redraw sets wstart = wf1
    EXPECT_EQ(sv::wend, c.wend) << c.what;
    EXPECT_EQ(sv::wf, c.wf) << c.what;
    EXPECT_EQ(sv::wf1, c.wf1) << c.what;
    EXPECT_EQ(sv::cewn.substr(0, 5), i5(c.wend)) << c.what;
    EXPECT_EQ(kit::test::redraw_count(sv::icwa), before + 1) << c.what;
    EXPECT_EQ(brenok::title1, "WFM " + i5(c.wf)) << c.what;
  }
  // The buttons read their texts, not the integers.
  range(1, 20);
  sv::wend = 33;
  ASSERT_TRUE(kit::test::press(sv::i_adscal11_2_m1));
  EXPECT_EQ(sv::wf, 21);
}

TEST_F(ViewStepping, TheCurrentWaveformIsAnalysedAgain) {
  range(1, 10);
  sv::vel.fill(0.0);
  ASSERT_TRUE(kit::test::press(sv::i_adscal11_2_m1));
  EXPECT_EQ(sv::wf, 11);
  EXPECT_GT(sv::vel(11), 0.0);  // analysed by the redraw
  EXPECT_EQ(sv::vel(10), 0.0);
  // The panel shows the plate's echoes: gates inside the drawn range.
  EXPECT_GT(sv::rb(2), sv::lb(2));
  EXPECT_EQ(brenok::txw2, 6.0);
}

TEST_F(ViewStepping, GuardsAndShortDatasets) {
  // During a SUBMIT scan the end group stands still except "R"; the start
  // group still acts.
  sv::submit_clicked = 1;
  range(1, 10);
  int before = kit::test::redraw_count(sv::icwa);
  ASSERT_TRUE(kit::test::press(sv::i_adscal11_2_m1));
  EXPECT_EQ(sv::wend, 10);
  EXPECT_EQ(kit::test::redraw_count(sv::icwa), before);
  ASSERT_TRUE(kit::test::press(sv::i_adscal00_2_m1));
  EXPECT_EQ(sv::wend, 59);
  ASSERT_TRUE(kit::test::press(sv::i_adscal22_m1));
  EXPECT_EQ(sv::wf1, 11);
  sv::submit_clicked = 0;

  // While a run is in progress no button acts.
  {
    brenok::RunGuard run;
    range(1, 10);
    ASSERT_TRUE(kit::test::press(sv::i_adscal11_m1));
    EXPECT_EQ(sv::wf1, 1);
  }

  // Datasets shorter than 2 * hfac + 3 waveforms keep start and end within
  // 1 .. nwf.
  struct Short {
    int nwf;
    int* button;
    int wstart, wend;
  };
  const Short cases[] = {
      {4, &sv::i_adscal00_m1, 1, 2},   {3, &sv::i_adscal00_m1, 1, 1}, {2, &sv::i_adscal00_m1, 1, 1},
      {1, &sv::i_adscal00_2_m1, 1, 1}, {1, &sv::i_adscal0_m1, 1, 1},
  };
  for (const Short& c : cases) {
    sv::nwf = c.nwf;
    range(1, 1);
    ASSERT_TRUE(kit::test::press(*c.button)) << c.nwf;
    EXPECT_EQ(sv::wstart, c.wstart) << c.nwf;
    EXPECT_EQ(sv::wend, c.wend) << c.nwf;
    EXPECT_GE(sv::wf, 1) << c.nwf;
    EXPECT_LE(sv::wf, c.nwf) << c.nwf;
  }
}

}  // namespace
