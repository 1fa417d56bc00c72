// The Scattering Models menu walked with answers on standard input, the
// regimes of the normalised spectrum against the scattering routines
// evaluated anew, the geometry factor, the model comparison that carries the
// whole configuration along, and the phase shifts of the Rayleigh and
// stochastic limits against the Born form.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "console/calcbox_scattering.h"
#include "console/module_select_menu.h"
#include "core/format.h"
#include "materials/matprop_waves.h"
#include "materials/texture_average.h"
#include "measurement/scatter_models.h"
#include "console_test_support.h"

namespace {

using console_test::count;

using kolva_test::NoDisplay;
using kolva_test::run_fed;

const std::string kSubMenu =
    "\n>> Expected attenuation spectrum:\n 1 - at a specific grain size\n 2 - at a specific frequency\n"
    " 3 - for a range of grain size and frequency\n\n Selection :";

TEST(ScatteringMenu, FedWalkThroughEveryItem) {
  kolva_test::TempTree tree;
  NoDisplay nd;
  // 2: 20 C; 3: Poisson chords; 4: summary; 3: spherical again; 5 with an
  // index out of range, a word, then Hill; 6 with 0 and 4 first; 6/2, 6/3; 7.
  const std::string out = run_fed(
      "2\n20\n3\n1\n4\n3\n0\n5\n7\nx\n3\n6\n0\n4\n1\n100\n6\n2\n5\n6\n3\n7\n100\n1\n600\n0\n9\n",
      calcbox::calcul0a);
  EXPECT_TRUE(out.starts_with("\n>> Default conditions are :   Ferrite in iron at 600C (spherical grains)\n"));
  EXPECT_NE(out.find("\n--+-- Scattering Models ---------------------------- \n\n"
                     "               Configuration              |        Calculations\n"
                     "    ______________________________________|______________________________________\n" +
                     std::string(43, ' ') +
                     "\n     1 - Materials                            5 - Normalized attenuation spectrum  \n\n"),
            std::string::npos);
  EXPECT_NE(out.find("Temperature         =   20.0 C"), std::string::npos);
  // The sub-menu shows itself again after 0 and 4, and is left by a calculation.
  EXPECT_EQ(count(out, kSubMenu), 5u);
  EXPECT_EQ(count(out, "Choose averaging method (1:Voight 2:Reuss 3:Hill)"), 3u);

  const std::string dir = "user/Miscellaneous/Scaterring/";
  for (const char* f : {"Propagations_parameters.txt", "Long_waves_Attenuation.txt", "Shear_waves_Attenuation.txt",
                        "Long_waves_Velocity.txt"})
    EXPECT_EQ(kolva_test::split_lines(tree.read(dir + f)).size(), 1001u) << f;
  EXPECT_TRUE(std::filesystem::exists(tree.path() / dir / "Long_waves_Attenuation.txt.jpeg"));

  const auto d = kolva_test::split_lines(tree.read(dir + "Att_vs_frequency_at_D(m)=0.10D-03.txt"));
  ASSERT_EQ(d.size(), 740u);
  EXPECT_EQ(d[1].substr(0, 15), " 0.10000000E+01");
  EXPECT_EQ(d[739].substr(0, 15), " 0.29922646E+02");

  const auto g = kolva_test::split_lines(tree.read("output_data/Att_vs_grainsize_at_F(MHz)= 0.50E+07.txt"));
  ASSERT_EQ(g.size(), 1001u);
  EXPECT_EQ(g[0], "D,  5.MHz");

  EXPECT_EQ(kolva_test::split_lines(tree.read("output_data/3D_atlthe.txt")).size(), 10001u);

  // Items 1 to 3 of the expected attenuation say where their table and
  // figure went, and name only files that are there.
  int said = 0;
  for (std::string l : kolva_test::split_lines(out)) {
    // (after the prompt of a fed answer, which a terminal ends with the Enter)
    if (const std::size_t at = l.find(">> Table in "); at != std::string::npos) l = l.substr(at);
    else continue;
    ++said;
    const std::size_t comma = l.find(", figure in ");
    const std::size_t end = comma != std::string::npos ? comma : l.find("; no figure");
    ASSERT_NE(end, std::string::npos) << l;
    EXPECT_TRUE(std::filesystem::exists(tree.path() / l.substr(12, end - 12))) << l;
    if (comma != std::string::npos) {
      EXPECT_TRUE(std::filesystem::exists(tree.path() / l.substr(comma + 12, l.size() - comma - 13))) << l;
    }
  }
  EXPECT_EQ(said, 3) << out;

  const auto c = kolva_test::split_lines(tree.read("Data/SIMUL/ScatComp/Att_vs_freq._D(um) = 0.10E+03.txt"));
  std::size_t h = 0;
  while (h < c.size() && c[h] != " F(MHz), Stanke, Hirsekorn, Merkulov, Lifshits, Papadakis, Bathia, Rokhlin") ++h;
  ASSERT_GT(h, 5u);  // banner and material report first
  ASSERT_EQ(c.size(), h + 1001);
  for (std::size_t i = h + 1; i < c.size(); ++i) ASSERT_EQ(kolva_test::numbers(c[i]).size(), 8u) << c[i];
  EXPECT_EQ(c[h + 1].substr(0, 15), " 0.10000000E+01");
}

TEST(ScatteringMenu, ReachedFromModelingWithItsDefaults) {
  kolva_test::TempTree tree;
  const std::string out = run_fed("7\n3\n4\n0\n4\n0\n0\n", module_select::main_menu);
  const std::size_t summary = out.find(" BCC Iron\n");
  ASSERT_NE(summary, std::string::npos);
  EXPECT_NE(out.find("Temperature         =  600.0 C", summary), std::string::npos);
  // MODELING 4 without its series names the missing file and returns.
  EXPECT_NE(out.find("?? ./Data/SIMUL/Density_Func/input_d0.txt needs at least two time steps"), std::string::npos);
}

TEST(ScatteringMenu, EndOfInputLeavesTheSubMenuAndTheMenu) {
  kolva_test::TempTree tree;
  const std::string out = run_fed("6\n0\n", calcbox::calcul0a);
  EXPECT_EQ(count(out, kSubMenu), 2u);
  EXPECT_EQ(count(out, "--+-- Scattering Models"), 1u);
  EXPECT_TRUE(out.ends_with(kSubMenu + " -----------------------------------------------------\n" + kSubMenu));
}

TEST(ScatteringMenu, AnswersAboveSevenOrNegativeLeave) {
  for (const char* a : {"8\n4\n", "-1\n4\n", "0\n4\n"}) {
    const std::string out = run_fed(a, calcbox::calcul0a);
    EXPECT_EQ(count(out, "--+-- Scattering Models"), 1u) << a;
    EXPECT_EQ(out.find("Temperature         ="), std::string::npos) << a;
  }
}

// HCP titanium has no values in the scattering models: said when it is
// chosen and before each calculation, for no cubic material.
TEST(ScatteringMenu, HexagonalTitaniumIsSaidToHaveNoScatteringValues) {
  const std::string said = texture::no_scattering_values(7);
  ASSERT_TRUE(said.starts_with("?? HCP titanium (material 7) is hexagonal")) << said;
  for (int mat = 1; mat <= 10; ++mat)
    if (mat != 7) {
      EXPECT_EQ(texture::no_scattering_values(mat), "") << mat;
    }
  kolva_test::TempTree tree;
  NoDisplay nd;
  const std::string out = run_fed("1\n7\n6\n0\n", calcbox::calcul0a);
  EXPECT_EQ(count(out, said + "\n"), 2u) << out;
  EXPECT_EQ(count(run_fed("1\n2\n6\n0\n", calcbox::calcul0a), said), 0u);
}

// Titanium's summary is the same whatever material came before it (no
// anisotropy kept from another material), and none of the calculations
// writes a table or a figure for it.
TEST(ScatteringMenu, TitaniumDependsOnItsOwnInputAndWritesNothing) {
  kolva_test::TempTree tree;
  NoDisplay nd;
  const auto summary = [](const std::string& before) {
    const std::string out = run_fed(before + "1\n7\n4\n0\n", calcbox::calcul0a);
    const std::size_t from = out.rfind(">> Materials Properties:");
    return from == std::string::npos ? out : out.substr(from, out.find("--+-- Scattering", from) - from);
  };
  const std::string own = summary("");
  EXPECT_NE(own.find("  Anis. Ratio  R          |       0.00000     |      0.00000   |        0.00000     |"),
            std::string::npos)
      << own;
  for (const char* before : {"1\n1\n", "1\n3\n", "1\n10\n"}) EXPECT_EQ(summary(before), own) << before;

  const auto files = [&] {
    std::vector<std::string> all;
    for (const char* d : {"user/Miscellaneous/Scaterring", "output_data", "Data/SIMUL/ScatComp", "bin/gnu_scr"})
      if (std::filesystem::is_directory(tree.path() / d))
        for (const auto& e : std::filesystem::recursive_directory_iterator(tree.path() / d))
          all.push_back(e.path().string());
    std::sort(all.begin(), all.end());
    return all;
  };
  const auto before = files();
  // Item 5, item 6 and the comparison of item 7 with titanium chosen there.
  const std::string out = run_fed("1\n1\n1\n7\n5\n6\n7\n50\n7\n20\n0\n0\n", calcbox::calcul0a);
  EXPECT_EQ(files(), before) << out;
  EXPECT_NE(out.find("; no comparison is written."), std::string::npos) << out;
}

// A comparison refused for titanium keeps the earlier comparison of the
// same grain size (iron's) as it was, and says so.
TEST(ScatteringMenu, ARefusedComparisonKeepsTheEarlierTable) {
  kolva_test::TempTree tree;
  NoDisplay nd;
  const std::string name = "Data/SIMUL/ScatComp/Att_vs_freq._D(um) = 0.50E+02.txt";
  calcbox::ScatterConfig c;
  c.derive();
  run_fed("50\n2\n1000\n0\n", [&] { calcbox::compare_models(c); });
  const std::string iron = tree.read(name);
  ASSERT_GT(kolva_test::split_lines(iron).size(), 1000u);
  const std::string out = run_fed("50\n7\n20\n0\n", [&] { calcbox::compare_models(c); });
  EXPECT_NE(out.find("; no comparison is written (the earlier ./" + name + " is kept)."), std::string::npos)
      << out;
  EXPECT_EQ(tree.read(name), iron);
}

// A grain size or a frequency that is not above 0 is asked again, and a
// typed number that is not finite is refused.
TEST(ScatteringMenu, SizesAndFrequenciesAboveZeroOnly) {
  kolva_test::TempTree tree;
  NoDisplay nd;
  std::string out = run_fed("6\n1\n-50\n0\n100\n0\n", calcbox::calcul0a);
  EXPECT_EQ(count(out, " is not above 0: type another."), 2u) << out;
  EXPECT_EQ(count(out, ">> Mean equivalent Volume Diameter (um) : "), 3u);
  EXPECT_TRUE(std::filesystem::exists(tree.path() /
                                      "user/Miscellaneous/Scaterring/Att_vs_frequency_at_D(m)=0.10D-03.txt"));
  out = run_fed("6\n2\n0\nnan\n5\n0\n", calcbox::calcul0a);
  EXPECT_NE(out.find("?? A frequency (MHz) of   0.0000000000000000      is not above 0: type another."),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("?? The answer holds NaN, not a finite number: it is not taken"), std::string::npos)
      << out;
  const auto g = kolva_test::split_lines(tree.read("output_data/Att_vs_grainsize_at_F(MHz)= 0.50E+07.txt"));
  ASSERT_EQ(g.size(), 1001u);
  for (std::size_t i = 1; i < g.size(); ++i)
    for (double v : kolva_test::numbers(g[i])) ASSERT_GE(v, 0.0) << g[i];
}

TEST(ScatteringMenu, ComparisonCarriesTheWholeConfiguration) {
  kolva_test::TempTree tree;
  NoDisplay nd;
  calcbox::ScatterConfig c;
  c.derive();
  run_fed("50\n2\n1000\n0\n", [&] { calcbox::compare_models(c); });
  calcbox::ScatterConfig fcc;
  fcc.mat = 2;
  fcc.t = 1273.0;
  fcc.derive();
  EXPECT_EQ(c.mat, 2);
  EXPECT_EQ(c.t, 1273.0);
  EXPECT_EQ(c.lame(3), fcc.lame(3));
  EXPECT_EQ(c.eps_l(3), fcc.eps_l(3));
  EXPECT_EQ(c.dens, fcc.dens);
  EXPECT_EQ(c.lp, fcc.lp);
}

// Every row of the normalised longitudinal and shear tables holds the value
// of the regime that the scattering routines, called anew at the row's x0l
// and x0s, select: Rayleigh below the stochastic limit, then the unified
// value while the stochastic limit is at least 0.1 below the geometric one
// (strictly below for shear waves), then the geometric limit.
TEST(NormalisedSpectrum, RegimesAgainstTheScatteringRoutines) {
  kolva_test::TempTree tree;
  NoDisplay nd;
  matprop::Avg3 lame, mulame, ca;
  double dens = 0;
  texture::dirmatprop(1, 873.0, lame, mulame, ca, dens);
  run_fed("2\n", [&] { calcbox::calcul1(lame, mulame, ca, dens, 873.0, 0); });
  const std::string dir = "user/Miscellaneous/Scaterring/";
  const auto par = kolva_test::split_lines(tree.read(dir + "Propagations_parameters.txt"));
  const auto lon = kolva_test::split_lines(tree.read(dir + "Long_waves_Attenuation.txt"));
  const auto she = kolva_test::split_lines(tree.read(dir + "Shear_waves_Attenuation.txt"));
  ASSERT_EQ(lon.size(), 1001u);
  const float lim = -0.1F;
  int switches_l = 0, regime_prev = -1;
  for (int n = 1; n <= 1000; ++n) {
    const double f = std::pow(10.0, 4.0 + 0.006 * n);
    double v0l = 0, v0s = 0, k0l = 0, k0s = 0, x0l = 0, x0s = 0;
    rt::Fixed1<double, 4> prop;
    matprop::propa(2, lame, mulame, dens, f, v0l, v0s, k0l, k0s, prop);
    x0l = k0l * 0.75e-4;
    x0s = k0s * 0.75e-4;
    double ul = 0, bl = 0, us = 0, bs = 0;
    scatter::cfloat xl, xr, xg;
    scatter::anisbornlong(ca(2), lame(2), x0l, x0s, ul, bl, xl);
    scatter::anisbornshear(ca(2), mulame(2), x0l, x0s, us, bs);
    double rl = 0, rs = 0, sl = 0, ss = 0, gl = 0, gs = 0, br = 0, bst = 0, bg = 0;
    scatter::anislim(x0l, x0s, ca(2), lame(2), mulame(2), v0l, v0s, rl, rs, sl, ss, gl, gs, br, bst, bg, xr, xg);
    int regime = 0;
    double el = rl;
    if (rl > sl) {
      regime = static_cast<double>(sl - gl) <= static_cast<double>(lim) ? 1 : 2;
      el = regime == 1 ? ul : gl;
    }
    const double es = rs <= ss ? rs : (ss - gs < static_cast<double>(lim) ? us : gs);
    if (regime != regime_prev && regime_prev >= 0) ++switches_l;
    regime_prev = regime;
    const auto p = kolva_test::numbers(par[n]);
    const auto l = kolva_test::numbers(lon[n]);
    const auto s = kolva_test::numbers(she[n]);
    ASSERT_NEAR(p[1], x0l, 1e-8 * x0l) << n;
    ASSERT_NEAR(l[1], el, 1e-7 * std::abs(el) + 1e-300) << n;
    ASSERT_NEAR(s[1], es, 1e-7 * std::abs(es) + 1e-300) << n;
  }
  EXPECT_EQ(switches_l, 2);
}

TEST(NormalisedSpectrum, PoissonChordsMultiplyNormalisedFrequenciesByEightThirds) {
  kolva_test::TempTree tree;
  NoDisplay nd;
  matprop::Avg3 lame, mulame, ca;
  double dens = 0;
  texture::dirmatprop(3, 300.0, lame, mulame, ca, dens);
  const std::string f = "user/Miscellaneous/Scaterring/Propagations_parameters.txt";
  run_fed("3\n", [&] { calcbox::calcul1(lame, mulame, ca, dens, 300.0, 0); });
  const auto sph = kolva_test::split_lines(tree.read(f));
  run_fed("3\n", [&] { calcbox::calcul1(lame, mulame, ca, dens, 300.0, 1); });
  const auto poi = kolva_test::split_lines(tree.read(f));
  for (int n : {1, 500, 1000}) {
    EXPECT_NEAR(kolva_test::numbers(poi[n])[1] / kolva_test::numbers(sph[n])[1], 8.0 / 3.0, 1e-7);
    EXPECT_NEAR(kolva_test::numbers(poi[n])[2] / kolva_test::numbers(sph[n])[2], 8.0 / 3.0, 1e-7);
  }
}

// The Rayleigh limit's phase shift is the Born form's at low frequency, and
// the stochastic limit's approaches the Born form's at high frequency; both
// grow with x (a velocity change of a few per cent, not of 100 %).
TEST(ScatteringLimits, PhaseShiftsFollowTheBornForm) {
  for (int mat : {1, 3}) {
    matprop::Avg3 lame, mulame, ca;
    double dens = 0;
    texture::dirmatprop(mat, 873.0, lame, mulame, ca, dens);
    const double v0l = std::sqrt(lame(3) / dens), v0s = std::sqrt(mulame(3) / dens);
    auto shifts = [&](double x, double& born, double& ray, double& sto) {
      const double xs = x * v0l / v0s;
      double u = 0, b = 0, a[6], br = 0, bs = 0, bg = 0;
      scatter::cfloat k, xr, xg;
      scatter::anisbornlong(ca(3), lame(3), x, xs, u, b, k);
      scatter::anislim(x, xs, ca(3), lame(3), mulame(3), v0l, v0s, a[0], a[1], a[2], a[3], a[4], a[5], br, bs, bg, xr,
                       xg);
      born = (b - x) / x;
      ray = (br - x) / x;
      sto = (bs - x) / x;
    };
    double born = 0, ray = 0, sto = 0;
    shifts(0.001, born, ray, sto);
    EXPECT_NEAR(ray, born, 1e-3 * std::abs(born)) << mat;
    EXPECT_LT(std::abs(ray), 0.1);
    double ray2 = 0;
    shifts(0.01, born, ray2, sto);
    EXPECT_NEAR(ray2, ray, 1e-3 * std::abs(ray));
    shifts(200.0, born, ray, sto);
    EXPECT_NEAR(sto, born, 0.05 * std::abs(born)) << mat;
  }
}

TEST(NormalisedSpectrum, RelativeVelocity) {
  // beta = 2 pi f dbar / v0l is the unchanged velocity.
  const double f = 5e6, dbar = 7.5e-5, v0l = 5900.0;
  const double beta = 2 * 3.141592653589793 * f * dbar / v0l;
  EXPECT_NEAR(calcbox::relative_velocity(f, dbar, beta, v0l), 0.0, 1e-14);
  EXPECT_NEAR(calcbox::relative_velocity(f, dbar, beta * 1.01, v0l), 1 / 1.01 - 1, 1e-12);
}

}  // namespace
