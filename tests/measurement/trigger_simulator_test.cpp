// Trigger and simulator readers: the example cycle read back against its
// model, and small tables for the header words, units and refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "example_data/example_data.h"
#include "measurement/zupelbox_simulator.h"
#include "measurement/zupelbox_trigger.h"
#include "example_folders.h"

namespace {

namespace fs = std::filesystem;
namespace ex = example_data;
using zupelbox::NameTable;

using example_folders::kHeatCool;

TEST(TriggerFile, TableOfLines) {
  struct Case {
    const char* what;
    const char* text;
    int nwf_in;
    std::vector<double> ti, t;
  } cases[] = {
      {"two lines",
       "Time(sec)   TC1(C)\n  0.50000   1200.000\n  1.00000   1195.500\n",
       2,
       {0.5, 1.0},
       {1200.0, 1195.5}},
      {"commas, third item", "h\n2.0, 850.0, 7\n", 1, {2.0}, {850.0}},
      {"no waveform", "h\n1 2\n", 0, {}, {}},
      {"header only, no waveform", "h\n", 0, {}, {}},
      {"fewer lines than waveforms", "h\r\n1 2\r\n3 4\r\n", 5, {1, 3}, {2, 4}},
      {"more lines than waveforms", "h\n1 2\n3 4\n5 6\n", 2, {1, 3}, {2, 4}},
      {"not-a-number beyond the waveforms", "h\n1 2\nnan nan nan nan\n", 1, {1}, {2}},
  };
  for (const auto& c : cases) {
    auto r = zupelbox::parse_trigger(c.text, "x.dt01", c.nwf_in);
    EXPECT_TRUE(r.ok()) << c.what << ": " << r.problem;
    EXPECT_EQ(r.ti, c.ti) << c.what;
    EXPECT_EQ(r.t, c.t) << c.what;
  }
}

// A data line without two numbers is passed over: its waveform keeps no shot
// time or temperature (not-a-number), the lines after it are read as usual,
// and a note names the file, the line and the waveform.
TEST(TriggerFile, LinesWithoutTwoNumbersArePassedOverAndNamed) {
  const double none = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::string text;
    int nwf;
    std::vector<double> ti, t;
    std::string notes;
  } cases[] = {
      {"unreadable line", "h\n1 2\nabc def\n5 6\n", 3, {1, none, 5}, {2, none, 6},
       "line 3, field shot time: no number could be read; the line is skipped, waveform 2 has no shot time or "
       "temperature"},
      {"line cut short at the end", "h\n1 2\n5\n", 3, {1, none}, {2, none},
       "line 3, field temperature: no number could be read; the line is skipped, waveform 2 has no shot time or "
       "temperature"},
      {"empty values", "h\n1 2\n,,\n", 5, {1, none}, {2, none},
       "line 3, field shot time: no number could be read; the line is skipped, waveform 2 has no shot time or "
       "temperature"},
  };
  const auto same = [](const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
      if (!(a[k] == b[k] || (std::isnan(a[k]) && std::isnan(b[k])))) return false;
    return true;
  };
  for (const auto& c : cases) {
    auto r = zupelbox::parse_trigger(c.text, "dir/x.dt01", c.nwf);
    EXPECT_TRUE(r.ok()) << c.what << ": " << r.problem;
    EXPECT_TRUE(same(r.ti, c.ti)) << c.what << ": " << ::testing::PrintToString(r.ti);
    EXPECT_TRUE(same(r.t, c.t)) << c.what << ": " << ::testing::PrintToString(r.t);
    EXPECT_EQ(r.notes, "?? dir/x.dt01: " + c.notes) << c.what;
  }
  // Two lines passed over: one note each.
  auto r = zupelbox::parse_trigger("h\nx\n1 2\ny\n", "x.dt01", 3);
  EXPECT_EQ(r.ti.size(), 3u);
  EXPECT_EQ(kolva_test::split_lines(r.notes).size(), 2u) << r.notes;
}

