// The redraw of the upper draw area and the view scales on a small synthetic
// dataset: panel ranges, clipping and saturation texts, the Delay Amplitude
// frame, the order corrections of the scales and the view-only mark (no
// analysis while only the view changes).
#include <cmath>

#include "brenok_fixture.h"
#include "core/scratch.h"
#include "ultrasonic/brenok_redraw.h"
#include "ultrasonic/brenok_scales.h"

namespace {

using brenok_test::BrenokTest;
namespace sv = state_variables;
namespace fs = std::filesystem;

constexpr int kRedrawWaves = 3, kRedrawSamples = 200;

// Three waveforms of 200 samples at 0.05 us, a 0.5 V sine (waveform 2 at
// 0.8 V); gates (1, 2] and (3, 4] us.
class ViewRedraw : public BrenokTest {
 protected:
  void SetUp() override {
    BrenokTest::SetUp();
    sv::nwf = sv::nwfr = kRedrawWaves;
    sv::sc = sv::scr = kRedrawSamples;
    sv::n2 = kRedrawSamples / 2 + 1;
    sv::n3 = 10;
    sv::total_scan = 1;
    guibox::allocate_placeholders();
    for (auto* a : {&sv::wave, &sv::wave1, &sv::twi, &sv::waver, &sv::wave1r, &sv::twir}) {
      a->release();
      a->allocate(kRedrawWaves, kRedrawSamples);
    }
    for (auto* a : {&sv::t, &sv::ti}) {
      a->release();
      a->allocate(kRedrawWaves);
      a->fill(0.0);
    }
    for (int w = 1; w <= kRedrawWaves; ++w)
      for (int i = 1; i <= kRedrawSamples; ++i) {
        const double amp = w == 2 ? 0.8 : 0.5;
        sv::twi(w, i) = sv::twir(w, i) = (i - 1) * 0.05 - 0.5;
        sv::wave(w, i) = sv::waver(w, i) = amp * std::sin(i * 0.3);
        sv::wave1(w, i) = sv::wave1r(w, i) = 0.5 * sv::wave(w, i);
      }
    sv::lb(1) = 1, sv::rb(1) = 2, sv::lb(2) = 3, sv::rb(2) = 4;
    sv::flag = 1;
    sv::dataset_complete = 1;
    sv::err_dtfile = 0;
    sv::wf = sv::wend = 2;
    sv::wf1 = sv::wstart = 1;
    sv::wfr = 1;
    sv::ref_null = 1;
    sv::imet = 1;
    sv::i_mode_calc = 1;
    sv::echo = 1;
    sv::lb_of = 0, sv::rb_of = 6, sv::lb_of2 = 1, sv::rb_of2 = 20;
    sv::i_choose_graph = 1;
    sv::i_choose_graph2 = 0;  // no result graph: the recorded range and texts stay the panel's
    kit::swgscl(sv::i_lb_of, 0);
    kit::swgscl(sv::i_rb_of, 6);
    brenok::i_rectify = 0;
  }
  // A redraw that only the view asks for.
  void view_redraw() {
    sv::co2 = 2;
    brenok::doplot(0);
  }
  bool analysed() const { return fs::exists(rt::scratch("tmp/status_file.txt")); }
};

TEST_F(ViewRedraw, CurrentWaveformRangeAndMarks) {
  const int before = kit::test::redraw_count(sv::icwa);
  view_redraw();
  EXPECT_EQ(kit::test::redraw_count(sv::icwa), before + 1);
  EXPECT_EQ(sv::co2, 0);
  EXPECT_FALSE(analysed());
  // Raw row of waveform 2: extremes +-0.8 V less than a sample apart from
  // their exact values; 5 % margin, no rounding.
  double ymax = 0, ymin = 0;
  for (int i = 1; i <= kRedrawSamples; ++i)
    ymax = std::max(ymax, sv::wave(2, i)), ymin = std::min(ymin, sv::wave(2, i));
  EXPECT_DOUBLE_EQ(brenok::txw1, 0.0);
  EXPECT_DOUBLE_EQ(brenok::txw2, 6.0);
  EXPECT_DOUBLE_EQ(brenok::tyw2, std::max(std::abs(1.05 * ymin), 1.05 * ymax));
  EXPECT_DOUBLE_EQ(brenok::tyw1, -brenok::tyw2);
  EXPECT_EQ(brenok::title1, "WFM     2");
  EXPECT_EQ(brenok::fl_sat_amplitude, 0);
  EXPECT_EQ(sv::m, 0);
  EXPECT_EQ(sv::wstart, sv::wf1);
  EXPECT_EQ(brenok::twf, 2);
  // The axis system drawn spans the range: its ends map to the axis edges.
  EXPECT_LT(kit::test::pixel_x(sv::icwa, 0.0), kit::test::pixel_x(sv::icwa, 6.0));
  EXPECT_GT(kit::test::pixel_y(sv::icwa, brenok::tyw1), kit::test::pixel_y(sv::icwa, brenok::tyw2));

  // Rectified: ordinate from 0.
  brenok::i_rectify = 1;
  view_redraw();
  EXPECT_DOUBLE_EQ(brenok::tyw1, 0.0);
  EXPECT_EQ(brenok::title2, "RECTIFIED");
  brenok::i_rectify = 0;

  // A row of zeros: -0.01 .. 0.01.
  for (int i = 1; i <= kRedrawSamples; ++i) sv::wave(2, i) = 0.0;
  view_redraw();
  EXPECT_DOUBLE_EQ(brenok::tyw2, 0.01);
  EXPECT_DOUBLE_EQ(brenok::tyw1, -0.01);
}

TEST_F(ViewRedraw, ClippingInsideAGateShowsSaturation) {
  struct Case {
    const char* what;
    int first, count;  // clipped samples first .. first + count - 1 at 2 V
    int mode;          // i_mode_calc
    int sat, m;
  };
  // Sample i lies at (i - 1) * 0.05 - 0.5 us: samples 32..41 in gate 1
  // (1, 2], samples 72..81 in gate 2 (3, 4]. Three equal samples give one
  // clipped sample (the third).
  const Case cases[] = {
      {"run in gate 1", 33, 5, 1, 1, 3},
      {"run in gate 1, grain-size mode", 33, 5, 2, 0, 3},
      {"run in gate 2, grain-size mode", 73, 4, 2, 1, 2},
      {"run outside the gates", 150, 6, 1, 0, 4},
      {"two equal samples only", 33, 2, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    sv::i_mode_calc = c.mode;
    for (int i = c.first; i < c.first + c.count; ++i) sv::wave(2, i) = -2.0;
    view_redraw();
    EXPECT_EQ(brenok::fl_sat_amplitude, c.sat) << c.what;
    EXPECT_EQ(sv::m, c.m) << c.what;
    // Margin 10 % when saturated, else 5 %.
    EXPECT_NEAR(brenok::tyw2, c.count > 2 ? (c.sat ? 2.2 : 2.1) : 2.1, 1e-12) << c.what;
    if (c.sat) {
      EXPECT_EQ(brenok::title2, "SATURATION CUR") << c.what;
    }
  }
  // Values just different in double but equal in single precision count.
  SetUp();
  sv::wave(2, 33) = 1.5, sv::wave(2, 34) = 1.5 + 1e-12, sv::wave(2, 35) = -1.5;
  const brenok::ClipScan s = brenok::clip_scan(sv::wave, sv::twi, 2, kRedrawSamples, 1, 1);
  ASSERT_EQ(s.x.size(), 1u);
  EXPECT_TRUE(s.in_gate);
  EXPECT_DOUBLE_EQ(s.x[0], 34 * 0.05 - 0.5);
}

TEST_F(ViewRedraw, ReferencePanelByMethod) {
  sv::i_choose_graph = 2;
  view_redraw();
  EXPECT_EQ(brenok::title1, "WFM     2");  // imet 1: the current waveform again
  sv::imet = 2;
  sv::wfr = 3;
  view_redraw();
  EXPECT_EQ(brenok::title1, "WFM     3");
  EXPECT_NEAR(brenok::tyw2, 0.5 * 1.05, 0.01);
}

TEST_F(ViewRedraw, DelayAmplitudeFrame) {
  sv::i_choose_graph = 3;
  sv::delay(2) = 0.5;
  sv::thick(2) = 0.003;
  sv::a(1) = 1.0, sv::a(2) = 0.01;
  sv::gaux.release(), sv::gauy.release();
  sv::gaux.allocate(3), sv::gauy.allocate(3);
  sv::gaux(1) = 0.49, sv::gaux(2) = 0.5, sv::gaux(3) = 0.51;
  sv::gauy.fill(1.0);
  sv::n6 = 3;
  sv::xc2_wf.release();
  sv::xc2_wf.allocate(kRedrawWaves, kRedrawSamples);
  sv::xc2_wf.fill(0.0);
  sv::xc2_wf(2, 120) = 1.0;
  view_redraw();
  EXPECT_EQ(brenok::title, "delay =  0.50000 us ");
  EXPECT_NEAR(brenok::txw1, 0.49 * 0.98 - 0.5, 1e-12);
  EXPECT_NEAR(brenok::txw2, 0.51 * 1.02 - 0.5, 1e-12);
  EXPECT_DOUBLE_EQ(brenok::tyw1, 0.0);
  EXPECT_DOUBLE_EQ(brenok::tyw2, 1.3);
  // Fixed axis system -0.05 .. 0.05 by 0 .. 1.3.
  const int x0 = kit::test::pixel_x(sv::icwa, -0.05), x1 = kit::test::pixel_x(sv::icwa, 0.05);
  EXPECT_NEAR(kit::test::pixel_x(sv::icwa, 0.0), (x0 + x1) / 2.0, 1.0);
  // Reference method: (delay + death2 + tref) / echo.
  sv::imet = 2;
  sv::death2(2) = 0.1, sv::tref = 0.2, sv::echo = 2;
  view_redraw();
  EXPECT_EQ(brenok::title, "delay =  0.40000 us ");
}

TEST_F(ViewRedraw, WaveformScalesKeepTheirOrder) {
  struct Case {
    const char* what;
    bool x_min;  // moves "Waveform X min" (else X max)
    double lb, rb, to;
    double lb_after, rb_after;
  };
  const Case cases[] = {
      // A bound moved past the other pushes it along: min < max always.
      {"X min past X max", true, 0, 6, 10, 10, 10.5},
      {"X min past X max at the top", true, 0, 40, 40, 39.5, 40},
      {"X max below X min", false, 0, 6, -2, -1, -0.5},
      {"X max below X min at the bottom", false, -1, 6, -2, -1, -0.5},
      {"X max onto X min", false, 3, 6, 3, 2.5, 3},
      {"X max in order", false, 1, 6, 12, 1, 12},
  };
  for (const Case& c : cases) {
    sv::lb_of = c.lb, sv::rb_of = c.rb;
    kit::swgscl(sv::i_lb_of, c.lb);
    kit::swgscl(sv::i_rb_of, c.rb);
    ASSERT_TRUE(kit::test::move_scale(c.x_min ? sv::i_lb_of : sv::i_rb_of, c.to)) << c.what;
    EXPECT_DOUBLE_EQ(sv::lb_of, c.lb_after) << c.what;
    EXPECT_DOUBLE_EQ(sv::rb_of, c.rb_after) << c.what;
    EXPECT_DOUBLE_EQ(kit::test::value(sv::i_lb_of), c.lb_after) << c.what;
    EXPECT_DOUBLE_EQ(kit::test::value(sv::i_rb_of), c.rb_after) << c.what;
    EXPECT_DOUBLE_EQ(brenok::txw1, c.lb_after) << c.what;
    EXPECT_DOUBLE_EQ(brenok::txw2, c.rb_after) << c.what;
    EXPECT_EQ(sv::co2, 0) << c.what;
  }
  // The Y scale at 40 halves the amplitude axis.
  const double full = brenok::tyw2;
  ASSERT_TRUE(kit::test::move_scale(sv::i_rb_of2, 40));
  EXPECT_DOUBLE_EQ(sv::lb_of2, 0.5);
  EXPECT_DOUBLE_EQ(brenok::tyw2, full / 2);
  // ZOOM GRAPH: both copies.
  ASSERT_TRUE(kit::test::move_scale(sv::i_rescale, 30));
  EXPECT_DOUBLE_EQ(sv::d_rescale, 30);
  EXPECT_DOUBLE_EQ(sv::d_rescale2, 30);
  EXPECT_FALSE(analysed());
}

TEST_F(ViewRedraw, ScalesBeforeALoadAndDuringARun) {
  // Before a load the scales read nothing.
  sv::flag = 0;
  brenok::zoom_waveforml(0);
  kit::swgscl(sv::i_lb_of, 3);
  brenok::zoom_waveforml(0);
  EXPECT_DOUBLE_EQ(sv::lb_of, 0.0);
  sv::flag = 1;

  // During a run the spectrum scales and the lists store their values but do
  // not analyse; the waveform scales still redraw.
  {
    brenok::RunGuard run;
    kit::swgscl(sv::i_zospecl, 50);
    kit::swgscl(sv::i_zospec, 40);
    const int before = kit::test::redraw_count(sv::icwa);
    brenok::zoom_spectrum(0);
    EXPECT_DOUBLE_EQ(sv::d_zospecl, 50);
    EXPECT_DOUBLE_EQ(sv::d_zospec, 51);                    // beyond its scale ...
    EXPECT_DOUBLE_EQ(kit::test::value(sv::i_zospec), 50);  // ... which shows its end
    kit::test::choose(sv::id_choose_graph, 3);
    EXPECT_EQ(sv::i_choose_graph, 3);
    EXPECT_EQ(kit::test::redraw_count(sv::icwa), before);
    ASSERT_TRUE(kit::test::move_scale(sv::i_lb_of, 1));
    EXPECT_EQ(kit::test::redraw_count(sv::icwa), before + 1);
  }
  EXPECT_FALSE(analysed());
}

TEST_F(ViewRedraw, NoDatasetDrawsNothing) {
  sv::flag = 0;
  brenok::ahl = brenok::gcl = 0;
  sv::ftrans_m2.release();
  sv::ftrans_m2.allocate(2);
  sv::ftrans_m2.fill(0.7);
  const int before = kit::test::redraw_count(sv::icwa);
  brenok::i_blo0 = 1;
  brenok::doplot(0);
  EXPECT_EQ(kit::test::redraw_count(sv::icwa), before);
  EXPECT_DOUBLE_EQ(sv::ftrans_m2(2), 0.0);
  EXPECT_EQ(brenok::i_blo0, 0);
}

}  // namespace
