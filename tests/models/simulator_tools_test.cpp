// The simulator laboratory's tools in a fresh installation tree, driven by
// fed answers as a user types them: the scripts from thermal cycles, the flow
// curves, the isothermal hold and the fraction from dilatometry with real
// gnuplot fits (given an empty input, its windows closing with it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/awkward_names.h"
#include "common/closing_windows.h"
#include "common/test_tree.h"
#include "core/files.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "models/metmod_menus.h"
#include "models/metmod_simulator.h"
#include "models_test_support.h"

namespace {

using models_test::run;

namespace fs = std::filesystem;
using kolva_test::split_lines;

using Figures = figure_test::ClosingWindowsWithoutInput;

std::vector<double> field_numbers(const std::string& line) {
  std::string s = line;
  for (char& c : s)
    if (c == ',') c = ' ';
  std::istringstream in(s);
  std::vector<double> v;
  for (std::string w; in >> w;) v.push_back(w == "NaN" ? std::nan("") : std::stod(w));
  return v;
}

// A weld cycle: three header lines (weld values, the peak in F5.0, titles),
// heating to the 1350 C peak, one 12.5-s step, cooling below 500 C.
std::string weld_cycle(bool stays_hot = false) {
  std::string s = " 1.35 230 8.0 6.98 3.2\n1350.\nTime Temperature\n";
  const double rows[][2] = {{0, 230},  {1, 600},   {2, 1000}, {3, 1350}, {4, 1200},
                            {5, 1000}, {17.5, 800}, {20, 520}, {22, 480}, {30, 300}};
  for (const auto& r : rows)
    if (!stays_hot || r[1] >= 500) s += rt::list(r[0], r[1]) + "\n";
  return s;
}

std::vector<std::string> script_body(const kolva_test::TempTree& tree, const std::string& name) {
  auto l = split_lines(tree.read("MAP_VAPH/vaph/QUICKSIM/" + name + ".gsl"));
  // Between "sample at 1000Hz" and the closing ramp.
  std::vector<std::string> body;
  bool in = false;
  for (const std::string& x : l) {
    if (x == "ramp TC2 to 20.0000C in 5.0000sec") break;
    if (in) body.push_back(x);
    if (x == "sample at 1000Hz") in = true;
  }
  return body;
}

TEST(Quicksim, WeldCycleScriptInTheOrderOfTheCycle) {
  kolva_test::TempTree tree;
  Figures fig(tree.path() / "gp");
  tree.write("MAP_VAPH/vaph/QUICKSIM/cycle.txt", weld_cycle());
  const std::string out = run(metmod::quicksim, "cycle.txt\n3\n");
  EXPECT_NE(out.find("TP(°C) : 1350."), std::string::npos) << out;
  const std::vector<std::string> want = {
      "ramp TC2 to  600.0000C in 1.0000sec",  "ramp TC2 to 1000.0000C in 1.0000sec",
      "ramp TC2 to 1350.0000C in 1.0000sec",  "set Quench1 to on ",
      "ramp TC2 to 1200.0000C in 1.0000sec",  "set Quench3 to on ",
      "ramp TC2 to 1000.0000C in 1.0000sec",  "ramp TC2 to  800.0000C in 12.5000sec",
      "ramp TC2 to  520.0000C in 2.5000sec",  "sample at 500Hz ",
      "ramp TC2 to  480.0000C in 2.0000sec",  "ramp TC2 to  300.0000C in 8.0000sec",
  };
  EXPECT_EQ(script_body(tree, "cycle.txt"), want);
  const auto gsl = split_lines(tree.read("MAP_VAPH/vaph/QUICKSIM/cycle.txt.gsl"));
  ASSERT_GT(gsl.size(), 30u);
  EXPECT_EQ(gsl[2], "acquire  Dilatometer PowAngle PTemp TC1 TC2 TC3 TC4");
  EXPECT_EQ(gsl[gsl.size() - 3], "set temptrim to 0C");
  const auto uni = split_lines(tree.read("MAP_VAPH/vaph/QUICKSIM/UNI_cycle.txt"));
  ASSERT_EQ(uni.size(), 11u);  // header and the 10 rows
  EXPECT_EQ(uni[0], " Time, Temperature, dT/dt ");
  for (std::size_t r : {1u, 2u, 9u, 10u}) EXPECT_TRUE(std::isnan(field_numbers(uni[r])[2])) << uni[r];
  EXPECT_DOUBLE_EQ(field_numbers(uni[3])[2], (1200.0 - 230.0) / 4.0);
  EXPECT_NE(out.find("Partial Script Gleeble generated : ./MAP_VAPH/vaph/QUICKSIM/cycle.txt.gsl"),
            std::string::npos);
  EXPECT_EQ(rt::read_file(fig.closing.errors()).value_or("").find("\" line "), std::string::npos);
}

TEST(Quicksim, CyclesWithoutAScriptAreRefused) {
  struct Case {
    std::string text, message;
  };
  std::string late_peak = " 1.35 230 8.0 6.98 3.2\n1350.\nt T\n0 230\n1 600\n2 1350\n";
  const std::vector<Case> cases = {
      {" 1.35 230 8.0 6.98 3.2\n1400.\nt T\n0 230\n1 600\n2 1350\n3 900\n", "no row reaches the peak"},
      {late_peak, "on the last row"},
      {" 1.35 230 8.0 6.98 3.2\n1350.\nt T\n0 230\n2 600\n1 1350\n3 900\n", "line 6: the times do not rise"},
      {" 1.35 230 8.0 6.98 3.2\n1350.\nt T\n0 230\n1 12000\n2 1350\n3 900\n", "does not fit the script field"},
  };
  for (const Case& c : cases) {
    kolva_test::TempTree tree;
    tree.write("MAP_VAPH/vaph/QUICKSIM/bad.txt", c.text);
    const std::string out = run(metmod::quicksim, "bad.txt\n3\n");
    EXPECT_NE(out.find("?? "), std::string::npos) << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(tree.path() / "MAP_VAPH/vaph/QUICKSIM/bad.txt.gsl")) << c.message;
    EXPECT_FALSE(fs::exists(tree.path() / "MAP_VAPH/vaph/QUICKSIM/UNI_bad.txt")) << c.message;
  }
}

