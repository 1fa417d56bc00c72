// The titanium transformation models: the ranking and removal of alpha
// orientations (fbeta 0 and 1, the bound of nl/10, ties, nothing left), the
// velocity distribution, the aggregate modulus of one orientation, the CP
// titanium run on the installation's rolled-titanium ODF, and the Ti-5553
// Avrami table with its two answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "common/awkward_names.h"
#include "common/console_run.h"
#include "common/test_tree.h"
#include "console/calcbox_titanium.h"
#include "console/calcbox_velocity_maps.h"
#include "example_data/example_titanium.h"
#include "materials/matprop_single.h"
#include "materials/texture_average.h"
#include "materials/texture_oriented.h"
#include "console_test_support.h"

namespace fs = std::filesystem;
using kolva_test::numbers;
using kolva_test::run_fed;

namespace {

using console_test::kTree;

// A texture of nl orientations (radians) and weights.
struct Texture {
  rt::Array1<double> phi1, phi, phi2, vf;
  rt::Array1<double> vel, wn, p1n, pn, p2n;
  int nl = 0;
  explicit Texture(const std::vector<std::array<double, 4>>& rows) : nl(static_cast<int>(rows.size())) {
    for (auto* a : {&phi1, &phi, &phi2, &vf, &vel, &wn, &p1n, &pn, &p2n}) a->allocate(nl);
    for (int i = 1; i <= nl; ++i) {
      phi1(i) = rows[i - 1][0];
      phi(i) = rows[i - 1][1];
      phi2(i) = rows[i - 1][2];
      vf(i) = rows[i - 1][3];
    }
  }
  void run(double fbeta, int selec, double t = 293.0, double tref = 0.0, int direction = 1) {
    calcbox::NameTable fil1;
    fil1(19) = "odf name.txt";
    calcbox::odf_velo1(7, t, nl, phi1, phi, phi2, vel, vf, wn, fbeta, p1n, pn, p2n, selec, tref, fil1, direction);
  }
};

// nl orientations of equal weight 1/nl whose c axes tilt towards X (phi1 =
// 90 degrees, Phi = 10 + 3i degrees): each has its own velocity along X.
Texture tilted(int nl) {
  std::vector<std::array<double, 4>> rows;
  for (int i = 0; i < nl; ++i)
    rows.push_back({1.5707963267948966, (10.0 + 3.0 * i) * 3.141592653589793 / 180.0, 0.0, 1.0 / nl});
  return Texture(rows);
}

// The first number after `label` in a console text (NaN when absent).
double value_after(const std::string& out, const std::string& label) {
  const std::size_t p = out.find(label);
  if (p == std::string::npos) return std::nan("");
  return numbers(out.substr(p + label.size(), out.find('\n', p) - p - label.size()))[0];
}

double sum(const rt::Array1<double>& a) { return std::accumulate(a.data(), a.data() + a.size(), 0.0); }

std::string installed_odf(const kolva_test::TempTree& tree) {
  fs::copy_file(kTree / "user/Vel_sing" / example_data::kTitaniumOdfFile,
                tree.path() / "user/Vel_sing" / example_data::kTitaniumOdfFile);
  return std::string(example_data::kTitaniumOdfFile);
}

}  // namespace

// Ranking from the fastest, then removal from either end within the bound
// mmm - 1 (nl = 25: mmm = 3, 2.5 rounded up), weights renormalised.
TEST(TitaniumAlpha, RemovalFromEitherEnd) {
  struct Case {
    double fbeta;
    int selec;
    int zeros_first, zeros_last;  // weights removed at the start / end of the ranking
  };
  const Case cases[] = {
      {0.0, 1, 0, 0},   {0.0, 2, 0, 0},    // nothing goes: only reordered
      {1.0, 1, 23, 0},  {1.0, 2, 0, 23},   // all but mmm - 1 = 2 go
      {0.18, 1, 4, 0},  {0.18, 2, 0, 4},   // the fifth point brings the sum to 0.2 and stays
      {0.21, 1, 5, 0},  {5.0, 2, 0, 23},
  };
  for (const Case& c : cases) {
    Texture tx = tilted(25);
    tx.run(c.fbeta, c.selec);
    // Ranked from the fastest: Phi tells which orientation holds each rank.
    auto velocity_of_rank = [&](int k) {
      for (int i = 1; i <= 25; ++i)
        if (tx.phi(i) == tx.pn(k)) return tx.vel(i);
      return std::nan("");
    };
    for (int k = 2; k <= 25; ++k) ASSERT_GT(velocity_of_rank(k - 1), velocity_of_rank(k)) << k;
    const int kept = 25 - c.zeros_first - c.zeros_last;
    for (int k = 1; k <= 25; ++k) {
      const bool gone = k <= c.zeros_first || k > 25 - c.zeros_last;
      EXPECT_NEAR(tx.wn(k), gone ? 0.0 : 1.0 / kept, 1e-15) << c.fbeta << " " << c.selec << " " << k;
    }
    EXPECT_NEAR(sum(tx.wn), 1.0, 1e-14);
  }
}

