// Austenite grain growth with precipitate pinning: the growth law against
// its closed form, the limiting point of a cycle, the cycle file of VAPH
// item 7 and the five heating ramps of item 8, in a fresh installation tree.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/closing_windows.h"
#include "common/test_tree.h"
#include "core/array.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "models/map_steel.h"
#include "models/metmod_grain_growth.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::split_lines;

struct Points {
  rt::Array1<double> ti, t;
  int n = 0;
  explicit Points(const std::vector<std::pair<double, double>>& p) {
    n = static_cast<int>(p.size());
    ti.allocate(n);
    t.allocate(n);
    for (int i = 1; i <= n; ++i) {
      ti(i) = p[i - 1].first;
      t(i) = p[i - 1].second;
    }
  }
};

Points isothermal(double temp, double dt, double end) {
  std::vector<std::pair<double, double>> p;
  const int steps = static_cast<int>(std::lround(end / dt));
  for (int i = 0; i <= steps; ++i) p.emplace_back(i * dt, temp);
  return Points(p);
}

// Without particles the law is d' = 2M/d, so d^2 = d0^2 + 4Mt; the explicit
// step is first order: halving the step halves the error.
TEST(GrainGrowthLaw, FollowsParabolicGrowthWithoutParticles) {
  const double temp = 1450, end = 20, d0 = 5e-6;
  const double exact = std::sqrt(d0 * d0 + 4 * map::mobaust(temp) * end);
  double err[2];
  int k = 0;
  for (double dt : {0.2, 0.1}) {
    Points c = isothermal(temp, dt, end);
    metmod::GrainHistory h;
    ASSERT_EQ(metmod::grain_history(c.ti, c.t, c.n, 2, 0, 1e-8, 0, 0, 1e-8, 1e-8, h), 0);
    err[k++] = std::fabs(h.d(c.n) - exact);
  }
  EXPECT_LT(err[1], 1e-2 * exact);
  EXPECT_NEAR(err[0] / err[1], 2.0, 0.1);
}

struct LimRun {
  kolva_test::TempTree tree;
  double daust = 0, wnb = 0, f1 = 4e-4, f2 = 2e-4, r1 = 5e-8, r2 = 5e-9, ft = 1e-5, rt = 1e-8;
  std::string gname = "x";
  int m = 0;
  int call(const Points& c, int m_in, int s = 2) {
    m = m_in;
    kolva_test::CaptureStdout cap;
    return metmod::limaustegg(c.ti, c.t, c.n, daust, wnb, f1, f2, r1, r2, ft, rt, gname, m, s);
  }
  std::vector<std::string> table() const { return split_lines(tree.read("MAP_VAPH/vaph/GG_DISS/GS_PRECIP_output.txt")); }
};

TEST(LimitingGrainSize, LimitingPointCases) {
  metmod::GrainHistory h;
  {  // never above 1173 K: the index passed in
    LimRun r;
    Points c = isothermal(1100, 1, 30);
    ASSERT_EQ(r.call(c, 7), 0);
    ASSERT_EQ(metmod::grain_history(c.ti, c.t, c.n, 2, 1e-5, 1e-8, 4e-4, 2e-4, 5e-8, 5e-9, h), 0);
    EXPECT_EQ(r.m, c.n);  // from 7 + 10 on no point below 1073 K: the last
    EXPECT_EQ(r.daust, h.d(c.n - 1));
    EXPECT_EQ(r.gname, "./MAP_VAPH/vaph/GG_DISS/GS_PRECIP_output.txt");
  }
  {  // crossing at point 5 of 12: the size before the crossing
    LimRun r;
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i < 12; ++i) p.emplace_back(i, i < 4 ? 1100 : 1300);
    Points c(p);
    ASSERT_EQ(r.call(c, 0), 0);
    EXPECT_EQ(r.m, 5);
    ASSERT_EQ(metmod::grain_history(c.ti, c.t, c.n, 2, 1e-5, 1e-8, 4e-4, 2e-4, 5e-8, 5e-9, h), 0);
    EXPECT_EQ(r.daust, h.d(4));
    const auto l = r.table();
    ASSERT_EQ(l.size(), 13u);
    EXPECT_EQ(l[0], " TI  T-273D0  FTIN  RTIN  FNBC1  RNBC1  FNBC2  RNBC2  DDDT  D*1E6  WMTI  WMN  WMNB  WMC  "
                    "WRTI  WRNB1   WRNB2");
    EXPECT_EQ(l[1].substr(0, 47), " 0.00000000E+00  0.82700000E+03  0.10000000E-04");
    EXPECT_EQ(l[1].substr(9 * 16, 15), " 0.50000000E+01");
  }
  {  // hot, then cooled below 1073 K 20 points on; all particles gone: Nb floor
    LimRun r;
    r.f1 = r.f2 = r.ft = 0;
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i < 40; ++i) p.emplace_back(i, i < 3 ? 1000 : (i < 22 ? 1400 : 1000));
    Points c(p);
    ASSERT_EQ(r.call(c, 0), 0);
    EXPECT_EQ(r.m, 23);
    EXPECT_NEAR(r.wnb, 0.0006 * 0.055847 / 0.0929064, 2e-6);  // all the niobium in solution
  }
  {
    LimRun r;
    Points c = isothermal(1100, 1, 5);
    EXPECT_EQ(r.call(c, 2, 3), 1);
    EXPECT_FALSE(fs::exists(r.tree.path() / "MAP_VAPH/vaph/GG_DISS/GS_PRECIP_output.txt"));
  }
}

