// The steel routines the grain-growth and weld models share: composition
// conversion, the temperature laws and the precipitate dissolution along
// the thermal cycle 300 K -> 1623 K at 132.3 K/s, back at 20 K/s.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "common/test_tree.h"
#include "core/array.h"
#include "models/map_steel.h"
#include "models_test_support.h"

namespace {

using models_test::array_of;

// 0..10 s heating at 132.3 K/s from 300 K, then 20 K/s down to 300 K.
struct Cycle {
  rt::Array1<double> ti, t;
  int n = 0;
  Cycle() {
    std::vector<double> tv, T;
    for (int i = 0; i <= 10; ++i) {
      tv.push_back(i);
      T.push_back(300 + 132.3 * i);
    }
    for (int i = 1;; ++i) {
      const double temp = 1623 - 20.0 * i;
      if (temp < 300) break;
      tv.push_back(10 + i);
      T.push_back(temp);
    }
    n = static_cast<int>(tv.size());
    ti.allocate(n);
    t.allocate(n);
    for (int i = 1; i <= n; ++i) {
      ti(i) = tv[i - 1];
      t(i) = T[i - 1];
    }
  }
};

TEST(SteelComposition, AtomPercentOfX80AndPureIron) {
  rt::Array1<double> cat;
  map::wt_to_at(array_of({0.06, 0.11, 1.65, 0.4, 0.24, 0.07, 0.004, 97.466}), cat);
  const double want[] = {0.2783, 0.2182, 1.6733, 0.3797, 0.1394, 0.0750, 0.0044, 97.2318};
  for (int i = 1; i <= 8; ++i) EXPECT_NEAR(cat(i), want[i - 1], 5e-5) << i;
  rt::Array1<double> iron;
  map::wt_to_at_tern(array_of({0, 0, 100}), iron);
  EXPECT_EQ(iron(1), 0);
  EXPECT_EQ(iron(2), 0);
  EXPECT_DOUBLE_EQ(iron(3), 100);
  EXPECT_EQ(map::atwe("MN"), 0.054938);
  EXPECT_EQ(map::atwe("C "), 0.012011);
  EXPECT_EQ(map::atwe("NBX"), 0.0929064);  // the first two characters count
  EXPECT_EQ(map::atwe("C"), 0.012011);  // a short symbol is blank-padded
  EXPECT_TRUE(std::isnan(map::atwe("XX")));
}

TEST(SteelLaws, WorkedValues) {
  EXPECT_NEAR(map::difcarbon(1273.15), 2.20299e-11, 5e-17);
  EXPECT_EQ(map::cnbfunc(0), 203);
  EXPECT_NEAR(map::cnbfunc(1e4), 31, 1e-9);
  // The size term of xnb vanishes for a very large particle.
  EXPECT_NEAR(map::xnb(1473.15, 1e6, 0.5) * 0.5 / map::knbc(1473.15), 1.0, 1e-12);
  EXPECT_NEAR(map::mobaust(1400), 120 * std::exp(-350000 / (map::R * 1400)), 0);
  EXPECT_NEAR(map::alphanbc(0), 1.08598, 5e-6);
  EXPECT_NEAR(map::alphatin(1500), 1.27351, 5e-6);
}

TEST(NbcDissolution, BuiltInStartOnTheWeldCycle) {
  Cycle c;
  rt::Array1<double> f1, f2, r1, r2, wnb, wc, w1, w2;
  ASSERT_EQ(map::fracnbc(c.ti, c.t, c.n, f1, f2, r1, r2, wnb, wc, w1, w2, 1, 0, 0, 0, 0), 0);
  EXPECT_NEAR(f1(1), 4.9352e-4, 5e-8);
  EXPECT_NEAR(f2(1), 1.7071e-4, 5e-8);
  EXPECT_NEAR(wnb(1), 0, 1e-18);
  EXPECT_NEAR(wc(1), 4.3197e-4, 5e-8);
  // Peak: the fine population gone, the coarse one barely touched.
  EXPECT_EQ(r2(11), 1e-10);
  EXPECT_EQ(f2(11), 0);
  EXPECT_NEAR(r1(11), 9.7573e-8, 5e-12);
  EXPECT_NEAR(wnb(11), 1.6e-4, 5e-6);
  // Frozen once cooled below about 1400 K.
  EXPECT_NEAR(r1(c.n), 7.3539e-8, 5e-12);
  EXPECT_NEAR(f1(c.n), 2.0854e-4, 5e-8);
  EXPECT_NEAR(wnb(c.n), 4.1163e-4, 5e-8);
  EXPECT_NEAR(wc(c.n), 5.4725e-4, 5e-8);
  for (int i = 2; i <= c.n; ++i) {
    EXPECT_LE(r1(i), r1(i - 1)) << i;  // never grows
    EXPECT_GE(wnb(i), wnb(i - 1)) << i;
  }
}

TEST(NbcDissolution, GivenStartDissolvesByPointSixteen) {
  Cycle c;
  rt::Array1<double> f1, f2, r1, r2, wnb, wc, w1, w2;
  ASSERT_EQ(map::fracnbc(c.ti, c.t, c.n, f1, f2, r1, r2, wnb, wc, w1, w2, 2, 5e-8, 5e-9, 4e-4, 2e-4), 0);
  for (int i = 16; i <= c.n; ++i) {
    EXPECT_EQ(f1(i), 0) << i;
    EXPECT_EQ(f2(i), 0) << i;
    EXPECT_EQ(r1(i), 1e-10) << i;
    EXPECT_DOUBLE_EQ(wnb(i), 0.0006) << i;
    EXPECT_DOUBLE_EQ(wc(i), 0.0006) << i;
  }
  EXPECT_EQ(map::fracnbc(c.ti, c.t, c.n, f1, f2, r1, r2, wnb, wc, w1, w2, 3, 5e-8, 5e-9, 4e-4, 2e-4), 1);
}

// The explicit step on a fine grid against the continuous law integrated by
// scipy (gen_nbc_expected.py): the coarse radius along the same cycle.
TEST(NbcDissolution, CoarseRadiusConvergesToTheContinuousLaw) {
  const double dt = 0.002;
  const int n = static_cast<int>(std::lround(76 / dt)) + 1;
  rt::Array1<double> ti, t;
  ti.allocate(n);
  t.allocate(n);
  for (int i = 1; i <= n; ++i) {
    ti(i) = (i - 1) * dt;
    t(i) = ti(i) <= 10 ? 300 + 132.3 * ti(i) : 1623 - 20 * (ti(i) - 10);
  }
  rt::Array1<double> f1, f2, r1, r2, wnb, wc, w1, w2;
  ASSERT_EQ(map::fracnbc(ti, t, n, f1, f2, r1, r2, wnb, wc, w1, w2, 1, 0, 0, 0, 0), 0);
  std::istringstream in(kolva_test::fixture_text("nbc_coarse_radius.txt"));
  std::string line;
  int rows = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream row(line);
    double time = 0, radius = 0;
    row >> time >> radius;
    const int i = static_cast<int>(std::lround(time / dt)) + 1;
    EXPECT_NEAR(r1(i), radius, 2e-3 * radius) << time;
    ++rows;
  }
  EXPECT_EQ(rows, 10);
}

