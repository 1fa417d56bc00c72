// File names that gnuplot would otherwise run as commands: a data name
// beginning with '<' and an output name beginning with '|' are plain files in
// every script family that takes a name, and script paths beginning with '-'
// are run, not read as options. Real gnuplot throughout.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/files.h"
#include "core/format.h"
#include "core/process.h"
#include "core/scratch.h"
#include "plot_test_support.h"
#include "plots/gnuplot_catalogue.h"
#include "plots/gnuplot_dilatation.h"
#include "plots/gnuplot_linear_fits.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_script.h"
#include "plots/gnuplot_tables.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::TempTree;

// The two names of the issue: run unguarded, each creates the file "x".
const char* const kHostile[] = {"<touch x", "|touch x"};

// 60 rows of 20 columns, every column nearly a straight line of the row
// number (a little scatter: an exact line leaves gnuplot's fit singular).
std::string lines_table() {
  std::string d;
  for (int k = 0; k < 60; ++k) {
    for (int c = 1; c <= 20; ++c)
      d += rt::fmt("(F12.5,$)", c + 0.1 * c * (k + 1) + 0.01 * std::sin(k * c + c));
    d += "\n";
  }
  return d;
}

// Attenuation against frequency: 0.05 + 0.002 f^2.9, f = 1..20.
std::string law_table() {
  std::string d;
  for (int f = 1; f <= 20; ++f) d += rt::list(double(f), 0.05 + 0.002 * std::pow(f, 2.9)) + "\n";
  return d;
}

// A gaussian peak as the cross-correlation fit expects it.
std::string peak_table() {
  std::string d;
  for (int k = -60; k <= 60; ++k) {
    const double x = k * 0.002;
    d += rt::fmt(
        "(F7.3,F7.3)", x,
        0.06 * std::sqrt(2 / std::numbers::pi) / 0.05 * std::exp(-2 * std::pow((x - 0.012) / 0.05, 2)));
  }
  return d;
}

enum class Kind { input, output };

struct Slot {
  int k;      // 1-based position in the name table
  Kind kind;  // input: the data are written under the name; output: the file must appear
};

struct Family {
  const char* name;
  bool display;                    // the script opens wxt
  std::vector<std::string> names;  // valid names; data written to the input slots' names
  std::string data;                // what an input file holds
  std::vector<Slot> slots;
  std::function<int(const std::vector<std::string>&)> run;
  // Where an output slot's file appears, given the hostile name (default: the name itself).
  std::function<std::string(const std::string&)> produced = nullptr;
  friend void PrintTo(const Family& f, std::ostream* os) { *os << f.name; }
};

std::vector<std::string> table(std::size_t n, std::initializer_list<std::pair<int, const char*>> set) {
  std::vector<std::string> t(n);
  for (auto [k, v] : set) t[static_cast<std::size_t>(k - 1)] = v;
  return t;
}

const std::vector<int> kPar = {2, 0, 0, 0, 0, 0, 0, 3, 4, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0};
#define WIN 0, 10, 20, 30, 40, 35, 55, 45

