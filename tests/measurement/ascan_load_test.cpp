// The console load of an A-scan analysis table with its simulator file: the
// example heat-and-cool test against the generator's answers (fractions,
// expansion coefficients, dilatation, velocity, phase domains), the
// dimension dialogue and its journal, the lever-rule log, the simulator
// columns and their copy, the re-read, and the simulator-row search against
// the row-by-row scan.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "common/console_run.h"
#include "common/path_first.h"
#include "common/test_tree.h"
#include "core/format.h"
#include "core/scratch.h"
#include "example_data/example_data.h"
#include "measurement/zupelbox_ascan_load.h"
#include "measurement/zupelbox_names.h"
#include "example_folders.h"
#include "small_helpers.h"

namespace {

namespace fs = std::filesystem;
namespace ex = example_data;
using zupelbox::FileTable;
using zupelbox::Four;

using example_folders::kHeatCool;
// An entry is a name line followed by a line of eight integer temperatures in C.
constexpr const char* kLevers = "Zupel/analysis/ascan/heatcool/Leverruleslog2.txt";

using measurement_test::lines_of;

// The example measurement in Zupel/ascan/heatcool of a fresh tree.
struct HeatCoolTree {
  // The tree is a member, so it exists before the constructor body makes the folders in it. The
  // analysis folder is needed too, because the lever-rule log goes there.
  kolva_test::TempTree tree;
  HeatCoolTree() {
    fs::create_directories(tree.path() / "Zupel/ascan/heatcool");
    fs::create_directories(tree.path() / "Zupel/analysis/ascan/heatcool");
    fs::copy_file(kHeatCool / ex::kHeatCoolAnalysis, tree.path() / "Zupel/ascan/heatcool" / ex::kHeatCoolAnalysis);
    fs::copy_file(kHeatCool / "HeatCool.d01", tree.path() / "Zupel/ascan/heatcool/HeatCool.d01");
  }
};

// Arguments and results of one load_ascan_glee call, kept together so that a test can change a few
// inputs before run and inspect the rest after it.
struct Load {
  FileTable fil;
  rt::Array2<double> f, att, di;
  rt::Array1<double> ve, t, ti, wf, bandw, hve, de, ftrans, ftrans1, timeg, dill, lambda, mu, dens1, dil1, eii;
  rt::Array1<int> bw;
  rt::Array1<std::string> col;
  zupelbox::ParTable par;
  // clem starts at -1, which is no possible coefficient here, so a test can tell that no lever
  // rule has filled it.
  Four tg, tig, ph, clem{-1, -1, -1, -1};
  int nwfa = 0, ndima = 0, geo = 0, tc = 1, nwfg = 0, qw = 0, version = 0, echon = 1;
  double ei = 0.003, eid = 0.010, tr = 0, ddf = 0;
  bool ok = false;
  std::string out;
  Load() {
    fil(1) = "Zupel/ascan/heatcool";
    fil(2) = ex::kHeatCoolAnalysis;
    fil(11) = "HeatCool.d01";
    fil(12) = "./Zupel/ascan/heatcool/HeatCool.d01";
    fil(16) = "heatcool";
  }
  // With dsi 0 the loader holds the dimension dialogue, which reads from input; with dsi 1 it
  // takes ei and eid as they are, in metres.
  void run(int dsi, const std::string& input) {
    out = kolva_test::run_fed(input, [&] {
      ok = zupelbox::load_ascan_glee(fil, f, att, ve, nwfa, ndima, t, ti, wf, bw, bandw, tg, tig, ph, geo, 1, ei, hve,
                                     de, di, ftrans, ftrans1, timeg, dill, par, tc, col, 0, nwfg, qw, lambda, mu,
                                     dens1, 0, version, tr, echon, dsi, clem, eid, ddf, dil1, eii);
    });
  }
};

// The generator's strain and ferrite fraction at time t.
double strain_at(double t) {
  // The austenite fraction depends on the phase of the cycle as well as on temperature, since
  // heating and cooling transform at different temperatures. Both must come from the same t.
  const double tc = ex::cycle_temperature(t);
  return ex::strain(tc, ex::austenite_fraction(tc, ex::cycle_phase(t)));
}
double ferrite_at(double t) {
  return 1.0 - ex::austenite_fraction(ex::cycle_temperature(t), ex::cycle_phase(t));
}

// The stored bounds form four pairs, each clear of the transformations checked below: 200-600
// (ferrite) and 900-980 (austenite) on heating, 200-500 (ferrite) and 750-950 (austenite) on
// cooling. Hence the four coefficients are expected as ferrite, austenite, ferrite, austenite.
TEST(AscanLoad, ExampleWithStoredBounds) {
  HeatCoolTree m;
  m.tree.write(kLevers, " HeatCool.d01\n 200 600 900 980 200 500 750 950\n");
  Load l;
  kolva_test::NoDisplay no_display;
  l.run(1, "");
  ASSERT_TRUE(l.ok) << l.out;
  EXPECT_EQ(l.out.find("Selection"), std::string::npos) << "no prompt with a stored entry";
  EXPECT_EQ(l.qw, 1);
  EXPECT_EQ(l.nwfg, 1351);
  EXPECT_EQ(l.nwfa, ex::kHeatCoolShots);
  EXPECT_EQ(l.ndima, ex::kTableSpectrum);
  EXPECT_EQ(l.geo, 1);
  EXPECT_EQ(l.version, 2);
  EXPECT_DOUBLE_EQ(l.ph(1), ex::kTableFmin * 1e6);
  EXPECT_DOUBLE_EQ(l.ph(2), ex::kTableFmax * 1e6);
  // Unlike ph and f, which are converted to Hz, ddf keeps the unit of the table.
  EXPECT_DOUBLE_EQ(l.ddf, ex::kTableStep);
  EXPECT_DOUBLE_EQ(l.f(1, 1), ex::kTableF0 * 1e6);
  EXPECT_EQ(l.par(1), 3);
  EXPECT_EQ(l.par(8), 2);
  // One heading line and the 1351 records.
  EXPECT_EQ(lines_of(m.tree.read(rt::scratch("tmp/gravet/heatcool/GI_HeatCool.d01"))), 1352);
  const std::string fractions = m.tree.read(rt::scratch("tmp/gravet/heatcool/Fraction_GI_HeatCool.d01"));
  EXPECT_EQ(lines_of(fractions), 1352);
  EXPECT_FALSE(fs::exists(m.tree.path() / rt::scratch("tmp/gravet/heatcool/fit_GI_HeatCool.d01")));
  const double want[4] = {ex::kExpFerrite, ex::kExpAustenite, ex::kExpFerrite, ex::kExpAustenite};
  for (int k = 1; k <= 4; ++k) EXPECT_NEAR(l.clem(k), want[k - 1], 0.02 * want[k - 1]) << k;
  double worst = 0;
  // ftrans is the ferrite fraction, so it is compared with the complement of the generator's
  // austenite fraction.
  for (int j = 1; j <= l.nwfg; ++j) worst = std::max(worst, std::fabs(l.ftrans(j) - ferrite_at(l.timeg(j))));
  EXPECT_LT(worst, 0.02);
  // The fraction table's last column is the relative change in per cent.
  {
    // The text ends with a newline; starting the search at size - 2 skips it and finds the one
    // before the last row.
    const std::string last = fractions.substr(fractions.rfind('\n', fractions.size() - 2) + 1);
    double c[5] = {};
    ASSERT_EQ(rt::readl_str(last, c[0], c[1], c[2], c[3], c[4]), 0);
    EXPECT_NEAR(c[4], 100.0 * strain_at(c[0]), 1e-4);
  }
  // Shot 1 is left out because it carries the time of shot 2, as checked after the loop.
  for (int i = 2; i <= l.nwfa; ++i) {
    const double time = i * ex::kShotPeriod;
    // The first simulator sample later than the shot.
    const double later = (std::floor(time / ex::kSimPeriod + 1e-6) + 1) * ex::kSimPeriod;
    // The sample used is strictly later than the shot, even when the two coincide. The 1e-6 guards
    // the division: a quotient of 2.9999999999 that stands for 3 must give sample 4, not 3, which
    // would be the shot's own time.
    ASSERT_NEAR(l.dil1(i), strain_at(later), 1e-5) << i;
    // The velocity needs the thickness at the shot's temperature, so the nominal 3 mm grows by the
    // strain: a strain of 0.01 would give 3.03 mm.
    ASSERT_NEAR(l.eii(i), 0.003 * (1 + l.dil1(i)), 1e-12) << i;
    const ex::ShotState s = ex::shot_state(ex::cycle_temperature(time), ex::cycle_phase(time));
    ASSERT_NEAR(l.hve(i) / (s.velocity * 1000.0), 1.0, 0.001) << i;
    // Kelvin is reached here with 273, not 273.15, and the other temperatures in these tests
    // follow the same offset.
    ASSERT_NEAR(l.t(i), s.tc + 273.0, 2e-3) << i;
    ASSERT_GT(l.mu(i), 0.0) << i;
  }
  EXPECT_DOUBLE_EQ(l.ti(1), l.ti(2));
  // Start and end of the transformation on heating (736, 844), then on cooling (695, 605), in C.
  const double events[4] = {736, 844, 695, 605};
  for (int k = 1; k <= 4; ++k) EXPECT_NEAR(l.tg(k) - 273.0, events[k - 1], 10.0) << k;
  EXPECT_NE(l.out.find(">> Phase stability domains :"), std::string::npos);
  EXPECT_EQ(l.bw.size(), static_cast<std::size_t>(l.nwfa));

  // The silent loader with the fractions and dimensions of the first load
  // gives the same shots, and asks nothing.
  Load s;
  rt::Array1<double> am, temp, dt_gle;
  // Values other than 0, so that the zeros expected afterwards prove that the loader sets both.
  int dsi = 5, pp = 7;
  const Four absi;
  const std::string out = kolva_test::run_fed("", [&] {
    // ftrans and clem come from the first load l, everything else from the fresh s, so l has to be
    // loaded first.
    s.ok = zupelbox::load_ascan_glee2(s.fil, s.f, s.att, s.ve, s.nwfa, s.ndima, s.t, s.ti, s.wf, s.bw, s.bandw, s.tg,
                                      s.tig, s.ph, s.geo, 1, 0.003, s.hve, s.de, am, s.di, l.ftrans, s.ftrans1, s.timeg,
                                      temp, dt_gle, s.dill, s.par, 1, s.col, 0, s.nwfg, 4, s.lambda, s.mu, s.dens1, 0,
                                      0.0, 1, dsi, l.clem, 0.010, s.ddf, s.dil1, s.eii, 1, pp, absi, 0, 0, 0, 0, 0, 0,
                                      0, 0);
  });
  ASSERT_TRUE(s.ok) << out;
  EXPECT_EQ(out.find(">> "), std::string::npos) << out;
  EXPECT_EQ(dsi, 0);
  EXPECT_EQ(pp, 0);
  EXPECT_EQ(s.nwfa, l.nwfa);
  for (int i = 1; i <= l.nwfa; ++i) {
    // Exact equality is intended: the same inputs must give the same numbers, not merely close
    // ones.
    ASSERT_EQ(s.hve(i), l.hve(i)) << i;
    ASSERT_EQ(s.ftrans1(i), l.ftrans1(i)) << i;
  }
  EXPECT_EQ(dt_gle.size(), 1351u);
  EXPECT_NE(dt_gle(600), 0.0);
  EXPECT_EQ(dt_gle(120), 0.0) << "the first 120 rows have no rate";
}

// Method 1 reads three numbers and leaves tr at 0 and echon at 1; method 2 reads tr and echon as
// well. The unreadable answer abc makes the dimension block appear a second time, hence two
// blocks.
TEST(AscanLoad, DimensionDialogue) {
  struct Case {
    const char* what;
    std::string input;
    const char* journal;
    double tr;
    int echon;
    int blocks;
  } cases[] = {
      {"method 1, one unreadable answer", "1\nabc\n3.00 10 1\n", " 3.00  10.00  1  1.2  2\n", 0.0, 1, 2},
      {"method 2", "2\n3.00 10 1 0.25 2\n", " 3.00 10.00 1   0.2500 2\n", 0.25, 2, 1},
  };
  for (const auto& c : cases) {
    HeatCoolTree m;
    m.tree.write("stub/kate", "#!/bin/sh\nexit 0\n");
    fs::permissions(m.tree.path() / "stub/kate", fs::perms::owner_all);
    kolva_test::PathFirst stub(m.tree.path() / "stub");
    Load l;
    // Zero means not given and makes the dialogue ask; the defaults of Load would count as given.
    l.ei = 0;
    l.eid = 0;
    l.tc = 0;
    l.echon = 0;
    l.run(0, c.input);
    ASSERT_TRUE(l.ok) << c.what << l.out;
    EXPECT_EQ(m.tree.read("Zupel/analysis/ascan/spec_dim2.txt"), c.journal) << c.what;
    EXPECT_DOUBLE_EQ(l.ei, 0.003) << c.what;
    EXPECT_DOUBLE_EQ(l.eid, 0.010) << c.what;
    EXPECT_EQ(l.tc, 1) << c.what;
    EXPECT_EQ(l.tr, c.tr) << c.what;
    EXPECT_EQ(l.echon, c.echon) << c.what;
    std::size_t blocks = 0;
    for (std::size_t p = 0; (p = l.out.find("Specimen dimensions", p)) != std::string::npos; ++p) ++blocks;
    EXPECT_EQ(blocks, static_cast<std::size_t>(c.blocks)) << c.what;
    // No lever rule without the dialogue of the log: every fraction 1.
    EXPECT_EQ(l.qw, 4);
    EXPECT_EQ(l.clem(1), -1.0);
    EXPECT_EQ(l.ftrans1(l.nwfa), 1.0);
    EXPECT_EQ(lines_of(m.tree.read(rt::scratch("tmp/gravet/heatcool/Fraction_GI_HeatCool.d01"))), 1351);
    // Method 2 times the echo against the reference echo.
    if (c.echon == 2) {
      // Echo n crosses the thickness 2n times, and de is counted from the reference echo, so tr is
      // added back before the microseconds become seconds. For 3 mm, echo 2 and de = 1.75: 0.012 m
      // / 2.0e-6 s = 6000 m/s.
      EXPECT_NEAR(l.hve(5), 2 * 2 * l.eii(5) / ((l.de(5) + 0.25) * 1e-6), 1e-6 * l.hve(5)) << c.what;
    }
  }
  // Dimensions already given are only shown.
  HeatCoolTree m;
  Load l;
  // Under dsi 0 the dimensions are handed over in mm and the loader converts them, so 3.0 comes
  // back as 0.003.
  l.ei = 3.0;
  l.eid = 10.0;
  l.run(0, "1\n");
  ASSERT_TRUE(l.ok) << l.out;
  EXPECT_NE(l.out.find(" 3.00  10.00  1\n"), std::string::npos) << l.out;
  EXPECT_DOUBLE_EQ(l.ei, 0.003);
  EXPECT_FALSE(fs::exists(m.tree.path() / "Zupel/analysis/ascan/spec_dim2.txt"));
}

// The simulator series of the example, read once per test.
struct Series {
  FileTable fil;
  zupelbox::ParTable par;
  rt::Array1<std::string> col;
  rt::Array1<double> temp, dill, timeg, dt;
  int nwfg = 0;
  Series() {
    fil(11) = "HeatCool.d01";
    fil(16) = "heatcool";
    // Slots 13 to 15 name output files; short names put them at the top of the tree, where the
    // tests read the copy GI.txt.
    fil(13) = "GI.txt";
    fil(14) = "fitlog.txt";
    fil(15) = "fractions.txt";
  }
  // nc is the number of columns in the file, so it has to change with the file: 3 for the example,
  // 5 for um.d01.
  bool read(const std::string& name, int tc = 1, int nc = 3) {
    return zupelbox::defgleeblecol(fil, name, nc, nwfg, par, col, temp, dill, timeg, tc, 1, 0, 0, 0, 0, dt);
  }
};

TEST(AscanLoad, LeverRuleLog) {
  HeatCoolTree m;
  Series s;
  // The series must be read first, as frac_trans2 works on its temp, dill and timeg arrays.
  ASSERT_TRUE(s.read("Zupel/ascan/heatcool/HeatCool.d01"));
  kolva_test::NoDisplay no_display;
  // An editor that cannot be started is named and the dialogue goes on.
  m.tree.write("stub/kate", "#!/bin/sh\nexit 127\n");
  fs::permissions(m.tree.path() / "stub/kate", fs::perms::owner_all);
  kolva_test::PathFirst stub(m.tree.path() / "stub");
  // No entry: the case and the bounds are asked and appended.
  rt::Array1<double> ftrans;
  Four clem{-1, -1, -1, -1};
  int qw = 0;
  bool ok = false;
  // The 7 is no valid case and is asked again; the 1 then selects the lever rule. The bounds are
  // typed as numbers but logged as integers, so 200.9 is stored as 200.
  std::string out = kolva_test::run_fed("7\n1\n200.9 600 900 980\n200 500 750 950\n", [&] {
    ok = zupelbox::frac_trans2(s.fil, s.dill, s.timeg, s.temp, ftrans, s.nwfg, s.par, 1, qw, 0.010, clem, 1);
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(qw, 1);
  EXPECT_NE(out.find("Selection : "), std::string::npos);
  EXPECT_NE(out.find(">> The text editor kate cannot be started"), std::string::npos);
  EXPECT_NEAR(clem(3), ex::kExpFerrite, 0.02 * ex::kExpFerrite);
  const std::string log = m.tree.read(kLevers);
  int v[8] = {};
  std::string name;
  ASSERT_EQ(rt::readl_str(log, name), 0);
  EXPECT_EQ(name, "HeatCool.d01");
  ASSERT_EQ(rt::readl_str(log.substr(log.find('\n') + 1), v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]), 0);
  EXPECT_EQ(v[0], 200);  // truncated
  EXPECT_EQ(v[7], 950);

  // Entries found by prefix without regard to case; a name line without
  // eight integers after it is no entry. A bound never crossed: a "?? "
  // line, every fraction 1, clem unchanged.
  m.tree.write(kLevers, " HEATCOOL.D01x\n not numbers\n heatcool.d01\n 1 1 1 1 -300 500 750 950\n");
  // The first name matches by prefix but has no eight integers below it, so the search goes on to
  // the second entry. Its fifth value, -300, lies below every temperature in the record.
  Four keep{-1, -1, -1, -1};
  ftrans.release();
  // Empty input: a question asked here would meet the end of input instead of an answer.
  out = kolva_test::run_fed("", [&] {
    ok = zupelbox::frac_trans2(s.fil, s.dill, s.timeg, s.temp, ftrans, s.nwfg, s.par, 1, qw, 0.010, keep, 1);
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(out.find("Selection"), std::string::npos) << out;
  EXPECT_NE(out.find("?? HeatCool.d01: no record below ACL =  -300.0 C"), std::string::npos) << out;
  EXPECT_EQ(qw, 4);
  EXPECT_EQ(keep(3), -1.0);
  EXPECT_EQ(ftrans(700), 1.0);
  EXPECT_EQ(lines_of(m.tree.read(kLevers)), 4) << "nothing appended";
}

// Dilatation is converted to metres and counted from row 2: 9 - 7 = 2 um in the first file and
// 0.009 - 0.007 = 0.002 mm in the second, both 2e-6 m. A thermocouple name may match two columns,
// and the later one wins.
TEST(AscanLoad, SimulatorColumns) {
  kolva_test::TempTree tree;
  tree.write("um.d01", "Time(s) TC1(C) tc1_b Dil(um) TC2\n(s) (C) (C) (um) (C)\n0 20 25 5 0\n1 30 35 7 0\n2 40 45 9 0\n");
  tree.write("mm.d01", "Time Dil(mm) TC1\n(s) (mm) (C)\n0 0.005 20\n1 0.007 30\n2 0.009 40\n");
  tree.write("short.d01", "Time Dil(mm) TC1\n(s) (mm) (C)\n0 0.005 20\n1 0.007\n2 0.009 40\n");
  struct Case {
    const char* what;
    const char* file;
    int tc, nc;
    bool ok;
    int coltc;
    double dill3;  // m
  } cases[] = {
      {"um, the later TC1 column (letter case aside)", "um.d01", 1, 5, true, 3, 2e-6},
      {"mm", "mm.d01", 1, 3, true, 3, 2e-6},
      {"no TC3 column", "um.d01", 3, 5, false, 0, 0},
      {"thermocouple 5", "um.d01", 5, 5, false, 0, 0},
      {"short row", "short.d01", 1, 3, false, 0, 0},
  };
  for (const auto& c : cases) {
    Series s;
    bool ok = false;
    const std::string out = kolva_test::run_fed("", [&] { ok = s.read(c.file, c.tc, c.nc); });
    ASSERT_EQ(ok, c.ok) << c.what << out;
    if (!ok) {
      // rfind with position 0 tests whether the output starts with the text, so the refusal must
      // come first and name the file.
      EXPECT_EQ(out.rfind(std::string("?? ") + c.file, 0), 0u) << c.what << out;
      continue;
    }
    EXPECT_EQ(s.nwfg, 3) << c.what;
    EXPECT_EQ(s.par(8), c.coltc) << c.what;
    EXPECT_NEAR(s.dill(3), c.dill3, 1e-15) << c.what;
    EXPECT_DOUBLE_EQ(s.dill(2), 0.0) << c.what;
    // Both files put the chosen column third, so nc tells them apart: tc1_b holds 45 in um.d01,
    // TC1 holds 40 in mm.d01.
    EXPECT_DOUBLE_EQ(s.temp(3), (c.coltc == 3 && c.nc == 5 ? 45 : 40) + 273.0) << c.what;
    const std::string copy = tree.read("GI.txt");
    EXPECT_EQ(lines_of(copy), 4) << c.what;
    if (c.nc == 3) {
      EXPECT_EQ(copy.substr(0, copy.find('\n')),
                " Time                Dil(mm)             TC1                 ");
      // The copy is written in single precision with the temperature back in C, 40 and not 313.
      EXPECT_EQ(copy.substr(copy.rfind('\n', copy.size() - 2) + 1), rt::list(2.0f, 2.0f, 40.0f) + "\n");
    }
  }
}

TEST(AscanLoad, KernelRefusalsAndReread) {
  kolva_test::TempTree tree;
  // Layout 2, two spectrum values; Fmin NaN in row 2 is passed over.
  const std::string head = "head\n";
  const std::string rows = "0.5 20 1 1.0 1 5.9 0 4 25 1 0.5 0.1 0.2\n"
                           "1.0 20 2 1.0 1 5.9 0 nan 20 1 0.5 0.1 0.2\n"
                           "1.5 20 3 1.0 1 5.9 0 3 30 1 0.25 0.1 0.2\n";
  tree.write("a.txt", head + rows);
  tree.write("two.txt", head + rows.substr(0, rows.rfind('\n', rows.size() - 2) + 1));
  rt::Array1<double> timeg, temp, dill, ftrans;
  for (auto* a : {&timeg, &temp, &dill, &ftrans}) a->allocate(30);
  // Samples lie 0.1 s apart from time 0, and temp and dill grow with j, so a value shows which row
  // it was taken from.
  for (int j = 1; j <= 30; ++j) timeg(j) = (j - 1) * 0.1, temp(j) = 300 + j, dill(j) = 1e-6 * j, ftrans(j) = 1;
  FileTable fil;
  rt::Array2<double> f, at, di;
  rt::Array1<double> ve, t, ti, wf, hve, de, am, eii, ftrans1, lambda, mu, dens1, dil1;
  Four tg, tig, ph{1, 2, 0, 0};
  double ddf = 0;
  // clean 0 is a first read and clean 1 a re-read into the arrays that the first one filled.
  auto kernel = [&](const char* file, int nwf, int clean) {
    fil(3) = file;
    bool ok = false;
    (void)kolva_test::run_fed("", [&] {
      ok = zupelbox::readascan(fil, f, at, ve, di, nwf, 2, t, ti, wf, 0.003, 1, tg, tig, ph, hve, de, am, timeg, dill,
                               eii, ftrans, ftrans1, 30, 0, Four{}, lambda, mu, dens1, 2, 0.0, 1, clean, 0.01, ddf,
                               dil1, temp, 1);
    });
    return ok;
  };
  EXPECT_FALSE(kernel("two.txt", 2, 0));
  // The refused load must leave ph as it was.
  EXPECT_EQ(ph(1), 1.0);
  ASSERT_TRUE(kernel("a.txt", 3, 0));
  // The smallest entry of each column counts: Fmin 3 from row 3, Fmax 20 from row 2 although its
  // Fmin is NaN, and step 0.25 from row 3.
  EXPECT_DOUBLE_EQ(ph(1), 3e6);
  EXPECT_DOUBLE_EQ(ph(2), 20e6);
  EXPECT_DOUBLE_EQ(ddf, 0.25);
  // Shot 1 takes the time of shot 2, replacing its own 0.5 s. Its dilatation below was still
  // looked up at 0.5 s, which gives row 7 at 0.6 s.
  EXPECT_DOUBLE_EQ(ti(1), 1.0);
  EXPECT_DOUBLE_EQ(t(1), 293.0);
  EXPECT_DOUBLE_EQ(t(2), temp(11));  // the sample at 1.0 s
  EXPECT_DOUBLE_EQ(dil1(1), dill(7) / 0.01);  // the first sample later than 0.5 s
  const double f12 = f(1, 2), t2 = t(2);
  // The axis uses the shot's own step, not ddf: 1.0 + 0.5 = 1.5 MHz.
  EXPECT_DOUBLE_EQ(f12, 1.5e6);
  // A marker: a re-read must not work out the band again.
  ph(1) = 7;
  ASSERT_TRUE(kernel("a.txt", 3, 1));
  EXPECT_DOUBLE_EQ(f(1, 2), f12) << "a re-read keeps the frequency axis";
  EXPECT_DOUBLE_EQ(t(2), t2);
  EXPECT_EQ(ph(1), 7.0);
  EXPECT_DOUBLE_EQ(dil1(1), dill(12) / 0.01) << "re-read: the sample later than ti(1) = 1.0 s";
  // A re-read into arrays of another shape is refused.
  t.release();
  EXPECT_FALSE(kernel("a.txt", 3, 1));
}

TEST(AscanLoad, SimulatorRowsAsTheRowScan) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The tables cover even and uneven spacing, neighbouring doubles where rounding could pick the
  // wrong row, falling times, a single sample and a NaN, for which the clock must still agree with
  // the plain scan.
  std::vector<std::vector<double>> tables = {
      {0.0, 0.1, 0.2, 0.3, 0.4, 0.5},
      {-0.5, 0.0, 0.25, 0.5, 1.0, 2.0, 4.0},
      {1.0, std::nextafter(1.0, 2.0), std::nextafter(std::nextafter(1.0, 2.0), 2.0), 3.0},
      {3.0, 1.0, 2.0, 0.0},  // not rising: the row scan
      {0.0},
      {0.1, 0.2, nan, 0.4},
  };
  std::vector<double> shots = {0.0, -1.0, nan, inf, 0.05, 0.1, 0.15, 0.3, 0.35, 0.5, 0.6, 1.0, 1.5, 3.0, 100.0, 1e-300};
  // An odd step puts most of these times between samples, and some lie past the end of every
  // table.
  for (double x = 0.01; x < 5; x += 0.037) shots.push_back(x);
  for (std::size_t k = 0; k < tables.size(); ++k) {
    const auto& tg = tables[k];
    const int n = static_cast<int>(tg.size());
    const zupelbox::SimulatorClock clock(tg.data(), n);
    for (double ti : shots) {
      ASSERT_EQ(clock.nearest(ti), zupelbox::nearest_row_literal(ti, tg.data(), n)) << k << " " << ti;
      ASSERT_EQ(clock.first_later(ti), zupelbox::first_later_row_literal(ti, tg.data(), n)) << k << " " << ti;
    }
  }
  // A sample at time 0 is never the nearest one.
  const std::vector<double> zero{0.0, 0.5};
  // Rows count from 1 and 0 means none: the sample at 0.0 is passed over for row 2, and with that
  // sample alone there is no row to return.
  EXPECT_EQ(zupelbox::nearest_row_literal(0.0, zero.data(), 2), 2);
  EXPECT_EQ(zupelbox::nearest_row_literal(0.2, zero.data(), 1), 0);
}

TEST(AscanLoad, ReferenceSheet) {
  kolva_test::TempTree tree;
  const std::string sheet = tree.read(std::string(zupelbox::kDimensionSheet));
  // The newline and the trailing blank pin each name to a whole word at the start of a line, so
  // EID cannot pass for EI.
  for (const char* name : {"EI ", "EID ", "TC ", "TR ", "n  "})
    EXPECT_NE(sheet.find(std::string("\n") + name), std::string::npos) << name;
}

}  // namespace