TEST(Quicksim, PlainTableRampsFromRowToRowAndHotCycleNeverSlows) {
  kolva_test::TempTree tree;
  Figures fig(tree.path() / "gp");
  tree.write("MAP_VAPH/vaph/QUICKSIM/plain.txt", "t T\n0 20\n1 100\n3 300\n");
  (void)run(metmod::quicksim, "plain.txt\n1\n");
  EXPECT_EQ(script_body(tree, "plain.txt"),
            (std::vector<std::string>{"ramp TC2 to  100.0000C in 1.0000sec", "ramp TC2 to  300.0000C in 2.0000sec"}));
  tree.write("MAP_VAPH/vaph/QUICKSIM/hot.txt", weld_cycle(true));
  (void)run(metmod::quicksim, "hot.txt\n3\n");
  const auto body = script_body(tree, "hot.txt");
  EXPECT_EQ(std::count(body.begin(), body.end(), "sample at 500Hz "), 0);
  EXPECT_EQ(body.back(), "ramp TC2 to  520.0000C in 2.5000sec");
}

TEST(Quicksim, PartialScripts) {
  kolva_test::TempTree tree;
  (void)run(metmod::quicksim2, "");
  const auto l = split_lines(tree.read("MAP_VAPH/vaph/QUICKSIM/partial_gsl.txt"));
  ASSERT_EQ(l.size(), 9174u);  // 834 blocks of 11 lines
  EXPECT_EQ(l[5], "ramp TC1 to   850.0300C in 1.0000sec");
  EXPECT_EQ(l[9], "ramp TC1 to   850.1800C in 5.0000sec");
  EXPECT_EQ(l[9174 - 2], "ramp TC1 to  1000.1200C in 5.0000sec");

  // VAPH 2 on the shipped ramp table.
  const std::string out = run(metmod::vaph, "2\n0\n");
  const std::string step3 = tree.read("MAP_VAPH/vaph/QUICKSIM/output_step3.txt");
  const auto s = split_lines(step3);
  ASSERT_EQ(s.size(), 1000u);  // 200 blocks of 5 lines
  EXPECT_EQ(s[0], "ramp Stroke to 0.0000cm in     0.5000sec &");
  EXPECT_EQ(s[2], "ramp TC1 to    86.5000C in     0.5000sec");
  EXPECT_NE(out.find(step3), std::string::npos);  // the same blocks on the console

  tree.write("MAP_VAPH/vaph/QUICKSIM/temp_prof.txt", "1 100\n2 200\n");
  fs::remove(tree.path() / "MAP_VAPH/vaph/QUICKSIM/output_step3.txt");
  EXPECT_NE(run(metmod::quicksim3, "").find("holds 2 rows; 200 are needed"), std::string::npos);
  EXPECT_FALSE(fs::exists(tree.path() / "MAP_VAPH/vaph/QUICKSIM/output_step3.txt"));
}