// Equal velocities keep their index order; selection 3 copies; with nothing
// bounding the removal (nl = 4, mmm = 0) the last point taken away stays.
TEST(TitaniumAlpha, TiesCopiesAndNothingLeft) {
  const double tilt = 0.6;
  Texture ties({{0.0, 0.2, 0.0, 0.1}, {0.0, tilt, 0.0, 0.2}, {0.0, tilt, 0.0, 0.3}, {0.0, tilt, 0.0, 0.4}});
  ties.run(0.0, 1);
  const double slow = ties.vel(2);
  EXPECT_EQ(ties.vel(3), slow);
  // The Phi = 0.2 crystal is the fastest along X here or the slowest; either
  // way the three equal ones keep 2, 3, 4 in order.
  std::vector<double> order;
  for (int k = 1; k <= 4; ++k)
    if (ties.pn(k) == tilt) order.push_back(ties.wn(k));
  EXPECT_EQ(order, (std::vector<double>{0.2, 0.3, 0.4}));

  Texture copy({{0.1, 0.2, 0.3, 5.0}, {0.4, 0.5, 0.6, 7.0}});
  copy.run(0.9, 3);
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(copy.wn(k), copy.vf(k));
    EXPECT_EQ(copy.p1n(k), copy.phi1(k));
    EXPECT_EQ(copy.p2n(k), copy.phi2(k));
  }

  for (int selec : {1, 2}) {
    Texture all = tilted(4);
    all.run(2.0, selec);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(all.wn(k), (selec == 1 ? k == 4 : k == 1) ? 1.0 : 0.0) << selec << k;
  }
}

// At the reference temperature the distribution of 41 half-open bins goes
// to its file, holding every weight once; elsewhere no file.
TEST(TitaniumAlpha, VelocityDistributionAtTheReference) {
  kolva_test::TempTree tree;
  Texture tx = tilted(25);
  const std::string file = "user/Vel_sing/distribvel_X_T=800C_odfname.txt";
  run_fed("", [&] { tx.run(0.0, 1, 1000.0, 1073.0, 1); });
  EXPECT_FALSE(fs::exists(tree.path() / file));
  const std::string out = run_fed("", [&] { tx.run(0.0, 1, 1073.0, 1073.0, 1); });
  EXPECT_NE(out.find("Export Distribution at T(C) ="), std::string::npos);
  const auto lines = kolva_test::lines_of(tree.path() / file);
  ASSERT_EQ(lines.size(), 42u);
  EXPECT_EQ(lines[0], " Velocity fraction");
  double total = 0.0, count_last = 0.0;
  const double vmin = *std::min_element(tx.vel.data(), tx.vel.data() + 25);
  for (std::size_t k = 1; k < 42; ++k) total += numbers(lines[k])[1];
  count_last = numbers(lines[41])[1];
  EXPECT_NEAR(total, 1.0, 1e-14);
  EXPECT_NEAR(count_last, 0.04, 1e-15);  // the fastest alone
  EXPECT_EQ(numbers(lines[1])[0], vmin);

  // All velocities equal: everything in the first bin.
  Texture same({{0.0, 0.3, 0.0, 0.5}, {0.0, 0.3, 0.0, 0.25}});
  run_fed("", [&] { same.run(0.0, 1, 1073.0, 1073.0, 1); });
  const auto one = kolva_test::lines_of(tree.path() / file);
  ASSERT_EQ(one.size(), 42u);
  EXPECT_EQ(numbers(one[1])[1], 0.75);
  for (std::size_t k = 2; k < 42; ++k) EXPECT_EQ(numbers(one[k])[1], 0.0);
}

