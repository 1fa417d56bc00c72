// The heat-affected-zone tools in a fresh installation tree: Micro 1 on the
// shipped example and on refused inputs, the start maps, Micro 2 on one and
// two passes and Micro 3; gnuplot runs with an empty input.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/closing_windows.h"
#include "common/console_run.h"
#include "common/test_tree.h"
#include "common/x11_window.h"
#include "core/files.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "models/metmod_haz.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::numbers;
using kolva_test::split_lines;

using Figures = figure_test::ClosingWindowsWithoutInput;

// Drives the heat-affected-zone commands as a user would: run_fed hands a command its typed
// answers as text and returns what it printed. Where result files matter, a temporary tree is set
// up before the run and has to stay alive until the tables have been read back from it. Printed
// text and tables are then split into lines and numbers, and checked for row counts, for order
// along a column and for balance between columns. Refused inputs are recognised by their message
// and by the result files that must not appear.
const std::string kMicro = "MAP_VAPH/vaph/micro/";

// The value printed on the line after a label.
double after(const std::string& out, const std::string& label) {
  // A missing label gives NAN, which fails the EXPECT_NEAR and EXPECT_GT that use the value, so a
  // lost label cannot pass unnoticed. The number must stand on the line right below the label:
  // "label\n  5.2\n" gives 5.2, while text there makes stod throw.
  const std::size_t p = out.find(label);
  if (p == std::string::npos) return NAN;
  const std::size_t nl = out.find('\n', p);
  return std::stod(out.substr(nl + 1, out.find('\n', nl + 1) - nl - 1));
}

TEST(Micro1, ExampleCycle) {
  kolva_test::TempTree tree;
  // Declared after the tree because its folder lies inside it: destruction runs in reverse order,
  // so fig goes first. It has to last to the end of the test, where its error file is read.
  Figures fig(tree.path() / "gp");
  const std::string out = kolva_test::run_fed("", metmod::micro);
  const std::size_t at = out.find(">> Read temperature profile\n");
  // Has to stop the test here, because substr with npos would throw on the next line.
  ASSERT_NE(at, std::string::npos) << out.substr(0, 600);
  // The tail starts at the label itself, so element 0 is the label and element 1 the line printed
  // below it. Leading blanks are stripped before the comparison, which leaves the field width
  // free.
  const auto after_read = split_lines(out.substr(at));
  ASSERT_GT(after_read.size(), 1u);
  EXPECT_EQ(after_read[1].substr(after_read[1].find_first_not_of(' ')), "1623");
  EXPECT_NE(out.find(" 0.0600  0.1100  1.6500  0.4000  0.2400  0.0700  0.0040 97.4660"), std::string::npos);
  EXPECT_NE(out.find(">> Limiting Austenite grain size = "), std::string::npos);
  EXPECT_NE(out.find(">> START TRANSFORMATION TEMPERATURE = "), std::string::npos);
  // The four fractions are percentages that together make up the whole. The slack of 0.2 leaves
  // room for rounding in the printed figures, and one NAN among them spoils the sum and fails the
  // check.
  const double f = after(out, ">> Ferrite Fraction = "), dub = after(out, ">> Degenerative upper Bainite Fraction = "),
               ub = after(out, ">> Upper Bainite Fraction = "), ma = after(out, ">> M/A Fraction = ");
  EXPECT_NEAR(f + dub + ub + ma, 100.0, 0.2) << out;
  EXPECT_GT(ma, 0);
  const auto coord = split_lines(tree.read(kMicro + "coord_transition.txt"));
  ASSERT_EQ(coord.size(), 2u);
  EXPECT_EQ(coord[0], " Temp(C) Frac");
  EXPECT_EQ(numbers(coord[1]).size(), 2u);
  const auto frac = split_lines(tree.read(kMicro + "fraction_transformed.txt"));
  ASSERT_GT(frac.size(), 3u);
  EXPECT_EQ(frac[0], " TIME(s) TEMP(C) FRACTION CR(C/s)");
  const auto input = split_lines(tree.read(kMicro + "input.txt"));
  // The first numbers on the seventh line and on the last line but one of the input bound the
  // reported times. Both limits are exclusive in the loop below.
  const double t2 = numbers(input[6])[0], tn1 = numbers(input[input.size() - 2])[0];
  double last_time = 0;
  for (std::size_t i = 1; i < frac.size(); ++i) {
    const auto v = numbers(frac[i]);
    ASSERT_EQ(v.size(), 4u) << frac[i];
    EXPECT_GT(v[2], 0.05);
    // M/A is a percentage and the table holds fractions, hence the division by 100. The
    // transformed part cannot exceed what M/A leaves over: with 5 % M/A the ceiling is 0.95, plus
    // 0.0015 for rounding.
    EXPECT_LE(v[2], 1 - ma / 100 + 0.0015);
    EXPECT_GT(v[0], t2);
    EXPECT_LT(v[0], tn1);
    // Strict, so a repeated time fails as well as a falling one.
    EXPECT_GT(v[0], last_time);
    last_time = v[0];
    EXPECT_GT(v[3], 0) << frac[i];  // cooling
  }
  EXPECT_TRUE(fs::exists(tree.path() / rt::scratch("gnu_scr/plotcalcul40.sh")));
  // Gnuplot reports a script error with the script name in quotes followed by the line number,
  // which is the pattern searched for. An error file that cannot be read counts as holding no
  // errors.
  EXPECT_EQ(rt::read_file(fig.closing.errors()).value_or("").find("\" line "), std::string::npos);
}