// The first data line read otherwise than it seems is named once, by its
// line in the file: decimal commas, or more numbers than the header names
// (a header of one word still names the two numbers a line is read for).
TEST(TriggerFile, LinesReadOtherwiseAreNamedOnce) {
  const struct Case {
    const char* what;
    std::string text, misread;
  } cases[] = {
      {"decimal commas", "\nTime(sec) TC1(C)\n0,5 20,0\n1,0 21,0\n",
       "line 3: \"0,5 20,0\" is read as 0 | 5 (a decimal comma?)"},
      {"a third number", "Time(sec) TC1(C)\n0.5 20\n1 21 7\n1.5 22 8\n",
       "line 3: \"1 21 7\" is read as 1 | 21 (more numbers than the header names)"},
      {"a third number the header names", "Time(sec) TC1(C) TC2(C)\n0.5 20 7\n1 21 8\n", ""},
      {"a header of one word", "Time\n0.5 20\n1 21\n", ""},
      {"comma separated", "Time(sec) TC1(C)\n0.5,20\n1,21\n", ""},
  };
  for (const Case& c : cases) {
    const auto r = zupelbox::parse_trigger(c.text, "x.dt01", 2);
    EXPECT_TRUE(r.ok()) << c.what << ": " << r.problem;
    EXPECT_EQ(r.misread, c.misread.empty() ? "" : "?? x.dt01: " + c.misread) << c.what;
  }
}

// A file without a header, without data, with no data line of two numbers,
// or with a number that is not finite is refused whole: no entry, one line
// naming the file, the line and the field.
TEST(TriggerFile, FilesWithoutTwoFiniteNumbersALineAreRefused) {
  struct Case {
    const char* what;
    std::string text;
    int nwf;
    std::string problem;
  } cases[] = {
      {"empty", "", 4, "line 1: the trigger file is empty"},
      {"blank lines only", "\n  \n", 4, "line 1: the trigger file is empty"},
      {"header only", "Time(sec) TC1(C)\n", 4, "line 2: no data line follows the header"},
      {"no line of two numbers", "h\n1.5,,\nabc\n", 5, "line 2: no data line holds two numbers"},
      {"not-a-number after a line passed over", "h\nabc\nNaN 2\n", 3,
       "line 3, field shot time: NaN is not a finite number"},
      {"an extra not-a-number row", "h\nnan nan nan nan\n1 2\n3 4\n", 3,
       "line 2, field shot time: NaN is not a finite number"},
      {"infinite temperature", "h\n1 2\n2 Infinity\n", 2,
       "line 3, field temperature: +Infinity is not a finite number"},
      {"minus infinite time", "h\n-inf 2\n", 2, "line 2, field shot time: -Infinity is not a finite number"},
  };
  for (const auto& c : cases) {
    auto r = zupelbox::parse_trigger(c.text, "dir/x.dt01", c.nwf);
    EXPECT_FALSE(r.ok()) << c.what;
    EXPECT_EQ(r.problem, "?? dir/x.dt01: " + c.problem) << c.what;
    EXPECT_TRUE(r.ti.empty() && r.t.empty() && r.notes.empty() && r.misread.empty()) << c.what;
  }
  // Random bytes: refused, whatever they hold.
  std::string noise;
  unsigned x = 12345;
  for (int k = 0; k < 3000; ++k) noise += static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
  EXPECT_FALSE(zupelbox::parse_trigger(noise, "n.dt01", 100).ok());
}

TEST(TriggerFile, ExampleCycleAndMissingFile) {
  NameTable fname;
  fname(4) = (kHeatCool / "HeatCool.dt01").string();
  rt::Array1<double> t, ti;
  int nwf = 260;
  EXPECT_TRUE(zupelbox::read_dt_file(fname, t, ti, nwf, 0));
  ASSERT_EQ(nwf, 260);
  for (int i = 1; i <= nwf; ++i) {
    EXPECT_NEAR(ti(i), 0.5 * i, 1e-5);
    EXPECT_NEAR(t(i), ex::cycle_temperature(0.5 * i), 1e-3);
  }
  kolva_test::TempTree tree;
  fname(4) = "nothing.dt01";
  nwf = 260;
  std::string said = "before";
  testing::internal::CaptureStdout();
  EXPECT_FALSE(zupelbox::read_dt_file(fname, t, ti, nwf, 0, &said));
  // The caller that asks for the lines gets them, the console nothing.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(said, "before\n?? nothing.dt01: the trigger file cannot be read");
  EXPECT_EQ(nwf, 0);
  EXPECT_EQ(t.extent(1), 0);
  EXPECT_FALSE(fs::exists("nothing.dt01"));
}

