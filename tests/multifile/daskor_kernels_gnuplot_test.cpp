// The multi-file calculations that run gnuplot, with the real gnuplot: the
// lever rule on synthetic dilatations, catalogue fits of several files with
// their parameter file, and the per-column smoothing tables.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/array.h"
#include "core/process.h"
#include "core/scratch.h"
#include "multifile/kernels/zupelbox_daskor_fits.h"
#include "multifile/kernels/zupelbox_daskor_functions.h"
#include "multifile/kernels/zupelbox_daskor_lever.h"
#include "multifile/kernels/zupelbox_daskor_smoothing.h"
#include "plots/gnuplot_catalogue.h"

namespace {

namespace fs = std::filesystem;
using M = rt::Array3<double>;

// The two straight states of the dilatations: relative length against
// temperature (C), the low-temperature state and the high-temperature one.
double low_state(double x) { return 0.01 + 1.2e-5 * x; }
double high_state(double x) { return -0.002 + 2.0e-5 * x; }
// Fraction of the low-temperature state: 1 up to 600 C, 0 from 800 C.
double low_fraction(double x) { return std::clamp((800.0 - x) / 200.0, 0.0, 1.0); }
double dilatation(double x) {
  const double f = low_fraction(x);
  return f * low_state(x) + (1.0 - f) * high_state(x);
}

struct Curve {
  M in, out;
  rt::Array1<int> nlinef;
  explicit Curve(const std::vector<std::pair<double, double>>& xy) {
    const int n = static_cast<int>(xy.size());
    in.allocate(n + 3, 2, 1);  // lines above the file hold zeros
    out.allocate(n + 3, 2, 1);
    nlinef.allocate(1);
    nlinef(1) = n;
    for (int j = 1; j <= n; ++j) {
      in(j, 1, 1) = xy[static_cast<std::size_t>(j - 1)].first;
      in(j, 2, 1) = xy[static_cast<std::size_t>(j - 1)].second;
    }
  }
  // Line of the first x equal to t after line `from`.
  int line_of(double t, int from = 0) const {
    for (int j = from + 1; j <= nlinef(1); ++j)
      if (in(j, 1, 1) == t) return j;
    return 0;
  }
};

TEST(DaskorLeverRule, HeatingAndCoolingGiveTheKnownFractions) {
  kolva_test::TempTree tree;
  // Heating from 100 to 1000 C by 5 C; limits 200/500 (low state) and
  // 850/950 (high state).
  std::vector<std::pair<double, double>> heat;
  for (int j = 0; j <= 180; ++j) heat.push_back({100.0 + 5 * j, dilatation(100.0 + 5 * j)});
  Curve h(heat);
  EXPECT_EQ(zupelbox::gnuplot_normalize({h.in, h.nlinef, 1, 2}, {"", {}, {}},
                                        {.xaxis = 1,
                                         .yaxis = 2,
                                         .zaxis = 2,
                                         .wf1_m3 = 1,
                                         .wf_m3 = 181,
                                         .d_mc1_m3 = 200,
                                         .d_mc2_m3 = 500,
                                         .d_mc3_m3 = 850,
                                         .d_mc4_m3 = 950,
                                         .a_norma = zupelbox::lever_heat},
                                        h.out),
            zupelbox::lever_done);
  // The graph shows 1 - fraction of the low state: 0, 0.5, 1 at 400, 700, 900 C.
  EXPECT_NEAR(h.out(h.line_of(400), 2, 1), 0.0, 1e-6);
  EXPECT_NEAR(h.out(h.line_of(700), 2, 1), 0.5, 1e-6);
  EXPECT_NEAR(h.out(h.line_of(900), 2, 1), 1.0, 1e-6);
  EXPECT_EQ(h.out(1, 2, 1), 0.0);    // up to s1: fraction 1
  EXPECT_EQ(h.out(181, 2, 1), 1.0);  // after e2: fraction 0

  // Heating to 1000 C by 10 C (values that fit neither line), then cooling
  // by 5 C: the high state is crossed first, so its fraction is shown as
  // 1 - fraction: 0 at 900 C, 0.5 at 700 C, 1 at 400 C; the heating part
  // lies before the searches' start and shows 0.
  std::vector<std::pair<double, double>> cool;
  for (int j = 0; j <= 90; ++j) cool.push_back({100.0 + 10 * j, 0.5});
  for (int j = 1; j <= 180; ++j) cool.push_back({1000.0 - 5 * j, dilatation(1000.0 - 5 * j)});
  Curve c(cool);
  EXPECT_EQ(zupelbox::gnuplot_normalize({c.in, c.nlinef, 1, 2}, {"", {}, {}},
                                        {.xaxis = 1,
                                         .yaxis = 2,
                                         .zaxis = 2,
                                         .wf1_m3 = 1,
                                         .wf_m3 = 271,
                                         .d_mc1_m3 = 200,
                                         .d_mc2_m3 = 500,
                                         .d_mc3_m3 = 850,
                                         .d_mc4_m3 = 950,
                                         .a_norma = zupelbox::lever_cool},
                                        c.out),
            zupelbox::lever_done);
  const int top = 91;
  EXPECT_NEAR(c.out(c.line_of(900, top), 2, 1), 0.0, 1e-6);
  EXPECT_NEAR(c.out(c.line_of(700, top), 2, 1), 0.5, 1e-6);
  EXPECT_NEAR(c.out(c.line_of(400, top), 2, 1), 1.0, 1e-6);
  for (int j = 1; j <= top; ++j) EXPECT_EQ(c.out(j, 2, 1), 0.0) << j;
  EXPECT_EQ(c.out(271, 2, 1), 1.0);
}

constexpr double pi = std::numbers::pi;

struct FitCase {
  int reglin;
  std::vector<std::vector<double>> p;  // true a, b, c of files 1..3
  std::vector<double> init;
  std::function<double(double, const std::vector<double>&)> f;
};

// Three files of 40, 60 and 80 lines, x from 0.5 to 10 on every file.
struct FitData {
  M in, h;
  rt::Array1<int> nlinef;
  FitData(const FitCase& c, int intfac, std::vector<int> counts = {40, 60, 80}) {
    in.allocate(80, 3, 3);
    h.allocate(intfac, 3, 3);
    nlinef.allocate(3);
    for (int i = 1; i <= 3; ++i) {
      const int n = counts[static_cast<std::size_t>(i - 1)];
      nlinef(i) = n;
      for (int j = 1; j <= n; ++j) {
        const double x = 0.5 + 9.5 * (j - 1) / (n - 1);
        in(j, 1, i) = 7.0;  // a column the fit does not use
        in(j, 2, i) = x;
        in(j, 3, i) = c.f(x, c.p[static_cast<std::size_t>(i - 1)]);
      }
    }
  }
};

using zupelbox::FitResults;

// Parameter k (0 for a) of the results, its error and its relative error.
const rt::Fixed1<double, 10>& value(const FitResults& r, int k) {
  const rt::Fixed1<double, 10>* v[] = {&r.d_a_v1, &r.d_a_v2, &r.d_a_v3, &r.d_a_v4};
  return *v[k];
}
const rt::Fixed1<double, 10>& error(const FitResults& r, int k) {
  const rt::Fixed1<double, 10>* v[] = {&r.d_a_ase1, &r.d_a_ase2, &r.d_a_ase3, &r.d_a_ase4};
  return *v[k];
}
const rt::Fixed1<double, 10>& percent(const FitResults& r, int k) {
  const rt::Fixed1<double, 10>* v[] = {&r.d_a_pc1, &r.d_a_pc2, &r.d_a_pc3, &r.d_a_pc4};
  return *v[k];
}

void fit(FitData& d, const FitCase& c, FitResults& r, int intfac, int wf) {
  const auto& i0 = c.init;
  zupelbox::gnuplot_fitting({d.in, d.nlinef, 3, 3},
                            {.xaxis = 2,
                             .yaxis = 3,
                             .wf1 = 1,
                             .wf = wf,
                             .d_c1 = i0[0],
                             .d_c2 = i0[1],
                             .d_c3 = i0.size() > 2 ? i0[2] : 0.0,
                             .reglin = c.reglin,
                             .intfac = intfac,
                             .countfit = 1,
                             .jname = "./set"},
                            d.h, r);
}

// The numbers of the lines of fitting_parameters.txt after its header.
std::vector<std::vector<double>> parameter_lines(const kolva_test::TempTree& tree) {
  const auto lines = kolva_test::split_lines(tree.read("set/fitting_parameters.txt"));
  EXPECT_FALSE(lines.empty());
  if (lines.empty()) return {};
  EXPECT_EQ(lines[0], " File# a  b  c  d  Err(a)  Err(b)  Err(c)  Err(d)");
  std::vector<std::vector<double>> out;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    std::istringstream s(lines[k]);
    std::vector<double> v;
    for (double x; s >> x;) v.push_back(x);
    out.push_back(v);
  }
  return out;
}