TEST(Micro1, RefusedInputsWriteNothing) {
  const std::string head = "c\n0.06 0.11 1.65 0.4\n 0.24 0.07 0.004 97.466\nt\n5e-5 1e-4\nh\n";
  std::string heating;
  // Twenty points with rising times, from 300 up to 1250. The profile is well formed, so it gets
  // past the line checks and is refused only for never cooling.
  for (int i = 0; i < 20; ++i) heating += std::to_string(i) + " " + std::to_string(300 + 50 * i) + "\n";
  struct Case {
    const char* what;
    std::string input;  // "" removes the file
    bool remove_folder;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"missing file", "", false, "?? cannot read ./MAP_VAPH/vaph/micro/input.txt"},
      {"missing folder", "", true, "?? the result folder ./MAP_VAPH/vaph/micro/ is missing"},
      {"short composition", "c\n0.06 0.11\n", false, "input.txt line "},
      {"word in the profile", head + "0 300\n1 abc\n", false, "input.txt line 8: two numbers expected"},
      {"time going back", head + "0 300\n1 900\n0.5 800\n", false, "input.txt line 9: the time does not rise"},
      {"no cooling branch", head + heating, false, "has no cooling branch"},
  };
  for (const Case& c : cases) {
    // A new tree for each case, so that a file left or removed by one case cannot decide the next.
    kolva_test::TempTree tree;
    // Tested before the empty input, because the missing-folder case has an empty input too and
    // would otherwise lose only its file.
    if (c.remove_folder)
      fs::remove_all(tree.path() / kMicro);
    else if (c.input.empty())
      fs::remove(tree.path() / kMicro / "input.txt");
    else
      tree.write(kMicro + "input.txt", c.input);
    const std::string out = kolva_test::run_fed("", metmod::micro);
    EXPECT_NE(out.find(c.said), std::string::npos) << c.what << "\n" << out;
    EXPECT_FALSE(fs::exists(tree.path() / kMicro / "coord_transition.txt")) << c.what;
    EXPECT_FALSE(fs::exists(tree.path() / kMicro / "fraction_transformed.txt")) << c.what;
  }
}