// A flow test: title, then force (kN), diameter change (um), length change.
std::string flow_test(const std::string& title, int rows, double force, double dd, double dl) {
  std::string s = title + "\n";
  for (int i = 1; i <= rows; ++i) s += rt::list(force, dd, dl) + "\n";
  return s;
}

std::vector<double> result_row(const kolva_test::TempTree& tree, int row) {
  const auto l = split_lines(tree.read("Zupel/analysis/StressFlow/test1/SS_flow.txt"));
  return field_numbers(l.at(static_cast<std::size_t>(row)));
}

TEST(StressFlow, CylindricalAndFlatSamples) {
  kolva_test::TempTree tree;
  const std::string title(250, 'T');
  tree.write("Zupel/analysis/StressFlow/test1/flow.txt", flow_test(title, 100, -20, 0, 0));
  std::string out = run(metmod::stressflow, "1\n1\n1\n2\n3\n1\n15 10 0 0\n");
  auto l = split_lines(tree.read("Zupel/analysis/StressFlow/test1/SS_flow.txt"));
  ASSERT_EQ(l.size(), 101u) << out;
  EXPECT_EQ(l[0], std::string(200, 'T') + " LTSTRAIN LTSTRESS DTSTRAIN DTSTRESS ELSTRAIN EDSTRAIN ESTRESS");
  auto v = result_row(tree, 50);
  ASSERT_EQ(v.size(), 10u);
  const double stress = -1000.0 * -20 / (static_cast<double>(0.785375f) * 100.0);
  EXPECT_EQ(v[0], -20000);  // the force column scaled by 1000
  for (int k : {3, 5, 7, 8}) EXPECT_EQ(v[static_cast<std::size_t>(k)], 0) << k;
  for (int k : {4, 6, 9}) EXPECT_NEAR(v[static_cast<std::size_t>(k)], stress, 1e-6 * stress) << k;

  // Each run picks the test file again (the result would be listed first).
  const fs::path result = tree.path() / "Zupel/analysis/StressFlow/test1/SS_flow.txt";
  fs::remove(result);
  (void)run(metmod::stressflow, "1\n1\n1\n2\n3\n1\n15 10 300 90\n");
  EXPECT_NEAR(result_row(tree, 1)[7], 300.0 / (1000.0 * 15 + 300), 1e-7);

  fs::remove(result);
  (void)run(metmod::stressflow, "1\n1\n1\n2\n3\n2\n15 20 0\n");
  v = result_row(tree, 1);
  EXPECT_EQ(v[5], 0);
  EXPECT_EQ(v[6], 0);
  EXPECT_EQ(v[8], 0);
  EXPECT_DOUBLE_EQ(v[9], -20000.0 / 20);

  // A geometry other than 1 or 2 is asked again; a word ends the tool.
  fs::remove(result);
  out = run(metmod::stressflow, "1\n1\n1\n2\n3\n7\nword\n");
  std::size_t asked = 0;
  for (std::size_t p = out.find(">> Sample geometry"); p != std::string::npos; p = out.find(">> Sample geometry", p + 1))
    ++asked;
  EXPECT_EQ(asked, 2u) << out;
  out = run(metmod::stressflow, "1\n1\n1\n2\n9\n1\n15 10 0 0\n");
  EXPECT_NE(out.find("?? column 9 is not one of the 3 columns"), std::string::npos) << out;
  out = run(metmod::stressflow, "1\n1\n1\n2\n3\n1\n0 10 0 0\n");
  EXPECT_NE(out.find("must be above 0"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(result));
}

// Test files (in a folder) whose names a free-format read or a first-word
// cut would take for another: the one chosen by its number is the one read,
// its result is written beside it under its own name, and no other is made.
TEST(StressFlow, EveryTestNameGivesItsOwnResult) {
  kolva_test::TempTree tree;
  const fs::path root = tree.path() / "Zupel/analysis/StressFlow";
  for (const auto& e : fs::directory_iterator(root)) fs::remove_all(e.path());
  std::vector<std::string> names = kolva_test::awkward_names(".txt");
  std::sort(names.begin(), names.end());  // listed by name
  for (std::size_t k = 0; k < names.size(); ++k)
    tree.write("Zupel/analysis/StressFlow/a, b/" + names[k],
               flow_test("t", 3, -1.0 - static_cast<double>(k), 0, 0));
  for (std::size_t k = 0; k < names.size(); ++k) {
    const std::string& n = names[k];
    SCOPED_TRACE(n.size() > 40 ? "the 255-byte name" : n);
    const std::string out =
        run(metmod::stressflow, "1\n" + std::to_string(k + 1) + "\n1\n2\n3\n2\n15 20 0\n");
    const fs::path result = root / "a, b" / ("SS_" + n);
    if (n.size() == 255) {
      EXPECT_NE(out.find("?? "), std::string::npos) << out;  // no room for "SS_"
      continue;
    }
    const auto l = split_lines(tree.read("Zupel/analysis/StressFlow/a, b/SS_" + n));
    ASSERT_EQ(l.size(), 4u) << out;
    EXPECT_EQ(field_numbers(l[1])[0], -1000.0 * (1.0 + static_cast<double>(k)));  // this test's force
    fs::remove(result);
  }
  std::size_t files = 0;
  for (const auto& e : fs::directory_iterator(root / "a, b")) files += e.is_regular_file();
  EXPECT_EQ(files, names.size());
}

// Typed cycle names: the whole typed line is the cycle read, and its script
// is written under that name.
TEST(Quicksim, EveryTypedCycleNameGivesItsOwnScript) {
  kolva_test::TempTree tree;
  Figures fig(tree.path() / "gp");
  for (const auto& n : kolva_test::awkward_names(".txt")) {
    if (n.size() == 255) continue;  // its script name would pass the file system's 255 bytes
    SCOPED_TRACE(n);
    tree.write("MAP_VAPH/vaph/QUICKSIM/" + n, weld_cycle());
    const std::string out = run(metmod::quicksim, " " + n + "\n3\n");
    EXPECT_TRUE(fs::exists(tree.path() / ("MAP_VAPH/vaph/QUICKSIM/" + n + ".gsl"))) << out;
  }
}

// A record whose PTemp passes 900 C once on cooling, then holds it from row
// 150 on; the dilatation at the hold start is 0 and rises by 42.12 um after.
std::string hold_record() {
  std::string s = "Time Dil Force Pow PTemp Stroke TC1 TC4 Strain TS TT Stress\n";
  for (int i = 1; i <= 300; ++i) {
    const double ptemp = i < 20 ? 1000 - 2 * i : i == 20 ? 900 : i < 150 ? 880 : 900;
    const double dil = i <= 150 ? 0 : 42.12;
    s += rt::list(0.1 * i, dil, 1.0, 2.0, ptemp, 3.0, ptemp, ptemp, 0.0, 7.0, 7.0, 0.0) + "\n";
  }
  return s;
}

TEST(Interphase, HoldStartAndFraction) {
  kolva_test::TempTree tree;
  tree.write("MAP_VAPH/vaph/interphase/data/hold.txt", hold_record());
  const std::string out = run(metmod::interphase, "hold.txt\n900\n");
  EXPECT_NE(out.find(">> Index TI0 :    150"), std::string::npos) << out;
  const auto l = split_lines(tree.read("MAP_VAPH/vaph/interphase/data/UNI_hold.txt"));
  ASSERT_EQ(l.size(), 301u);
  auto v = field_numbers(l[150]);
  ASSERT_EQ(v.size(), 13u);
  EXPECT_EQ(v[9], 0);
  EXPECT_EQ(v[10], 0);
  EXPECT_EQ(v[12], 0);
  v = field_numbers(l[151]);
  EXPECT_NEAR(v[12], 0.99999, 5e-6);
  EXPECT_NEAR(v[10], 0.1, 1e-12);

  const std::string never = run(metmod::interphase, "hold.txt\n950\n");
  EXPECT_NE(never.find("?? ./MAP_VAPH/vaph/interphase/data/hold.txt: the programmed temperature never reaches"),
            std::string::npos)
      << never;
}

// A dilatometry record: heating 20 -> 1100 C and cooling back, 1 C a second.
// Alpha line 1.5e-5 T, gamma line -3e-3 + 2.2e-5 T (relative change in
// length); the transformation runs linearly from 750 to 850 C on heating and
// from 700 down to 550 C on cooling. A cooling test starts at 1099 C.
std::string dilatometry(bool millimetres, bool heating = true) {
  const double l0 = 0.01;  // m
  std::string s = std::string("Time(sec) TC1(C) ") + (millimetres ? "Dilatometer(mm)" : "Dilatometer(um)") + "\n";
  int i = 0;
  auto sample = [&](double t, double f) {
    ++i;
    const double rcl = f * 1.5e-5 * t + (1 - f) * (-3e-3 + 2.2e-5 * t);
    // A trace of noise keeps gnuplot's fits off an exact zero residual.
    const double um = rcl * l0 * 1e6 + 0.001 * ((i % 3) - 1);
    s += rt::list(static_cast<double>(i), t, millimetres ? um / 1000 : um) + "\n";
  };
  for (int t = 20; heating && t <= 1100; ++t) sample(t, t <= 750 ? 1 : t >= 850 ? 0 : (850.0 - t) / 100);
  for (int t = 1099; t >= 20; --t) sample(t, t >= 700 ? 0 : t <= 550 ? 1 : (700.0 - t) / 150);
  return s;
}

struct FracRun {
  kolva_test::TempTree tree;
  std::string out;
  std::vector<std::vector<double>> rows;
  bool header = false;
  FracRun(bool millimetres, std::string_view answers, bool heating = true) {
    Figures fig(tree.path() / "gp");
    tree.write("Zupel/analysis/DilationCurves/test.d01", dilatometry(millimetres, heating));
    out = run(metmod::frac_trans, answers);
    const auto l = split_lines(tree.read("Zupel/analysis/DilationCurves/frac_trans/Ftrans_test.d01"));
    for (std::size_t k = 0; k < l.size(); ++k) {
      if (k == 0 && l[k].find("Time(s)") != std::string::npos) {
        header = true;
        EXPECT_EQ(l[k], " Time(s) Temperature(C) Dilation(um) FractTrans RelChangLength(%)");
        continue;
      }
      rows.push_back(field_numbers(l[k]));
    }
    EXPECT_FALSE(fs::exists(tree.path() / "Zupel/analysis/DilationCurves/frac_trans/fitlog_test.d01"));
  }
  // The fraction of the sample at temperature t on heating (its first
  // sample there) or cooling (its last).
  double at(int t, bool heating) const {
    double f = std::nan("");
    for (const auto& row : rows)
      if (std::fabs(row[1] - t) < 1e-4) {
        f = row[3];
        if (heating) break;
      }
    return f;
  }
};

TEST(FracTrans, HeatingAndCoolingByTheLeverRule) {
  for (bool mm : {false, true}) {
    FracRun r(mm, "1\n10 1\n2\n1\n100 700 900 1050\n100 450 850 1050\n");
    ASSERT_EQ(r.rows.size(), 2161u) << r.out;
    EXPECT_TRUE(r.header);
    EXPECT_NEAR(r.at(400, true), 1, 2e-3) << mm;
    EXPECT_NEAR(r.at(800, true), 0.5, 2e-3) << mm;
    EXPECT_NEAR(r.at(1000, true), 0, 2e-3) << mm;
    EXPECT_NEAR(r.at(1000, false), 0, 2e-3) << mm;
    EXPECT_EQ(r.at(1080, false), 0) << mm;  // before the gamma window on cooling
    EXPECT_NEAR(r.at(625, false), 0.5, 2e-3) << mm;
    EXPECT_NEAR(r.at(300, false), 1, 2e-3) << mm;
    // The copy: recognised names, then single-precision samples, the
    // dilatometer column in micrometres from the first sample.
    const auto gi = split_lines(r.tree.read("Zupel/analysis/DilationCurves/frac_trans/GI_test.d01"));
    ASSERT_EQ(gi.size(), 2162u);
    EXPECT_EQ(gi[0], rt::list(std::string("Time(sec)").append(11, ' '), std::string("TC1(C)").append(14, ' '),
                              std::string(mm ? "Dilatometer(mm)" : "Dilatometer(um)").append(5, ' ')));
    EXPECT_EQ(gi[1], rt::list(rt::Single{1}, rt::Single{20}, rt::Single{0}));
    // Relative change in length in per cent: 100 dill / L0.
    EXPECT_NEAR(r.rows[500][4], r.rows[500][2] * 1e-6 / 0.01 * 100, 1e-6);
  }
}

TEST(FracTrans, OneBranchNoneAndBoundsNeverCrossed) {
  FracRun heat(false, "1\n10 1\n2\n2\n100 700 900 1050\n");
  ASSERT_EQ(heat.rows.size(), 2161u) << heat.out;
  EXPECT_NEAR(heat.at(800, true), 0.5, 2e-3);
  EXPECT_EQ(heat.at(625, false), 0);
  // Cooling alone: the bounds are searched from the first sample on.
  FracRun cool(false, "1\n10 1\n2\n3\n100 450 850 1050\n", false);
  ASSERT_EQ(cool.rows.size(), 1080u) << cool.out;
  EXPECT_EQ(cool.at(1099, false), 0);
  EXPECT_NEAR(cool.at(625, false), 0.5, 2e-3);
  EXPECT_NEAR(cool.at(300, false), 1, 2e-3);
  FracRun none(false, "1\n10 1\n2\n4\n");
  ASSERT_EQ(none.rows.size(), 2161u);
  EXPECT_FALSE(none.header);
  for (const auto& row : none.rows) EXPECT_EQ(row[3], 1);
  FracRun never(false, "1\n10 1\n2\n2\n100 700 900 1200\n");
  EXPECT_TRUE(never.rows.empty());
  EXPECT_NE(never.out.find("?? The record never goes above GHH =  1200.0 C"), std::string::npos) << never.out;
}

// Names that a shell would run: the tools treat them as names.
TEST(SimulatorTools, HostileNamesAreOnlyNames) {
  const std::string bad = "a$(touch${IFS}x)`touch${IFS}y`.txt";
  kolva_test::TempTree tree;
  Figures fig(tree.path() / "gp");
  tree.write("MAP_VAPH/vaph/QUICKSIM/" + bad, weld_cycle());
  (void)run(metmod::quicksim, bad + "\n3\n");
  EXPECT_TRUE(fs::exists(tree.path() / ("MAP_VAPH/vaph/QUICKSIM/" + bad + ".gsl")));
  tree.write("Zupel/analysis/StressFlow/" + bad + "/" + bad, flow_test("t", 3, 1, 0, 0));
  (void)run(metmod::stressflow, "1\n1\n1\n2\n3\n2\n15 20 0\n");
  EXPECT_TRUE(fs::exists(tree.path() / ("Zupel/analysis/StressFlow/" + bad + "/SS_" + bad)));
  tree.write("MAP_VAPH/vaph/interphase/data/" + bad, hold_record());
  (void)run(metmod::interphase, bad + "\n900\n");
  EXPECT_TRUE(fs::exists(tree.path() / ("MAP_VAPH/vaph/interphase/data/UNI_" + bad)));
  tree.write("Zupel/analysis/DilationCurves/" + bad + ".d01", dilatometry(false));
  (void)run(metmod::frac_trans, "1\n10 1\n2\n4\n");
  EXPECT_TRUE(fs::exists(tree.path() / ("Zupel/analysis/DilationCurves/frac_trans/Ftrans_" + bad + ".d01")));
  for (const fs::path& p : fs::recursive_directory_iterator(tree.path()))
    EXPECT_TRUE(p.filename() != "x" && p.filename() != "y") << p;
  // A name with a folder in it stays out.
  tree.write("MAP_VAPH/vaph/QUICKSIM/cycle.txt", weld_cycle());
  const std::string out = run(metmod::quicksim, "../QUICKSIM/cycle.txt\n3\n");
  EXPECT_NE(out.find("is not a plain file name"), std::string::npos) << out;
}

}  // namespace