TEST(SimulatorFile, ExampleCycle) {
  rt::Array1<double> timeg, temp, dill, ftrans;
  int nwf = 0, coldil = -1, coltim = 0, tgle = -1, err = -1, tc = 0;
  zupelbox::FileTable fil;
  zupelbox::defgleeblecol2(NameTable{}, (kHeatCool / "HeatCool.d01").string(),
                           (kHeatCool / "HeatCool.dt01").string(), nwf, timeg, temp, dill, ftrans, fil,
                           coldil, coltim, tgle, 0, err, tc);
  EXPECT_EQ(err, 0);
  ASSERT_EQ(nwf, 1351);
  EXPECT_EQ(tc, 1);
  EXPECT_EQ(tgle, 2);
  EXPECT_EQ(coldil, 3);
  EXPECT_EQ(coltim, 1);
  for (int i = 1; i <= nwf; ++i) {
    const double t = (i - 1) * 0.1;
    ASSERT_NEAR(timeg(i), t, 1e-9);
    const double tc_model = ex::cycle_temperature(t);
    EXPECT_NEAR(temp(i), tc_model + 273.0, 1e-3);
    // Row 2 is at room temperature, so the change is the whole strain.
    const double r = ex::strain(tc_model, ex::austenite_fraction(tc_model, ex::cycle_phase(t)));
    EXPECT_NEAR(dill(i), r * 0.010, 1e-9) << "row " << i;
    EXPECT_EQ(ftrans(i), 0.0);
  }
}

// Runs the simulator reader on texts written into a temporary tree.
struct SimResult {
  int nwf = -1, coldil = -1, coltim = 0, tgle = -1, err = -1, tc = 0;
  rt::Array1<double> timeg, temp, dill, ftrans;
};
SimResult read_sim(const kolva_test::TempTree& tree, const std::string& sim, const std::string& trig,
                   int tc = 0, int coltim = 0) {
  SimResult r;
  r.tc = tc;
  r.coltim = coltim;
  tree.write("s.d01", sim);
  tree.write("s.dt01", trig);
  zupelbox::FileTable fil;
  zupelbox::defgleeblecol2(NameTable{}, "s.d01", "s.dt01", r.nwf, r.timeg, r.temp, r.dill, r.ftrans, fil,
                           r.coldil, r.coltim, r.tgle, 0, r.err, r.tc);
  return r;
}

TEST(SimulatorFile, ColumnsUnitsAndReference) {
  kolva_test::TempTree tree;
  const std::string trig1 = "Time(sec)      TC1(C)\n";
  struct Case {
    const char* what;
    std::string sim, trig;
    int tgle, coldil;
    double dill_max;  // m
  } cases[] = {
      {"millimetres", "Time TC1 Dil\ns C (mm)\n0 20 0.05\n1 20 0.10\n2 20 0.35\n", trig1, 2, 3, 2.5e-4},
      {"micrometres", "Time TC1 Dil\ns C (um)\n0 20 50\n1 20 100\n2 20 350\n", trig1, 2, 3, 2.5e-4},
      {"exactly 7 is millimetres", "Time TC1 Dil\ns C mm\n0 20 0\n1 20 0\n2 20 7\n", trig1, 2, 3, 7e-3},
      {"lower case names", "time tc2(c) dil\ns C mm\n0 20 0\n1 20 0\n2 20 0.1\n", "Time(sec) tc2(C)\n", 2, 3,
       1e-4},
      {"later TC1 wins", "Time TC1 TC1b Dil\ns C C mm\n0 1 2 0\n1 1 2 0\n2 1 2 0.1\n", trig1, 3, 4, 1e-4},
      {"channel from the trigger", "Time TC1(C) TC3(C)\ns C C\n0 1 2\n1 1 2\n2 1 2\n", "Time(sec) TC3(C)\n",
       3, 0, 0.0},
      {"commas and continued rows", "Time,TC1,Dil\ns C mm\n0,20\n0.0\n1 20 0.1\n2 20 0.3\n", trig1, 2, 3,
       2e-4},
      {"byte-order marks before the headers", "\xEF\xBB\xBFTime TC1 Dil\ns C mm\n0 20 0\n1 20 0\n2 20 0.1\n",
       "\xEF\xBB\xBFTime(sec) TC1(C)\n", 2, 3, 1e-4},
  };
  for (const auto& c : cases) {
    SimResult r = read_sim(tree, c.sim, c.trig);
    ASSERT_EQ(r.err, 0) << c.what;
    EXPECT_EQ(r.tgle, c.tgle) << c.what;
    EXPECT_EQ(r.coldil, c.coldil) << c.what;
    double m = 0;
    for (int i = 1; i <= r.nwf; ++i) m = std::max(m, r.dill(i));
    EXPECT_NEAR(m, c.dill_max, 1e-12) << c.what;
  }
  // The reference is row 2, so row 1 lies below it.
  SimResult r = read_sim(tree, cases[0].sim, trig1);
  EXPECT_NEAR(r.dill(1), -5e-5, 1e-12);
  EXPECT_EQ(r.temp(1), 293.0);
}