TEST(StartMaps, BainiteNineFilesOnePerNiobiumLevel) {
  kolva_test::TempTree tree;
  const std::string dir = "MAP_VAPH/vaph/micro_bainstart/";
  EXPECT_EQ(kolva_test::run_fed("x\n", metmod::micro_bainstart).find("CNB_"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(tree.path() / dir / ".." / "micro_bainstart") ||
              fs::exists(tree.path() / dir / ".gitkeep"));
  const std::string out = kolva_test::run_fed("1\n", metmod::micro_bainstart);
  EXPECT_NE(out.find("    calculate : \n\n     0 - Exit\n\n     1 - TSF vs CR\n\n     Selection : \n"),
            std::string::npos)
      << out.substr(0, 200);
  EXPECT_NE(out.find("\nCNB_  8ppm_  5um\n"), std::string::npos);
  // Levels and grain sizes are padded with blanks to three characters, as they appear in the file
  // names.
  for (const char* ppm : {"  8", " 73", "203"}) {
    std::string first;
    for (const char* um : {"  5", " 26", " 80"}) {
      const std::string text = tree.read(dir + "TSBvsCR_CNB_" + ppm + "ppm_" + um + "um.txt");
      const auto l = split_lines(text);
      ASSERT_GT(l.size(), 50u) << ppm << um;
      EXPECT_EQ(l[0], " CR(C/s), TSF(C), Undercooling(C) ");
      const auto v = numbers(l[1]);
      ASSERT_EQ(v.size(), 3u);
      EXPECT_EQ(v[0], 1);
      EXPECT_GT(v[1], 400);
      // The third column is the distance of the start below 843 C: a start at 600 C must show 243.
      EXPECT_NEAR(v[2], 843 - v[1], 1e-6);
      // The text for the first grain size is kept and the other two must match it byte for byte,
      // since the bainite start does not depend on grain size.
      if (first.empty())
        first = text;
      else
        EXPECT_EQ(text, first) << ppm << um;
    }
  }
  int files = 0;
  for (const auto& e : fs::directory_iterator(tree.path() / dir)) files += e.path().extension() == ".txt";
  // Three niobium levels times three grain sizes. Together with the reads above, this shows that
  // no table was written under another name.
  EXPECT_EQ(files, 9);
}

TEST(StartMaps, FerriteStudies) {
  kolva_test::TempTree tree;
  const std::string dir = "MAP_VAPH/vaph/micro_ferstart/";
  // A word or 0 at the menu: nothing written.
  for (const char* a : {"x\n", "0\n", ""}) {
    (void)kolva_test::run_fed(a, metmod::micro_ferstart);
    // Counted after each refused answer, as the runs share one tree and a stray file would carry
    // over.
    int files = 0;
    for (const auto& e : fs::directory_iterator(tree.path() / dir)) files += e.path().extension() == ".txt";
    EXPECT_EQ(files, 0) << a;
  }
  (void)kolva_test::run_fed("1\n", metmod::micro_ferstart);
  for (const char* cr : {"  1", "  3", " 10", " 60"}) {
    const auto l = split_lines(tree.read(dir + "CR_" + cr + "Cs_  5um.txt"));
    // One header and 30 niobium steps.
    ASSERT_EQ(l.size(), 31u) << cr;
    EXPECT_EQ(l[0], "  CR(Cs), GS(um), CNB(ppm), TSF");
    const auto a = numbers(l[1]), b = numbers(l[30]);
    ASSERT_EQ(a.size(), 4u);
    // The levels climb from 5 to 210 in 30 equal steps of 205/30, about 6.83, and the starting 5
    // itself is not written: row 1 holds 11.83 and row 30 holds 210.
    EXPECT_NEAR(a[2], 5 + 205.0 / 30, 1e-6);
    EXPECT_NEAR(b[2], 210, 1e-6);
    EXPECT_GE(a[3], 450);
    EXPECT_LE(a[3], 700);
    EXPECT_GE(a[3], b[3]) << cr;  // more niobium, later ferrite
  }
  const std::string out3 = kolva_test::run_fed("3\n", metmod::micro_ferstart);
  EXPECT_NE(out3.find(">> Writing in file :\n./MAP_VAPH/vaph/micro_ferstart/TSFvsCR_CNB_204ppm_ 37um.txt\n"),
            std::string::npos)
      << out3;
  EXPECT_TRUE(fs::exists(tree.path() / dir / "TSFvsCR_CNB_204ppm_ 37um.txt"));
  const std::string out2 = kolva_test::run_fed("2\n", metmod::micro_ferstart);
  EXPECT_NE(out2.find("\nCNB_204ppm_ 10um\n"), std::string::npos);
  const auto l = split_lines(tree.read(dir + "output.txt"));
  ASSERT_GT(l.size(), 1u);
  EXPECT_EQ(l[0], " CNB GS PHID TSF CR ");
  // The range 40..120 has 81 values, which with the header makes 82 lines at the most.
  EXPECT_LE(l.size(), 82u);  // PHID from 99 on: k = 40..120
  for (std::size_t i = 1; i < l.size(); ++i) {
    const auto v = numbers(l[i]);
    ASSERT_EQ(v.size(), 5u);
    EXPECT_NEAR(v[0], 204, 1e-9);
    EXPECT_NEAR(v[1], 10, 1e-9);
    EXPECT_GE(v[2], 99);
    // The rate is PHID divided by 100, so a PHID of 99 goes with 0.99.
    EXPECT_NEAR(v[4], v[2] / 100, 1e-9);
  }
}

TEST(StartMaps, FerriteStartWithoutNiobium) {
  const std::string out = kolva_test::run_fed("", metmod::ferstart_withoutnb);
  const auto l = split_lines(out);
  ASSERT_EQ(l.size(), 100u);
  // Higher than any start temperature, so the first row passes the strict comparison.
  double prev = 1e9;
  for (std::size_t i = 0; i < l.size(); ++i) {
    const auto v = numbers(l[i]);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0], static_cast<double>(i + 1));
    EXPECT_LT(v[1], prev);  // faster cooling, lower start
    prev = v[1];
  }
  int h = 0;
  const double t = metmod::ferstart_withoutnb_search(10, h);
  EXPECT_EQ(h, 19);
  EXPECT_GT(t, 450);
  EXPECT_LT(t, 780);
  // So slow a cooling that every trial passes: the top of the range.
  EXPECT_NEAR(metmod::ferstart_withoutnb_search(1e-12, h), 780, 1e-9);
  EXPECT_GT(h, 19);
}