// One orientation of weight 1: Voigt, Reuss and Hill are the rotated crystal,
// whose longitudinal modulus is rho vp^2 along each axis.
TEST(TitaniumAlpha, AggregateOfOneOrientation) {
  Texture one({{0.3, 0.9, 1.4, 1.0}});
  const calcbox::SingleCrystal sc = calcbox::single_crystal(7, 900.0);
  texture::OrientedCrystal crystal(sc.stif, sc.dens);
  crystal.orient(0.3, 0.9, 1.4);
  for (int direction = 1; direction <= 3; ++direction) {
    texture::Vec3 d{0.0, 0.0, 0.0};
    d(direction) = 1.0;
    const double expected = crystal.waves(d).p;
    for (int modave = 1; modave <= 3; ++modave) {
      double m = -1.0;
      calcbox::velo_odf_hcp_alpha(900.0, 7, one.phi1, one.phi, one.phi2, one.vf, 1, m, direction, modave);
      EXPECT_NEAR(m, expected, 1e-9 * expected) << direction << " " << modave;
    }
  }
  double untouched = -1.0;
  calcbox::velo_odf_hcp_alpha(900.0, 7, one.phi1, one.phi, one.phi2, one.vf, 1, untouched, 1, 4);
  EXPECT_EQ(untouched, -1.0);
}

// MODELING 1 on the rolled-titanium example: unreadable and out-of-range
// answers asked again, 151 steps from 700 to 1000 C, half beta at A2, the
// beta modulus at 1000 C from the typed velocity, the distribution at the
// reference; a reference off the steps is named and writes no distribution.
TEST(TitaniumAlpha, CpTitaniumRun) {
  kolva_test::TempTree tree;
  installed_odf(tree);
  const std::string out = run_fed("1\nabc\n5.6\n4\n1\n800\n0\n1\n3\n9\n1\nx y\n/\nrun\n", calcbox::calcul25c);
  EXPECT_NE(out.find("Done. Data saved into ./user/Vel_sing/run_X_Hill.txt"), std::string::npos) << out;
  const auto lines = kolva_test::lines_of(tree.path() / "user/Vel_sing/run_X_Hill.txt");
  ASSERT_EQ(lines.size(), 152u);
  EXPECT_EQ(lines[0],
            "Temp(C)  velo(mix) CompMod(mix) Dens(mix)  Frac(Beta) Dens(alpha) Dens(beta)   CompMod(alpha) "
            "CompMod(Beta) Velo(mixHill) Velo(dorsik)");
  const double rho_1273 = calcbox::single_crystal(8, 1273.0).dens;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<double> v = numbers(lines[i]);
    ASSERT_EQ(v.size(), 11u) << lines[i];
    EXPECT_EQ(v[0], 698.0 + 2.0 * i);
    if (v[0] == 908.0) {
      EXPECT_EQ(v[4], 0.5);
    }
    if (v[0] == 1000.0) {
      EXPECT_NEAR(v[8], rho_1273 * 5600.0 * 5600.0, 1e-12 * v[8]);
    }
    EXPECT_GT(v[1], 4.0);
    EXPECT_LT(v[1], 7.0);
  }
  const auto dist = kolva_test::lines_of(tree.path() / "user/Vel_sing/distribvel_X_T=800C_ODF_Ti_rolled.txt");
  ASSERT_EQ(dist.size(), 42u);
  double total = 0.0;
  for (std::size_t k = 1; k < dist.size(); ++k) total += numbers(dist[k])[1];
  EXPECT_NEAR(total, 1.0, 1e-12);

  const std::string off = run_fed("1\n5.6\n3\n801\n3\n1\n2\n0.2, 900\ncool\n", calcbox::calcul25c);
  EXPECT_NE(off.find("801"), std::string::npos);
  EXPECT_NE(off.find("no velocity distribution is written"), std::string::npos) << off;
  EXPECT_FALSE(fs::exists(tree.path() / "user/Vel_sing/distribvel_Z_T=801C_ODF_Ti_rolled.txt"));
  const auto cool = kolva_test::lines_of(tree.path() / "user/Vel_sing/cool_Z_isostrain.txt");
  ASSERT_EQ(cool.size(), 152u);
  EXPECT_EQ(numbers(cool[1])[0], 1000.0);
  EXPECT_EQ(numbers(cool[151])[0], 700.0);
  EXPECT_EQ(numbers(cool[51])[4], 0.5);  // 900 C with A2 = 900
}