TEST(DaskorFits, ThreeModelsOnThreeFilesOfDifferentLengths) {
  kolva_test::TempTree tree;
  fs::create_directories("set");
  auto normal = [](double x, const std::vector<double>& p) {
    return 1 / (p[1] * std::sqrt(2 * pi)) * std::exp(-(x - p[0]) * (x - p[0]) / (2 * p[1] * p[1]));
  };
  const FitCase cases[] = {
      {2,
       {{1.5, 0.8}, {2.0, 0.5}, {-1.0, 1.2}},
       {1.0, 1.0},
       [](double x, auto& p) { return p[0] + p[1] * x; }},
      {5, {{5.0, 1.2}, {4.0, 1.0}, {6.0, 1.5}}, {5.0, 1.2}, normal},
      {11,
       {{3.0, 2.5, 1.0}, {2.0, 2.0, 0.5}, {4.0, 3.0, 1.5}},
       {3.0, 2.5, 1.0},
       [](double x, auto& p) { return p[0] * std::exp(-x / p[1]) + p[2]; }},
  };
  const int intfac = 25;
  for (const auto& c : cases) {
    SCOPED_TRACE("model " + std::to_string(c.reglin));
    FitData d(c, intfac);
    FitResults r;
    fit(d, c, r, intfac, 40);
    const auto file = parameter_lines(tree);
    ASSERT_EQ(file.size(), 3u);
    const int np = static_cast<int>(c.p[0].size());
    for (int i = 1; i <= 3; ++i) {
      SCOPED_TRACE("file " + std::to_string(i));
      const auto& p = c.p[static_cast<std::size_t>(i - 1)];
      EXPECT_EQ(r.error2(i), 0);
      EXPECT_EQ(r.i_ndf(i), 40 - np);
      EXPECT_LT(r.d_rms(i), 1e-6);
      const auto& line = file[static_cast<std::size_t>(i - 1)];
      ASSERT_EQ(line.size(), 9u);
      EXPECT_EQ(line[0], i);
      for (int k = 0; k < 4; ++k) {
        const double want = k < np ? p[static_cast<std::size_t>(k)] : 0.0;
        EXPECT_NEAR(value(r, k)(i), want, 1e-6 * (1 + std::fabs(want))) << k;
        EXPECT_NEAR(line[static_cast<std::size_t>(1 + k)], want, 1e-5 * (1 + std::fabs(want))) << k;
      }
      // The curve spans the file's own x range (its zero lines above
      // nlinef do not pull the start to 0) and follows the model.
      EXPECT_DOUBLE_EQ(d.h(1, 2, i), 0.5);
      EXPECT_DOUBLE_EQ(d.h(intfac, 2, i), 10.0);
      for (int j = 1; j <= intfac; ++j)
        EXPECT_NEAR(d.h(j, 3, i), c.f(d.h(j, 2, i), p), 1e-5 * (1 + std::fabs(c.f(d.h(j, 2, i), p))));
      EXPECT_EQ(d.h(5, 1, i), 0.0);
    }
  }
}