TEST(Micro2, OneTorchAndTwoPasses) {
  kolva_test::TempTree tree;
  Figures fig(tree.path() / "gp");
  // A word, a 0 and the end of the input leave the menu without a refusal message, unlike the
  // unknown scenario 3 below.
  for (const char* a : {"x\n", "0\n", ""}) EXPECT_EQ(kolva_test::run_fed(a, metmod::micro2).find("?? "), std::string::npos);
  EXPECT_NE(kolva_test::run_fed("3\n", metmod::micro2).find("?? scenario 3 refused"), std::string::npos);
  const std::string one = kolva_test::run_fed("2\n1\n1\n", metmod::micro2);
  const std::string name = kMicro + "micro2_HI= 1.350kJmm-1_T85= 6.98s_T0=230C";
  const auto a = split_lines(tree.read(name + ".txt")), b = split_lines(tree.read(name + "_pass2.txt"));
  // A header and 100 positions in each pass, which lets the loop compare the two tables row by
  // row.
  ASSERT_EQ(a.size(), 101u);
  ASSERT_EQ(b.size(), 101u);
  EXPECT_TRUE(a[0].starts_with("  Dist.(mm) Peak Temp.(C) Aust.GS(um) CNB(at.ppm)"));
  int differ = 0;
  double last_peak = 1e9;
  for (std::size_t i = 1; i <= 100; ++i) {
    const auto u = numbers(a[i]), v = numbers(b[i]);
    ASSERT_EQ(u.size(), 15u);
    ASSERT_EQ(v.size(), 15u);
    // Both passes must list the same distance in a row, or comparing their grain size and niobium
    // would mean nothing.
    EXPECT_EQ(u[0], v[0]);
    // Equal neighbours are allowed; only a rise in peak temperature along the table fails.
    EXPECT_LE(u[1], last_peak);
    last_peak = u[1];
    EXPECT_NEAR(u[5] + u[6] + u[7] + u[8], 100, 1e-9) << a[i];
    // Counts a position once, whether its grain size, its niobium or both differ between the
    // passes.
    differ += u[2] != v[2] || u[3] != v[3];
  }
  // More than half of the positions must change, which a second table merely repeating the first
  // would not satisfy.
  EXPECT_GT(differ, 50);
  EXPECT_NE(one.find("   Dist(mm)  | PeakTemp(C) | AustGS(um)  |"), std::string::npos);
  EXPECT_TRUE(fs::exists(tree.path() / rt::scratch("gnu_scr/plotcalcul42.sh")));
  // The PostScript figure is expected only where a display is available; the plot script above is
  // required either way.
  if (kolva_test::display_available()) {
    EXPECT_TRUE(fs::exists(tree.path() / (name + "_pass2.txt.ps")));
  }
}

TEST(Micro3, DualTorch) {
  kolva_test::TempTree tree;
  Figures fig(tree.path() / "gp");
  // The two-pass figure (a million points) is not drawn here.
  kolva_test::NoDisplay no_display;
  const std::string out = kolva_test::run_fed("", metmod::micro3);
  EXPECT_NE(out.find(" first torch         2251\n"), std::string::npos);
  const auto l = split_lines(tree.read(kMicro + "micro3output.txt"));
  ASSERT_EQ(l.size(), 100u);  // the header and the 99 positions of the two-pass tables
  for (std::size_t i = 1; i < l.size(); ++i) {
    const auto v = numbers(l[i]);
    ASSERT_EQ(v.size(), 15u);
    // NaN and infinity would slip through a check of the column count alone, so every value is
    // tested.
    for (double x : v) EXPECT_TRUE(std::isfinite(x)) << l[i];
  }
  // The chain files keep the last position of the second pass, timed from
  // the second torch.
  const auto frac = split_lines(tree.read(kMicro + "fraction_transformed.txt"));
  // Makes sure the last line is a data row and not the header before its time is read.
  ASSERT_GT(frac.size(), 1u);
  EXPECT_LT(numbers(frac.back())[0], 77.5);
}

}  // namespace
