// The grain-size statistics tools run as a user would: a table in
// user/Metallography of a fresh installation tree, answers fed on standard
// input, real gnuplot under the window guard. Tables are checked against
// worked cases and against the numpy/scipy references of
// gen_grain_expected.py (fixtures/).
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "common/awkward_names.h"
#include "common/closing_windows.h"
#include "common/file_limit.h"
#include "common/test_tree.h"
#include "core/files.h"
#include "core/format.h"
#include "example_data/example_elastic.h"
#include "models/metmod_data_file.h"
#include "models/metmod_histogram.h"
#include "models/metmod_stats.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::split_lines;

// A tool run in its own installation tree with the data file grains.txt
// (listed first, before the stats folder).
struct ToolRun {
  kolva_test::TempTree tree;
  figure_test::ClosingWindows closing{tree.path() / "gp"};
  std::string out;

  explicit ToolRun(std::string_view table) { tree.write("user/Metallography/grains.txt", table); }
  template <class Tool>
  void run(Tool tool, std::string_view answers) {
    kolva_test::feed_stdin(answers);
    kolva_test::CaptureStdout cap;
    tool(2, tree.path().string());
    out = cap.finish();
  }
  std::string read(const std::string& rel) const { return tree.read("user/Metallography/" + rel); }
  bool exists(const std::string& rel) const { return fs::exists(tree.path() / "user/Metallography" / rel); }
  std::vector<std::string> lines(const std::string& rel) const { return split_lines(read(rel)); }
  // gnuplot's complaints while drawing (empty when every run went well).
  std::string gnuplot_errors() const {
    std::ifstream in(closing.errors());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// Width and height of a png from its header.
std::pair<int, int> png_size(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), 24);
  auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
  return {be(16), be(20)};
}

bool on_display() { return std::getenv("DISPLAY") != nullptr; }

// ---------------------------------------------------------------- LIBS series

TEST(FreqCount4, FortyOneBinsOverTheRangeAndThePlateauCentre) {
  kolva_test::TempTree tree;
  figure_test::ClosingWindows closing(tree.path() / "gp");
  std::vector<double> l;
  for (int i = 0; i < 1000; ++i) l.push_back(4.0 * i / 999);
  double max_sm = -1, max_90 = -1, max_gau = -1;
  kolva_test::CaptureStdout cap;
  metmod::freq_count4(rt::Within("."), l, 1000, "ratios.txt", 2.0, max_sm, max_90, max_gau, 2.0, 1);
  (void)cap.finish();
  const auto lines = split_lines(tree.read("ratios.txt"));
  ASSERT_EQ(lines.size(), 42u);
  EXPECT_EQ(lines[0], "   BinMin   Count  Cumulat.  RelFreq   NumbFrac  CumuNumb  ");
  for (std::size_t j = 1; j < lines.size(); ++j) {
    const auto v = kolva_test::numbers(lines[j]);
    ASSERT_EQ(v.size(), 7u) << lines[j];
    EXPECT_NEAR(v[0], 0.1 * static_cast<double>(j - 1), 1e-12);
    EXPECT_EQ(lines[j].substr(lines[j].size() - 12), "           1");
  }
  const auto last = kolva_test::numbers(lines.back());
  EXPECT_GE(last[1], 1);  // the value 4 is in bin 41
  EXPECT_EQ(last[2], 1000);
  EXPECT_DOUBLE_EQ(last[5], 1.0);
  EXPECT_GE(max_90, 0.0);
  EXPECT_LE(max_90, 4.0);
  EXPECT_TRUE(fs::exists(tree.path() / "ratios.txt.png"));
  EXPECT_NE(max_sm, -1);  // set by the figure's smoothed curve
}

// A table whose folder is a link leading out of the caller's data folder is
// refused in one line naming the link; neither the table nor its figure
// appears behind it.
TEST(FreqCount4, ATableLeadingOutOfTheDataFolderIsRefused) {
  kolva_test::TempTree tree;
  fs::create_directories("data");
  fs::create_directories("elsewhere");
  fs::create_directory_symlink(tree.path() / "elsewhere", "data/Al");
  std::vector<double> l;
  for (int i = 0; i < 100; ++i) l.push_back(0.01 * i);
  double max_sm = -1, max_90 = -1, max_gau = -1;
  kolva_test::CaptureStdout cap;
  metmod::freq_count4(rt::Within("data"), l, 100, "data/Al/ratios.txt", 0.5, max_sm, max_90, max_gau, 0.5, 1);
  const std::string said = cap.finish();
  EXPECT_EQ(said, "?? data/Al/ratios.txt leads outside the folder data through the symbolic link " +
                      (tree.path() / "data/Al").string() + "; it is not written\n");  // none stood there
  EXPECT_TRUE(fs::is_empty("elsewhere"));
  EXPECT_EQ(max_sm, -1);  // no figure
}

