// The lever rule on any table (two straight regions of a known curve and the
// fraction between them) and the removal of a dilatation drift from the
// example's simulator series.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/text.h"
#include "heat_cool_measurement.h"
#include "measurement/zupelbox_table_lever.h"

namespace {

namespace fs = std::filesystem;

// 1000 rows, x = i + 0.5: y on the line 1 + 0.01 x up to x = 300, on the line
// 5 + 0.002 x from x = 700, and the mixture with a fraction rising linearly
// between.
struct LeverTable {
  rt::Array1<double> x, y;
  // The same rows as x and y once more, as columns 1 to 3 of the whole table; text holds them as
  // the file's content. The three forms must agree, since the call gets the arrays and the file
  // together.
  rt::Array2<double> val;
  rt::Array1<std::string> c;
  std::string text;
  static double y1(double x) { return 1.0 + 0.01 * x; }
  static double y2(double x) { return 5.0 + 0.002 * x; }
  // The fraction is 0 up to x = 300 and 1 from x = 700; at x = 400 it is 100 / 400 = 0.25.
  static double f(double x) { return std::clamp((x - 300.0) / 400.0, 0.0, 1.0); }
  explicit LeverTable(bool header = true) {
    x.allocate(1000);
    y.allocate(1000);
    val.allocate(1000, 3);
    c.allocate(3);
    c(1) = "index", c(2) = "x", c(3) = "y";
    if (header) text = "index x y\n";
    for (int i = 1; i <= 1000; ++i) {
      // The two lines cross at x = 500, where both give 6 and the lever rule would divide by zero.
      // The half offset keeps the rows off that point: at 499.5 and 500.5 the lines lie 0.004
      // apart.
      x(i) = i + 0.5;
      y(i) = (1 - f(x(i))) * y1(x(i)) + f(x(i)) * y2(x(i));
      val(i, 1) = i, val(i, 2) = x(i), val(i, 3) = y(i);
      text += rt::list(i, x(i), y(i)) + "\n";
    }
  }
};

TEST(TableLeverRule, ThousandRowsBetweenTwoLines) {
  for (bool header : {true, false}) {
    kolva_test::TempTree tree;
    heat_cool::Figures fig(tree.path() / "gp");
    // Built anew in each pass, because the call rewrites the table on disk and is handed these
    // arrays.
    LeverTable t(header);
    tree.write("table.txt", t.text);
    bool ok = false;
    // Bounds between rows: iacl = 100 (x 100.5), iach = 250, igcl = 750,
    // igch = 900.
    const std::string out = kolva_test::run_fed("99.7 249.9 749.6 899.8\nfrac\n", [&] {
      ok = zupelbox::linearleverrule("table.txt", 1000, 2, 3, t.x, t.y, t.val, "", 3, t.c);
    });
    ASSERT_TRUE(ok) << out;
    EXPECT_NE(out.find("\x1b[1;32mVal1   Val2  Val3  Val4    \x1b[0m"), std::string::npos);
    EXPECT_NE(out.find("Save data in column name : "), std::string::npos);
    const auto lines = kolva_test::split_lines(tree.read("table.txt"));
    // 1000 rows and a header in both passes: a table that came without a header gains one, made
    // from the names in t.c and the new column name.
    ASSERT_EQ(lines.size(), 1001u);
    EXPECT_EQ(lines[0], rt::list(rt::pad("index", 20), rt::pad("x", 20), rt::pad("y", 20), "frac"));
    for (int i = 1; i <= 1000; ++i) {
      const auto v = kolva_test::numbers(lines[static_cast<std::size_t>(i)]);
      ASSERT_EQ(v.size(), 4u) << i;
      // The first three columns are rewritten in single precision, so the expected text is formed
      // from floats. Comparing it as a prefix leaves the fourth column to the checks below.
      const std::string row3 =
          rt::list(rt::Single{static_cast<float>(i)}, rt::Single{static_cast<float>(t.x(i))},
                   rt::Single{static_cast<float>(t.y(i))});
      ASSERT_EQ(lines[static_cast<std::size_t>(i)].substr(0, row3.size()), row3)
          << "single precision, row " << i;
      const double xi = t.x(i);
      // Up to row iacl the fraction is exactly 0 and after row igch exactly 1. Between them, row
      // 900 included, it is (y - y1) / (y2 - y1); the tolerance is there because the call works
      // with fitted lines, not the exact ones.
      if (i <= 100) ASSERT_EQ(v[3], 0.0) << i;
      else if (i > 900) ASSERT_EQ(v[3], 1.0) << i;
      else
        ASSERT_NEAR(v[3], (t.y(i) - LeverTable::y1(xi)) / (LeverTable::y2(xi) - LeverTable::y1(xi)), 1e-5)
            << i;
    }
  }
}

TEST(TableLeverRule, RefusalsKeepTheTable) {
  kolva_test::TempTree tree;
  heat_cool::Figures fig(tree.path() / "gp");
  LeverTable t;
  tree.write("table.txt", t.text);
  // Each case stops the call at a different stage. In the first, the last x is 1000.5, so no row
  // lies above 1200.
  struct Case {
    const char* what;
    const char* input;
    std::string line;
  } cases[] = {
      {"a bound never exceeded", "100 200 900 1200\n",
       " ?? No row with x above Val4 =    1200.000: table.txt is left as it is"},
      {"end of input at the bounds", "", " End of input: the table is left as it is"},
      {"end of input at the name", "100 200 800 900\n", " End of input: table.txt is left as it is"},
      {"no fit log (a gnuplot that does nothing)", "100 200 800 900\n",
       rt::scratch("gnu_scr/fitlog.txt: the two lines cannot be read")},
  };
  for (const auto& c : cases) {
    const std::string saved = state_variables::gnu_direc;
    // The command true succeeds and writes nothing, so no fit log appears although the plot
    // program seems to have run.
    if (std::string(c.what).rfind("no fit log", 0) == 0) state_variables::gnu_direc = "true";
    // Starts as true, so that a false afterwards can come only from the call.
    bool ok = true;
    const std::string out = kolva_test::run_fed(c.input, [&] {
      ok = zupelbox::linearleverrule("table.txt", 1000, 2, 3, t.x, t.y, t.val, "", 3, t.c);
    });
    // The setting is global; it is put back before the checks so that later cases and tests plot
    // with the real program.
    state_variables::gnu_direc = saved;
    EXPECT_FALSE(ok) << c.what;
    EXPECT_NE(out.find(c.line), std::string::npos) << c.what << "\n" << out;
    EXPECT_EQ(tree.read("table.txt"), t.text) << c.what;
  }
}

// The example's simulator series with a drift added after the peak.
struct Drifted {
  // dill gets the drift and is what the correction works on; raw keeps the undisturbed series for
  // comparison.
  rt::Array1<double> dill, raw;
  int peak = 0;
  static constexpr double rate = 2e-7;  // m/s
  Drifted() {
    const auto& m = heat_cool::measurement();
    raw = m.dill;
    dill = m.dill;
    double tmax = 0;
    for (int i = 1; i <= m.nwfg; ++i) tmax = std::max(tmax, m.temp(i));
    // Takes the first record at the maximum. Later records at the same temperature, a hold for
    // instance, then count as after the peak and receive the drift.
    for (int i = 1; i <= m.nwfg; ++i)
      if (m.temp(i) == tmax) {
        peak = i;
        break;
      }
    // The drift grows with the time since the peak: after 10 s it is 2e-7 * 10 = 2e-6 m. Records
    // up to the peak stay equal to raw.
    for (int i = peak + 1; i <= m.nwfg; ++i) dill(i) += rate * (m.timeg(i) - m.timeg(peak));
  }
};

TEST(DilatationDrift, CoolingMeetsHeatingAtTsync) {
  const auto& m = heat_cool::measurement();
  ASSERT_TRUE(m.ok) << m.console;
  kolva_test::TempTree tree;
  heat_cool::Figures fig(tree.path() / "gp");
  Drifted d;
  bool ok = false;
  const std::string out =
      kolva_test::run_fed("900\n", [&] { ok = zupelbox::correctdila(d.dill, m.timeg, m.temp, m.nwfg, 1); });
  ASSERT_TRUE(ok) << out;
  EXPECT_NE(out.find(" >> Applying correction on cooling portion..."), std::string::npos);
  EXPECT_NE(out.find(" MaxVal found at  0.10000000E+04C"), std::string::npos) << out;
  // Largest change of the raw dilatation from one record to the next.
  double step = 0;
  // Records rarely fall exactly on Tsync, so the two branches can be compared only to within one
  // such step.
  for (int i = 2; i <= m.nwfg; ++i) step = std::max(step, std::abs(d.raw(i) - d.raw(i - 1)));
  // At Tsync, cooling meets heating within one record's step; every record
  // after the peak is shifted alike, the records up to it are kept.
  int ih = 0, ic = 0;
  // The first record above Tsync on heating; the search below starts after the peak and finds the
  // first one under it on cooling. The condition on the index ends each loop at its first hit.
  for (int i = 1; i <= m.nwfg && ih == 0; ++i)
    if (m.temp(i) > 900.0 + 273.0) ih = i;
  for (int i = d.peak + 1; i <= m.nwfg && ic == 0; ++i)
    if (m.temp(i) < 900.0 + 273.0) ic = i;
  EXPECT_LE(std::abs(d.dill(ic) - d.dill(ih)), step);
  // d.dill is already corrected, so a fresh drifted series is needed to measure the shift. The
  // last record gives its value, and the loop below requires the same shift at each record after
  // the peak.
  Drifted drifted;
  const double shift = d.dill(m.nwfg) - drifted.dill(m.nwfg);
  EXPECT_GT(std::abs(shift), 1e-6) << "the drift of the hold and cooling is taken off";
  for (int i = 1; i <= d.peak; ++i) ASSERT_EQ(d.dill(i), d.raw(i)) << i;
  for (int i = d.peak + 1; i <= m.nwfg; ++i) ASSERT_NEAR(d.dill(i) - drifted.dill(i), shift, 1e-15) << i;
  const auto lines = kolva_test::split_lines(tree.read("Zupel/analysis/dump/dilatation_temp.txt"));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(m.nwfg));
  const auto last = kolva_test::numbers(lines.back());
  ASSERT_EQ(last.size(), 4u);
  // The dump is in micrometres: the third column is the corrected dilatation, the fourth the
  // series as it was before the call.
  EXPECT_DOUBLE_EQ(last[2], d.dill(m.nwfg) * 1e6);
  Drifted again;
  EXPECT_DOUBLE_EQ(last[3], again.dill(m.nwfg) * 1e6) << "the raw column";
}