TEST(TinDissolution, BothStarts) {
  Cycle c;
  rt::Array1<double> f, r, wti, wn, wr;
  ASSERT_EQ(map::fractin(c.ti, c.t, c.n, f, r, wti, wn, wr, 1, 0, 0), 0);
  EXPECT_NEAR(f(1), 1.83178e-3, 5e-9);
  EXPECT_NEAR(wti(1), 0, 1e-18);
  EXPECT_NEAR(wn(1), -2.36538e-4, 5e-10);  // more nitrogen bound than the steel holds
  for (int i = 1; i <= c.n; ++i) {
    EXPECT_EQ(r(i), 3.84e-8) << i;
    EXPECT_LT(wr(i), 0) << i;
  }
  ASSERT_EQ(map::fractin(c.ti, c.t, c.n, f, r, wti, wn, wr, 2, 1e-5, 1e-8), 0);
  EXPECT_NEAR(wti(11), 9.9454e-4, 5e-9);
  EXPECT_NEAR(wr(11), 3.3e-5, 5e-7);
  for (int i = 1; i <= c.n; ++i) {
    EXPECT_EQ(r(i), 1e-8) << i;
    EXPECT_NEAR(wn(i), 5.4403e-5, 5e-10) << i;
  }
  EXPECT_EQ(map::fractin(c.ti, c.t, c.n, f, r, wti, wn, wr, 0, 1e-5, 1e-8), 1);
}

TEST(TableCounts, HeaderAndNumberLines) {
  kolva_test::TempTree tree;
  tree.write("a.txt", "time temp\n1 2\n3 4\n5 6\nword 7\n8 9\n");
  int nwf = -1, nc = -1;
  map::fildim2("a.txt", nwf, nc);
  EXPECT_EQ(nwf, 3);
  map::fildim("a.txt", 1, nwf, nc);
  EXPECT_EQ(nwf, 3);
  EXPECT_EQ(nc, 2);
  tree.write("one.txt", "h\n1\n");
  map::fildim2("one.txt", nwf, nc);
  EXPECT_EQ(nwf, 1);
  // A missing table: counts 0, nothing created.
  kolva_test::CaptureStdout cap;
  map::fildim2("missing.txt", nwf, nc);
  map::fildim("missing2.txt", 1, nwf, nc);
  const std::string out = cap.finish();
  EXPECT_EQ(nwf, 0);
  EXPECT_EQ(nc, 0);
  EXPECT_NE(out.find("?? cannot read the table missing.txt"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(tree.path() / "missing.txt"));
  EXPECT_FALSE(std::filesystem::exists(tree.path() / "missing2.txt"));
}

}  // namespace