// A simulator table written with decimal commas reads by the free-format
// rule; the first such line is named once, with what was read.
TEST(SimulatorFile, DecimalCommasAreNamedOnce) {
  const std::string text = "Time(sec) TC1(C) Dil(mm)\n(s) (C) (mm)\n0,00 20,000 0,0000000\n0,10 21,500 0,0010000\n"
                           "0,20 23,000 0,0020000\n";
  const zupelbox::SimulatorSeries s = zupelbox::parse_simulator(text, "Plate.d01", 1, 0);
  EXPECT_EQ(s.err_dtfile, 0);
  EXPECT_EQ(s.problems, (std::vector<std::string>{"?? Plate.d01: line 3: \"0,00 20,000 0,0000000\" is read as "
                                                  "0 | 0 | 20 (a decimal comma?)"}));
  const zupelbox::SimulatorSeries plain =
      zupelbox::parse_simulator("Time(sec) TC1(C) Dil(mm)\n(s) (C) (mm)\n0 20 0\n1 21 0.1\n2 22 0.2\n", "p", 1, 0);
  EXPECT_TRUE(plain.problems.empty());
}

TEST(SimulatorFile, Refusals) {
  kolva_test::TempTree tree;
  const std::string trig1 = "Time(sec)      TC1(C)\n";
  // A first good read, so that the series of a refusal can be told apart.
  SimResult good = read_sim(tree, "Time TC1 Dil\ns C mm\n0 20 0\n1 20 0\n2 20 0\n", trig1);
  ASSERT_EQ(good.err, 0);
  struct Case {
    const char* what;
    std::string sim, trig;
    int tc_in;
    bool series_made;
  } cases[] = {
      {"two lines", "Time TC1\ns C\n", trig1, 0, false},
      {"empty file", "", trig1, 0, false},
      {"no time column", "Temp TC1 Dil\ns C mm\n0 20 0\n1 20 0\n", trig1, 0, true},
      {"no column for the channel", "Time TC2 Dil\ns C mm\n0 20 0\n1 20 0\n", trig1, 0, true},
      {"no channel named, none known", "Time TC1 Dil\ns C mm\n0 20 0\n1 20 0\n", "Time(sec) Temp\n", 0, true},
      {"names beyond the data columns", "Time Dil TC1\ns mm C\n0 0\n1 0\n2 0\n", trig1, 0, true},
  };
  for (const auto& c : cases) {
    SimResult r = read_sim(tree, c.sim, c.trig, c.tc_in, 1);
    EXPECT_EQ(r.err, 1) << c.what;
    EXPECT_EQ(r.timeg.allocated(), c.series_made) << c.what;
  }
  // A trigger header naming no channel keeps the channel known before.
  SimResult r = read_sim(tree, "Time TC1 Dil\ns C mm\n0 20 0\n1 20 0\n2 20 0\n", "Time(sec) Temp\n", 1);
  EXPECT_EQ(r.err, 0);
  EXPECT_EQ(r.tc, 1);
}

TEST(SimulatorFile, Column2) {
  kolva_test::TempTree tree;
  tree.write("g.d01", "Time(sec) TC1(C) Dil(mm) Dil2\n(s) (C) (mm) (um)\n0 1 2 3\n\n0 1 2 3 4\n");
  int nc = 0, coldil = 0, coltim = 9, unitdil = 5;
  zupelbox::column2("g.d01", nc, coldil, coltim, unitdil);
  EXPECT_EQ(nc, 5);  // words of line 5, whatever the header says
  EXPECT_EQ(coldil, 4);
  EXPECT_EQ(coltim, 1);
  EXPECT_EQ(unitdil, 1);
  tree.write("h.d01", "Temp Load\nC N\n1 2\n3 4\n5 6\n");
  coltim = 9;
  unitdil = 5;
  zupelbox::column2("h.d01", nc, coldil, coltim, unitdil);
  EXPECT_EQ(coldil, 0);
  EXPECT_EQ(coltim, 9);
  EXPECT_EQ(unitdil, 5);
}

}  // namespace
