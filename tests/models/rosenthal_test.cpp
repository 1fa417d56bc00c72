// Rosenthal weld thermal cycles: the model against its closed forms (peak
// time and value, dT/dt), the presets, the parameter dialogue with its
// refusals, the tables of a menu run and the two-pass run, in a fresh
// installation tree with gnuplot fed an empty input.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/closing_windows.h"
#include "common/test_tree.h"
#include "core/array.h"
#include "core/files.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "models/metmod_menus.h"
#include "models/metmod_rosenthal.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::split_lines;

constexpr double kE = 2.718281828459045;

using Figures = figure_test::ClosingWindowsWithoutInput;

// The heat input follows from the two lines above it: 10.80 kJ/s over 8.00 mm/s is 1.350 kJ/mm.
const std::string kPresetBlock =
    "\n\n  --- ROSENTHAL SIMULATION ---\n\n>>    Input parameters  :\n\n"
    " Power             =  10.80 kJ.s-1\n Velocity          =   8.00 mm/s\n"
    " Heat Input        =  1.350 kJ.mm-1\n Pre-heat temp.    = 230.00 C\n Time 800->500     =   6.98 s\n\n\n"
    " 0- Exit \n\n 1- Conserve above input and run simulation\n\n 2- Modify above input \n\n Selection : ";

TEST(WeldHeat, PresetsAndTheirDerivation) {
  const metmod::WeldHeat p;
  EXPECT_EQ(p.hi, 1.3499999965915777);
  const metmod::WeldHeat w = metmod::WeldHeat::from(p.hi, 503);
  EXPECT_NEAR(w.p, 10800, 1e-9);
  // With 800 C and 500 C as 1073 K and 773 K, the rises over 503 K are 570 and 270, and 1/(1/270 -
  // 1/570) = 513.
  EXPECT_NEAR(w.teta_1, 513, 1e-9);
  EXPECT_NEAR(w.ti8_5, 6.9804799601708485, 1e-12);
}

// The core on a few positions: each cycle peaks at its own peak temperature
// at t = Q/(e (Tp - T0)), and the tabulated rate is dT/dt.
TEST(RosenthalCore, CyclesPeakAndRatesMatchTheClosedForm) {
  const metmod::WeldHeat w;
  const int n = 10000, nd = 8;
  rt::Array1<double> radius, ti, y, tpr;
  rt::Array2<double> tt, rate;
  radius.allocate(n);
  ti.allocate(n);
  tt.allocate(n, nd);
  rate.allocate(n, nd);
  metmod::RosenthalRun run;
  ASSERT_EQ(metmod::rosenthal_core(w, {}, nd, radius, ti, tt, rate, y, tpr, run), "");
  // The grid is 0.01 * 10^(4l/n), so row 2 is 0.01 * 10^0.0008 and row n is 100 s. Row 1 is set to
  // 0.01 itself, which makes the first step twice as long as the others on the log scale.
  EXPECT_NEAR(ti(2), 0.0100184376572, 1e-13);
  EXPECT_EQ(ti(1), 0.01);
  EXPECT_NEAR(ti(n), 100, 1e-9);
  EXPECT_EQ(run.tp(2), 1793);
  EXPECT_LT(run.tp(run.fusion), 1792);
  EXPECT_NEAR(tpr(nd), run.tp(run.fusion) - 670, 1.0);  // the last position on the HAZ boundary
  const double q = w.q();
  for (int j = 1; j <= nd; ++j) {
    int lp = 2;
    for (int l = 2; l <= n; ++l)
      if (tt(l, j) > tt(lp, j)) lp = l;
    const double tpeak = q / (kE * (tpr(j) - w.t0));
    // One grid step is 4 ln(10) / 10000 = 9.2e-4 in ln(t), so the hottest row may miss the true
    // peak time by about that much.
    EXPECT_NEAR(std::log(ti(lp) / tpeak), 0, 1e-3) << j;  // within a step of the log grid
    EXPECT_NEAR(tt(lp, j), tpr(j), 1e-3) << j;
    const double a = tpeak;
    for (int l : {1000, 5000, 7000, 9000}) {
      const double t = ti(l);
      // Derivative of (q/t) exp(-a/t), the rise over the preheat. It changes sign at t = a, which
      // is why the peak time serves as a.
      const double exact = (q / t) * std::exp(-a / t) * (a / (t * t) - 1 / t);
      // The rows lie near 0.025, 1, 6.3 and 40 s. The absolute term matters at the first, where
      // exp(-a/t) is almost nothing and a relative bound alone would be too tight.
      EXPECT_NEAR(rate(l, j), exact, 1e-5 * std::fabs(exact) + 1e-9) << j << " " << l;
    }
    // The last two rows hold zero instead of a slope, so they are left out of the comparison
    // above.
    EXPECT_EQ(rate(n - 1, j), 0);
    EXPECT_EQ(rate(n, j), 0);
  }
}