TEST(DilatationDrift, NoCorrection) {
  const auto& m = heat_cool::measurement();
  ASSERT_TRUE(m.ok) << m.console;
  // dsi set to 0 asks for the dump without a correction; the other cases ask for one and end
  // without it. The peak is 1000 C, so a Tsync of 1010 is never reached.
  struct Case {
    const char* what;
    int dsi;
    const char* input;
    const char* line;
  } cases[] = {
      {"dump only", 0, "", ""},
      {"answer 0", 1, "0\n", ""},
      {"Tsync above the peak", 1, "1010\n",
       " ?? no record is hotter than Tsync =  1010.0 C: no correction applied"},
      {"end of input", 1, "", " End of input: no correction applied"},
  };
  for (const auto& c : cases) {
    kolva_test::TempTree tree;
    heat_cool::Figures fig(tree.path() / "gp");
    Drifted d;
    bool ok = true;
    const std::string out = kolva_test::run_fed(
        c.input, [&] { ok = zupelbox::correctdila(d.dill, m.timeg, m.temp, m.nwfg, c.dsi); });
    EXPECT_FALSE(ok) << c.what;
    EXPECT_NE(out.find(c.line), std::string::npos) << c.what << out;
    Drifted same;
    // Compared exactly, without tolerance: a refused correction must leave the series untouched.
    for (int i = 1; i <= m.nwfg; ++i) ASSERT_EQ(d.dill(i), same.dill(i)) << c.what;
    const auto lines = kolva_test::split_lines(tree.read("Zupel/analysis/dump/dilatation_temp.txt"));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(m.nwfg)) << c.what;
    // Without a correction the dump has three columns; the fourth appears only when a corrected
    // series stands beside the raw one.
    EXPECT_EQ(kolva_test::numbers(lines[5]).size(), 3u) << c.what;
  }
  // The dump folder missing: nothing written, nothing asked.
  kolva_test::TempTree tree;
  fs::remove_all(tree.path() / "Zupel/analysis/dump");
  Drifted d;
  const std::string out =
      kolva_test::run_fed("900\n", [&] { (void)zupelbox::correctdila(d.dill, m.timeg, m.temp, m.nwfg, 1); });
  // The whole output is compared, so a question about Tsync would fail the test even though an
  // answer is waiting in the input.
  EXPECT_EQ(out, " ?? The folder ./Zupel/analysis/dump does not exist: no dilatation dump, no correction\n");
}

}  // namespace