// ODF files and output names a free-format read would cut or take for
// another: only the chosen ODF holds an orientation (every other one holds
// none, so reading any other file is refused), and the table is written under
// the whole typed name.
TEST(TitaniumAlpha, TheChosenOdfAndTheTypedNameAreTheFilesUsed) {
  kolva_test::TempTree tree;
  for (const auto& e : fs::directory_iterator(tree.path() / "user/Vel_sing")) fs::remove_all(e.path());
  std::vector<std::string> names = kolva_test::awkward_names(".txt");
  std::sort(names.begin(), names.end());  // listed by name
  for (std::size_t k = 0; k < names.size(); ++k) {
    const std::string& n = names[k];
    SCOPED_TRACE(n.size() > 40 ? "the 255-byte name" : n);
    const std::string header =
        "% MTEX ODF\n%\n% crystal symmetry: \"6/mmm\"\n% specimen symmetry: \"mmm\"\n% phi1 Phi phi2 value\n";
    for (const auto& m : names) tree.write("user/Vel_sing/" + m, header);
    tree.write("user/Vel_sing/" + n, header + "10.0 20.0 30.0 1.0\n");
    // The output takes the ODF's name without ".txt" (the 255-byte one: "run").
    const std::string base = n.size() == 255 ? "run" : n.substr(0, n.size() - 4);
    const std::string out =
        run_fed(std::to_string(k + 1) + "\n5.6\n1\n800\n1\n3\n1\n/\n " + base + " \n", calcbox::calcul25c);
    const fs::path table = tree.path() / "user/Vel_sing" / (base + "_X_Hill.txt");
    EXPECT_EQ(kolva_test::lines_of(table).size(), 152u) << out;
    EXPECT_EQ(out.find("holds no orientation"), std::string::npos) << out;
    for (const auto& e : fs::directory_iterator(tree.path() / "user/Vel_sing"))
      if (std::find(names.begin(), names.end(), e.path().filename().string()) == names.end())
        fs::remove(e.path());
  }
}

// MODELING 2: "/" keeps 5.84 mm/us and 39.4 %; other answers change the
// printed beta velocity and the final alpha fraction.
TEST(TitaniumAlpha, Ti5553Table) {
  kolva_test::TempTree tree;
  const std::string table = "user/Vel_sing/Model_ti553.txt";
  const std::string out = run_fed("/\n/\n", calcbox::velti553);
  EXPECT_NEAR(value_after(out, "vbetaEXP(700C)="), 5.84, 1e-12) << out;
  auto lines = kolva_test::lines_of(tree.path() / table);
  ASSERT_EQ(lines.size(), 1001u);
  EXPECT_EQ(lines[0], " Time VelMix FractionAlpha");

  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, dens = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0,
         covera = 0, csa = 0, rs = 0;
  matprop::Err6 err;
  matprop::Avg3 lame, lambda, mulame, ca, r, e, nu, b, eps_l, eps_s;
  matprop::singel(8, 973.0, cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, n, err, covera);
  texture::elastavera(8, cs11, cs44, cs12, cs13, cs33, csa, lame, lambda, mulame, ca, rs, r, e, nu, b, eps_l, eps_s);
  const double m_beta = (lame(3) * 1e-9 + 9.7 - 6.79 + 8.0) * 1e9;
  const std::vector<double> first = numbers(lines[1]), last = numbers(lines[1000]);
  EXPECT_EQ(first[0], 0.0);
  EXPECT_NEAR(first[1], std::sqrt(m_beta / dens), 1e-9 * first[1]);
  EXPECT_EQ(first[2], 0.0);
  EXPECT_EQ(last[0], 13986.0);
  EXPECT_LT(last[2], 0.394);
  EXPECT_GT(last[2], 0.39);

  const std::string other = run_fed("abc\n6.0\n30\n", calcbox::velti553);
  EXPECT_NEAR(value_after(other, "vbetaEXP(700C)="), 6.0, 1e-12) << other;
  lines = kolva_test::lines_of(tree.path() / table);
  ASSERT_EQ(lines.size(), 1001u);
  EXPECT_NEAR(numbers(lines[1000])[2], last[2] * 30.0 / 39.4, 1e-12);

  // A velocity whose modulus overflows: said with the velocity, and no
  // table (the earlier one is not left as this run's).
  const std::string huge = run_fed("1e300\n30\n", calcbox::velti553);
  EXPECT_NE(huge.find("?? vbetaEXP(700C) (Infinity), Texture Contribution for beta (Infinity), the beta modulus "
                      "(NaN) come out not finite for a velocity in beta of"),
            std::string::npos)
      << huge;
  EXPECT_EQ(huge.find("vbetaEXP(700C)="), std::string::npos) << huge;
  EXPECT_FALSE(std::filesystem::exists(tree.path() / table));
}
