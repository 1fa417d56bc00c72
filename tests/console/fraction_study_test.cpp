// The phase-fraction study of main-menu item 8: the skipping of unused
// random values against stepping, the readers of its two tables (the
// installation's example data and broken copies), the nearest-row look-ups,
// the bias names, and one whole run of the console program checked against
// a plain Python run of its first section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "console/module_select_fraction.h"
#include "core/process.h"
#include "example_data/example_titanium.h"
#include "numerics/mathbox_random.h"
#include "console_test_support.h"

namespace fs = std::filesystem;
using kolva_test::run_fed;
using kolva_test::split_lines;

namespace {

using console_test::kTree;

const std::string kFolder(module_select::kFractionFolder);

void copy_tables(const kolva_test::TempTree& tree) {
  const fs::path figures = tree.path() / example_data::kFractionFigures;
  fs::create_directories(figures);
  for (const char* f : {example_data::kCalibFile, example_data::kThicknessLineFile})
    fs::copy_file(kTree / example_data::kFractionFigures / f, figures / f);
}

}  // namespace

// Skipping k steps is one multiplication by 16807^k: the same state as k
// steps of the generator, for the small and large counts the study uses.
TEST(FractionStudy, SkippingEqualsStepping) {
  for (std::int32_t seed : {1, 123456789, 2147483646}) {
    for (long long k : {0LL, 1LL, 2LL, 1091LL, 1092LL, 100000LL}) {
      std::int32_t stepped = seed;
      double r = 0.0;
      for (long long n = 0; n < k; ++n) mathbox::r8_uniform_01(r, stepped);
      EXPECT_EQ(module_select::park_miller_skip(seed, k), stepped) << seed << " " << k;
    }
  }
}

TEST(FractionStudy, BiasNames) {
  const std::pair<double, const char*> cases[] = {
      {-8.0, "-8"}, {-2.0000000000000004, "-2"}, {0.0, "0"}, {-8.470329472543003e-16, "0"}, {8.0, "8"}, {5.9999999, "6"}};
  for (const auto& [b, name] : cases) EXPECT_EQ(module_select::bias_name(b), name) << b;
}

// The example tables: every row read and scaled, the velocity falling
// strictly with the temperature, the line reaching past the plate.
TEST(FractionStudy, ReadsTheExampleTables) {
  kolva_test::TempTree tree;
  copy_tables(tree);
  rt::Array1<double> t, v, f, x, h;
  int nc = 0, nl = 0;
  ASSERT_TRUE(module_select::read_calib(t, v, f, nc));
  ASSERT_TRUE(module_select::read_thicknessline(x, h, nl));
  ASSERT_EQ(nc, example_data::kCalibLast - example_data::kCalibFirst + 1);
  EXPECT_EQ(t(1), 700.0);
  EXPECT_EQ(t(nc), 900.0);
  for (int j = 2; j <= nc; ++j) EXPECT_LT(v(j), v(j - 1)) << t(j);
  EXPECT_GT(v(1), 5000.0);  // m/s
  EXPECT_LT(v(nc), 6500.0);
  EXPECT_EQ(f(1), 0.0);
  EXPECT_EQ(f(nc), 1.0);
  ASSERT_EQ(nl, 5201);
  EXPECT_EQ(x(nl), 2600.0);
  EXPECT_NEAR(h(1), 0.003, 1e-12);  // m
  for (int j = 1; j <= nl; ++j) ASSERT_NEAR(h(j), 0.003, 0.0000201) << j;
}

// A missing, empty or unreadable table is named (with its line) and refused;
// the study then ends with status 1 and writes nothing.
TEST(FractionStudy, BrokenTablesAreRefused) {
  struct Case {
    const char* calib;  // nullptr: no file
    const char* message;
  };
  const Case cases[] = {
      {nullptr, "Calib.dat cannot be read"},
      {"T V F\n", "Calib.dat holds no data line"},
      {"T V F\n700 5.9 0\n\n710 x 0.1\n", "Calib.dat line 4 cannot be read as 3 numbers"},
  };
  for (const Case& c : cases) {
    kolva_test::TempTree tree;
    copy_tables(tree);
    const fs::path calib = tree.path() / example_data::kFractionFigures / example_data::kCalibFile;
    fs::remove(calib);
    if (c.calib) tree.write(std::string(example_data::kFractionFigures) + "/" + example_data::kCalibFile, c.calib);
    int status = -1;
    const std::string out = run_fed("", [&] { status = module_select::fraction_study(); });
    EXPECT_EQ(status, 1) << c.message;
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(tree.path() / kFolder / "ERROR_end_of_section20m_-8.dat"));
  }
}

// The look-ups take the first of equally near rows and warn outside the
// table, still answering with the nearest row.
TEST(FractionStudy, NearestRowLookups) {
  rt::Array1<double> t, v, f;
  t.allocate(4);
  v.allocate(4);
  f.allocate(4);
  const double tt[] = {1.0, 3.0, 3.0, 10.0}, vv[] = {60.0, 50.0, 45.0, 40.0}, ff[] = {0.0, 0.2, 0.3, 1.0};
  for (int j = 1; j <= 4; ++j) t(j) = tt[j - 1], v(j) = vv[j - 1], f(j) = ff[j - 1];
  struct Case {
    double x;
    double vel;
    bool warned;
  };
  // 1.5 is as near to 1 as to 3 in the ratio (|1 - 1.5| = |1 - 0.5|).
  const Case by_temp[] = {{1.5, 60.0, false}, {3.0, 50.0, false}, {9.0, 40.0, false}, {0.5, 60.0, true},
                          {20.0, 40.0, true}};
  for (const Case& c : by_temp) {
    double vel = -1.0;
    const std::string out = run_fed("", [&] { module_select::seach_for_velocity(c.x, vel, t, v, f, 4); });
    EXPECT_EQ(vel, c.vel) << c.x;
    EXPECT_EQ(out, c.warned ? " outside band temp\n" : "") << c.x;
  }
  double fr = -1.0;
  EXPECT_EQ(run_fed("", [&] { module_select::seach_for_fract(47.5, fr, t, v, f, 4); }), "");
  EXPECT_EQ(fr, 0.2);  // 47.5 lies nearer to 50 than to 45 in the ratio
  EXPECT_EQ(run_fed("", [&] { module_select::seach_for_fract(70.0, fr, t, v, f, 4); }), " outside band\n");
  EXPECT_EQ(fr, 0.0);
}

