// The Fitting and Interpolate graphs of the multi-file window, headless with
// the real gnuplot: model fits of three files with their result lists,
// captions, box and parameter file, a file that cannot be fitted, two
// Fitting graphs each drawing its own curve, the model list and captions,
// progress per file; the interpolation's slices in both display modes, its
// boxes, its caption and factor, its grey points and hidden files, and a
// file the smoothing cannot sample.
#include <gtest/gtest.h>
#include <filesystem>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/text.h"
#include "daskor_panel_fixture.h"
#include "multifile/daskor_graph_rows.h"
#include "multifile/daskor_graphs.h"
#include "multifile/graphs/daskor_fit_panel.h"
#include "multifile/graphs/daskor_fit_rows.h"
#include "plots/gnuplot_catalogue.h"

namespace {

using namespace daskor_test;
namespace kt = kit::test;

int pixels_from_column(int draw, int r, int g, int b, int x_from = 0) {
  int n = 0;
  for (int y = 0; y < kt::image_height(draw); ++y)
    for (int x = std::max(x_from, 0); x < kt::image_width(draw); ++x) {
      const auto p = kt::pixel(draw, x, y);
      n += std::abs(p.r - r) <= 12 && std::abs(p.g - g) <= 12 && std::abs(p.b - b) <= 12 ? 1 : 0;
    }
  return n;
}

// Pixels of the fitted curves' red (blended with what lies under it) from
// column x_from on.
int red_pixels(int draw, int x_from = 0) {
  int n = 0;
  for (int y = 0; y < kt::image_height(draw); ++y)
    for (int x = std::max(x_from, 0); x < kt::image_width(draw); ++x) {
      const auto p = kt::pixel(draw, x, y);
      n += p.r > 180 && p.g < 60 && p.b < 60 ? 1 : 0;
    }
  return n;
}

std::string last_message_box() {
  const auto d = kt::dialogs();
  return d.empty() ? "" : d.back().text;
}

class DaskorFitGraphsTest : public DaskorPanelTest {
 protected:
  const daskor::GraphRow& row(int g) { return daskor::graph_rows()[static_cast<size_t>(g - 1)]; }
  // Graph g on a calculation, as its list leaves it.
  void calculation(int g, int code) { ASSERT_TRUE(kt::choose(*row(g).w_method, code)); }
  // Files of `lines` lines: X = x(j) in column 1, Y = y(x, file) in column 2.
  void load_curves(int files, int lines, const std::function<double(int)>& x,
                   const std::function<double(double, int)>& y) {
    load_tables(files, lines, 3);
    for (int f = 1; f <= files; ++f)
      for (int j = 1; j <= lines; ++j) {
        sv::fmatrix(j, 1, f) = x(j);
        sv::fmatrix(j, 2, f) = y(x(j), f);
      }
  }
  static void update() { ASSERT_TRUE(kt::press(sv::iparam3)); }
  // The interpolation-factor entry of a count (10 ... 32000).
  static int factor_entry(int count) {
    const int counts[] = {10, 20, 50, 100, 200, 400, 600, 800, 1000, 1500, 2000, 4000, 8000, 16000, 32000};
    for (int k = 0; k < 15; ++k)
      if (counts[k] == count) return k + 1;
    return 0;
  }
};

// ---------------------------------------------------------------- Fitting

TEST_F(DaskorFitGraphsTest, ThreeModelsFillTheListsCaptionsBoxAndParameterFile) {
  struct Case {
    int model;
    std::vector<double> init;
    std::vector<std::vector<double>> p;  // a, b, c of files 1..3
    std::function<double(double, const std::vector<double>&)> f;
    const char* upper;
  } cases[] = {
      {2,
       {1, 1},
       {{1.5, 0.25}, {1.5, 0.25}, {-2.0, 0.75}},
       [](double x, auto& p) { return p[0] + p[1] * x; },
       "Fit: y(x) = a+b*x"},
      {3,
       {1, 1, 1},
       {{1.0, -0.5, 0.2}, {2.0, 0.3, -0.05}, {0.5, 1.0, 0.0}},
       [](double x, auto& p) { return p[0] + p[1] * x + p[2] * x * x; },
       "Fit: y(x) = a+b*x+c*x^2"},
      {9,
       {1.5, 4},
       {{2.0, 5.0}, {1.2, 4.5}, {3.0, 6.0}},
       [](double x, auto& p) { return 1 / (1 + std::exp(-p[0] * (x - p[1]))); },
       "Fit: y(x) = 1/(1+exp(-a*(x-b)))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("model " + std::to_string(c.model));
    load_curves(
        3, 60, [](int j) { return 10.0 * (j - 1) / 59; },
        [&](double x, int f) {
          return c.f(x, c.p[static_cast<size_t>(f - 1)]) + 1e-3 * std::sin(12.9898 * x);
        });
    calculation(1, 5);
    ASSERT_TRUE(kt::choose(*row(1).w_reglin, c.model));
    for (size_t k = 0; k < c.init.size(); ++k)
      ASSERT_TRUE(kt::type_text(*row(1).w_c[k], rt::fmt("(F6.2)", c.init[k]).substr(0, 6)));
    kt::clear_dialogs();
    update();
    EXPECT_EQ(last_message_box(), "SUCCESS: All fitting parameters were found and saved in||" + sv::jname(4) +
                                      "/fitting_parameters.txt");
    EXPECT_EQ(kt::label(sv::i_fit1), c.upper);
    const int lists[4] = {sv::i_fit5, sv::i_fit6, sv::i_fit7, sv::i_fit8};
    const size_t np = c.p[0].size();
    for (int f = 1; f <= 3; ++f) {
      for (size_t k = 0; k < 4; ++k) {
        const double want = k < np ? c.p[static_cast<size_t>(f - 1)][k] : 0.0;
        EXPECT_NEAR(list_value(lists[k], f), want, 0.01 * (1 + std::fabs(want))) << f << " " << k;
      }
      EXPECT_EQ(list_value(sv::i_fit2, f), 60 - static_cast<int>(np));
      EXPECT_LT(list_value(sv::i_fit3, f), 5e-3);
    }
    for (int f = 4; f <= 10; ++f)
      for (int w : {sv::i_fit2, sv::i_fit3, sv::i_fit4, sv::i_fit5, sv::i_fit6, sv::i_fit7, sv::i_fit8})
        EXPECT_EQ(list_value(w, f), 0.0) << f;
    const auto lines = kolva_test::split_lines(tree.read("tables/fitting_parameters.txt"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], " File# a  b  c  d  Err(a)  Err(b)  Err(c)  Err(d)");
    // The fitted curves are drawn in red over the data.
    EXPECT_GT(red_pixels(sv::imug1), 30);
  }
}

// A parameter file that cannot be written is never reported as saved.
TEST_F(DaskorFitGraphsTest, AParameterFileThatCannotBeWrittenIsNotCalledSaved) {
  load_curves(
      2, 40, [](int j) { return j; }, [](double x, int f) { return 1.5 + 0.25 * x + f; });
  const std::string file = std::string(rt::trim(sv::jname(4))) + "/fitting_parameters.txt";
  std::filesystem::create_directories(file);  // a folder where the file would go
  calculation(1, 5);
  kt::clear_dialogs();
  update();
  EXPECT_EQ(last_message_box(),
            "All fitting parameters were found.||?? The parameters could not be saved in||" + file);
  EXPECT_NEAR(list_value(sv::i_fit5, 1), 2.5, 1e-6);
}

TEST_F(DaskorFitGraphsTest, AFileThatCannotBeFittedIsTheOnlyOneInTheBox) {
  load_curves(
      3, 40, [](int j) { return j; }, [](double x, int f) { return 1.5 + 0.25 * x + f; });
  sv::nlinef(2) = 1;  // one point for two parameters
  calculation(1, 5);
  kt::clear_dialogs();
  update();
  EXPECT_EQ(last_message_box(),
            "ERROR: Fit could not converge for dataset #        2" + std::string(32, ' ') +
                " ||SOLUTION 1 : Adjust initial values for fit parameters.|SOLUTION 2 : Use "
                "cursors to adjust the range of data to fit ||Parameters are saved in " +
                sv::jname(4) + "/fitting_parameters.txt");
  EXPECT_EQ(sv::error2(2), 2);
  EXPECT_EQ(list_value(sv::i_fit5, 2), 0.0);
  // The failed file has no curve of its own to draw (none at the origin).
  EXPECT_TRUE(std::isnan(sv::hfmatrix_g(1)(3, 2, 2)));
  EXPECT_EQ(sv::hfmatrix(3, 2, 2), 0.0);
  EXPECT_NEAR(list_value(sv::i_fit5, 3), 4.5, 1e-6);
  // While a graph is enlarged no box is shown; the fit still runs.
  sv::i_blo3 = 1;
  kt::clear_dialogs();
  daskor::fit_case(1);
  EXPECT_TRUE(kt::dialogs().empty());
  EXPECT_EQ(sv::error2(2), 2);
  sv::i_blo3 = 0;
}

// EXPORT of a Fitting graph on the shipped cooling runs writes the fitted
// line at each line's X from the fit's printed parameters, also when the
// graph's slot still holds the derivative an earlier UPDATE made (tables of
// at most 1000 lines keep their slot); it refuses, writing nothing, when the
// model shown is not the one fitted.
TEST_F(DaskorFitGraphsTest, ExportWritesTheFittedCurveAtEachLinesX) {
  const fs::path cooling = tree.path() / "w" / "Dilatometry" / "Cooling";
  load_cooling_runs(cooling, 3);
  // Graph 4: Dil(um) against Temp(C), first as a derivative, then fitted
  // with a line.
  calculation(4, 7);
  ASSERT_TRUE(kt::choose(*row(4).w_x, 2));
  ASSERT_TRUE(kt::choose(*row(4).w_y, 3));
  update();
  calculation(4, 5);
  ASSERT_TRUE(kt::choose(*row(4).w_reglin, 2));
  update();
  ASSERT_EQ(sv::error2(1), 0);
  ASSERT_TRUE(kt::press(sv::i_exp4_ope_m3));
  EXPECT_NE(message().find("SAVED as [_fit.txt]"), std::string::npos) << message();

  // File i's a and b as fitting_parameters.txt prints them.
  const auto params = kolva_test::split_lines(tree.read("w/Dilatometry/Cooling/fitting_parameters.txt"));
  ASSERT_EQ(params.size(), 4u);
  const std::string names[] = {"cool_005Ks", "cool_010Ks", "cool_020Ks"};
  for (int f = 1; f <= 3; ++f) {
    SCOPED_TRACE(names[f - 1]);
    std::istringstream p(params[static_cast<size_t>(f)]);
    int file = 0;
    double a = 0, b = 0;
    p >> file >> a >> b;
    ASSERT_EQ(file, f);
    const auto lines =
        kolva_test::split_lines(tree.read("w/Dilatometry/Cooling/" + names[f - 1] + "_fit.txt"));
    ASSERT_EQ(static_cast<long>(lines.size()), sv::nlinef(f) + 1L);
    EXPECT_NE(lines[0].find("  x_fit(Temp(C))  y_fit(Dil(um))"), std::string::npos) << lines[0];
    for (size_t k = 1; k < lines.size(); ++k) {
      std::istringstream in(lines[k]);
      double temp = 0, dil = 0, x = 0, y = 0, time = 0;
      in >> time >> temp >> dil >> x >> y;
      EXPECT_FLOAT_EQ(x, temp) << k;
      EXPECT_NEAR(y, a + b * temp, 1e-5 * (std::fabs(a) + std::fabs(b * temp))) << k << ": " << lines[k];
    }
  }

  // Another model shown than the one fitted: refused, the table kept.
  const std::string kept = tree.read("w/Dilatometry/Cooling/cool_005Ks_fit.txt");
  ASSERT_TRUE(kt::choose(*row(4).w_reglin, 3));
  ASSERT_TRUE(kt::press(sv::i_exp4_ope_m3));
  EXPECT_NE(
      message().find("the model or the X or Y column of Plot 4 changed since its fit: press UPDATE to fit "
                     "it again; no file written"),
      std::string::npos)
      << message();
  EXPECT_EQ(tree.read("w/Dilatometry/Cooling/cool_005Ks_fit.txt"), kept);
}

TEST_F(DaskorFitGraphsTest, TwoFittingGraphsEachDrawTheirOwnCurve) {
  // One file: X 0..90, Y = 1 + 0.5 X (graph 1, Line, 100 points) or a
  // parabola through the same points (graph 3, Parabola, 1000 points).
  load_curves(
      1, 91, [](int j) { return j - 1.0; }, [](double x, int) { return 1 + 0.5 * x + 1e-4 * x * x; });
  calculation(1, 5);
  kit::swglis(*row(1).w_intfac, factor_entry(100));
  calculation(3, 5);
  ASSERT_TRUE(kt::choose(*row(3).w_reglin, 3));
  kit::swglis(*row(3).w_intfac, factor_entry(1000));
  const double kept = sv::tflow_fmatrix(5, 2, 1, 1);
  update();
  ASSERT_EQ(sv::hfmatrix_g(1).extent(1), 100);
  ASSERT_EQ(sv::hfmatrix_g(3).extent(1), 1000);
  EXPECT_GT(red_pixels(sv::imug1), 30);
  EXPECT_GT(red_pixels(sv::imug3), 30);
  // 100 points are not fewer than the 91 lines: the slice keeps the data.
  EXPECT_EQ(sv::tflow_fmatrix(5, 2, 1, 1), kept);
  // The lists show graph 3's fit, and the captions name its model.
  EXPECT_NEAR(list_value(sv::i_fit7, 1), 1e-4, 1e-6);
  EXPECT_EQ(kt::label(sv::i_fit1), "Fit: y(x) = a+b*x+c*x^2");
  // A redraw with another factor in the list draws graph 1's own 100 points.
  kit::swglis(*row(1).w_intfac, factor_entry(10));
  ASSERT_TRUE(kt::move_scale(sv::id3_wf, 100));
  EXPECT_GT(red_pixels(sv::imug1), 30);
}

TEST_F(DaskorFitGraphsTest, FactorTenDrawsNineSamples) {
  load_curves(
      1, 91, [](int j) { return j - 1.0; }, [](double x, int) { return 1 + 0.5 * x; });
  calculation(1, 5);
  kit::swglis(*row(1).w_intfac, factor_entry(10));
  kit::swglis(sv::i_auto_axis1, 1);
  const double kept = sv::tflow_fmatrix(11, 1, 1, 1);
  update();
  ASSERT_EQ(sv::hfmatrix_g(1).extent(1), 10);
  // Samples at X 0, 10, ..., 90: the curve ends at the ninth, X 80; the
  // slice's first 10 lines hold the samples.
  EXPECT_DOUBLE_EQ(sv::hfmatrix_g(1)(9, 1, 1), 80.0);
  EXPECT_DOUBLE_EQ(sv::tflow_fmatrix(9, 1, 1, 1), 80.0);
  EXPECT_DOUBLE_EQ(sv::tflow_fmatrix(11, 1, 1, 1), kept);
  const int x80 = kt::pixel_x(sv::imug1, 80.0), x85 = kt::pixel_x(sv::imug1, 85.0);
  EXPECT_GT(red_pixels(sv::imug1), 30);
  EXPECT_GT(red_pixels(sv::imug1, x80 - 20) - red_pixels(sv::imug1, x80 - 2), 0);
  EXPECT_EQ(red_pixels(sv::imug1, x85), 0);
  EXPECT_EQ(sv::title2, "Fitting");
}

TEST_F(DaskorFitGraphsTest, ModelListCaptionsAndProgressPerFile) {
  const auto& rows = daskor::fit_model_rows();
  const auto models = gnuplot::fit_models();
  std::vector<std::string> entries;
  for (size_t k = 0; k < rows.size(); ++k) {
    entries.push_back(rows[k].list_entry);
    EXPECT_EQ(models[k].list_text, rows[k].list_entry) << k;
  }
  EXPECT_EQ(kt::items(sv::fip6_m3), entries);
  EXPECT_EQ(kt::selected(sv::fip6_m3), 2);
  load_curves(
      3, 30, [](int j) { return j; }, [](double x, int f) { return f + 0.5 * x; });
  calculation(1, 5);
  struct Pick {
    int model;
    const char *upper, *lower;
  } picks[] = {{10, "Fit:", "y(x) = 1-1/(1+exp(-a*(x-b)))"},
               {5, "Fit: y(x) = 1/(b*sqrt(pi*2))*", "   exp(-((x-a)^2)/(2*b^2)"},
               {1, "Fit: y(x) = a", ""},
               {11, "Fit: y(x) = a*exp(-x/b)+c", ""}};
  for (const Pick& p : picks) {
    ASSERT_TRUE(kt::choose(sv::fip6_m3, p.model));
    EXPECT_EQ(kt::label(sv::i_fit1), p.upper) << p.model;
    EXPECT_EQ(kt::label(sv::i_fit1p), p.lower) << p.model;
  }
  daskor::attribut_fit(18);
  EXPECT_EQ(sv::c_fit1, "Fit: y(x) = a*exp(-x/b)+c");
  // One progress value per file.
  ASSERT_TRUE(kt::choose(sv::fip6_m3, 2));
  std::vector<double> seen;
  kit::swgval(sv::id_progress, 0);
  kt::on_poll([&] {
    const double v = kt::value(sv::id_progress);
    if (v != 0 && (seen.empty() || seen.back() != v)) seen.push_back(v);
  });
  update();
  kt::on_poll({});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NEAR(seen[0], 100.0 / 3, 1e-9);
  EXPECT_NEAR(seen[1], 200.0 / 3, 1e-9);
  EXPECT_EQ(seen[2], 100.0);
}

// ---------------------------------------------------------------- Interpolate

class DaskorInterpolateTest : public DaskorFitGraphsTest {
 protected:
  // One or two files of 1500 lines, X = line, Y = 2 X (+ 100 for file 2).
  void load_long(int files = 1) {
    load_curves(
        files, 1500, [](int j) { return j; }, [](double x, int f) { return 2 * x + 100.0 * (f - 1); });
  }
  void interpolate(int g, int count, int method = 2) {
    calculation(g, 6);
    ASSERT_TRUE(kt::choose(*row(g).w_intfac, factor_entry(count)));
    ASSERT_TRUE(kt::choose(*row(g).w_fitm, method));
  }
};

TEST_F(DaskorInterpolateTest, IndividualModePadsOrEnlargesTheStore) {
  load_long();
  interpolate(1, 100);
  update();
  ASSERT_EQ(sv::gfmatrix.extent(1), 100);
  for (int j : {1, 50, 99}) EXPECT_EQ(sv::tflow_fmatrix(j, 2, 1, 1), sv::gfmatrix(j, 2, 1)) << j;
  for (int j : {100, 101, 1500}) EXPECT_EQ(sv::tflow_fmatrix(j, 2, 1, 1), sv::gfmatrix(100, 2, 1)) << j;
  EXPECT_NEAR(sv::gfmatrix(100, 1, 1), 1500.0, 1e-6);
  EXPECT_NEAR(sv::gfmatrix(40, 2, 1), 2 * sv::gfmatrix(40, 1, 1), 1e-5 * sv::gfmatrix(40, 2, 1));
  // 2000 points: a store of 2000 lines; graph 2's data slice is kept.
  calculation(2, 2);
  interpolate(1, 2000);
  update();
  EXPECT_EQ(sv::tflow_fmatrix.extent(1), 2000);
  EXPECT_EQ(sv::interalloc, 1);
  EXPECT_EQ(sv::tflow_fmatrix(2000, 1, 1, 1), sv::gfmatrix(2000, 1, 1));
  EXPECT_EQ(sv::tflow_fmatrix(1500, 2, 1, 2), 3000.0);
  EXPECT_EQ(sv::tflow_fmatrix(700, 2, 1, 2), 1400.0);
}

TEST_F(DaskorInterpolateTest, ContinuousModeLowersTheFactorAndFillsTheWholeSlice) {
  load_long();
  ASSERT_TRUE(kt::choose(sv::id_flow, 2));  // graph 1 on Plot XY
  interpolate(2, 2000);
  kt::clear_dialogs();
  update();
  const auto d = kt::dialogs();
  ASSERT_GE(d.size(), 2u);
  EXPECT_EQ(d[0].text, rt::trim(daskor::factor_message(1499)));
  EXPECT_NE(d[0].text.find(" changed to      1499|"), std::string::npos);
  EXPECT_EQ(d[1].text.substr(0, 17), "INTERPOLATION: ||");
  EXPECT_EQ(sv::gfmatrix.extent(1), 1499);
  EXPECT_EQ(sv::tflow_fmatrix(1498, 1, 1, 2), sv::gfmatrix(1498, 1, 1));
  EXPECT_EQ(sv::tflow_fmatrix(1499, 1, 1, 2), sv::gfmatrix(1499, 1, 1));
  EXPECT_EQ(sv::tflow_fmatrix(1500, 1, 1, 2), sv::gfmatrix(1499, 1, 1));
  // The graph draws every row of its stage: nothing at the origin.
  EXPECT_EQ(sv::sx1.extent(1), 1500);
  for (int i = 1; i <= 1500; ++i) ASSERT_GT(sv::sx1(i, 1), 0.5) << i;
}

TEST_F(DaskorInterpolateTest, BoundsBoxTellsBothModes) {
  const std::string both =
      "INTERPOLATION: ||The bound for interpolation are set as follow: |||AXIS:AUTO mode: Auto set by the "
      "two "
      "windowing bars||X minimum is X value at line         1|X maximum is X value at line      "
      "1500|||AXIS:MANUAL "
      "mode: User input from the X axis scaling ||X minimum is  0.25000000E+02|X maximum is  "
      "0.75000000E+03|||";
  load_long();
  interpolate(1, 200);
  ASSERT_TRUE(kt::type_text(sv::i_auto_xmin1, "25"));
  ASSERT_TRUE(kt::type_text(sv::i_auto_xmax1, "750"));
  kt::clear_dialogs();
  update();
  EXPECT_EQ(last_message_box(),
            both +
                "-------------------------------------|MODE IS CURRENTLY SET TO AXIS:AUTO |"
                "-------------------------------------|");
  // MANUAL with an empty maximum, or one that is not one finite number: the
  // previous maximum is told and used.
  kit::swglis(sv::i_auto_axis1, 2);
  for (const char* typed : {"", "900 950", "nan", "1,5"}) {
    SCOPED_TRACE(typed);
    ASSERT_TRUE(kt::type_text(sv::i_auto_xmax1, typed));
    kt::clear_dialogs();
    daskor::interpolate_case(1);
    EXPECT_EQ(
        last_message_box(),
        both +
            "(ATTENTION: Interpolation with AXIS:MANUAL option is only applicable in cspline and acspline "
            "mode.)||-------------------------------------|MODE IS CURRENTLY SET TO AXIS:MANUAL |"
            "-------------------------------------|");
    EXPECT_NEAR(sv::gfmatrix(1, 1, 1), 25.0, 1e-6);
    EXPECT_NEAR(sv::gfmatrix(200, 1, 1), 750.0, 1e-6);
  }
}

TEST_F(DaskorInterpolateTest, CaptionFactorGreyPointsAndHiddenFiles) {
  load_long(2);
  interpolate(1, 200);
  update();
  sv::a_intfac = 7;
  daskor::sub_doplot3(1, 0);
  EXPECT_EQ(sv::a_intfac, 200);
  EXPECT_EQ(sv::title2, "Interp.    200");
  EXPECT_GT(pixels_from_column(sv::imug1, 170, 170, 170), 50);
  EXPECT_GT(pixels_from_column(sv::imug1, 40, 40, 40), 30);
  EXPECT_GT(pixels_from_column(sv::imug1, 255, 85, 85), 30);
  // File 2 hidden: neither its curve nor its points, nor its range.
  const double ymax = sv::ymax_sm(1);
  sv::i_wfil0(2) = 0;
  daskor::sub_doplot3(1, 0);
  EXPECT_EQ(pixels_from_column(sv::imug1, 255, 85, 85), 0);
  EXPECT_LT(sv::ymax_sm(1), ymax);
  // Bars draw symbols of the curve, never bars.
  sv::i_wfil0(2) = 1;
  daskor::plot_smooth(1, 2, sv::imug1, 3, 1, 8, sv::a_intfac, 1);
  EXPECT_GT(pixels_from_column(sv::imug1, 255, 85, 85), 10);
}

TEST_F(DaskorInterpolateTest, AFileWithoutSamplesIsNamedAndNotDrawnAtTheOrigin) {
  load_curves(
      2, 40, [](int j) { return j; }, [](double x, int f) { return 10 + x + f; });
  sv::nlinef(2) = 1;
  interpolate(1, 20);
  update();
  for (int i = 1; i <= 20; ++i) EXPECT_TRUE(std::isnan(sv::gfmatrix(i, 2, 2))) << i;
  EXPECT_NEAR(sv::gfmatrix(20, 1, 1), 40.0, 1e-6);
  bool named = false;
  for (const auto& line : status_log())
    named = named || after_stamp(line) == "  Interpolate 1: no interpolated points for file(s) 2 table_2.txt";
  EXPECT_TRUE(named);
}

}  // namespace
