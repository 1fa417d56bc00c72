// The seventeen fit models with real gnuplot: each model fits data generated
// from known parameters (rows outside the fitted window hold nonsense) and
// gives them back through the fit log; the sampled curve has its points.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "plot_test_support.h"
#include "plots/gnuplot_catalogue.h"
#include "plots/gnuplot_fitlog.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_runners.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::TempTree;
using std::numbers::pi;

// One row of the test: a model number, the parameters to recover and the curve they give. The
// number counts from 1 and is passed to gnuconfig94 as it is; p must have as many entries as the
// catalogue states for that model, in the order a, b, c, d.
struct ModelCase {
  int reglin;
  std::vector<double> p;  // true a, b, c, d
  double x0, x1;          // x range of the data
  std::function<double(double, const std::vector<double>&)> f;
};

// The formulas are written out here independently of the gnuplot scripts, so a wrong formula in
// the catalogue shows up as wrong parameters or a wrong curve. Models with a logarithm or a
// division by x start their data above zero.
std::vector<ModelCase> cases() {
  return {
      {1, {2.5}, 0, 10, [](double, auto& p) { return p[0]; }},
      {2, {1.5, 0.8}, 0, 10, [](double x, auto& p) { return p[0] + p[1] * x; }},
      {3, {1.0, -0.5, 0.25}, 0, 10, [](double x, auto& p) { return p[0] + p[1] * x + p[2] * x * x; }},
      {4, {1.7}, 0, 10, [](double x, auto& p) { return p[0] * x; }},
      {5,
       {5.0, 1.2},
       0,
       10,
       [](double x, auto& p) {
         // Normal density with mean a = p[0] and standard deviation b = p[1]; its area is fixed at
         // 1. Model 6 multiplies the same curve by c, which is then the area.
         return 1 / (p[1] * std::sqrt(2 * pi)) * std::exp(-std::pow(x - p[0], 2) / (2 * p[1] * p[1]));
       }},
      {6,
       {5.0, 1.2, 3.0},
       0,
       10,
       [](double x, auto& p) {
         return p[2] / (p[1] * std::sqrt(2 * pi)) * std::exp(-std::pow(x - p[0], 2) / (2 * p[1] * p[1]));
       }},
      {7,
       {2.0, 0.5},
       0.2,
       8,
       [](double x, auto& p) {
         // Log-normal density with median a = p[0] and logarithmic width b = p[1]. Model 8 scales
         // it by c.
         return 1 / (std::sqrt(2 * pi * p[1] * p[1]) * x) *
                std::exp(-std::pow(std::log(x / p[0]), 2) / (2 * p[1] * p[1]));
       }},
      {8,
       {2.0, 0.5, 4.0},
       0.2,
       8,
       [](double x, auto& p) {
         return p[2] / (std::sqrt(2 * pi * p[1] * p[1]) * x) *
                std::exp(-std::pow(std::log(x / p[0]), 2) / (2 * p[1] * p[1]));
       }},
      {9, {1.5, 4.0}, 0, 10, [](double x, auto& p) { return 1 / (1 + std::exp(-p[0] * (x - p[1]))); }},
      {10, {1.5, 4.0}, 0, 10, [](double x, auto& p) { return 1 - 1 / (1 + std::exp(-p[0] * (x - p[1]))); }},
      {11, {3.0, 2.5, 1.0}, 0, 10, [](double x, auto& p) { return p[0] * std::exp(-x / p[1]) + p[2]; }},
      {12,
       {2.0, 3.0, 1.0, 2.5},
       0,
       10,
       [](double x, auto& p) { return p[0] + p[1] * std::exp(-(x - p[2]) / p[3]); }},
      {13, {0.5, 4.0, 1.0}, 0, 10, [](double x, auto& p) { return p[0] * std::exp(x / p[1]) + p[2]; }},
      {14,
       {1.0, 0.5, 2.0, 4.0},
       0,
       10,
       [](double x, auto& p) { return p[0] + p[1] * std::exp((x - p[2]) / p[3]); }},
      {15, {2.0, 1.5}, 0.5, 10, [](double x, auto& p) { return p[0] * std::pow(x, p[1]); }},
      {16, {5.0, 0.7, 0.9}, 0, 10, [](double x, auto& p) { return p[0] * (1 - p[2] * std::exp(-p[1] * x)); }},
      {17, {0.01, 2.5}, 0.5, 10, [](double x, auto& p) { return 1 - std::exp(-p[0] * std::pow(x, p[1])); }},
  };
}