std::vector<Family> families() {
  const auto dil = table(20, {{11, "Test 7"},
                              {13, "./bin/tmp/g.txt"},
                              {14, "./bin/tmp/r.txt"},
                              {16, "run7"},
                              {17, "./bin/tmp/g2.txt"},
                              {18, "./bin/tmp/r2.txt"},
                              {12, "./bin/tmp/g.txt"}});
  const std::vector<Slot> s1 = {{13, Kind::input}, {14, Kind::output}};
  const std::vector<Slot> s2 = {{17, Kind::input}, {18, Kind::output}};
  const std::string lines = lines_table();
  return {
      {"94",
       false,
       table(2, {{1, "./bin/tmp/l.txt"}, {2, "./bin/tmp/t.txt"}}),
       lines,
       {{1, Kind::output}, {2, Kind::output}},
       [](auto& n) { return gnuplot::gnuconfig94(n, 1, 2, 1, 50, 1, 1, 0, 0, 2, 20, 1, 50); }},
      {"93",
       false,
       table(1, {{1, "./bin/tmp/s.txt"}}),
       lines,
       {{1, Kind::output}},
       [](auto& n) { return gnuplot::gnuconfig93(n, 1, 1, 1, 50, 20, "csplines", 2, 0, 0, 0); }},
      {"92i",
       true,
       table(4, {{1, "./bin/tmp/p.txt"}, {4, "./bin/tmp/peak.txt"}}),
       peak_table(),
       {{1, Kind::output}, {4, Kind::input}},
       [](auto& n) { return gnuplot::gnuconfig92i(n); }},
      {"83",
       true,
       table(1, {{1, "./bin/tmp/cool.txt"}}),
       lines,
       {{1, Kind::input}},
       [](auto& n) { return gnuplot::gnuconfig83(n[0], 30, 40, 45, 55, 1, 2); }},
      {"55",
       true,
       table(19, {{14, "./bin/tmp/p.txt"}, {19, "./bin/tmp/v.txt"}}),
       lines,
       {{14, Kind::output}, {19, Kind::input}},
       [](auto& n) { return gnuplot::gnuconfig55(n, 40, 10); }},
      {"63",
       false,
       table(2, {{2, "./bin/tmp/p.txt"}}),
       lines,
       {{2, Kind::output}},
       [](auto& n) { return gnuplot::gnuconfig63(n, {}, 10, 40); }},
      {"64",
       true,
       table(4, {{3, "./bin/tmp/t2.txt"}, {4, "./bin/tmp/p.txt"}}),
       lines,
       {{3, Kind::input}, {4, Kind::output}},
       [](auto& n) { return gnuplot::gnuconfig64(n, 80); }},
      {"80",
       false,
       table(12, {{11, "./bin/tmp/l.txt"}, {12, "./bin/tmp/d.txt"}}),
       lines,
       {{11, Kind::output}, {12, Kind::input}},
       [](auto& n) { return gnuplot::gnuconfig80(n); }},
      {"80b",
       true,
       table(15, {{1, "Run"}, {14, "./bin/tmp/d.txt"}, {15, "./bin/tmp/l.txt"}}),
       lines,
       {{14, Kind::input}, {15, Kind::output}},
       [](auto& n) { return gnuplot::gnuconfig80b(n); }},
      {"57c",
       true,
       table(2, {{1, "./bin/tmp/att.txt"}, {2, "./bin/tmp/l.txt"}}),
       law_table(),
       {{1, Kind::input}, {2, Kind::output}},
       [](auto& n) { return gnuplot::gnuconfig57c(n); }},
      {"57b",
       true,
       table(2, {{1, "./bin/tmp/att.txt"}, {2, "./bin/tmp/l.txt"}}),
       law_table(),
       {{1, Kind::input}, {2, Kind::output}},
       [](auto& n) { return gnuplot::gnuconfig57b(n); }},
      {"57",
       false,
       table(3, {{1, "./bin/tmp/att.txt"}, {2, "./bin/tmp/p.txt"}, {3, "./bin/gnu_scr/plotcalcul57w.sh"}}),
       law_table(),
       {{1, Kind::input}, {2, Kind::output}},
       [](auto& n) { return gnuplot::gnuconfig57(n, 2.0, 1, 1); }},
      {"87",
       false,
       table(3, {{3, "./bin/tmp/m.txt"}}),
       lines,
       {{3, Kind::input}},
       [](auto& n) { return gnuplot::gnuconfig87(n, 2); }},
      {"39a", true, dil, lines, s1, [](auto& n) { return gnuplot::gnuconfig39a(n, kPar, 1, WIN, 10.0, 1); }},
      {"39b", true, dil, lines, s2, [](auto& n) { return gnuplot::gnuconfig39b(n, kPar, 1, WIN, 10.0, 2); }},
      {"39c", true, dil, lines, s1,
       [](auto& n) {
         kolva_test::feed_stdin("\n");  // the script's "pause -1"
         return gnuplot::gnuconfig39c(n, kPar, 1, WIN, 10.0, 1);
       }},
      {"39", true, dil, lines, s2, [](auto& n) { return gnuplot::gnuconfig39(n, kPar, 1, WIN); }},
      {"39ap", false, dil, lines, s1,
       [](auto& n) { return gnuplot::gnuconfig39ap(n, 2, 0, 3, WIN, 10.0, 1); }},
      {"39bp", false, dil, lines, s2,
       [](auto& n) { return gnuplot::gnuconfig39bp(n, 2, 0, 3, WIN, 10.0, 2); }},
      {"39cp", false, dil, lines, s1,
       [](auto& n) { return gnuplot::gnuconfig39cp(n, 2, 0, 3, WIN, 10.0, 1); }},
      // The 38 pair runs its script with -p (the window outlives gnuplot):
      // the script is made with a stand-in and then run here without -p.
      {"38",
       true,
       dil,
       lines,
       {{12, Kind::input}},
       [](auto& n) {
         {
           plot_test::FakeGnuplot fake(fs::current_path() / "fake");
           kolva_test::feed_stdin("2\n");
           kolva_test::CaptureStdout quiet;
           if (gnuplot::gnuconfig38(n, kPar, 1, 0, 2, 10.0) != 0) return -100;
         }
         return gnuplot::rungplot3(rt::scratch("gnu_scr/plotcalcul38a.sh"));
       }},
      {"38a",
       true,
       dil,
       lines,
       {{13, Kind::input}, {16, Kind::output}},
       [](auto& n) {
         fs::create_directories(fs::path("Zupel/analysis/Figures") / n[15]);
         {
           plot_test::FakeGnuplot fake(fs::current_path() / "fake");
           kolva_test::CaptureStdout quiet;
           if (gnuplot::gnuconfig38a(n, kPar, 1, 1, 2, 10.0) != 0) return -100;
         }
         return gnuplot::rungplot3(rt::scratch("gnu_scr/plotcalcul38a.sh"));
       },
       [](const std::string& folder) {
         return "Zupel/analysis/Figures/" + folder + "/Test 7_Dilation_gleeble.jpeg";
       }},
  };
}

