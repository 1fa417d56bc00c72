// The console load of one ZUPEL result table: the size count, the readers
// against the example dataset's answers, the bandwidth, and the
// phase-domain report byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "core/format.h"
#include "example_data/example_data.h"
#include "measurement/zupelbox_names.h"
#include "measurement/zupelbox_result_table.h"
#include "example_folders.h"
#include "small_helpers.h"

namespace {

namespace fs = std::filesystem;
namespace ex = example_data;
using zupelbox::FileTable;
using zupelbox::Four;

using example_folders::kHeatCool;

using measurement_test::lines_of;

// A table of rows of w numbers: row i holds i*100 + k in column k, and the
// key column (waveform or step) holds key(i).
std::string synthetic(int rows, int w, int keycol, double (*key)(int)) {
  // The header is 12 characters long with its line end, which is what substr(12) in a case below
  // cuts off. Ordinary cells are i * 1000 + k, so column 5 of row 2 reads 2005.000000.
  std::string s = "header line\n";
  for (int i = 1; i <= rows; ++i) {
    for (int k = 1; k <= w; ++k) s += " " + std::to_string(k == keycol ? key(i) : i * 1000.0 + k);
    s += "\n";
  }
  return s;
}

// With 30 values after the fixed columns, mode 0 expects ndim 29 and mode 2 expects 30. Mode 3
// counts rows that start with a number, passes over empty lines and stops at the first text, so "3
// x" counts and "end" finishes. A refused table still reports the rows counted, with ndim 0. Three
// rows are too few for mode 0 (138 numbers) but enough for mode 2 (123 numbers).
TEST(ResultTable, SizeCount) {
  kolva_test::TempTree tree;
  struct Case {
    const char* what;
    std::string text;
    int mode;
    int nwf, ndim, nc;
    bool ok;
  } cases[] = {
      {"result layout: 16 + 30 values, 20 rows", synthetic(20, 46, 9, [](int i) { return double(i); }), 0, 20, 29, -1,
       true},
      {"analysis layout: 11 + 30 values", synthetic(30, 41, 11, [](int) { return 0.5; }), 2, 30, 30, 12, true},
      {"mode 1", synthetic(20, 40, 9, [](int) { return 7.0; }), 1, 20, 31, 10, true},
      {"mode 3 only counts", "h\n1\n2\n\n3 x\nend\n4\n", 3, 3, 1000, 2, true},
      {"empty line passed over, text ends the rows",
       "h\n" + synthetic(20, 46, 9, [](int i) { return double(i); }).substr(12) + "\n" + "# end\n1 2\n", 0, 20, 29,
       -1, true},
      {"no key match", synthetic(20, 46, 9, [](int) { return 5.0; }), 0, 20, 0, -1, false},
      {"short of numbers", synthetic(3, 46, 9, [](int i) { return double(i); }), 0, 3, 0, -1, false},
      {"mode 2 searches what it read", synthetic(3, 41, 11, [](int) { return 0.5; }), 2, 3, 30, 12, true},
      {"non-numeric value inside the buffer", "h\n1 2 3 4 5 6 7 8 1 x\n", 0, 1, 0, -1, false},
  };
  for (const auto& c : cases) {
    tree.write("t.txt", c.text);
    // Starting at -1 shows which results were set: the cases that expect nc = -1 want no column
    // number from that mode.
    int nwf = -1, ndim = -1, nc = -1;
    bool ok = false;
    const std::string out = kolva_test::run_fed("", [&] { ok = zupelbox::zupelfilsiz("t.txt", nwf, ndim, nc, c.mode); });
    EXPECT_EQ(ok, c.ok) << c.what;
    EXPECT_EQ(nwf, c.nwf) << c.what;
    EXPECT_EQ(ndim, c.ndim) << c.what;
    EXPECT_EQ(nc, c.nc) << c.what;
    if (!c.ok) {
      // rfind with position 0 is a starts-with test: the refusal, naming the table, must be the
      // very first thing printed.
      EXPECT_EQ(out.rfind("?? t.txt", 0), 0u) << c.what << ": " << out;
    }
  }
  // The example tables.
  int nwf = 0, ndim = 0, nc = 0;
  ASSERT_TRUE(zupelbox::zupelfilsiz((kHeatCool / ex::kHeatCoolResult).string(), nwf, ndim, nc, 0));
  EXPECT_EQ(nwf, ex::kHeatCoolShots);
  // The same difference between the modes as in the synthetic tables: mode 0 gives one less than
  // the number of spectrum values, mode 2 the number itself.
  EXPECT_EQ(ndim, ex::kTableSpectrum - 1);
  ASSERT_TRUE(zupelbox::zupelfilsiz((kHeatCool / ex::kHeatCoolAnalysis).string(), nwf, ndim, nc, 2));
  EXPECT_EQ(ndim, ex::kTableSpectrum);
  // A simulator file's second header line ends the count at once.
  ASSERT_TRUE(zupelbox::zupelfilsiz((kHeatCool / "HeatCool.d01").string(), nwf, ndim, nc, 3));
  // A count of zero rows is a success in mode 3, not a refusal.
  EXPECT_EQ(nwf, 0);
}

// The arguments the loader and the two readers fill. geo starts at -1 so that the 0 expected after
// a load must have been written; tig is set by the tests before the call, since the velocities in
// austenite depend on it.
struct Loaded {
  FileTable fil;
  rt::Array2<double> f, att, di;
  rt::Array1<double> ve, t, ti, hve, bandw;
  rt::Array1<int> bw;
  int nwf = 0, ndim = 0, tc = 0, geo = -1;
  double ei = 0;
  Four tg, tig, ph;
};

TEST(ResultTable, LoadExample) {
  kolva_test::TempTree tree;
  const std::string folder = "Zupel/analysis/heat/run";
  // The folder of the IN_ table is made beforehand, and the result table copied in, because the
  // load is given relative names inside the tree.
  fs::create_directories(tree.path() / folder / "analysis/Zupel_init");
  fs::copy_file(kHeatCool / ex::kHeatCoolResult, tree.path() / folder / ex::kHeatCoolResult);
  Loaded l;
  l.fil(1) = folder;
  // Austenite from the end of its formation to the start of its decomposition.
  const double t_end_heat = ex::kHoldStart + (ex::kHeatEnd - ex::kRoomC) / ex::kHeatRate;
  const double t_start_cool = ex::cool_start_time() + (ex::kPeakC - ex::kCoolStart) / ex::kCoolRate;
  // The loaded time axis starts at 0 with the first shot, while the dataset puts shot i at i *
  // kShotPeriod. One period is taken off to bring the transformation times onto the loaded axis.
  l.tig = Four{t_end_heat - ex::kShotPeriod, t_start_cool - ex::kShotPeriod, 0, 0};
  bool ok = false;
  const std::string out = kolva_test::run_fed(std::string(ex::kHeatCoolResult) + "\n1\n3.00\n", [&] {
    ok = zupelbox::loadzupelfile(l.fil, l.f, l.att, l.ve, l.di, l.nwf, l.ndim, l.t, l.ti, l.tc, l.bw, l.bandw, l.tg,
                                 l.tig, l.ph, l.geo, 1, l.ei, l.hve);
  });
  ASSERT_TRUE(ok) << out;
  EXPECT_EQ(l.nwf, 260);
  EXPECT_EQ(l.ndim, 59);
  EXPECT_EQ(l.geo, 0);
  // The 3.00 typed in millimetres comes back in metres.
  EXPECT_DOUBLE_EQ(l.ei, 0.003);
  EXPECT_EQ(l.tg(2), 70273.0);
  EXPECT_DOUBLE_EQ(l.ti(1), 0.0);
  EXPECT_DOUBLE_EQ(l.ti(260), 129.5);
  EXPECT_DOUBLE_EQ(l.f(1, 1), 1.5e6);
  EXPECT_DOUBLE_EQ(l.t(1), ex::kRoomC + 273.0);
  for (int i = 1; i <= l.nwf; ++i) {
    // 59 frequencies from 1.5 MHz over 29 MHz are 0.5 MHz apart. The five from 1.5 to 3.5 MHz lie
    // below the 4 MHz edge of the band, which leaves 54; the width still counts from the first
    // frequency, 30.5 - 1.5 = 29 MHz.
    ASSERT_EQ(l.bw(i), 54) << i;
    ASSERT_NEAR(l.bandw(i), 29.0e6, 1e-3) << i;
    const double time = i * ex::kShotPeriod;
    const ex::ShotState s = ex::shot_state(ex::cycle_temperature(time), ex::cycle_phase(time));
    // Tight until the hold starts, 1 % during it. The 1.0 used elsewhere only asks that the ratio
    // lies between 0 and 2.
    const double tol = time <= ex::kHoldStart ? 1e-5 : ex::cycle_phase(time) == ex::Phase::Hold ? 0.01 : 1.0;
    EXPECT_NEAR(l.hve(i) / (s.velocity * 1000.0), 1.0, tol) << i;
  }
  const std::string base = folder + "/" + ex::kHeatCoolResult;
  const std::string in = tree.read(folder + "/analysis/Zupel_init/IN_" + ex::kHeatCoolResult);
  // One header and 260 shots; the thickness and model tables below have the same length.
  EXPECT_EQ(lines_of(in), 261);
  EXPECT_EQ(in.rfind(" Temperature1 Temperature2 Temperature3 Temperature4 Stroke_Pos Force Dilatometer Time "
                     "Waveform# AutoDelay(us) Delay(us) Amplitude  Velocity(mm/us) HVE(mm/us) f0 Deltaf Att\n",
                     0),
            0u);
  EXPECT_EQ(lines_of(tree.read(base + "_Exp_thick.dat")), 261);
  EXPECT_EQ(lines_of(tree.read(base + "_Model.dat")), 261);
  EXPECT_NE(out.find(">> Creation of input file ./" + folder + "/analysis/Zupel_init/IN_"), std::string::npos);
}

TEST(ResultTable, ReadersOnSmallTables) {
  kolva_test::TempTree tree;
  fs::create_directories(tree.path() / "d/analysis/Zupel_init");
  fs::create_directories(tree.path() / "Zupel/analysis/Zupel_init");
  // Two rows of 16 fixed columns and 2 spectrum values, waveform 12.9.
  const std::string row1 = "20 21 22 23 0 0 0 10 12.9 1 1.0 0.5 5900 0 1 0.5 0.1 0.2\n";
  const std::string row2 = "20 21 22 23 0 0 0 11 13.9 1 1.0 0.5 5900 0 1 0.5 0.1 0.2 9 9\n";
  tree.write("d/new.txt", "head\n" + row1 + row2);
  tree.write("d/short.txt", "head\n" + row1 + "20 21 22\n");
  // The older layout: waveform first, no AutoDelay.
  tree.write("d/old.txt", "head\n7.7 20 21 22 23 0 0 0 10 1.0 0.5 5900 0 1 0.5 0.1 0.2\n");
  struct Case {
    const char* what;
    const char* file;
    bool older;
    int tc, mat;
    bool ok;
  } cases[] = {
      {"new layout, ferrite", "new.txt", false, 2, 1, true},     {"non-steel material", "new.txt", false, 1, 3, true},
      {"short row", "short.txt", false, 1, 1, false},            {"thermocouple 5", "new.txt", false, 5, 1, false},
      {"older layout", "old.txt", true, 4, 1, true},
  };
  for (const auto& c : cases) {
    Loaded l;
    l.fil(1) = "d";
    l.fil(2) = c.file;
    l.fil(11) = "dump.txt";
    int pp = 0;
    // Fills in the other names from fil(1) and fil(2), so it has to come after these are set and
    // before a reader is called.
    ASSERT_TRUE(zupelbox::subfilname(l.fil, 0, pp));
    l.tig = Four{-2, -1, 0, 0};
    l.t.allocate(1);
    l.t(1) = -5;  // stays when refused
    // old.txt has a single data row; asking for two would run past its end.
    const int rows = c.older ? 1 : 2;
    bool ok = false;
    const std::string out = kolva_test::run_fed("", [&] {
      ok = c.older ? zupelbox::readinput1(l.fil, l.f, l.att, l.ve, l.di, rows, 2, l.t, l.ti, c.tc, 0.003, c.mat, l.tg,
                                          l.tig, l.ph, l.hve)
                   : zupelbox::readinput(l.fil, l.f, l.att, l.ve, l.di, rows, 2, l.t, l.ti, c.tc, 0.003, c.mat, l.tg,
                                         l.tig, l.ph, l.hve);
    });
    ASSERT_EQ(ok, c.ok) << c.what << out;
    if (!ok) {
      // A refusal must leave the caller's arrays as they were, even when, as in short.txt, the
      // first row was good.
      EXPECT_EQ(l.t(1), -5) << c.what;
      EXPECT_NE(out.find("?? "), std::string::npos) << c.what;
      continue;
    }
    // Thermocouple tc reads column tc of 20 21 22 23: tc = 2 gives 21 + 273 = 294 K.
    EXPECT_DOUBLE_EQ(l.t(1), 20.0 + c.tc - 1 + 273.0) << c.what;
    EXPECT_DOUBLE_EQ(l.f(1, 1), 1.5e6) << c.what;
    EXPECT_DOUBLE_EQ(l.att(1, 2), 0.2) << c.what;
    // Row 1 at its own temperature: no expansion, hve = 2 ei / delay.
    EXPECT_NEAR(l.hve(1), 2 * 0.003 / 1e-6 * (c.older ? 1.0 / (1.0 - 0.0) : 1.0), c.older ? 200.0 : 1e-6) << c.what;
    const std::string in = tree.read("d/analysis/Zupel_init/IN_" + std::string(c.file));
    const std::string first_row = in.substr(in.find('\n') + 1);
    std::string first_word;
    (void)rt::readl_str(first_row, first_word);
    if (c.older) {
      // Waveform numbers are cut, not rounded: 7.7 is written as 7, and 12.9 as 12 in the new
      // layout.
      EXPECT_EQ(first_word, "7") << first_row;
      EXPECT_NE(tree.read("Zupel/analysis/Zupel_init/Expected_thickness.txt").find("Instant_thicknes"),
                std::string::npos);
    } else {
      EXPECT_NE(first_row.find(" 12 "), std::string::npos) << first_row;
      EXPECT_EQ(first_row.find("12.9"), std::string::npos) << first_row;
      const std::string model = tree.read("d/new.txt_Model.dat");
      // Material 1 gets a header and two rows, material 3 the header alone. Both cases use
      // new.txt, so this also shows that the second run replaces the model table instead of adding
      // to it.
      EXPECT_EQ(lines_of(model), c.mat == 1 ? 3 : 1) << c.what;
    }
  }
}

// bw counts the nonzero attenuations from 4 to 60 MHz, both ends included; bandw is the highest
// such frequency minus the first of the row, in the band or not. In the first case 4 and 60 MHz
// count, 30 MHz is zero, and the width is 60 - 3 = 57 MHz. With nothing usable the top stays 0,
// hence -5 MHz.
TEST(ResultTable, Bandwidth) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<double> f, a;
    int bw;
    double bandw;
  } cases[] = {
      {"closed band at 4 and 60 MHz", {3e6, 4e6, 30e6, 60e6, 61e6}, {1, 1, 0, 1, 1}, 2, 60e6 - 3e6},
      {"NaN counts as not zero", {5e6, 6e6}, {nan, 0}, 1, 0.0},
      {"nothing usable", {5e6, 6e6}, {0, 0}, 0, -5e6},
  };
  for (const auto& c : cases) {
    const int n = static_cast<int>(c.f.size());
    rt::Array2<double> f, a;
    f.allocate(1, n);
    a.allocate(1, n);
    for (int j = 1; j <= n; ++j) f(1, j) = c.f[j - 1], a(1, j) = c.a[j - 1];
    rt::Array1<int> bw;
    rt::Array1<double> bandw;
    bw.allocate(7);  // released and made again
    zupelbox::bandwidth(FileTable{}, {}, {}, a, f, 1, n, Four{}, bw, bandw);
    ASSERT_EQ(bw.size(), 1u);
    EXPECT_EQ(bw(1), c.bw) << c.what;
    EXPECT_DOUBLE_EQ(bandw(1), c.bandw) << c.what;
  }
}