// ./bin/tmp/temp.txt: 64 rows of x, a filler column and y; rows 1, 2, 63 and
// 64 lie outside the fitted window 3..62 and hold nonsense.
void write_data(const ModelCase& c) {
  // Row 3 lies at x0 and row 62 at x1, since (62 - 3) / 59 = 1. The outer rows continue the same
  // spacing: for 0 to 10, row 1 is at -0.339 and row 63 at 10.169.
  std::string text;
  const int n = 64;
  for (int r = 1; r <= n; ++r) {
    double x = c.x0 + (c.x1 - c.x0) * (r - 3) / 59.0;
    // The model is evaluated only inside the window. For models 7 and 8 row 1 falls at x = -0.064,
    // where the logarithm has no value. The 1.0e3 outside is far from the models' values, so a
    // window that is off by one row spoils the fit.
    double y = (r < 3 || r > 62) ? 1.0e3 : c.f(x, c.p);
    // The constant 7.0 in column 2 is a trap: a fit that read column 2 in place of column 3 would
    // not return the true parameters.
    text += rt::fmt("(3ES24.15)", x, 7.0, y);
  }
  // A failed ASSERT leaves only this helper, not the test that called it; the failure is still
  // recorded.
  ASSERT_TRUE(rt::write_file(rt::scratch("tmp/temp.txt"), text));
}

TEST(GnuplotFitCatalogue, EveryModelGivesBackItsParameters) {
  TempTree tree;
  // The lookup below indexes this list by model number, so its size is settled before the loop.
  ASSERT_EQ(gnuplot::fit_models().size(), 17u);
  const std::vector<std::string> out = {rt::scratch("tmp/fit_log.txt"), rt::scratch("tmp/fit_curve.txt")};
  for (const auto& c : cases()) {
    SCOPED_TRACE("model " + std::to_string(c.reglin));
    // Model numbers count from 1 and the list from 0: model 17 is entry 16.
    const auto& m = gnuplot::fit_models()[static_cast<std::size_t>(c.reglin - 1)];
    ASSERT_EQ(static_cast<std::size_t>(m.parameters), c.p.size());
    write_data(c);
    // gnuconfig94 takes four start values whatever the model; the slots beyond the model's own
    // parameters keep 1.0.
    std::vector<double> init(4, 1.0);
    // Starting 10 percent away from the truth makes the fit do real work, e.g. 1.1, -0.55 and
    // 0.275 for model 3. Exact start values would pass even if no fit took place.
    for (std::size_t i = 0; i < c.p.size(); ++i) init[i] = c.p[i] * 1.1;
    // A log of an earlier model must not survive: the procedure removes it.
    const double xmin = c.x0 + 0.5, xmax = c.x1 - 0.5;
    // Arguments in order: output names, x column 1, y column 3, rows 3 to 62, four start values,
    // the model, 25 curve points and their x range.
    int st =
        gnuplot::gnuconfig94(out, 1, 3, 3, 62, init[0], init[1], init[2], init[3], c.reglin, 25, xmin, xmax);
    ASSERT_EQ(st, 0);
    gnuplot::FitLog log = gnuplot::read_fitlog(out[0]);
    ASSERT_EQ(log.status, 0) << log.message;
    // gnuplot appends to an existing fit log, so exactly one fit here shows that the log of the
    // previous model was removed.
    ASSERT_EQ(log.fits.size(), 1u);
    const auto& fit = log.fits[0];
    // Rows 3 to 62 inclusive are 62 - 3 + 1 = 60 points, which confirms that both ends of the
    // window are counted.
    EXPECT_EQ(fit.datapoints, 60);
    ASSERT_EQ(fit.parameters.size(), c.p.size());
    auto val = [&](const char* n) { return fit.find(n)->value; };
    const char* names[] = {"a", "b", "c", "d"};
    if (c.reglin == 12 || c.reglin == 14) {
      // b and c enter only as b*exp(-+c/d): that product is what the data fix.
      const double sgn = c.reglin == 12 ? 1.0 : -1.0;
      EXPECT_NEAR(val("a"), c.p[0], 1e-4 * std::abs(c.p[0]));
      EXPECT_NEAR(val("d"), c.p[3], 1e-4 * std::abs(c.p[3]));
      // Many pairs of b and c give the same curve, so they are compared through their product
      // only. For model 12 it is 3 * exp(1 / 2.5) = 4.4755, for model 14 it is 0.5 * exp(-2 / 4) =
      // 0.3033.
      EXPECT_NEAR(val("b") * std::exp(sgn * val("c") / val("d")), c.p[1] * std::exp(sgn * c.p[2] / c.p[3]),
                  1e-3);
    } else {
      // The tolerance is relative, with a tiny absolute part added. For a = 0.01 in model 17 it is
      // about 1e-6.
      for (std::size_t i = 0; i < c.p.size(); ++i)
        EXPECT_NEAR(val(names[i]), c.p[i], 1e-4 * std::abs(c.p[i]) + 1e-9) << names[i];
    }
    // The sampled curve: 25 points evenly over [xmin, xmax] on the model.
    gnuplot::Table t = gnuplot::read_table(out[1]);
    ASSERT_EQ(t.status, 0) << t.message;
    ASSERT_EQ(t.blocks.size(), 1u);
    ASSERT_EQ(t.blocks[0].size(), 25u);
    for (int k = 0; k < 25; ++k) {
      const auto& pt = t.blocks[0][static_cast<std::size_t>(k)];
      // 25 points have 24 intervals, so k = 0 is xmin and k = 24 is xmax. For data from 0 to 10
      // the curve runs from 0.5 to 9.5 in steps of 0.375.
      double x = xmin + (xmax - xmin) * k / 24.0;
      EXPECT_NEAR(pt.x(), x, 1e-5 * (1 + std::abs(x)));
      // The 1 + |value| factor keeps the tolerance from vanishing where the curve comes near zero,
      // as the tails of the peaks do.
      EXPECT_NEAR(pt.y(), c.f(x, c.p), 1e-4 * (1 + std::abs(c.f(x, c.p))));
      // gnuplot marks a table point "i" when it lies inside the plotted range.
      EXPECT_EQ(pt.type, "i");
    }
  }
}