TEST(LimitingGrainSize, NiobiumFloor) {
  LimRun r;
  Points c = isothermal(1000, 1, 5);  // cold: all the niobium stays in the particles
  ASSERT_EQ(r.call(c, 3, 1), 0);
  EXPECT_EQ(r.wnb, 8e-6);
}

// A fed-answer run: gnuplot gets an empty input so that its "pause -1"
// does not read the test's answers.
using Figures = figure_test::ClosingWindowsWithoutInput;

TEST(AustenGrainGrowth, ExampleCycleReadWhole) {
  kolva_test::TempTree tree;
  Figures fig(tree.path() / "gp");
  const auto input = split_lines(tree.read("MAP_VAPH/vaph/GG_DISS/temp_prof.txt"));
  ASSERT_EQ(input.size(), 77u);
  rt::Array1<double> ti, t, d;
  int n = 0;
  kolva_test::CaptureStdout cap;
  metmod::austegg(ti, t, d, n);
  const std::string out = cap.finish();
  EXPECT_EQ(n, 77);
  ASSERT_TRUE(d.allocated());
  EXPECT_EQ(t(11), 1350.0 + 273);
  const auto l = split_lines(tree.read("MAP_VAPH/vaph/GG_DISS/GS_PRECIP_output.txt"));
  ASSERT_EQ(l.size(), 78u);
  EXPECT_EQ(l[1].substr(9 * 16, 15), " 0.50000000E+01");
  EXPECT_EQ(l[11].substr(16, 15), " 0.13500000E+04");  // read with + 273, written with - 273
  double prev = 0;
  for (std::size_t i = 1; i < l.size(); ++i) {
    const double size = std::stod(l[i].substr(9 * 16, 15));
    EXPECT_GE(size, prev) << i;
    prev = size;
  }
  EXPECT_NE(out.find("\n>> Limiting Austenite grain size = "), std::string::npos) << out;
  EXPECT_NE(out.find(" um\n>> Nb concentration in solution  = "), std::string::npos) << out;
  EXPECT_TRUE(fs::exists(tree.path() / rt::scratch("gnu_scr/plotcalcul40.sh")));
}

TEST(AustenGrainGrowth, RefusedCyclesWriteNoTable) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"0 20\n1 x\n", "temp_prof.txt line 2: two numbers expected"},
      {"0 20\n1 30\n1 40\n", "temp_prof.txt line 3: the time does not rise"},
      {"0 20\n", "a thermal cycle needs two points or more"},
      {"", "a thermal cycle needs two points or more"},
      {"\x01", "missing"},
  };
  for (const auto& [text, message] : cases) {
    kolva_test::TempTree tree;
    if (message == "missing")
      fs::remove(tree.path() / "MAP_VAPH/vaph/GG_DISS/temp_prof.txt");
    else
      tree.write("MAP_VAPH/vaph/GG_DISS/temp_prof.txt", text);
    rt::Array1<double> ti, t, d;
    int n = 5;
    kolva_test::CaptureStdout cap;
    metmod::austegg(ti, t, d, n);
    const std::string out = cap.finish();
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(d.allocated());
    EXPECT_NE(out.find(message == "missing" ? "?? cannot read the thermal cycle" : message), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(tree.path() / "MAP_VAPH/vaph/GG_DISS/GS_PRECIP_output.txt")) << text;
  }
}

TEST(ContinuousHeating, FiveRamps) {
  kolva_test::TempTree tree;
  kolva_test::CaptureStdout cap;
  metmod::contheat();
  const auto lines = split_lines(cap.finish());
  ASSERT_EQ(lines.size(), 5u);
  const double rates[] = {0.5, 1, 10, 100, 1000};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(std::stod(lines[k]), rates[k]) << lines[k];
  }
  // The last table is the 1000 K/s ramp: 16 points.
  EXPECT_EQ(split_lines(tree.read("MAP_VAPH/vaph/GG_DISS/GS_PRECIP_output.txt")).size(), 17u);
}

}  // namespace