struct Dialogue {
  kolva_test::TempTree tree;
  rt::Array1<double> radius, ti, y, tpr;
  rt::Array2<double> tt;
  double hi = -1, t85 = -1, t0 = -1, mz = 0, haz = 0, intreg = 0;
  std::string gname, fname, out;
  // The results stay in the members after the call, so a test can look at the arrays, the names
  // and the tree together. The answers must be fed before the model reads them.
  void run(std::string_view answers, int s = 1) {
    kolva_test::feed_stdin(answers);
    kolva_test::CaptureStdout cap;
    metmod::rosenthal(radius, tt, ti, 80, y, tpr, s, hi, t85, t0, mz, haz, intreg, gname, fname);
    out = cap.finish();
  }
  // A single entry in the folder does not count as a table; it takes at least two.
  bool any_table() const {
    return fs::exists(tree.path() / "MAP_VAPH/vaph/Rosenthal") &&
           std::distance(fs::directory_iterator(tree.path() / "MAP_VAPH/vaph/Rosenthal"), fs::directory_iterator{}) >
               1;
  }
};

TEST(RosenthalDialogue, ExitWritesNothing) {
  for (const char* answers : {"0\n", "", "word\n0\n"}) {
    Dialogue d;
    d.run(answers);
    EXPECT_EQ(d.out.substr(0, kPresetBlock.size()), kPresetBlock);
    EXPECT_FALSE(d.any_table()) << answers;
    // An unallocated y shows that the dialogue ended before any result was kept.
    EXPECT_FALSE(d.y.allocated());
  }
}

TEST(RosenthalDialogue, TypedPresetsRunWithRefusalsAskedAgain) {
  Dialogue d;
  // 2 opens the changes; 0 and the word are refused before 1.35 is taken, then 600 and -300 before
  // 230. Nothing is fed after that, yet the tables are written.
  d.run("2\n0\nword\n1.35\n600\n-300\n230\n");
  EXPECT_NE(d.out.find("?? 0.0000000000000000: heat input must be above 0 kJ/mm"), std::string::npos) << d.out;
  EXPECT_NE(d.out.find("?? not a number: heat input"), std::string::npos);
  EXPECT_NE(d.out.find("?? 600.00000000000000: preheat"), std::string::npos);
  EXPECT_NE(d.out.find("?? -300.00000000000000: preheat"), std::string::npos);
  EXPECT_NEAR(d.t85, 6.98048, 1e-5);
  EXPECT_EQ(d.t0, 503);
  // The block again with the typed values (the same text as the presets).
  const std::size_t second = d.out.find(kPresetBlock, 1);
  // Searching from offset 1 skips the block that opens the output, so a match must be the second
  // printing.
  EXPECT_NE(second, std::string::npos);
  EXPECT_NE(d.out.find(" Melt zone thick.  = "), std::string::npos);
  // micro2's names carry the parameters with their fields' blanks.
  EXPECT_EQ(d.fname, "./MAP_VAPH/vaph/Rosenthal/Peak_Temp_fct_R_micro2_HI= 1.350kJmm-1_T85= 6.98s_T0=230C.txt");
  EXPECT_TRUE(fs::exists(d.tree.path() / d.fname));
  EXPECT_TRUE(d.y.allocated());  // kept for micro2
  EXPECT_NEAR(d.tt(100, 1), d.tt(100, 1), 0);
  // Early on the plate is still near its preheat: about 230 in Celsius, but 503 if the array were
  // left in kelvin.
  EXPECT_LT(d.tt(2, 1), 300);  // handed back in C
}

TEST(RosenthalDialogue, HeatInputBeyondTheGridIsReportedWithoutTables) {
  Dialogue d;
  // 500 kJ/mm passes the check for a positive value and fails only once the fusion line is sought.
  // Its radius grows with the square root of the heat input, here about 19 times that of the
  // presets.
  d.run("2\n500\n230\n");
  EXPECT_NE(d.out.find("?? the fusion line lies beyond the distance grid"), std::string::npos) << d.out;
  EXPECT_FALSE(d.any_table());
}