TEST(ResultTable, PhaseReportAndV1000) {
  rt::Array1<double> ti, t, fr;
  const double frac[] = {1, 1, 0.9, 0.5, 0.0, 0.0, 0.0};
  ti.allocate(7), t.allocate(7), fr.allocate(7);
  // The fraction first leaves 1 at i = 3, 1030 K or 757 C, and first reaches 0 at i = 5, 1050 K or
  // 777 C. These are the start and end in the expected report.
  for (int i = 1; i <= 7; ++i) ti(i) = i, t(i) = 1000 + 10 * i, fr(i) = frac[i - 1];
  const Four clem{14.5e-6, 23e-6, 15e-6, 22e-6};
  Four tg{1, 2, 3, 4}, tig{5, 6, 7, 8};
  // The argument before clem selects the report: 2 gives heating in plain text, 1 includes cooling
  // and is coloured, 3 names both transformations, and 5 prints nothing and leaves both tables as
  // they are.
  const std::string two = kolva_test::run_fed("", [&] { zupelbox::initzupel(tg, tig, Four{}, 7, ti, t, fr, 2, clem); });
  const std::string rule(53, '-');
  EXPECT_EQ(two, "\n" + rule + "\n\n>> Phase stability domains :\n Austenite formation: \n" +
                     " T_start =  757.0 C at t =    3.0 sec\n T_end   =  777.0 C at t =    5.0 sec\n\n\n" +
                     ">> Coefficient of Linear Expansion (*1e-6) :\n" +
                     " Low temperature phase on heating =  14.5000 C-1\n\n" +
                     " High temperature phase on heating =  23.0000 C-1\n\n\n" + rule + "\n");
  const std::string one = kolva_test::run_fed("", [&] { zupelbox::initzupel(tg, tig, Four{}, 7, ti, t, fr, 1, clem); });
  EXPECT_EQ(one.rfind("\n" + rule + "\n\n\x1b[1;33m>> Phase stability domains :\n", 0), 0u) << one;
  EXPECT_NE(one.find(" High temperature phase on Cooling =  22.0000 C-1\x1b[0m\n\n\n" + rule + "\n"), std::string::npos);
  const std::string three = kolva_test::run_fed("", [&] { zupelbox::initzupel(tg, tig, Four{}, 7, ti, t, fr, 3, clem); });
  EXPECT_NE(three.find(" Austenite formation: \n Austenite decomposition \n"), std::string::npos);
  // Fresh tables, because the earlier calls were free to change tg and tig.
  Four keep{1, 2, 3, 4}, keept{5, 6, 7, 8};
  const std::string five = kolva_test::run_fed("", [&] { zupelbox::initzupel(keep, keept, Four{}, 7, ti, t, fr, 5, clem); });
  EXPECT_EQ(five, "");
  EXPECT_EQ(keep(1), 1.0);
  EXPECT_EQ(keept(4), 8.0);

  // v1000: strictly above 1423 K.
  rt::Array1<double> tk, ve;
  tk.allocate(3), ve.allocate(3);
  // 1423 K sits exactly on the limit and must not count, so only the velocity 3 at 1424 K is
  // taken.
  tk(1) = 1400, tk(2) = 1423, tk(3) = 1424, ve(1) = 1, ve(2) = 2, ve(3) = 3;
  double v10 = -1;
  zupelbox::v1000(3, tk, ve, v10);
  EXPECT_EQ(v10, 3.0);
  v10 = -1;
  // With the first two values none is above the limit and v10 keeps what the caller put there, so
  // a caller has to set it beforehand.
  zupelbox::v1000(2, tk, ve, v10);
  EXPECT_EQ(v10, -1.0);
}

TEST(ResultTable, Thermocouple) {
  int tc = 0;
  // 7 and 0 lie on either side of the range 1 to 4; each is refused with a message and the
  // question is put again until 3 is accepted.
  const std::string out = kolva_test::run_fed("7\n0\n3\n", [&] { zupelbox::thermocple(tc); });
  EXPECT_EQ(tc, 3);
  EXPECT_EQ(out, "\n>> Thermocouple input (1,2,3,4) ?:>> Thermocouple input not available\n"
                 "\n>> Thermocouple input (1,2,3,4) ?:>> Thermocouple input not available\n"
                 "\n>> Thermocouple input (1,2,3,4) ?:");
  // The exit ends only the child process that the death test runs in. After the refused 9 the
  // input is empty, and the question must end with code 2 instead of being asked forever; the
  // message is looked for on stderr.
  EXPECT_EXIT(
      {
        kolva_test::feed_stdin("9\n");
        zupelbox::thermocple(tc);
      },
      testing::ExitedWithCode(2), "End of input");
}

}  // namespace