TEST(FreqCount4, PlateauBinCases) {
  struct Case {
    const char* what;
    std::vector<double> r;
    int k;
  };
  std::vector<double> flat(20, 1.0);
  for (int j = 10; j <= 14; ++j) flat[static_cast<std::size_t>(j - 1)] = 10.0;
  flat[11] = 10.2;  // first maximum in bin 12, bins 10..14 within 90 %
  std::vector<double> sharp(20, 1.0);
  sharp[6] = 10.0;  // bin 7
  const Case cases[] = {
      {"sharp peak: the bin after it", sharp, 8},
      {"flat top 10..14, drop at 15: 12.5 goes up", flat, 13},
      {"peak in the last bin: right stays at the peak", {1, 2, 3, 10}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(metmod::plateau_bin(c.r), c.k);
  }
}

TEST(FreqCount4, EqualOrNoValuesGiveNoTableAndTheCommonValue) {
  kolva_test::TempTree tree;
  const std::vector<double> same(5, 0.7);
  double max_sm = 3, max_90 = 0, max_gau = 4;
  kolva_test::CaptureStdout cap;
  metmod::freq_count4(rt::Within("."), same, 5, "same.txt", 0, max_sm, max_90, max_gau, 0, 2);
  metmod::freq_count4(rt::Within("."), {}, 0, "none.txt", 0, max_sm, max_90, max_gau, 0, 2);
  const std::string out = cap.finish();
  EXPECT_TRUE(std::isnan(max_90));
  EXPECT_EQ(max_sm, 3);
  EXPECT_EQ(max_gau, 4);
  EXPECT_FALSE(fs::exists(tree.path() / "same.txt"));
  EXPECT_FALSE(fs::exists(tree.path() / "none.txt"));
  EXPECT_NE(out.find("bin width"), std::string::npos);

  double m90 = 0;
  kolva_test::CaptureStdout cap2;
  metmod::freq_count4(rt::Within("."), same, 5, "same.txt", 0, max_sm, m90, max_gau, 0, 2);
  (void)cap2.finish();
  EXPECT_EQ(m90, 0.7);
}

// ----------------------------------------------------------- file column

// Column 2 runs evenly from lo to lo + 50.
std::string column_table(int records, double lo) {
  std::string t = "Id Value Other\n";
  for (int i = 0; i < records; ++i) t += rt::list(i + 1, lo + 50.0 * i / (records - 1), 3.5) + "\n";
  return t;
}

TEST(FreqCount3, LinearAutoRangeAfterWrongAnswers) {
  ToolRun r(column_table(100, 0));
  // pick 1, column 4 (none), column 2, binning "x" then 0, auto 1, 10 bins
  r.run(metmod::freq_count3, "1\n4\n2\nx\n0\n1\n10\n");
  EXPECT_NE(r.out.find("  Column not available \n"), std::string::npos);
  EXPECT_NE(r.out.find(" Number of point              100\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" Binning method"), r.out.rfind(" Binning method"));  // asked again
  const auto lines = r.lines("stats/Dist_grains.txt");
  ASSERT_EQ(lines.size(), 12u);
  for (int j = 1; j <= 11; ++j)
    EXPECT_NEAR(kolva_test::numbers(lines[static_cast<std::size_t>(j)])[0], 5.0 * (j - 1), 1e-12);
  const auto last = kolva_test::numbers(lines.back());
  ASSERT_EQ(last.size(), 6u);
  EXPECT_EQ(last[1], 1);    // the largest value in the eleventh bin
  EXPECT_EQ(last[2], 100);  // running count
  EXPECT_DOUBLE_EQ(last[5], 1.0);
  EXPECT_NE(r.out.find("    SUMMARY ON DISTRIBUTION \n"), std::string::npos);
  EXPECT_NE(r.out.find(rt::fmt("(F10.3,2I8,3F10.4)", 50.0, 1, 100, kolva_test::numbers(lines.back())[3], 0.01, 1.0)),
            std::string::npos);
  if (on_display()) {
    EXPECT_EQ(r.gnuplot_errors(), "");  // the window was drawn
  }
}

TEST(FreqCount3, TypedRangeSetsTheWidthOverThatRange) {
  ToolRun r(column_table(100, 0));
  fs::remove_all(r.tree.path() / "user/Metallography/stats");  // made again by the tool
  r.run(metmod::freq_count3, "1\n2\n0\n0\n0 100\n10\n");
  const auto lines = r.lines("stats/Dist_grains.txt");
  ASSERT_EQ(lines.size(), 12u);  // 11 bins of width 10
  EXPECT_NEAR(kolva_test::numbers(lines[2])[0], 10.0, 1e-12);
}

TEST(FreqCount3, LogScaleAsksForAMinimumBeforeTheTable) {
  ToolRun r(column_table(100, 0));
  r.run(metmod::freq_count3, "1\n2\n1\n5\n0.5\n");
  const auto q = r.out.find(" Minimum cannot be zero when logscale binning is chosen.Indicate Min value for the "
                            "distribution : ");
  ASSERT_NE(q, std::string::npos) << r.out;
  EXPECT_LT(q, r.out.find("SUMMARY ON DISTRIBUTION"));
  EXPECT_NE(r.out.find("Value  0.00000000E+00  ignored at line         1"), std::string::npos);
  EXPECT_EQ(r.lines("stats/Dist_grains.txt").size(), 6u);
}

// A value no bin can hold is refused by the line that holds it, blank lines
// counted: a negative one in the frequency count, a zero or negative area in
// the grain-size tool (it has no diameter). Nothing is written and nothing is
// drawn from the other rows.
TEST(StatisticsTables, ValueThatCannotBeBinnedIsRefusedByItsLine) {
  const struct {
    const char* what;
    void (*tool)(int, std::string_view);
    const char* answers;
    const char* value;
    const char* why;
  } cases[] = {
      {"frequency count, negative", metmod::freq_count3, "1\n2\n1\n5\n", "-2.5", "is negative"},
      {"grain size, zero", metmod::freq_count2, "1\n2\n1\n0\n1\n1\n", "0", "is not a positive size"},
      {"grain size, negative area", metmod::freq_count2, "1\n2\n1\n1\n5\n", "-2.5", "is not a positive size"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string table = "Id Value Other\n1 12 3.5\n2 14 3.5\n\n3 " + std::string(c.value) + " 3.5\n4 16 3.5\n";
    ToolRun r(table);
    r.run(c.tool, c.answers);
    EXPECT_NE(r.out.find("?? ./user/Metallography/grains.txt line 5: value 2 (" + std::string(c.value) + ") " +
                         c.why + ": nothing written\n"),
              std::string::npos)
        << table << r.out;
    EXPECT_EQ(r.out.find("SUMMARY"), std::string::npos) << r.out;
    EXPECT_FALSE(r.exists("stats/Dist_grains.txt"));
    EXPECT_FALSE(r.exists("stats/Prog_Ave_grains.txt"));
  }
}

// One log bin has no width to spread its count over: the frequency that
// comes out infinite is said once, with the bins that gave it, by both tools
// (the frequency count over values from 0, after the smallest edge is asked).
TEST(StatisticsTables, OneLogBinSaysItsInfiniteFrequency) {
  const struct {
    const char* what;
    void (*tool)(int, std::string_view);
    double lo;
    const char* answers;
    bool alone;  // the only "?? " line after it (the grain tool's fit has its own)
  } cases[] = {{"frequency count", metmod::freq_count3, 0, "1\n2\n1\n1\n0.5\n", true},
               {"grain size", metmod::freq_count2, 10, "1\n2\n1\n1\n1\n", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ToolRun r(column_table(100, c.lo));
    r.run(c.tool, c.answers);
    const std::string said = "?? RelFreq of bin 1 (Infinity) comes out not finite for log bins of grains.txt from";
    const std::size_t at = r.out.find(said);
    EXPECT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(said, at + 1), std::string::npos) << r.out;
    if (c.alone) {
      EXPECT_EQ(r.out.find("?? ", at + 3), std::string::npos) << r.out;
    }
  }
}

TEST(FreqCount3, EndOfInputAtEachQuestionWritesNothing) {
  const char* prefixes[] = {"", "1\n", "1\n2\n", "1\n2\n0\n", "1\n2\n0\n0\n", "1\n2\n0\n0\n0 50\n",
                            "1\n2\n1\n", "1\n2\n1\n5\n"};  // the last at the smallest log edge
  for (const char* p : prefixes) {
    SCOPED_TRACE(p);
    ToolRun r(column_table(20, 0));
    r.run(metmod::freq_count3, p);
    EXPECT_FALSE(r.exists("stats/Dist_grains.txt"));
  }
}

TEST(FreqCount3, PickedFolderIsNamedAndNothingWritten) {
  ToolRun r(column_table(20, 1));
  r.run(metmod::freq_count3, "2\n2\n0\n1\n10\n");
  EXPECT_NE(r.out.find("?? ./user/Metallography/stats is not a data file"), std::string::npos) << r.out;
  EXPECT_FALSE(r.exists("stats/Dist_grains.txt"));
}

// Grain tables whose names a free-format read or a first-word cut would take
// for another: the entry chosen by its number is the table read (its column
// count is its own).
TEST(DataFilePick, EveryTableNameIsTheTableRead) {
  kolva_test::TempTree tree;
  const fs::path folder = tree.path() / metmod::metallography;
  for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
  std::vector<std::string> names = kolva_test::awkward_names(".txt");
  std::sort(names.begin(), names.end());  // listed by name
  for (std::size_t k = 0; k < names.size(); ++k) {
    std::string header, row;
    for (std::size_t c = 0; c <= k; ++c) {
      header += " c" + std::to_string(c);
      row += " 1";
    }
    tree.write(std::string(metmod::metallography) + "/" + names[k], header + "\n" + row + "\n");
  }
  for (std::size_t k = 0; k < names.size(); ++k) {
    SCOPED_TRACE(names[k].size() > 40 ? "the 255-byte name" : names[k]);
    metmod::DataFile d;
    bool ok = false;
    kolva_test::feed_stdin(std::to_string(k + 1) + "\n");
    kolva_test::CaptureStdout cap;
    ok = metmod::pick_data_file(d);
    const std::string out = cap.finish();
    ASSERT_TRUE(ok) << out;
    EXPECT_EQ(d.fil[1], names[k]);
    EXPECT_EQ(d.fil[2], "./" + std::string(metmod::metallography) + "/" + names[k]);
    EXPECT_EQ(d.nc, static_cast<int>(k + 1));
  }
}

// ---------------------------------------------------------- grain sizes

std::string grain_table(const std::vector<double>& areas, const std::vector<double>& ratios = {}) {
  std::string t = "Id Area AspRat\n";
  for (std::size_t i = 0; i < areas.size(); ++i)
    t += rt::list(static_cast<int>(i + 1), areas[i], ratios.empty() ? 0.5 : ratios[i]) + "\n";
  return t;
}

TEST(FreqCount2, ThreeGrainsOfAreasPi4Pi9Pi) {
  const double pi = std::numbers::pi;
  ToolRun r(grain_table({pi, 4 * pi, 9 * pi}));
  // pick, column, input question 0, 2, a word, then 1; linear, auto, bin 1
  r.run(metmod::freq_count2, "1\n2\n0\n2\nword\n1\n0\n1\n1\n");
  const auto ave = r.lines("stats/Prog_Ave_grains.txt");
  ASSERT_EQ(ave.size(), 3u);
  EXPECT_EQ(ave[0], rt::list(1, 2.0));
  EXPECT_NEAR(kolva_test::numbers(ave[1])[1], std::sqrt(10.0), 1e-12);
  EXPECT_NEAR(kolva_test::numbers(ave[2])[1], std::sqrt(56.0 / 3), 1e-12);
  EXPECT_NE(r.out.find(" Mean Equivalent Area Diameter EQAD, um      :    4.32\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" Area Weighted Grain Diameter AWGD, um       :    5.14\n"), std::string::npos);
  EXPECT_NE(r.out.find(" Max Grain size Dmax(Area)   (>     1%), um  :"), std::string::npos);
  const std::size_t asked = r.out.find(" Input is : length (0) or area (1) ?");
  EXPECT_NE(r.out.find(" Input is", asked + 1), std::string::npos);
  const auto params = r.lines("stats/GS_params_grains.txt");
  ASSERT_EQ(params.size(), 2u);
  EXPECT_EQ(params[0], " Name Tot_Numb_Grain EQAD AWGS DMax_Area DMax/EQAD  M(logD)  S(logD) Mu  Sigma");
  EXPECT_EQ(params[1].substr(0, 10 + 8 + 20), "grains.txt       3      4.32      5.14");
  EXPECT_EQ(r.lines("stats/DFT_grains.txt").size(), 1001u);
  const auto dist = r.lines("stats/Dist_grains.txt");
  ASSERT_EQ(dist.size(), 6u);  // diameters 2..6 from 2: 5 bins
  EXPECT_EQ(dist[0], "   BinCent   Count  Cumulat.  RelFreq   NumbFrac  CumuNumb  AreaFrac  CumAreFrac VolFrac  "
                     "CumVolFrac  RedBinCent");
  EXPECT_EQ(kolva_test::numbers(dist[1]).size(), 11u);
}

// The grain-area table the installation ships for this menu: its mean
// equivalent-area diameter is that of its log-normal law,
// sqrt(mean d^2) = 20 exp(0.35^2) = 22.61 um.
TEST(FreqCount2, TheShippedGrainTable) {
  const auto table =
      rt::read_file(fs::path(KOLVA_TREE_DIR) / "user/Metallography" / example_data::kGrainAreaFile);
  ASSERT_TRUE(table);
  ToolRun r(*table);
  r.run(metmod::freq_count2, "1\n2\n1\n0\n1\n1\n");
  EXPECT_NE(r.out.find(" Mean Equivalent Area Diameter EQAD, um      :   22.60\n"), std::string::npos)
      << r.out;
  // numpy as in SyntheticGrainsAgainstTheReference: the 148 largest of the
  // 1000 grains hold half the volume (147 hold 0.49894 of it, 148 0.50068).
  EXPECT_NE(r.out.find(" Number of grains occupying more than 50% of the volume  :   14.80%\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.lines("stats/GS_params_grains.txt").size(), 2u);
}

// The shipped table written with decimal commas reads by the free-format
// rule (1 | 31 | 391318): the run says so once, naming the first line; saved
// with a byte-order mark it reads as shipped.
TEST(FreqCount2, TheShippedGrainTableWithDecimalCommasOrAByteOrderMark) {
  auto table = rt::read_file(fs::path(KOLVA_TREE_DIR) / "user/Metallography" / example_data::kGrainAreaFile);
  ASSERT_TRUE(table);
  std::string commas = *table;
  std::replace(commas.begin(), commas.end(), '.', ',');
  ToolRun r(commas);
  r.run(metmod::freq_count2, "1\n2\n1\n0\n1\n1\n");
  const std::string note = "?? ./user/Metallography/grains.txt line 2: \"1 31,391318 0,2100\" is read as "
                           "1 | 31 | 391318 (a decimal comma?)\n";
  EXPECT_NE(r.out.find(note), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("(a decimal comma?)"), r.out.rfind("(a decimal comma?)"));

  ToolRun marked("\xEF\xBB\xBF" + *table);
  marked.run(metmod::freq_count2, "1\n2\n1\n0\n1\n1\n");
  EXPECT_NE(marked.out.find(" Mean Equivalent Area Diameter EQAD, um      :   22.60\n"), std::string::npos)
      << marked.out;
  EXPECT_EQ(marked.out.find("??"), std::string::npos) << marked.out;
}

// Grains all of one size: half of them, rounded up, hold half the volume.
TEST(FreqCount2, HalfTheVolumeInEqualGrains) {
  const struct {
    int grains;
    const char* share;
  } cases[] = {{10, "   50.00%"}, {9, "   55.56%"}, {1, "  100.00%"}};
  for (const auto& c : cases) {
    ToolRun r(grain_table(std::vector<double>(static_cast<std::size_t>(c.grains), 7.0)));
    r.run(metmod::freq_count2, "1\n2\n1\n0\n1\n1\n");
    EXPECT_NE(r.out.find(std::string(" Number of grains occupying more than 50% of the volume  :") + c.share + "\n"),
              std::string::npos)
        << c.grains << "\n" << r.out;
    // The fit has no spread to work with: its results are no numbers, said
    // once with the table.
    const std::string said = " come out not finite for the " + std::to_string(c.grains) + " grains of grains.txt";
    EXPECT_NE(r.out.find(said), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Mean of log(D) (NaN)"), std::string::npos) << r.out;
  }
}

TEST(FreqCount2, DrawsItsFigureAndWindow) {
  // Diameters 1 to 5 µm, on which the figure's cumulative fits converge too.
  std::vector<double> areas;
  for (double d : {1, 2, 2, 3, 3, 3, 4, 4, 5}) areas.push_back(std::numbers::pi * d * d / 4);
  ToolRun r(grain_table(areas));
  r.run(metmod::freq_count2, "1\n2\n1\n0\n1\n1\n");
  EXPECT_EQ(split_lines(r.read("stats/tmp/log_grains.txt")).size(), 3u);
  EXPECT_EQ(png_size(r.tree.path() / "user/Metallography/stats/Fig_grains.txt.png"), std::make_pair(1500, 1500));
  if (on_display()) {
    EXPECT_EQ(r.gnuplot_errors(), "");  // the png and the window were drawn
  }
  EXPECT_EQ(r.out.find("NaN"), std::string::npos);
  EXPECT_EQ(r.lines("stats/DFT_grains.txt").size(), 1001u);
}

// A disk that fills while the density function is written: the earlier
// results stand, the density-function file is not written, and the console
// says so, naming it; it says an old file is kept only when there was one,
// and that one is left as it was.
TEST(FreqCount2, DensityFunctionThatCannotBeWrittenIsSaid) {
  std::vector<double> areas;
  for (double d : {1, 2, 2, 3, 3, 3, 4, 4, 5}) areas.push_back(std::numbers::pi * d * d / 4);
  for (const bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "an earlier density function" : "none before");
    ToolRun r(grain_table(areas));
    if (earlier) r.tree.write("user/Metallography/stats/DFT_grains.txt", "earlier\n");
    const std::string root = r.tree.path().string();
    kolva_test::feed_stdin("1\n2\n1\n0\n1\n1\n");
    kolva_test::CaptureStdout cap;
    // The other results are far below the limit, the 1000 density lines above it.
    const int st = kolva_test::with_file_size_limit(30000, [&] {
      metmod::freq_count2(2, root);
      return 0;
    });
    const std::string out = cap.finish();
    ASSERT_EQ(st, 0) << out;
    EXPECT_EQ(r.lines("stats/GS_params_grains.txt").size(), 2u);
    const std::string said = "?? ./user/Metallography/stats/DFT_grains.txt cannot be written (";
    const std::size_t at = out.find(said);
    ASSERT_NE(at, std::string::npos) << out;
    const std::string line = out.substr(at, out.find('\n', at) - at);
    EXPECT_EQ(line.ends_with(") (the old file is kept)"), earlier) << line;
    if (earlier) {
      EXPECT_EQ(r.read("stats/DFT_grains.txt"), "earlier\n");
    } else {
      EXPECT_FALSE(r.exists("stats/DFT_grains.txt"));
    }
  }
}

// Reference values: "key value" lines of a fixture.
std::map<std::string, double> keys(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
  std::map<std::string, double> k;
  for (std::size_t i = from; i < to && i < lines.size(); ++i) {
    const auto sp = lines[i].find(' ');
    if (sp == std::string::npos || lines[i][0] == '#') continue;
    const auto v = kolva_test::numbers(std::string_view(lines[i]).substr(sp + 1));
    if (v.size() == 1) k[lines[i].substr(0, sp)] = v[0];
  }
  return k;
}

void expect_rel(double got, double want, double tol, const std::string& what) {
  EXPECT_NEAR(got, want, tol * std::abs(want) + 1e-15) << what;
}

TEST(FreqCount2, SyntheticGrainsAgainstTheReference) {
  ToolRun r(kolva_test::fixture_text("grains_5000.txt"));
  r.run(metmod::freq_count2, "1\n2\n1\n0\n1\n1\n");
  const auto ref = split_lines(kolva_test::fixture_text("grains_linear_expected.txt"));
  const auto k = keys(ref, 0, ref.size());
  std::vector<std::vector<double>> rows;
  for (const auto& l : ref)
    if (!l.empty() && l[0] != '#' && kolva_test::numbers(l).size() == 9) rows.push_back(kolva_test::numbers(l));
  const auto dist = r.lines("stats/Dist_grains.txt");
  ASSERT_EQ(dist.size(), rows.size() + 1);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(k.at("bins")));
  for (std::size_t j = 0; j < rows.size(); ++j) {
    const auto v = kolva_test::numbers(dist[j + 1]);
    ASSERT_EQ(v.size(), 11u);
    const auto& w = rows[j];
    const std::string at = "bin " + std::to_string(j + 1);
    EXPECT_EQ(v[1], w[1]) << at;  // counts
    expect_rel(v[0], w[0] + 0.5, 1e-12, at);
    // RelFreq, NumbFrac, CumuNumb, AreaFrac, CumAreFrac, VolFrac, CumVolFrac
    const int cols[][2] = {{3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {8, 7}, {9, 8}};
    for (const auto& c : cols) expect_rel(v[static_cast<std::size_t>(c[0])], w[static_cast<std::size_t>(c[1])], 1e-9, at);
  }
  // EQAD, AWGD and Dmax as the parameter file shows them.
  const auto params = r.lines("stats/GS_params_grains.txt");
  ASSERT_EQ(params.size(), 2u);
  EXPECT_EQ(params[1].substr(18, 30), rt::fmt("(3F10.2)", k.at("eqad"), k.at("awgd"), k.at("dmax")).substr(0, 30));
  // gnuplot's fit against scipy's on the same points, and the mean size.
  const auto log = split_lines(r.read("stats/tmp/log_grains.txt"));
  // Line 1 is the lognormal fit, lines 2 and 3 the fixed coefficients of the
  // cumulative forms; with them no grain lies above the half-volume size.
  ASSERT_EQ(log.size(), 3u) << r.gnuplot_errors();
  EXPECT_EQ(kolva_test::numbers(log[1]), (std::vector<double>{0.01, 0.01}));
  EXPECT_EQ(kolva_test::numbers(log[2]), (std::vector<double>{0.001, 0.001}));
  // The largest grains that together hold half the volume (d^3, d the
  // equivalent diameter): numpy on the fixture's areas,
  //   d = sqrt(4 a / pi); v = sort(d**3)[::-1]; c = cumsum(v)
  //   k = searchsorted(c, c[-1] / 2) + 1  ->  723 of 5000 grains
  // (the 722 largest hold 0.49997 of it, 723 hold 0.50033).
  EXPECT_NE(r.out.find(" Number of grains occupying more than 50% of the volume  :   14.46%\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("NaN"), std::string::npos) << r.out;
  const auto dft = r.lines("stats/DFT_grains.txt");
  ASSERT_EQ(dft.size(), 1001u);
  for (std::size_t i = 1; i < dft.size(); ++i) {
    const auto v = kolva_test::numbers(dft[i]);
    ASSERT_EQ(v.size(), 5u) << dft[i];
    for (double x : v) ASSERT_TRUE(std::isfinite(x)) << dft[i];
  }
  const auto ms = kolva_test::numbers(log[0]);
  EXPECT_NEAR(ms[0], k.at("fit_m"), 1e-3);
  EXPECT_NEAR(std::abs(ms[1]), k.at("fit_s"), 1e-3);
  const double mu = std::exp(ms[0] + ms[1] * ms[1] / 2);
  EXPECT_NEAR(mu, k.at("mu_model"), 0.05 * k.at("mu_model"));
  EXPECT_EQ(png_size(r.tree.path() / "user/Metallography/stats/Fig_grains.txt.png"), std::make_pair(1500, 1500));
}

TEST(FreqCount2, SyntheticGrainsLogScaleCounts) {
  ToolRun r(kolva_test::fixture_text("grains_5000.txt"));
  r.run(metmod::freq_count2, "1\n2\n1\n1\n30\n");
  const auto ref = split_lines(kolva_test::fixture_text("grains_log_expected.txt"));
  const auto dist = r.lines("stats/Dist_grains.txt");
  ASSERT_EQ(dist.size(), 31u);
  for (std::size_t j = 1; j <= 30; ++j) EXPECT_EQ(kolva_test::numbers(dist[j])[1], kolva_test::numbers(ref[j])[1]) << j;
}

TEST(FreqCount2, EndOfInputAtEachQuestion) {
  const char* prefixes[] = {"1\n", "1\n2\n", "1\n2\n1\n", "1\n2\n1\n0\n", "1\n2\n1\n0\n0\n",
                            "1\n2\n1\n0\n0\n1 9\n", "1\n2\n1\n1\n"};
  for (const char* p : prefixes) {
    SCOPED_TRACE(p);
    ToolRun r(grain_table({3, 5, 7, 9}));
    r.run(metmod::freq_count2, p);
    EXPECT_FALSE(r.exists("stats/Dist_grains.txt"));
  }
}

// --------------------------------------------------------- filtered grains

TEST(FreqCount, FilterSharesAndTheLargestGrainPercentage) {
  // Diameters 3.57, 5.05, 6.18, 7.14: with GS 6.5 and ASP 0.5 the grains of
  // 20 (ratio 0.4, rule 1) and 40 (rule 2) pass.
  ToolRun r(grain_table({10, 20, 30, 40}, {0.9, 0.4, 0.9, 0.9}));
  r.run(metmod::freq_count, "1\n0 1\n2 -1\nx\n2 3\n1 6.5 0.5 0.29\n");
  EXPECT_NE(r.out.find("  Column not available \n"), std::string::npos);
  EXPECT_NE(r.out.find(" Max Grain size (number) (>    28%), um      :"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" DISTRIBUTION WITHOUT FILTERING \n"), std::string::npos);
  EXPECT_NE(r.out.find(" DISTRIBUTION WITH FILTERING \n"), std::string::npos);
  const auto p1 = r.lines("stats/GS_params_grains.txt");
  const auto p2 = r.lines("stats/GS_params_Filt_grains.txt");
  ASSERT_EQ(p1.size(), 2u);
  ASSERT_EQ(p2.size(), 2u);
  EXPECT_EQ(p1[0], " Name Tot_Numb_Grain EQAD EQVD Ari_Aver_Equ_dia Weight_aver_dia_Numb Max_GS_Numb  Max_GS_Area  "
                   "Max_GS_Vol  Ratio_Max_Ave_Numb bin_size M(logD)  S(logD) Mu  Sigma FN_LargeGrain  FA_LargeGrain");
  EXPECT_EQ(p1[1].substr(p1[1].size() - 20), "      1.00      1.00");
  EXPECT_EQ(p2[1].substr(p2[1].size() - 20), "      0.50      0.60");
  EXPECT_EQ(p2[1].substr(10, 8), "       2");
  for (const char* f : {"stats/tmp/Cfunct_grains.txt", "stats/tmp/Cfunct_Filt_grains.txt"}) {
    const auto c = r.lines(f);
    ASSERT_EQ(c.size(), 494u) << f;
    EXPECT_EQ(c[0], " BinNumber Cfunction");
  }
  for (const char* f : {"stats/Fig_grains.txt.png", "stats/Fig_Filt_grains.txt.png"})
    EXPECT_EQ(png_size(r.tree.path() / "user/Metallography" / f), std::make_pair(2000, 750)) << f;
  const auto filt = r.lines("stats/Dist_Filt_grains.txt");
  ASSERT_EQ(filt.size(), 1u + 8u);  // bins of 1 um up to 7.14
  EXPECT_EQ(filt[0], "   BinCent   Count  Cumulat.  RelFreq   NumbFrac  CumuNumb  AreaFrac  CumAreFrac VolFrac  CumVolFrac");
  // "(F10.3,2I8,7F10.3)": the bin of the grain of 20 (d = 5.046)
  EXPECT_EQ(filt[6], "     5.500       1       1     0.500     0.500     0.500     0.350     0.350     0.283     0.283");
}

TEST(FreqCount, AllZeroAnswerEndsWithNothingWritten) {
  ToolRun r(grain_table({10, 20}));
  r.run(metmod::freq_count, "1\n2 0\n-1 1 1 1\n0 0 0 0\n");
  EXPECT_NE(r.out.find("must be above 0"), std::string::npos);
  EXPECT_FALSE(r.exists("stats/Dist_grains.txt"));
  EXPECT_FALSE(r.exists("stats/GS_params_grains.txt"));
}

TEST(FreqCount, EndOfInputAtEachQuestion) {
  for (const char* p : {"1\n", "1\n2 3\n"}) {
    ToolRun r(grain_table({10, 20}));
    r.run(metmod::freq_count, p);
    EXPECT_FALSE(r.exists("stats/Dist_grains.txt"));
  }
}

TEST(FreqCount, SyntheticGrainsAgainstTheReference) {
  ToolRun r(kolva_test::fixture_text("grains_5000.txt"));
  r.run(metmod::freq_count, "1\n2 3\n1 18 0.6 0.9\n");
  const auto ref = split_lines(kolva_test::fixture_text("grains_filter_expected.txt"));
  std::size_t pass2 = 0, cost = 0;
  for (std::size_t i = 0; i < ref.size(); ++i) {
    if (ref[i] == "pass 2") pass2 = i;
    if (ref[i] == "cost") cost = i;
  }
  ASSERT_TRUE(pass2 > 0 && cost > pass2);
  struct Pass {
    std::map<std::string, double> k;
    std::vector<double> counts;
    std::string params, dist, log;
  };
  Pass passes[2] = {{keys(ref, 0, pass2), {}, "stats/GS_params_grains.txt", "stats/Dist_grains.txt",
                     "stats/tmp/log_grains.txt"},
                    {keys(ref, pass2, cost), {}, "stats/GS_params_Filt_grains.txt", "stats/Dist_Filt_grains.txt",
                     "stats/tmp/log_Filt_grains.txt"}};
  for (std::size_t i = 0, p = 0; i < cost; ++i)
    if (ref[i].rfind("counts ", 0) == 0) passes[p++].counts = kolva_test::numbers(ref[i].substr(7));
  for (const Pass& p : passes) {
    SCOPED_TRACE(p.params);
    const auto dist = r.lines(p.dist);
    ASSERT_EQ(dist.size(), p.counts.size() + 1);
    for (std::size_t j = 0; j < p.counts.size(); ++j) EXPECT_EQ(kolva_test::numbers(dist[j + 1])[1], p.counts[j]) << j + 1;
    const auto params = r.lines(p.params);
    ASSERT_EQ(params.size(), 2u);
    const std::string& v = params[1];
    const auto& k = p.k;
    EXPECT_EQ(v.substr(10, 8), rt::fmt("(I8)", static_cast<int>(k.at("Np"))).substr(0, 8));
    // EQAD .. Max_GS_Vol as the file shows them (F10.2), then FN and FA.
    EXPECT_EQ(v.substr(18, 70), rt::fmt("(7F10.2)", k.at("eqad"), k.at("eqvd"), k.at("aved"), k.at("weigave"),
                                        k.at("maxgsn"), k.at("maxgsa"), k.at("maxgsv"))
                                    .substr(0, 70));
    if (k.count("fn")) {
      EXPECT_EQ(v.substr(v.size() - 20), rt::fmt("(2F10.2)", k.at("fn"), k.at("fa")).substr(0, 20));
    }
    const auto log = split_lines(r.read(p.log));
    ASSERT_GE(log.size(), 1u);
    const auto ms = kolva_test::numbers(log[0]);
    EXPECT_NEAR(ms[0], k.at("fit_m"), 1e-3);
    EXPECT_NEAR(std::abs(ms[1]), k.at("fit_s"), 1e-3);
  }
  const auto c = r.lines("stats/tmp/Cfunct_grains.txt");
  ASSERT_EQ(c.size(), 494u);
  for (std::size_t i = cost + 1, j = 1; i < ref.size(); ++i, ++j) {
    const auto want = kolva_test::numbers(ref[i]);
    const auto got = kolva_test::numbers(c[j]);
    expect_rel(got[0], want[0], 1e-12, "width " + std::to_string(j + 1));
    expect_rel(got[1], want[1], 1e-9, "cost " + std::to_string(j + 1));
  }
}

}  // namespace
