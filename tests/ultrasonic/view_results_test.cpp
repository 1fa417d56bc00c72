// The lower draw area and the spectrum step of the ultrasonic window's
// redraw on a small synthetic test of six shots: graph ranges and legends
// (trimmed ranges, empty series, flags of value 2, the fixed Bandwidth and
// Standard Error ordinates), the three spectrum tables and the normalised
// tables of the scattering methods, GET VALUE with queued pointer reads, the
// ordinate names, and the enlarged views.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <regex>

#include "brenok_fixture.h"
#include "core/scratch.h"
#include "ultrasonic/brenok_cursor.h"
#include "ultrasonic/brenok_enlarged.h"
#include "ultrasonic/brenok_frequency_panels.h"
#include "ultrasonic/brenok_redraw.h"
#include "ultrasonic/brenok_result_graphs.h"

namespace {

using brenok_test::BrenokTest;
namespace sv = state_variables;
namespace fs = std::filesystem;
namespace kt = kit::test;

constexpr int kWaves = 6, kSamples = 200, kN3 = 20;

template <class A>
void fresh(A& a, int n) {
  a.release();
  a.allocate(n);
  a.fill(0.0);
}
template <class A>
void fresh(A& a, int n, int m) {
  a.release();
  a.allocate(n, m);
  a.fill(0.0);
}

class ViewResults : public BrenokTest {
 protected:
  void SetUp() override {
    BrenokTest::SetUp();
    sv::nwf = sv::nwfr = kWaves;
    sv::sc = sv::scr = kSamples;
    sv::n2 = kSamples / 2 + 1;
    sv::n3 = kN3;
    sv::total_scan = 1;
    guibox::allocate_placeholders();
    for (auto* a : {&sv::wave, &sv::wave1, &sv::twi, &sv::waver, &sv::wave1r, &sv::twir})
      fresh(*a, kWaves, kSamples);
    for (int w = 1; w <= kWaves; ++w)
      for (int i = 1; i <= kSamples; ++i) {
        sv::twi(w, i) = sv::twir(w, i) = (i - 1) * 0.05 - 0.5;
        sv::wave(w, i) = sv::waver(w, i) = 0.5 * std::sin(i * 0.3);
        sv::wave1(w, i) = sv::wave1r(w, i) = 0.5 * sv::wave(w, i);
      }
    for (auto* a : {&sv::t,          &sv::ti,     &sv::thick,           &sv::vel,          &sv::mean_noise,
                    &sv::fmax_t2,    &sv::lcut_2, &sv::hcut_2,          &sv::bp,           &sv::bp_c,
                    &sv::bp_err,     &sv::gs_m1,  &sv::gs_m1_c,         &sv::fl_cri_lnoi,  &sv::fl_cri_fit,
                    &sv::fl_cri_cal, &sv::ampcor, &sv::rms_laser_noise, &sv::mean_noise_f, &sv::de1,
                    &sv::de2})
      fresh(*a, kWaves);
    fresh(sv::att1, kWaves, 4);
    for (int k = 1; k <= kWaves; ++k) {
      sv::ti(k) = k;
      sv::t(k) = 100.0 * k;
      sv::thick(k) = 0.003 * (1 + 0.001 * k);
      sv::lcut_2(k) = 3.0;
      sv::hcut_2(k) = 8.0;
      sv::mean_noise_f(k) = 0.01;
    }
    for (auto* a : {&sv::fa, &sv::out1, &sv::out2, &sv::att}) fresh(*a, kN3);
    for (int k = 1; k <= kN3; ++k) {
      sv::fa(k) = k;
      sv::out1(k) = 1.0 / k;
      sv::out2(k) = 0.5 / k;
      sv::att(k) = 0.01 * k;
    }
    sv::gfunc = 1;
    sv::lb(1) = 1, sv::rb(1) = 2, sv::lb(2) = 3, sv::rb(2) = 4;
    sv::flag = 1;
    sv::dataset_complete = 1;
    sv::err_dtfile = 0;
    sv::wf = sv::wend = kWaves;
    sv::wf1 = sv::wstart = 1;
    sv::wfr = 1, sv::ref_null = 1, sv::imet = 1, sv::i_mode_calc = 1, sv::echo = 1;
    sv::lb_of = 0, sv::rb_of = 6, sv::lb_of2 = 1;
    sv::d_zospecl = 0, sv::d_zospec = 15, sv::d_zospecy = -1, sv::d_zospeca = 1;
    sv::var = 1, sv::is = 1, sv::ei = 0.003, sv::sf_m1 = 1;
    sv::d_rescale = 0, sv::d_rescale2 = 0, sv::dt_rescale = 100;
    sv::gsmet = 1, sv::d_th_sn = 5, sv::d_th_err = 20, sv::ws = 1;
    sv::nwfg_m2 = 0;
    sv::i_choose_graph = 1;
    sv::i_choose_graph2 = 1;
  }
  void view_redraw() {
    sv::co2 = 2;
    brenok::doplot(0);
  }
  void graph(int g2) {
    sv::i_choose_graph2 = g2;
    view_redraw();
    ASSERT_EQ(brenok::last_graph.graph, g2);
  }
  int count_lines(const std::string& needle) {
    int n = 0;
    for (const std::string& l : log_lines()) n += l.find(needle) != std::string::npos;
    return n;
  }
};

TEST(ResultGraphRanges, TrimmedRangeTable) {
  struct Case {
    std::vector<double> v;
    double r, mu;
    bool abs_margin;
    double lo, hi;
  };
  const double nan = std::nan("");
  const std::vector<double> ten{10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  const Case cases[] = {
      {ten, 0.2, 0.01, true, 2 - 0.02, 9 + 0.09},                   // c = 1
      {ten, 0.0, 0.01, true, 0.99, 10.1},                           // untrimmed
      {ten, 0.59, 0.0, true, 3, 8},                                 // c = int(2.95) = 2
      {{4, 3, 2, 1}, 1.0, 0.0, true, 2, 3},                         // c = 2 kept at 1: one value each side
      {{-2, nan, -1, -3}, 0.0, 0.01, false, -3 + 0.03, -1 - 0.01},  // not a number dropped; mu*s
      {{-2, -1, -3}, 0.0, 0.01, true, -3.03, -0.99},
  };
  for (const Case& c : cases) {
    double lo = 0, hi = 0;
    ASSERT_TRUE(brenok::trimmed_range(c.v, c.r, c.mu, c.abs_margin, lo, hi));
    EXPECT_NEAR(lo, c.lo, 1e-12);
    EXPECT_NEAR(hi, c.hi, 1e-12);
  }
  double lo = 0, hi = 0;
  EXPECT_FALSE(brenok::trimmed_range({nan}, 0, 0, true, lo, hi));
}

TEST(ResultGraphRanges, CriterionLegendTable) {
  struct Case {
    double lnoi, fit, cal;
    std::string words;  // word and r(ed) / g(reen)
  };
  const Case cases[] = {
      {0, 0, 0, "S/N:g FIT:g CALI:g"}, {0, 0, 1, "S/N:g FIT:g CALI:r"},
      {0, 1, 0, "S/N:g FIT:r CALI:r"}, {0, 1, 2, "S/N:g FIT:r CALI:r"},
      {1, 2, 2, "S/N:r FIT:r CALI:r"}, {0, 2, 0, "S/N:g"},
      {0, 0, 2, "S/N:g FIT:g"},        {2, 0, 0, ""},
  };
  for (const Case& c : cases) {
    std::string got;
    for (const brenok::LegendWord& w : brenok::criterion_legend(c.lnoi, c.fit, c.cal))
      got += (got.empty() ? "" : " ") + w.text + (w.red ? ":r" : ":g");
    EXPECT_EQ(got, c.words) << c.lnoi << c.fit << c.cal;
  }
}

TEST_F(ViewResults, BandwidthAndStandardErrorKeepTheirFixedOrdinates) {
  for (int k = 1; k <= kWaves; ++k) {
    sv::fmax_t2(k) = 5 + k;
    sv::bp(k) = 1e-4;
    sv::bp_err(k) = k * 1e-5;
  }
  graph(6);
  EXPECT_EQ(brenok::last_graph.accepted, 6);
  EXPECT_EQ(brenok::last_graph.ya, 0.0);
  EXPECT_EQ(brenok::last_graph.ye, 40.0);
  EXPECT_NEAR(brenok::tyw1, 6 * 0.99, 1e-12);  // recorded: the computed range
  EXPECT_NEAR(brenok::tyw2, 11 * 1.01, 1e-12);
  graph(7);
  EXPECT_EQ(brenok::last_graph.accepted, 6);
  EXPECT_EQ(brenok::last_graph.rejected, 0);
  EXPECT_EQ(brenok::last_graph.ya, 0.0);
  EXPECT_EQ(brenok::last_graph.ye, 50.0);
  EXPECT_NEAR(brenok::tyw2, 60 * 1.01, 1e-9);
  EXPECT_EQ(brenok::title1, "ErrFit =     60.0 %.");
}

TEST_F(ViewResults, GrainSizeSplitsByFlagsAndLeavesUnjudgedOut) {
  const double lnoi[kWaves] = {0, 0, 1, 2, 0, 0}, cal[kWaves] = {0, 1, 0, 0, 0, 0};
  for (int k = 1; k <= kWaves; ++k) {
    sv::gs_m1(k) = 1;
    sv::gs_m1_c(k) = 20 + k;
    sv::fl_cri_lnoi(k) = lnoi[k - 1];
    sv::fl_cri_cal(k) = cal[k - 1];
  }
  graph(10);
  const brenok::GraphRecord& g = brenok::last_graph;
  EXPECT_EQ(g.accepted, 3);      // 1, 5, 6
  EXPECT_EQ(g.rejected, 2);      // 2 (calibration), 3 (signal to noise); 4 not judged
  EXPECT_EQ(brenok::tyw1, 0.0);  // the grain size starts at 0
  EXPECT_NEAR(brenok::tyw2, 26 * 1.01, 1e-12);
  EXPECT_EQ(brenok::title_calib, "Austenite-TE (AISI), {m}m");
  EXPECT_EQ(brenok::title1, "D =  26.0 {m}m");
  ASSERT_EQ(g.legend.size(), 3u);
  for (const auto& w : g.legend) EXPECT_FALSE(w.red) << w.text;

  // All rejected: only the rejected range, one placeholder for the accepted.
  for (int k = 1; k <= kWaves; ++k) sv::fl_cri_cal(k) = 1, sv::fl_cri_lnoi(k) = 0;
  graph(10);
  EXPECT_EQ(brenok::last_graph.accepted, 0);
  EXPECT_EQ(brenok::last_graph.rejected, 6);
  EXPECT_NEAR(brenok::tyw2, 26 * 1.01, 1e-12);
  ASSERT_EQ(brenok::last_graph.legend.size(), 3u);
  EXPECT_TRUE(brenok::last_graph.legend[2].red);  // CALI

  // An unjudged fit on the current waveform: "S/N" alone.
  sv::fl_cri_fit(kWaves) = 2;
  graph(10);
  ASSERT_EQ(brenok::last_graph.legend.size(), 1u);
  EXPECT_EQ(brenok::last_graph.legend[0].text, "S/N");
}

TEST_F(ViewResults, EmptySeriesAndNotANumberFallBack) {
  graph(3);  // no cross-correlation amplitude: 0 .. 1
  EXPECT_EQ(brenok::last_graph.accepted, 0);
  EXPECT_EQ(brenok::last_graph.ya, 0.0);
  EXPECT_EQ(brenok::last_graph.ye, 1.0);
  EXPECT_EQ(brenok::title_graph2, "XCorrelation Amplitude");
  // Values that are not numbers are skipped by the series and the range.
  for (int k = 1; k <= kWaves; ++k) sv::ampcor(k) = k == 2 ? std::nan("") : 2.0 * k;
  graph(3);
  EXPECT_EQ(brenok::last_graph.accepted, 5);
  EXPECT_NEAR(brenok::last_graph.ya, 2 * 0.95, 1e-12);
  EXPECT_NEAR(brenok::last_graph.ye, 12 * 1.05, 1e-12);
  // Temperature Time without simulator rows: both axes 0 .. 1.
  graph(13);
  EXPECT_EQ(brenok::txw1, 0.0);
  EXPECT_EQ(brenok::txw2, 1.0);
  EXPECT_EQ(brenok::tyw1, 0.0);
  EXPECT_EQ(brenok::tyw2, 1.0);
}

TEST_F(ViewResults, AttenuationTrimsFromTwelveValues) {
  for (int k = 1; k <= kWaves; ++k)
    for (int j = 1; j <= 4; ++j) sv::att1(k, j) = k + 10 * j;
  sv::d_rescale = 50;  // r = 0.5
  sv::wf = 2;
  graph(8);
  EXPECT_NEAR(brenok::tyw1, 11 * 0.95, 1e-12);  // 8 values: untrimmed, 5 %
  EXPECT_NEAR(brenok::tyw2, 42 * 1.05, 1e-12);
  sv::wf = 3;
  graph(8);
  EXPECT_NEAR(brenok::tyw1, 21 - 0.2 * 21, 1e-12);  // 12 values: c = 3, 20 %
  EXPECT_NEAR(brenok::tyw2, 33 + 0.2 * 33, 1e-12);
  EXPECT_EQ(brenok::title1, " W:  0.0");
}

TEST_F(ViewResults, VelocityAcceptsBySignalToNoise) {
  const double sn[kWaves] = {10, 10, 1, 10, 10, 10};
  for (int k = 1; k <= kWaves; ++k) sv::vel(k) = 5.9 + 0.01 * k, sv::mean_noise(k) = sn[k - 1];
  graph(4);
  EXPECT_EQ(brenok::last_graph.accepted, 5);
  EXPECT_EQ(brenok::last_graph.rejected, 1);
  EXPECT_NEAR(brenok::tyw1, 5.91 - 0.001 * 5.91, 1e-12);
  EXPECT_NEAR(brenok::tyw2, 5.96 + 0.001 * 5.96, 1e-12);
  EXPECT_EQ(brenok::title1, "v =  5.9600 mm/us");
}

TEST_F(ViewResults, OrdinateNamesFollowTheRuleOrder) {
  struct Case {
    int gsmet, g2;
    const char* name;
  };
  const Case cases[] = {{6, 10, "Frequency Max, MHz"},      {9, 2, "RMS(noise), mV"},
                        {9, 10, "Stanke & Kino, {m}m"},     {5, 2, "Frequency Dep. (1e4.b)"},
                        {2, 10, "Grain size (EQAD), {m}m"}, {10, 10, "Austenite (ZQV-fem 2D), {m}m"}};
  for (const Case& c : cases) {
    sv::gsmet = c.gsmet;
    sv::i_choose_graph2 = c.g2;
    brenok::give_title_calib();
    EXPECT_EQ(brenok::title_calib, c.name) << c.gsmet << " " << c.g2;
  }
  brenok::title_calib = "kept";
  sv::gsmet = 1, sv::i_choose_graph2 = 4;
  brenok::give_title_calib();
  EXPECT_EQ(brenok::title_calib, "kept");
}

TEST_F(ViewResults, SpectrumTablesOnEveryRedraw) {
  sv::i_choose_graph = 1;  // a time-domain panel: the tables are written all the same
  sv::y(1) = 0.5, sv::y(2) = 0.001;
  view_redraw();
  // fa = 1 .. 11 (n3/2 + 1 points), lower band frequency 3 MHz exactly.
  EXPECT_EQ(rt::count_line_feeds(rt::scratch("tmp/Amplitude_spect_exp.txt")), 1 + 8);  // above 3
  EXPECT_EQ(rt::count_line_feeds(rt::scratch("tmp/attenuation_exp.txt")), 1 + 9);      // from 3 on
  EXPECT_EQ(rt::count_line_feeds(rt::scratch("tmp/attenuation_fit.txt")), 101);
  const std::string fit = tree.read(rt::scratch("tmp/attenuation_fit.txt"));
  EXPECT_EQ(fit.substr(0, fit.find('\n')), " Freq(MHz) Att_fit(dB/mm) ");
  // Last law point: f = 8 MHz, 0.5 + 0.001 * 512.
  double f = 0, a = 0;
  const auto lines = kolva_test::split_lines(fit);
  ASSERT_EQ(rt::readl_str(lines.back(), f, a), 0);
  EXPECT_DOUBLE_EQ(f, 8.0);
  EXPECT_NEAR(a, 1.012, 1e-12);
  // A law whose constant is below 1e-8 is identically 0.
  sv::y(1) = 1e-9;
  view_redraw();
  ASSERT_EQ(
      rt::readl_str(kolva_test::split_lines(tree.read(rt::scratch("tmp/attenuation_fit.txt"))).back(), f, a),
      0);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(sv::y(2), 0.0);
  EXPECT_EQ(count_lines("?? "), 0);
}

TEST_F(ViewResults, SpectrumPanelsDrawEachChoice) {
  sv::y(1) = 0.5, sv::y(2) = 0.001;
  sv::w(1) = sv::x(1) = 1, sv::w(2) = sv::x(2) = 0.5, sv::w(3) = 5, sv::x(3) = 4;
  fresh(sv::sout1, 100, 2);
  fresh(sv::sout2, 100, 2);
  for (int j = 1; j <= 100; ++j)
    sv::sout1(j, 1) = sv::sout2(j, 1) = 3 + 0.05 * j, sv::sout1(j, 2) = 1.0 / j, sv::sout2(j, 2) = 0.5 / j;
  for (int g = 4; g <= 6; ++g) {
    sv::i_choose_graph = g;
    const int before = kt::redraw_count(sv::icwa);
    view_redraw();
    EXPECT_EQ(kt::redraw_count(sv::icwa), before + 1) << g;
  }
  // Echo Amplitude: the ordinate starts at -50 dB and ends above the fitted maximum + 5 dB.
  sv::i_choose_graph = 4;
  sv::i_choose_graph2 = 0;  // no result graph: the recorded range stays the panel's
  view_redraw();
  EXPECT_EQ(brenok::tyw1, -50.0);
  EXPECT_NEAR(brenok::tyw2, 5.0, 1e-9);  // 20 log10(1) + 5
}

TEST_F(ViewResults, ScatteringMethodReadsItsTablesAndNamesAShortOne) {
  sv::gsmet = 9;
  sv::i_choose_graph = 6;
  fs::remove(rt::scratch("tmp/attenuation_fit.txt"));
  fs::remove(rt::scratch("tmp/attenuation_exp.txt"));
  std::string model = " header\n";
  for (int i = 1; i <= 10; ++i) model += std::to_string(0.1 * i) + " " + std::to_string(0.01 * i) + "\n";
  ASSERT_TRUE(rt::write_file(rt::scratch("tmp/attenuation_stankeKino.txt"), model));
  ASSERT_TRUE(rt::write_file(rt::scratch("tmp/attenuation_Norm_exp.txt"), "0.5 0.02\n0.7 0.03\n1.0 0.05\n"));
  const int before = kt::redraw_count(sv::icwa);
  view_redraw();
  EXPECT_EQ(kt::redraw_count(sv::icwa), before + 1);
  EXPECT_FALSE(fs::exists(rt::scratch("tmp/attenuation_fit.txt")));
  EXPECT_FALSE(fs::exists(rt::scratch("tmp/attenuation_exp.txt")));
  EXPECT_EQ(brenok::n_temp, 3);
  EXPECT_EQ(count_lines("?? "), 1);
  EXPECT_EQ(count_lines("attenuation_stankeKino.txt"), 1);
  // The pair reader: what was read, and whether it was complete.
  const brenok::PairTable t = brenok::read_pair_table(rt::scratch("tmp/attenuation_stankeKino.txt"), 1, 1000);
  EXPECT_EQ(t.x.size(), 10u);
  EXPECT_FALSE(t.complete);
  EXPECT_TRUE(brenok::read_pair_table(rt::scratch("tmp/attenuation_Norm_exp.txt"), 0, 3).complete);
  EXPECT_FALSE(brenok::read_pair_table(rt::scratch("tmp/no_such_table.txt"), 0, 3).complete);
  EXPECT_FALSE(fs::exists(rt::scratch("tmp/no_such_table.txt")));
  // A calibration table that is missing is named too; nothing stops.
  sv::gsmet = 10;
  view_redraw();
  EXPECT_EQ(count_lines("fem_attenuation_FCC_iron_1000C_fit.txt"),
            fs::exists("lib/calib/fem_attenuation_FCC_iron_1000C_fit.txt") ? 0 : 1);
}

TEST(CursorTexts, FormatsByMagnitude) {
  struct Case {
    double v;
    const char* x;
    const char* y;
  };
  // Expected texts written by gfortran with the same formats.
  const Case cases[] = {
      {0.1, "X = 0.10E+00", "Y =  0.100E+00"},    {10000, "X = 0.10E+05", "Y =  0.100E+05"},
      {0.0, "X = 0.00E+00", "Y =  0.000E+00"},    {1.5, "X =      1.500", "Y =      1.500"},
      {-0.05, "X = -.50E-01", "Y = -0.500E-01"},  {-9999.5, "X =  -9999.500", "Y =  -9999.500"},
      {12345.6, "X = 0.12E+05", "Y =  0.123E+05"}};
  for (const Case& c : cases) {
    EXPECT_EQ(brenok::cursor_x_text(c.v), c.x);
    EXPECT_EQ(brenok::cursor_y_text(c.v), c.y);
  }
}

TEST_F(ViewResults, GetValueLogsThePickedPoint) {
  for (int k = 1; k <= kWaves; ++k) sv::vel(k) = 5.9 + 0.01 * k, sv::mean_noise(k) = 10;
  sv::i_choose_graph2 = 4;
  view_redraw();  // the axis system the read-out will use
  kt::queue_cursor_at(3.0, 5.92, 0);
  kt::queue_cursor_at(3.5, 5.93, 0);
  kt::queue_cursor_at(4.0, 5.95, 1);
  sv::co2 = 2;  // the view only: no new analysis of the synthetic waveform
  ASSERT_TRUE(kt::press(sv::igetvalue1));
  EXPECT_EQ(brenok::i_dum, 3);
  EXPECT_EQ(brenok::i_cursor, 0);
  EXPECT_TRUE(kt::active(sv::igetvalue1));
  const double x = kit::xinvrs(kt::pixel_x(sv::iatt, 4.0)), y = kit::yinvrs(kt::pixel_y(sv::iatt, 5.95));
  const std::string want = ">>  " + std::string(rt::trim(brenok::cursor_x_text(x))) + "  " +
                           std::string(rt::trim(brenok::cursor_y_text(y)));
  const auto lines = log_lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "??  Pick coordinates on graph");
  EXPECT_EQ(lines.back(), want);
  EXPECT_TRUE(std::regex_match(lines.back(), std::regex(">>  X = +[34]\\.\\d{3}  Y = +5\\.9\\d{2}")))
      << lines.back();
  EXPECT_EQ(kt::text(sv::igetvalx), rt::trim(brenok::cursor_x_text(x)));

  // Temperature Time offers no read-out; without a dataset nothing happens.
  const std::size_t n = log_lines().size();
  sv::i_choose_graph2 = 13;
  sv::co2 = 2;
  ASSERT_TRUE(kt::press(sv::igetvalue1));
  EXPECT_EQ(log_lines().size(), n);
  EXPECT_TRUE(kt::active(sv::igetvalue1));
  sv::flag = 0;
  sv::i_choose_graph2 = 4;
  brenok::doplot_1(0);
  EXPECT_EQ(log_lines().size(), n);
}

TEST_F(ViewResults, GetValueWithoutAPickEndsByTheClock) {
  for (int k = 1; k <= kWaves; ++k) sv::vel(k) = 5.9 + 0.01 * k, sv::mean_noise(k) = 10;
  sv::i_choose_graph2 = 4;
  view_redraw();
  for (int i = 0; i < 1000; ++i) kt::queue_cursor_at(2.0, 5.93, 0);  // the pointer moves, no button
  brenok::cursor_time_limit = 0.2;
  const auto t0 = std::chrono::steady_clock::now();
  sv::co2 = 2;
  brenok::doplot_1(0);
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  brenok::cursor_time_limit = 4.0;
  EXPECT_GE(waited, 0.2);
  EXPECT_LT(waited, 3.0);
  EXPECT_GT(brenok::i_dum, 1);
  EXPECT_LT(brenok::i_dum, 1000);  // slept between polls
  EXPECT_EQ(log_lines().back().rfind(">>  X = ", 0), 0u) << log_lines().back();
}

TEST_F(ViewResults, EnlargedPanelsAndTheirReturn) {
  const int before = kt::redraw_count(sv::iatt);
  brenok::unblow_bre(0);  // no flag set: nothing, not even a redraw
  EXPECT_EQ(kt::redraw_count(sv::iatt), before);
  sv::co2 = 2;
  brenok::blow3_curwf(0);
  const int first = brenok::imug_temp;
  EXPECT_EQ(sv::i_blo3, 1);
  EXPECT_EQ(brenok::i_blo0, 0);  // cleared by the redraw
  EXPECT_FALSE(kt::active(sv::icwa));
  EXPECT_FALSE(kt::active(sv::iatt));
  sv::i_choose_graph2 = 13;
  sv::co2 = 2;
  brenok::blow7_curwf(0);
  EXPECT_NE(brenok::imug_temp, first);
  EXPECT_GT(kt::redraw_count(brenok::imug_temp), 0);  // Temperature Time drawn enlarged
  EXPECT_EQ(sv::i_blo7, 1);
  sv::co2 = 2;
  brenok::unblow_bre(0);
  EXPECT_EQ(sv::i_blo3, 0);
  EXPECT_EQ(sv::i_blo7, 1);
  EXPECT_TRUE(kt::active(sv::icwa));
  EXPECT_FALSE(kt::visible(brenok::imug_temp));
  sv::co2 = 2;
  brenok::unblow_bre(0);
  EXPECT_EQ(sv::i_blo7, 0);
}

struct PixelAt {
  int x, y;
};
// Pixels of the draw widget's picture where the lead-in's green (palette 4;
// no other curve of the window is green) shows.
std::vector<PixelAt> green_pixels(int draw) {
  std::vector<PixelAt> out;
  for (int x = 0; x < kt::image_width(draw); ++x)
    for (int y = 0; y < kt::image_height(draw); ++y) {
      const kt::Pixel p = kt::pixel(draw, x, y);
      if (p.g > p.r + 30 && p.g > p.b + 30) out.push_back({x, y});
    }
  return out;
}

TEST_F(ViewResults, CurrentWaveformWindowDrawsOnPlus) {
  // The raw waveform is +0.3 before 0.1 us and -0.3 from there on, except
  // that its first sample is +0.3 in any case; the filtered one is 0 but for
  // its last sample (0.5, for the ordinate range). The view starts at
  // -0.5 us. The lead-in follows the raw waveform up to 0.1 us and then stays
  // on its last point before 0.1 us: a level line at +0.3 that ends there.
  // With every sample at or after 0.1 us it stays on the first sample, a
  // single point, so nothing of it reaches into the view after 0.1 us.
  sv::lb_of = 1.5;
  struct Case {
    double first_time;  // time of sample 1 (0.05 us steps)
    double ends;        // time of the lead-in's last point
  };
  for (const Case& c : {Case{0.25, 0.25}, Case{-0.5, 0.05}}) {
    for (int i = 1; i <= kSamples; ++i) {
      sv::twi(kWaves, i) = c.first_time + 0.05 * (i - 1);
      sv::wave(kWaves, i) = i == 1 || sv::twi(kWaves, i) < 0.1 ? 0.3 : -0.3;
      sv::wave1(kWaves, i) = i == kSamples ? 0.5 : 0.0;
    }
    int drawn = -1;
    kt::on_loop("Current Waveform", [&](int) {
      EXPECT_EQ(kt::redraw_count(brenok::icwa2), 0);
      ASSERT_TRUE(kt::press(brenok::i_bcf));
      drawn = kt::redraw_count(brenok::icwa2);
      const int draw = brenok::icwa2, level = kt::pixel_y(draw, 0.3), end = kt::pixel_x(draw, c.ends);
      const std::vector<PixelAt> green = green_pixels(draw);
      for (const PixelAt& p : green) {
        ASSERT_LE(p.x, end + 3) << "lead-in after its last point; first sample at " << c.first_time;
        ASSERT_NEAR(p.y, level, 3) << "lead-in off the held value; first sample at " << c.first_time;
      }
      if (c.first_time < 0.1) {
        // The level line itself, across the samples before 0.1 us.
        for (double x : {-0.4, -0.2, 0.0}) {
          const int col = kt::pixel_x(draw, x);
          EXPECT_TRUE(std::any_of(green.begin(), green.end(), [col](const PixelAt& p) { return p.x == col; }))
              << "no lead-in at " << x << " us";
        }
      }
    });
    brenok::blow_curwf(0);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(brenok::title1, "WFM     6");
    EXPECT_EQ(brenok::txw1, 1.0 - 1.5);  // min(lb) - lb_of
    EXPECT_EQ(brenok::txw2, 4.0 + 6.0);  // max(rb) + rb_of
  }
}

}  // namespace