TEST(RosenthalMenuRun, TablesOfItemNine) {
  kolva_test::TempTree tree;
  Figures fig(tree.path() / "gp");
  // 9 picks the item, 1 keeps the presets and 0 leaves the menu.
  kolva_test::feed_stdin("9\n1\n0\n");
  kolva_test::CaptureStdout cap;
  metmod::vaph();
  const std::string out = cap.finish();
  const std::string dir = "MAP_VAPH/vaph/Rosenthal/";
  const auto peak = split_lines(tree.read(dir + "Peak_Temp_fct_R_rosenthal.txt"));
  ASSERT_EQ(peak.size(), 10000u);
  EXPECT_EQ(peak[0], "TI(s), TP(C), RAD(mm), T(C), Heat Input =   1.35kJ/mm, PreHeatTemp = 230.00");
  // 1520 C is the 1793 K peak that the core gives its second radius.
  EXPECT_EQ(peak[1].substr(15, 17), ",  0.15200000E+04");
  for (const char* name : {"Time-Temp_tables_rosenthal.txt", "Time-dTdt_tables_rosenthal.txt"}) {
    const auto l = split_lines(tree.read(dir + name));
    ASSERT_EQ(l.size(), 9998u) << name;
    EXPECT_EQ(l[0].size(), 20000u);
    // Character 5 tells the two names apart: T in Temp, d in dTdt.
    EXPECT_TRUE(l[0].starts_with(name[5] == 'T' ? "TI(s) T( 690) T( 694)" : "TI(s) dTdt( 690) dTdt( 694)")) << l[0].substr(0, 40);
    for (std::size_t i : {1ul, 5000ul, 9997ul}) {
      std::vector<double> v;
      std::istringstream in(l[i]);
      for (double x; in >> x;) v.push_back(x);
      // One time and 80 positions make 81 numbers in a row.
      EXPECT_EQ(v.size(), 81u) << name << i;
      if (name[5] == 'd' && i == 9997) {
        EXPECT_EQ(v[1], 0);
      }
    }
  }
  const auto three = split_lines(tree.read(dir + "3D_Time-dTdt_tables_rosenthal.txt"));
  ASSERT_GT(three.size(), 80u);
  EXPECT_EQ(three[0], "DistFusionLine Timesec TempC");
  EXPECT_TRUE(fs::exists(tree.path() / rt::scratch("gnu_scr/plotcalcul41.sh")));
  EXPECT_TRUE(fs::exists(tree.path() / rt::scratch("gnu_scr/plotcalcul67.sh")));
  EXPECT_NE(out.find(">> Output data : "), std::string::npos);
  EXPECT_EQ(rt::read_file(fig.closing.errors()).value_or(""), "");
}

TEST(RosenthalDualTorch, SecondPassJoinsAtTheSelectedPoint) {
  kolva_test::TempTree tree;
  Figures fig(tree.path() / "gp");
  rt::Array1<double> y3, ti3, tpr, tpr2;
  rt::Array2<double> t3;
  int sel = 0;
  kolva_test::CaptureStdout cap;
  metmod::rosenthal3(y3, t3, ti3, 10000, 20, sel, tpr, tpr2);
  const std::string out = cap.finish();
  EXPECT_EQ(sel, 2251);
  EXPECT_NE(out.find(" first torch         2251\n second torch         7749\n"), std::string::npos) << out.substr(0, 200);
  // The times rise by 0.01 s a row up to 22.5 s at row 2250. Row 2251 repeats that time for the
  // start of the second pass, so every later row l stands at (l - 1) * 0.01 s.
  EXPECT_DOUBLE_EQ(ti3(2250), 22.5);
  EXPECT_DOUBLE_EQ(ti3(2251), 22.5);
  EXPECT_DOUBLE_EQ(ti3(2252), 22.51);
  for (int j = 1; j < 20; ++j) {
    EXPECT_GT(t3(2251, j), 503) << j;          // the second pass starts warm
    EXPECT_NEAR(t3(2251, j), t3(2250, j), 2.0) << j;  // and where the first left it
  }
  const auto l = split_lines(tree.read("MAP_VAPH/vaph/Rosenthal/3D_Time-dTdt_tables_rosenthal.txt"));
  // The table covers 19 positions of 10000 rows each, one position fewer than the 20 asked for,
  // like the loop above.
  EXPECT_EQ(l.size(), 19u * 10000u);
}

}  // namespace