TEST(GnuplotInjection, UnguardedNamesWouldRunCommands) {
  // The hazard is real for this gnuplot: written raw, both names run "touch".
  TempTree tree;
  tree.write("raw1.gp", "set print '|touch x'\nprint 1\n");
  tree.write("raw2.gp", "stats '<touch y'\n");
  rt::RunOptions quiet;
  quiet.stdout_file = "/dev/null";
  quiet.stderr_to_stdout = true;
  // Their statuses do not matter (stats on no data fails): the files they create do.
  (void)rt::run({"gnuplot", "raw1.gp"}, quiet);
  (void)rt::run({"gnuplot", "raw2.gp"}, quiet);
  EXPECT_TRUE(fs::exists("x"));
  EXPECT_TRUE(fs::exists("y"));
}

class GnuplotInjectionFamily : public testing::TestWithParam<Family> {};

TEST_P(GnuplotInjectionFamily, HostileNamesAreFiles) {
  // Two runs: the data names begin with '<' and the output names with '|',
  // then the other way round. Each run must go through the whole script
  // (status 0), so every line that takes a name is reached.
  const Family& f = GetParam();
  if (f.display && !plot_test::has_display()) GTEST_SKIP() << "the script opens wxt: needs DISPLAY";
  for (int a = 0; a < 2; ++a) {
    const std::string in = kHostile[a], out = kHostile[1 - a];
    SCOPED_TRACE(testing::Message() << "data \"" << in << "\", results \"" << out << "\"");
    TempTree tree;
    std::vector<std::string> names = f.names;
    tree.write(rt::scratch("tmp/temp.txt"), f.data);
    tree.write(rt::scratch("tmp/temp_velocity_smooth.txt"), f.data);
    for (const Slot& s : f.slots) {
      std::string& n = names[static_cast<std::size_t>(s.k - 1)];
      n = s.kind == Kind::input ? in : out;
      if (s.kind == Kind::input) tree.write(n, f.data);
    }
    EXPECT_EQ(f.run(names), 0);
    EXPECT_FALSE(fs::exists("x")) << "gnuplot ran a name as a command";
    for (const Slot& s : f.slots) {
      if (s.kind != Kind::output) continue;
      const std::string file = f.produced ? f.produced(out) : out;
      EXPECT_TRUE(fs::exists(file)) << file;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScriptFamily, GnuplotInjectionFamily, testing::ValuesIn(families()),
                         [](const testing::TestParamInfo<Family>& info) {
                           return "gnuconfig" + std::string(info.param.name);
                         });

TEST(GnuplotInjection, ScriptPathsBeginningWithADashAreRun) {
  TempTree tree;
  // gnuplot would take "-x.gp" as options and still end with 0.
  tree.write("-x.gp", "set print './ran.txt'\nprint 1\n");
  for (auto run : {gnuplot::rungplot, gnuplot::rungplot3}) {
    fs::remove("ran.txt");
    EXPECT_EQ(run("-x.gp"), 0);
    EXPECT_EQ(tree.read("ran.txt"), "1\n");
  }
  // A script written under such a name by a procedure that takes it.
  tree.write("bin/tmp/att.txt", law_table());
  const std::vector<std::string> fname = {"./bin/tmp/att.txt", "./bin/tmp/p.txt", "-w.sh"};
  ASSERT_EQ(gnuplot::gnuconfig57(fname, 2.0, 1, 1), 0);
  EXPECT_TRUE(fs::exists("-w.sh"));
  EXPECT_FALSE(tree.read("bin/tmp/p.txt").empty());
  // python the same.
  plot_test::PythonWithNumpy py(tree.path() / "pybin");
  if (!py.ok()) GTEST_SKIP() << "no python";
  tree.write("-p.py", "open('ran_py.txt', 'w').write('1')\n");
  EXPECT_EQ(gnuplot::runpython("-p.py"), 0);
  EXPECT_EQ(tree.read("ran_py.txt"), "1");
  // The runners hand such paths over as ./-name.
  plot_test::FakeGnuplot fake(tree.path() / "fake");
  EXPECT_EQ(gnuplot::rungplot2("-x.gp  "), 0);
  EXPECT_EQ(fake.args(), (std::vector<std::string>{"-p", "./-x.gp"}));
}

TEST(GnuplotInjection, LocalPathRule) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (Case c : {Case{"<touch x", "./<touch x"}, Case{"|touch x  ", "./|touch x"}, Case{"-o.sh", "./-o.sh"},
                 Case{"a/b.txt", "./a/b.txt"}, Case{"./a.txt", "./a.txt"}, Case{"../a.txt", "../a.txt"},
                 Case{"/tmp/a.txt", "/tmp/a.txt"}, Case{" <x", "./ <x"}, Case{"", ""}, Case{"   ", ""}}) {
    EXPECT_EQ(gnuplot::local_path(c.in), c.out) << c.in;
  }
  EXPECT_EQ(gnuplot::qfile("it's"), "'./it'.\"'\".'s'");
}

// Names with one to four apostrophes in a row: gnuplot must read the data
// file of that name, write the figure to exactly that name, and show the
// text unchanged (doubled quotes in a row were misread by gnuplot 5.4).
TEST(GnuplotInjection, ApostrophesInNamesReachGnuplotIntact) {
  TempTree tree;
  for (const std::string quotes : {"'", "''", ", '"}) {
    const std::string name = "O" + quotes + "Neil_01";
    SCOPED_TRACE(name);
    ASSERT_TRUE(rt::write_file(name + ".txt", "1 2\n2 3\n3 5\n"));
    const std::string script = "set print '-'\n"
                               "set terminal pngcairo size 200,150\n"
                               "set output " + gnuplot::qfile(name + ".png") + "\n"
                               "stats " + gnuplot::qfile(name + ".txt") + " using 2 nooutput\n"
                               "print sprintf('%d %g', STATS_records, STATS_max)\n"
                               "plot " + gnuplot::qfile(name + ".txt") + " using 1:2 title " + gnuplot::q(name) +
                               "\n"
                               "print " + gnuplot::q(name) + "\n"
                               "set output\n";
    ASSERT_TRUE(rt::write_file("q.gp", script));
    int st = -1;
    const std::string out = rt::run_capture({"gnuplot", "q.gp"}, &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(out, "3 5\n" + name + "\n");
    EXPECT_GT(fs::file_size(name + ".png"), 0u);
    std::vector<std::string> pngs;
    for (const auto& e : fs::directory_iterator("."))
      if (e.path().extension() == ".png") pngs.push_back(e.path().filename().string());
    EXPECT_EQ(pngs, std::vector<std::string>{name + ".png"});
    fs::remove(name + ".png");
  }
}

}  // namespace