TEST(FractionStudy, RgaussGivesNormalValues) {
  rt::Array1<double> y;
  y.allocate(2000);
  module_select::rgauss(2.0, 10.0, 2000, y);
  const double mean = std::accumulate(y.data(), y.data() + 2000, 0.0) / 2000.0;
  double var = 0.0;
  for (int i = 1; i <= 2000; ++i) var += (y(i) - mean) * (y(i) - mean);
  EXPECT_NEAR(mean, 10.0, 0.3);
  EXPECT_NEAR(std::sqrt(var / 1999.0), 2.0, 0.2);
}

// Main-menu item 8 in the console program: 18 result files of the expected
// sizes, status 0; the first section of bias -8 um as a plain Python run of
// the algorithm draws it; and the unbiased gauge the most accurate.
TEST(FractionStudy, WholeStudyFromTheMainMenu) {
  kolva_test::TempTree tree;
  copy_tables(tree);
  fs::create_directories(tree.path() / "work");
  tree.write("option.txt", ">> Work directory: \r\n" + (tree.path() / "work").string() +
                               "\r\n>> Platform Windows 1 and Linux 2\r\n2\r\n");
  tree.write("answers.txt", "8\n");
  const kolva_test::NoDisplay nd;
  rt::RunOptions o;
  o.stdout_file = tree.path() / "console_out.txt";
  o.stderr_to_stdout = true;
  o.stdin_file = tree.path() / "answers.txt";
  o.cwd = tree.path();
  ASSERT_EQ(rt::run({(kTree / "kolva_console").string()}, o), 0) << tree.read("console_out.txt");
  const std::string out = tree.read("console_out.txt");
  EXPECT_NE(out.find("run fraction routine"), std::string::npos);
  // The program ends with a line naming the folder and the files it wrote.
  EXPECT_TRUE(
      out.ends_with(">> Fraction study done: 18 files in " + kFolder +
                    ": thickness_line_fraction_<b>.dat (every shot) and ERROR_end_of_section20m_<b>.dat "
                    "(every 20 m section) for the gauge biases b = -8, -6, -4, -2, 0, 2, 4, 6, 8 um.\n"))
      << out.substr(out.size() > 600 ? out.size() - 600 : 0);
  // Its progress bar, into a file, is its label and its end, not a line of
  // carriage-return pieces.
  EXPECT_EQ(out.find('\r'), std::string::npos) << out.substr(0, 600);

  const fs::path folder = tree.path() / kFolder;
  int files = 0;
  for (const auto& e : fs::directory_iterator(folder)) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 18);
  std::vector<double> mean_error;
  for (int b = -8; b <= 8; b += 2) {
    const std::string name = std::to_string(b);
    const auto shots = kolva_test::lines_of(folder / ("thickness_line_fraction_" + name + ".dat"));
    const auto sections = kolva_test::lines_of(folder / ("ERROR_end_of_section20m_" + name + ".dat"));
    ASSERT_EQ(shots.size(), 68251u) << name;
    ASSERT_EQ(sections.size(), 126u) << name;
    EXPECT_EQ(shots[0],
              " position(m) index true_thick(mm) true_thick_ave(mm) true_temperature(C) true_velocity(mm_us) "
              "meas_delay(us) inst_ave_meas_delay(us) calc_velocity(mm_us) pred_fraction(%) Relerror(%) "
              "AbsErr(%) IncrXRay(mm) true_fraction");
    EXPECT_EQ(sections[1], shots[546]);
    EXPECT_EQ(sections[125], shots[68250]);
    double sum = 0.0;
    for (std::size_t k = 1; k < sections.size(); ++k) sum += kolva_test::numbers(sections[k])[11];
    mean_error.push_back(sum / 125.0);
  }
  EXPECT_EQ(std::min_element(mean_error.begin(), mean_error.end()) - mean_error.begin(), 4);

  int status = 0;
  const std::string literal =
      rt::run_capture({"/usr/bin/python3", (fs::path(KOLVA_SOURCE_DIR) / "tests/console/fraction_literal.py").string(),
                       folder.string()},
                      &status);
  ASSERT_EQ(status, 0);
  const auto expected = split_lines(literal);
  const auto got = kolva_test::lines_of(folder / "thickness_line_fraction_-8.dat");
  ASSERT_EQ(expected.size(), 546u);
  for (std::size_t i = 0; i < 546; ++i) {
    const std::vector<double> e = kolva_test::numbers(expected[i]), g = kolva_test::numbers(got[i + 1]);
    ASSERT_EQ(e.size(), 14u);
    ASSERT_EQ(g.size(), 14u);
    for (std::size_t c = 0; c < 14; ++c)
      ASSERT_LE(std::abs(g[c] - e[c]), 1e-12 * std::abs(e[c])) << "shot " << i + 1 << " column " << c + 1;
  }
}