TEST(DaskorFits, AFileThatCannotBeFittedIsNamed) {
  kolva_test::TempTree tree;
  fs::create_directories("set");
  const FitCase line{2, {{1.5, 0.8}, {2.0, 0.5}, {-1.0, 1.2}}, {1.0, 1.0}, [](double x, auto& p) {
                       return p[0] + p[1] * x;
                     }};
  // A first fit of every file succeeds; then file 2 has a single line:
  // fewer points than parameters, gnuplot stops, and the results of the
  // first fit must not stand for it.
  const int intfac = 10;
  FitResults r;
  FitData good(line, intfac, {40, 40, 80});
  fit(good, line, r, intfac, 40);
  ASSERT_NEAR(value(r, 0)(2), 2.0, 1e-6);
  FitData d(line, intfac, {40, 2, 80});
  d.nlinef(2) = 1;
  kolva_test::CaptureStdout cap;
  fit(d, line, r, intfac, 40);
  EXPECT_NE(cap.finish().find("?? Fitting: the fit of file 2 failed"), std::string::npos);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(r.error2(i), i == 2 ? 2 : 0) << i;
  EXPECT_NEAR(value(r, 1)(3), 1.2, 1e-6);
  // Nothing of file 1 or of the earlier fit is taken for file 2.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(value(r, k)(2) + error(r, k)(2) + percent(r, k)(2), 0.0) << k;
  EXPECT_EQ(r.i_ndf(2), 0);
  EXPECT_EQ(r.d_rms(2), 0.0);
  for (int j = 1; j <= intfac; ++j) EXPECT_EQ(d.h(j, 3, 2), 0.0);
  const auto file = parameter_lines(tree);
  ASSERT_EQ(file.size(), 3u);
  EXPECT_EQ(file[1], (std::vector<double>{2, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_NEAR(file[2][1], -1.0, 1e-5);
}

// The files are fitted by several gnuplot processes at once: results,
// curves, the parameter file and the working files left are those of one
// process fitting file after file, also with a file that cannot be fitted.
TEST(DaskorFits, ThreeProcessesGiveWhatOneGives) {
  kolva_test::TempTree tree;
  fs::create_directories("set");
  const FitCase decay{11,
                      {{3.0, 2.5, 1.0}, {2.0, 2.0, 0.5}, {4.0, 3.0, 1.5}},
                      {3.0, 2.5, 1.0},
                      [](double x, auto& p) { return p[0] * std::exp(-x / p[1]) + p[2]; }};
  const int intfac = 20;
  struct Run {
    FitResults r;
    std::vector<double> curves;
    std::string parameters, scratch, table;
  };
  const auto run = [&](int processes) {
    tree.write("lib/kolva_settings.txt", "gnuplot_processes = " + std::to_string(processes) + "\n");
    FitData d(decay, intfac, {40, 2, 80});
    d.nlinef(2) = 1;
    Run out;
    kolva_test::CaptureStdout cap;
    fit(d, decay, out.r, intfac, 40);
    EXPECT_NE(cap.finish().find("?? Fitting: the fit of file 2 failed"), std::string::npos);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= intfac; ++j) out.curves.push_back(d.h(j, 2, i)), out.curves.push_back(d.h(j, 3, i));
    out.parameters = tree.read("set/fitting_parameters.txt");
    out.scratch = tree.read(rt::scratch("tmp/temp.txt"));
    out.table = tree.read(rt::scratch("tmp/temp_2.txt"));
    return out;
  };
  const Run one = run(1), three = run(3);
  ASSERT_FALSE(one.parameters.empty());
  EXPECT_EQ(three.parameters, one.parameters);
  EXPECT_EQ(three.curves, one.curves);
  EXPECT_FALSE(one.table.empty());
  EXPECT_EQ(three.table, one.table);
  EXPECT_EQ(three.scratch, one.scratch);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(three.r.error2(i), one.r.error2(i)) << i;
    EXPECT_EQ(three.r.i_ndf(i), one.r.i_ndf(i)) << i;
    EXPECT_EQ(three.r.d_rms(i), one.r.d_rms(i)) << i;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(value(three.r, k)(i), value(one.r, k)(i)) << i << " " << k;
  }
  EXPECT_FALSE(fs::exists(rt::scratch("tmp/temp.txt.p1")));
}

// The value the export computes for each model of the catalogue is the value
// gnuplot gives for the model's own definition line, and it has none where
// the line has no real value.
TEST(DaskorFits, ModelValuesAreThoseOfTheCatalogueLinesInGnuplot) {
  kolva_test::TempTree tree;
  const auto models = gnuplot::fit_models();
  const double a = 1.3, b = 0.7, c = 2.1, d = 1.9;
  const double xs[] = {0.5, 1.0, 2.5, 4.0};
  std::string script = "set print 'values.txt'\n";
  script += "a = 1.3\nb = 0.7\nc = 2.1\nd = 1.9\n";
  for (std::size_t m = 0; m < models.size(); ++m) {
    script += std::string(models[m].function_line) + "\n";
    for (double x : xs) script += "print sprintf('%.17g', y(" + std::to_string(x) + "))\n";
  }
  tree.write("values.gp", script);
  ASSERT_EQ(rt::run({"gnuplot", "values.gp"}), 0);
  std::istringstream in(tree.read("values.txt"));
  for (std::size_t m = 0; m < models.size(); ++m)
    for (double x : xs) {
      double want = 0;
      ASSERT_TRUE(in >> want) << models[m].list_text;
      const double got = zupelbox::fit_model_value(static_cast<int>(m + 1), a, b, c, d, x);
      EXPECT_NEAR(got, want, 1e-12 * (1 + std::fabs(want))) << models[m].list_text << " at " << x;
    }
  // No real value: logarithms and fractional powers of negative numbers,
  // and a model outside the catalogue.
  for (int m : {7, 8, 15, 17})
    EXPECT_FALSE(std::isfinite(zupelbox::fit_model_value(m, a, b, c, d, -2.0))) << m;
  EXPECT_TRUE(std::isnan(zupelbox::fit_model_value(18, a, b, c, d, 1.0)));
}

TEST(DaskorSmoothing, TwelveColumnsLeaveNoTable) {
  kolva_test::TempTree tree;
  // Column 1 is X = j; column k holds k X + 1. File 1 has 25 lines, file 2 30.
  M in, g;
  in.allocate(30, 12, 2);
  rt::Array1<int> nlinef;
  nlinef.allocate(2);
  nlinef(1) = 25;
  nlinef(2) = 30;
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= nlinef(i); ++j)
      for (int k = 1; k <= 12; ++k) in(j, k, i) = k == 1 ? j : k * j + 1.0;
  const int intfac = 10;
  auto tables_left = [] {
    int left = 0;
    for (int k = 1; k <= 12; ++k) left += fs::exists(rt::scratch("tmp/temp_") + std::to_string(k) + ".txt");
    return left;
  };
  struct Case {
    int fitmod, i_cursor2;
    double xmin, xmax, x_first, x_last;
  } cases[] = {
      {2, 1, 3, 7, 1, 20},  // points 0..19: lines 1..20
      {2, 2, 0, 7, 1, 20},  // manual axis with a bound of 0: the windowing lines
      {2, 2, 3, 7, 3, 7},   // manual axis: its x range
      {1, 1, 0, 0, 1, 20},  // approximating splines, every point weighted 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.fitmod) + " axis mode " + std::to_string(c.i_cursor2));
    g.release();
    g.allocate(intfac, 12, 2);
    zupelbox::gnuplot_smoothing({in, nlinef, 2, 12},
                                {.intfac = intfac,
                                 .xaxis = 1,
                                 .wf = 19,
                                 .fitmod = c.fitmod,
                                 .xmin_xy = c.xmin,
                                 .xmax_xy = c.xmax,
                                 .i_cursor2 = c.i_cursor2},
                                g);
    EXPECT_EQ(tables_left(), 0);
    for (int i = 1; i <= 2; ++i) {
      EXPECT_NEAR(g(1, 1, i), c.x_first, 1e-9);
      EXPECT_NEAR(g(intfac, 1, i), c.x_last, 1e-9);
      for (int j = 1; j <= intfac; ++j)
        for (int k = 2; k <= 12; ++k) {
          const double want = k * g(j, 1, i) + 1.0;
          ASSERT_NEAR(g(j, k, i), want, 1e-4 * want) << i << " " << j << " " << k;
        }
    }
  }
  // A file without lines: gnuplot fails, the file is abandoned, the other
  // file is smoothed.
  nlinef(1) = 0;
  g.release();
  g.allocate(intfac, 12, 2);
  kolva_test::CaptureStdout cap;
  zupelbox::gnuplot_smoothing({in, nlinef, 2, 12},
                              {.intfac = intfac, .xaxis = 1, .wf = 19, .fitmod = 2, .i_cursor2 = 1}, g);
  EXPECT_NE(cap.finish().find(" PROBLEM DURING GNUPLOT SMOOTHING\n"), std::string::npos);
  EXPECT_EQ(g(3, 5, 1), 0.0);
  EXPECT_NEAR(g(intfac, 5, 2), 5 * 20 + 1.0, 1e-3);
  EXPECT_EQ(tables_left(), 0);
}

}  // namespace