TEST(GnuplotFitCatalogue, ScriptLines) {
  TempTree tree;
  plot_test::FakeGnuplot fake(tree.path() / "fake");
  const std::vector<std::string> out = {rt::scratch("tmp/l.txt"), rt::scratch("tmp/t.txt")};
  // Rows 1 to 200 become "every ::0::199", because gnuplot counts points from 0. Model 1 has one
  // parameter, so only a is written and the three zeros passed for b, c and d appear nowhere in
  // the script.
  EXPECT_EQ(gnuplot::gnuconfig94(out, 1, 2, 1, 200, 2.5, 0, 0, 0, 1, 100, 0.0, 10.0), gnuplot::run_ok);
  EXPECT_EQ(tree.read(rt::scratch("gnu_scr/plotcalcul94.sh")),
            kolva_test::in_scratch("set fit logfile './bin/tmp/l.txt'\n"
                                   "a =  0.25000000E+01\n"
                                   "y(x) = a \n"
                                   "fit y(x) \\\n"
                                   "'./bin/tmp/temp.txt' every::       0::     199 us    1:   2 via a \n"
                                   "set table './bin/tmp/t.txt'\n"
                                   "set sample        100\n"
                                   "set xrange [ 0.00000000E+00: 0.10000000E+02]\n"
                                   "plot y(x) \n"
                                   "\n"));
  // Models 6 and 8 write c first; model 2 starts with the quiet line.
  EXPECT_EQ(gnuplot::gnuconfig94(out, 1, 2, 1, 200, 1, 2, 3, 4, 6, 100, 0.0, 10.0), gnuplot::run_ok);
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul94.sh"));
  // Fatal, since the lines up to l[4] are read next.
  ASSERT_GE(l.size(), 5u);
  EXPECT_EQ(l[0], " set fit quiet");
  EXPECT_EQ(l[2], "c =  0.30000000E+01");
  EXPECT_EQ(l[3], "a =  0.10000000E+01");
  EXPECT_EQ(l[4], "b =  0.20000000E+01");
}

TEST(GnuplotFitCatalogue, UnknownModelRunsNothing) {
  TempTree tree;
  plot_test::FakeGnuplot fake(tree.path() / "fake");
  const std::vector<std::string> out = {rt::scratch("tmp/l.txt"), rt::scratch("tmp/t.txt")};
  // A valid call first, so that there is a script of an earlier fit which the refused call has to
  // clear.
  EXPECT_EQ(gnuplot::gnuconfig94(out, 1, 2, 1, 200, 1, 2, 3, 4, 2, 100, 0.0, 10.0), gnuplot::run_ok);
  // The log is planted by hand to stand for an earlier result. A caller that read it after the
  // refusal would take old parameters for new ones, so the refused call must delete it.
  tree.write(rt::scratch("tmp/l.txt"), "log of the earlier fit");
  kolva_test::CaptureStdout cap;
  // 18 is the first number past the end of the catalogue.
  EXPECT_EQ(gnuplot::gnuconfig94(out, 1, 2, 1, 200, 1, 2, 3, 4, 18, 100, 0.0, 10.0),
            gnuplot::run_not_written);
  EXPECT_EQ(cap.finish(), ">> Error : fit model  18 is not in the catalogue (1 to 17)\n");
  // The script of the valid call must not remain either: it now reads back as empty.
  EXPECT_EQ(tree.read(rt::scratch("gnu_scr/plotcalcul94.sh")), "");
  EXPECT_FALSE(fs::exists(rt::scratch("tmp/l.txt")));
  EXPECT_EQ(fake.args().size(), 1u);  // only the first call ran
}

}  // namespace
