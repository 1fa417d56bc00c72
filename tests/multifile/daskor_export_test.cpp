// Export files of the multi-file window: column titles, exclusion, statistics,
// processed columns, interpolated and smoothed tables, on small data files in
// a dataset folder of the test tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/file_limit.h"
#include "common/test_tree.h"
#include "core/array.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/state_common.h"
#include "core/text.h"
#include "multifile/kernels/zupelbox_daskor_exclude.h"
#include "multifile/kernels/zupelbox_daskor_export.h"
#include "multifile/kernels/zupelbox_daskor_gethead.h"
#include "multifile/kernels/zupelbox_daskor_output.h"
#include "multifile/kernels/zupelbox_daskor_resample.h"
#include "multifile/kernels/zupelbox_daskor_stats.h"

namespace daskor_test {

struct Loaded {
  std::string jname;  // dataset folder
  rt::Fixed1<std::string, 10> fname2;
  rt::Array1<std::string> multfil;
  rt::Array1<int> nlinef;
  rt::Array3<double> fmatrix;
  rt::Array4<double> tflow;  // graph matrix, graph 1..4
  int n = 0;
  int nc = 0;
  zupelbox::DaskorTables tables() const { return {fmatrix, nlinef, n, nc}; }
  zupelbox::DaskorFiles files() const { return {jname, fname2, multfil}; }
};

using Value = std::function<double(int k, int j, int i)>;

// Files names[i] with headers[i] and lines[i] data lines of nc columns:
// loaded value f(k, j, i), graph value g(k, j, i) for every graph. The graph
// matrix has graph_lines lines (0: the longest file's line count).
inline Loaded make_loaded(const kolva_test::TempTree& tree, const std::vector<std::string>& names,
                          const std::vector<std::string>& headers, const std::vector<int>& lines, int nc,
                          const Value& f, const Value& g, long graph_lines = 0) {
  Loaded L;
  L.n = static_cast<int>(names.size());
  L.nc = nc;
  L.jname = (tree.path() / "data" / "proj" / "set").string();
  long longest = 1;
  for (int l : lines) longest = std::max<long>(longest, l);
  L.multfil.allocate(L.n);
  L.nlinef.allocate(L.n);
  L.fmatrix.allocate(longest, nc, L.n);
  L.tflow.allocate(graph_lines > 0 ? graph_lines : longest, nc, L.n, 4);
  for (int i = 1; i <= L.n; ++i) {
    L.fname2(i) = names[static_cast<std::size_t>(i - 1)];
    L.nlinef(i) = lines[static_cast<std::size_t>(i - 1)];
    std::string text = headers[static_cast<std::size_t>(i - 1)] + "\n";
    for (int k = 1; k <= L.nlinef(i); ++k) {
      for (int j = 1; j <= nc; ++j) {
        L.fmatrix(k, j, i) = f(k, j, i);
        text += rt::fmt("(ES24.16)", f(k, j, i)).substr(0, 24);
        if (k <= L.tflow.extent(1))
          for (int gr = 1; gr <= 4; ++gr) L.tflow(k, j, i, gr) = g(k, j, i);
      }
      text += "\n";
    }
    L.multfil(i) = tree.write("data/proj/set/" + names[static_cast<std::size_t>(i - 1)], text).string();
  }
  return L;
}

// Data lines of an export file (all lines after the header).
inline std::vector<std::string> data_lines(const kolva_test::TempTree& tree, const std::string& relative) {
  auto all = kolva_test::split_lines(tree.read(relative));
  if (!all.empty()) all.erase(all.begin());
  return all;
}

// The numbers of a free-form data line (which ends with " \r"), read as the
// single-precision values they were written from.
inline std::vector<float> numbers(const std::string& line) {
  std::vector<float> v;
  std::size_t p = 0;
  while (p < line.size()) {
    while (p < line.size() && (line[p] == ' ' || line[p] == '\r')) ++p;
    if (p >= line.size()) break;
    std::size_t e = line.find_first_of(" \r", p);
    float x = 0;
    std::from_chars(line.data() + p, line.data() + (e == std::string::npos ? line.size() : e), x);
    v.push_back(x);
    p = e;
  }
  return v;
}

}  // namespace daskor_test

namespace {

using daskor_test::data_lines;
using daskor_test::Loaded;
using daskor_test::make_loaded;
using daskor_test::numbers;
using kolva_test::CaptureStdout;
using kolva_test::TempTree;

const std::string set_dir = "data/proj/set/";

// --- column titles -----------------------------------------------------------

TEST(DaskorGethead, TitlesOfHeaderLines) {
  const struct {
    const char* line;
    int nc;
    const char* header;
    std::vector<std::string> titles;  // after the call; the list starts "p1", "p2", ...
  } cases[] = {
      {"Time Temperature Strain", 3, "Time Temperature Strain", {"Time", "Temperature", "Strain"}},
      {"t(s),T/C,eps", 3, "t(s),T_C,eps", {"t(s)", "T_C", "eps"}},
      {"t(s);T/C;eps", 3, "t(s);T_C;eps", {"t(s)", "T_C", "eps"}},
      {"a\tb\t c", 3, "a\tb\t c", {"a", "b", "c"}},
      {"   lead x", 2, "lead x", {"lead", "x"}},
      {"'Time [s]' Load", 2, "'Time [s]' Load", {"Time [s]", "Load"}},
      {"\"x, y\";z 'it''s'", 3, "\"x, y\";z 'it''s'", {"x, y", "z", "it's"}},
      {"2*theta I", 3, "2*theta I", {"theta", "theta", "I"}},
      {"2* a", 3, "2* a", {"p1", "p2", "a"}},
      {"a,,c", 3, "a,,c", {"a", "p2", "c"}},
      {", b ; ; d", 4, ", b ; ; d", {"p1", "b", "p3", "d"}},
      {"a b", 4, "a b", {"a", "b", "p3", "p4"}},
      {"a b c d e", 2, "a b c d e", {"a", "b"}},
      {"", 2, "", {"p1", "p2"}},
      {"A B\r", 2, "A B", {"A", "B"}},
      {"x12345678901234567890123456789012345678901234567890123456789 y",
       2,
       "x12345678901234567890123456789012345678901234567890123456789 y",
       {"x1234567890123456789012345678901234567890123456789", "y"}},
  };
  TempTree tree;
  tree.write("bin/temp.txt", "kept\n");
  for (const auto& c : cases) {
    const auto path = tree.write("head.txt", std::string(c.line) + "\n1 2 3\n");
    rt::Array1<std::string> titles;
    titles.allocate(c.nc);
    for (int k = 1; k <= c.nc; ++k) titles(k) = "p" + std::to_string(k);
    std::string header = "old";
    zupelbox::gethead(path.string() + "  ", titles, c.nc, header);
    EXPECT_EQ(header, c.header) << c.line;
    for (int k = 1; k <= c.nc; ++k) EXPECT_EQ(titles(k), c.titles[static_cast<std::size_t>(k - 1)]) << c.line;
  }
  EXPECT_EQ(tree.read("bin/temp.txt"), "kept\n");  // the shared scratch file is left alone
}

TEST(DaskorGethead, LongLineAndUnreadableFile) {
  TempTree tree;
  const auto path = tree.write("long.txt", std::string(2100, 'h') + "\n");
  rt::Array1<std::string> titles;
  titles.allocate(1);
  std::string header;
  zupelbox::gethead(path.string(), titles, 1, header);
  EXPECT_EQ(header.size(), 2000u);
  EXPECT_EQ(titles(1), std::string(50, 'h'));

  for (const char* name : {"missing.txt", "empty.txt"}) {
    if (std::string(name) == "empty.txt") tree.write(name, "");
    titles(1) = "kept";
    header = "old";
    CaptureStdout cap;
    zupelbox::gethead((tree.path() / name).string(), titles, 1, header);
    const std::string said = cap.finish();
    EXPECT_EQ(header, "") << name;
    EXPECT_EQ(titles(1), "kept") << name;
    EXPECT_NE(said.find(name), std::string::npos) << said;
  }
  EXPECT_FALSE(std::filesystem::exists(tree.path() / "missing.txt"));  // not created
}

// --- free-form records --------------------------------------------------------

TEST(DaskorRecords, DataAndHeaderLinesByteExact) {
  // Expected records written by gfortran 12: write(u,*) a(1:5), char(13) with
  // REAL(4) values, and write(u,*) trim(h),'  ','x_adav(Time)','  ','y_adav(Load)',char(13).
  const double v[] = {1.5, -0.001234567, 123456789.0, 1.0e-5, 0.0};
  EXPECT_EQ(zupelbox::daskor_values_record(v),
            "   1.50000000      -1.23456703E-03   123456792.       9.99999975E-06   0.00000000     \r");
  EXPECT_EQ(rt::list("Time Load", "  ", "x_adav(Time)", "  ", "y_adav(Load)", "\r"),
            " Time Load  x_adav(Time)  y_adav(Load)\r");
}

TEST(DaskorRecords, FastRecordEqualsTheFormatEngine) {
  // Every kind of single-precision value: random bit patterns (subnormals,
  // all exponents), powers of two and ten and their neighbours (rounding
  // midpoints, fixed/exponent boundaries), zeros, infinities, NaN.
  std::vector<double> v;
  std::uint32_t s = 2463534242u;
  for (int k = 0; k < 400000; ++k) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    float f;
    std::memcpy(&f, &s, sizeof f);
    v.push_back(f);
  }
  for (int e = -149; e <= 127; ++e) {
    const float p = std::ldexp(1.0f, e);
    for (float q : {p, std::nextafter(p, 0.0f), std::nextafter(p, 1e38f), 3 * p, 5 * p}) {
      v.push_back(q);
      v.push_back(-q);
    }
  }
  for (int e = -45; e <= 38; ++e) {
    const float p = static_cast<float>(std::pow(10.0, e));
    for (float q : {p, std::nextafter(p, 0.0f), std::nextafter(p, 1e38f), 0.5f * p, 9.99999999f * p})
      v.push_back(q);
  }
  for (double q : {0.0, -0.0, std::nan(""), HUGE_VAL, -HUGE_VAL, 1e39, 123456789.0, 0.1, 0.0999999999,
                   9.9999999996, 999999999.6})
    v.push_back(q);
  int differing = 0;
  for (std::size_t k = 0; k + 4 <= v.size(); k += 4) {
    std::span<const double> line(v.data() + k, 4);
    const std::string fast = zupelbox::daskor_values_record(line);
    const std::string engine = zupelbox::daskor_values_record_engine(line);
    if (fast != engine && ++differing <= 5) ADD_FAILURE() << "[" << fast << "] engine [" << engine << "]";
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(zupelbox::daskor_values_record({}), " \r");
}

// --- exclusion -----------------------------------------------------------------

TEST(DaskorExclusion, KeepsLinesInsideInclusiveRanges) {
  TempTree tree;
  // Column 1 x = k, column 2 y = 10 k, column 3 = -k; file 2 has one line.
  Loaded L = make_loaded(
      tree, {"run1.txt", "sample.dat"}, {"x/s y z", "x y z"}, {10, 1}, 3, [](int k, int, int) { return k; },
      [](int k, int j, int) { return j == 1   ? k
                                     : j == 2 ? 10.0 * k
                                              : -k; });
  L.tflow(4, 2, 1, 3) = std::nan("");  // graph 3, line 4: y not a number
  CaptureStdout cap;
  zupelbox::exclu_daskor(L.tables(), L.files(), L.tflow,
                         {.c_xmin = "     3.000",
                          .c_xmax = "    10.000",
                          .c_ymin = "0.30000E+02",
                          .c_ymax = "  1000.000",
                          .xaxis = 1,
                          .yaxis = 2,
                          .inde = 3});
  const std::string said = cap.finish();
  EXPECT_NE(said.find(">> Exclude of file " + L.multfil(1)), std::string::npos);
  EXPECT_NE(said.find(">> Output created in " + L.jname + "/run1_exclu.txt"), std::string::npos);

  const auto all = kolva_test::split_lines(tree.read(set_dir + "run1_exclu.txt"));
  ASSERT_EQ(all.size(),
            8u);  // header, lines 3 and 5 to 10: line 3 on xmin and ymin, line 10 on xmax; line 4 NaN
  EXPECT_EQ(all[0], " x_s y z\r");
  EXPECT_EQ(all[1], "   3.00000000       30.0000000      -3.00000000     \r");
  EXPECT_EQ(numbers(all[2])[0], 5.0f);
  EXPECT_EQ(numbers(all[7]), (std::vector<float>{10, 100, -10}));  // the file's last line is written
  // The one-line file: x = 1 lies outside [3, 10], a header only.
  EXPECT_EQ(tree.read(set_dir + "sample_dat_exclu.txt"), " x y z\r\n");

  // xmin above xmax: headers only.
  zupelbox::exclu_daskor(
      L.tables(), L.files(), L.tflow,
      {.c_xmin = "20", .c_xmax = "10", .c_ymin = "-1E9", .c_ymax = "1E9", .xaxis = 1, .yaxis = 2, .inde = 1});
  EXPECT_EQ(tree.read(set_dir + "run1_exclu.txt"), " x_s y z\r\n");
}

TEST(DaskorExclusion, UnreadableRangeOrFolderWritesNothing) {
  TempTree tree;
  Loaded L = make_loaded(
      tree, {"run1.txt"}, {"a b"}, {5}, 2, [](int k, int, int) { return k; },
      [](int k, int, int) { return k; });
  // A bound is one finite number, never a part of a text or NaN, Inf, 1e400.
  for (const char* bad : {"", "   ", "abc", "1,5", "2*3", "5/", "NaN", "Inf", "-Infinity", "1e400"}) {
    CaptureStdout cap;
    const zupelbox::DaskorWritten w = zupelbox::exclu_daskor(
        L.tables(), L.files(), L.tflow,
        {.c_xmin = "0", .c_xmax = "10", .c_ymin = bad, .c_ymax = "10", .xaxis = 1, .yaxis = 2, .inde = 2});
    const std::string said = cap.finish();
    const std::string why =
        "the y min \"" + std::string(rt::strip(bad)) + "\" is not one finite number, nothing written";
    EXPECT_EQ(w.refusal, why);
    EXPECT_TRUE(w.written.empty() && w.failed.empty()) << bad;
    EXPECT_NE(said.find("?? Exclusion of graph 2: " + why), std::string::npos) << said;
  }
  EXPECT_FALSE(std::filesystem::exists(tree.path() / set_dir / "run1_exclu.txt"));

  // A missing output folder: the path is named, nothing stops.
  CaptureStdout cap;
  zupelbox::exclu_daskor(
      L.tables(), {L.jname + "/none", L.fname2, L.multfil}, L.tflow,
      {.c_xmin = "0", .c_xmax = "10", .c_ymin = "0", .c_ymax = "10", .xaxis = 1, .yaxis = 2, .inde = 1});
  EXPECT_NE(cap.finish().find(L.jname + "/none/run1_exclu.txt cannot be written"), std::string::npos);
}

// A disk that fills up part-way through an export: close() fails and the
// earlier table stays whole.
TEST(DaskorTable, WriteFailingPartWayKeepsTheOldTable) {
  TempTree tree;
  const std::filesystem::path path = tree.path() / "run1_exclu.txt";
  ASSERT_TRUE(rt::write_file(path, "old\n"));
  EXPECT_EQ(kolva_test::with_file_size_limit(8192, [&] {
              zupelbox::DaskorTable out(rt::Within(tree.path()), path);
              const std::vector<double> row(8, 1.25);
              for (int k = 0; k < 2000; ++k) out.values(row);
              return out.close() ? 1 : 0;
            }),
            0);
  EXPECT_EQ(rt::read_file(path).value_or(""), "old\n");
  for (const auto& e : std::filesystem::directory_iterator(tree.path()))
    EXPECT_FALSE(e.path().filename().string().starts_with(".kolva-")) << e.path();  // no temporary left
}

// --- statistics ------------------------------------------------------------------

TEST(DaskorStatistics, WindowOfEveryFile) {
  TempTree tree;
  // Column 1 = k, column 2 = 7 everywhere; files of 100, 100 and 5 lines;
  // the graph matrix holds 2k in column 1 beyond line 5 of file 3.
  Loaded L = make_loaded(
      tree, {"run1.txt", "run2.txt", "short.txt"}, {"Time Load", "t/s F", "T F2"}, {100, 100, 5}, 2,
      [](int k, int, int) { return k; }, [](int k, int j, int) { return j == 1 ? double(k) : 7.0; });
  for (int k = 6; k <= 100; ++k) L.tflow(k, 1, 3, 1) = 2.0 * k;
  zupelbox::stats_daskor(L.tables(), L.files(), L.tflow, {.wf1 = 10, .wf = 20, .inde = 1});
  const auto lines = kolva_test::split_lines(tree.read(set_dir + "stat/run1_Stats.txt"));
  ASSERT_EQ(lines.size(), 6u + 2 * 6);
  EXPECT_EQ(lines[0], " Statistics from line       10 to       20");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "File  1 " + L.multfil(1));
  EXPECT_EQ(lines[4], "File  3 " + L.multfil(3));
  EXPECT_EQ(lines[5], "  ");
  EXPECT_EQ(lines[6], "Column : T\r");  // titles of the last file
  EXPECT_EQ(lines[7],
            "File#     Size     Min  Max  Sum    Mean    Standard_Deviation   Variance     Skewness     "
            "Kurtosis\r");
  // Lines 10 to 20 of k (gfortran: the row format with the values by hand:
  // variance 11, kurtosis 1958/1331 - 3).
  const std::string row_k =
      "        11   0.10000000E+02   0.20000000E+02   0.16500000E+03   0.15000000E+02   0.33166248E+01   "
      "0.11000000E+02   0.00000000E+00  -0.15289256E+01\r";
  EXPECT_EQ(lines[8], "  1" + row_k);
  EXPECT_EQ(lines[9], "  2" + row_k);
  // The 5-line file has no line 10: Size 0, nothing else defined.
  EXPECT_EQ(lines[10],
            "  3         0              NaN              NaN              NaN              NaN"
            "              NaN              NaN              NaN              NaN\r");
  EXPECT_EQ(lines[11], "  \r");
  EXPECT_EQ(lines[12], "Column : F2\r");
  EXPECT_EQ(lines[14].substr(0, 60), "  1        11   0.70000000E+01   0.70000000E+01   0.77000000");
  EXPECT_NE(lines[14].find("   0.00000000E+00   0.00000000E+00              NaN              NaN\r"),
            std::string::npos);  // a constant: variance 0, skewness and kurtosis undefined

  // Window 3 to 20 on the 5-line file: its lines 3 to 5 only; one line gives
  // an undefined variance.
  zupelbox::stats_daskor(L.tables(), L.files(), L.tflow, {.wf1 = 3, .wf = 20, .inde = 1});
  auto again = kolva_test::split_lines(tree.read(set_dir + "stat/run1_Stats.txt"));
  auto row3 = numbers(again[10].substr(13));
  EXPECT_EQ(again[10].substr(0, 13), "  3         3");
  EXPECT_EQ(row3[0], 3.0f);
  EXPECT_EQ(row3[1], 5.0f);
  EXPECT_EQ(row3[3], 4.0f);
  zupelbox::stats_daskor(L.tables(), L.files(), L.tflow, {.wf1 = 5, .wf = 5, .inde = 1});
  again = kolva_test::split_lines(tree.read(set_dir + "stat/run1_Stats.txt"));
  EXPECT_EQ(
      again[10],
      "  3         1   0.50000000E+01   0.50000000E+01   0.50000000E+01   0.50000000E+01              NaN"
      "              NaN              NaN              NaN\r");
}

// --- export of processed columns ------------------------------------------------

TEST(DaskorExport, AdjacentAverageFilesOfTwoRuns) {
  TempTree tree;
  // Loaded: k + j/10; graph: 1000 k + j.
  Loaded L = make_loaded(
      tree, {"run1.txt", "run2.txt"}, {"Time Pos Load", "Time  Pos/mm Load"}, {100, 100}, 3,
      [](int k, int j, int) { return k + j / 10.0; }, [](int k, int j, int) { return 1000.0 * k + j; });
  std::string ext;
  ext = zupelbox::export_daskor(
      L.tables(), L.files(), L.tflow,
      {.xaxis = 1, .yaxis = 3, .method = zupelbox::daskor_adj_aver, .inde = 2, .nflow = 1}).extension;
  EXPECT_EQ(ext, "_adav.txt");
  for (const char* name : {"run1_adav.txt", "run2_adav.txt"}) {
    const auto all = kolva_test::split_lines(tree.read(set_dir + name));
    ASSERT_EQ(all.size(), 101u) << name;  // every data line
    EXPECT_EQ(numbers(all[100]), (std::vector<float>{100.1f, 100.2f, 100.3f, 100001, 100003})) << name;
  }
  EXPECT_EQ(kolva_test::split_lines(tree.read(set_dir + "run1_adav.txt"))[0],
            " Time Pos Load  x_adav(Time)  y_adav(Load)\r");
  EXPECT_EQ(kolva_test::split_lines(tree.read(set_dir + "run2_adav.txt"))[0],
            " Time  Pos_mm Load  x_adav(Time)  y_adav(Load)\r");

  // No export kind: nothing written, "*.txt".
  for (int method : {zupelbox::daskor_not_used, zupelbox::daskor_plot_xy, zupelbox::daskor_plot_xyz,
                     zupelbox::daskor_fft_filter}) {
    ext = zupelbox::export_daskor(L.tables(), L.files(), L.tflow,
                                  {.xaxis = 1, .yaxis = 3, .method = method, .inde = 2, .nflow = 1}).extension;
    EXPECT_EQ(ext, "*.txt");
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.path() / set_dir),
                          std::filesystem::directory_iterator{}),
            4);
}

TEST(DaskorExport, InterpolatedSamplesBeyondTheFile) {
  TempTree tree;
  // 200 interpolated samples held by the graph matrix for a file of 100 lines.
  Loaded L = make_loaded(
      tree, {"run1.txt"}, {"x y"}, {100}, 2, [](int k, int j, int) { return 10.0 * k + j; },
      [](int k, int j, int) { return j == 1 ? 0.5 * k : -double(k); }, 200);
  for (int k = 101; k <= 200; ++k) {
    L.tflow(k, 1, 1, 1) = 0.5 * k;
    L.tflow(k, 2, 1, 1) = -k;
  }
  std::string ext;
  const struct {
    int intfac, nflow;
    std::size_t lines;
  } cases[] = {{200, 1, 200}, {50, 1, 100}, {200, 2, 100}, {200, 3, 100}, {300, 1, 200}};
  for (const auto& c : cases) {
    ext = zupelbox::export_daskor(L.tables(), L.files(), L.tflow,
                                  {.xaxis = 1,
                                   .yaxis = 2,
                                   .method = zupelbox::daskor_interpolate,
                                   .inde = 1,
                                   .intfac = c.intfac,
                                   .nflow = c.nflow}).extension;
    const auto d = data_lines(tree, set_dir + "run1_inter.txt");
    ASSERT_EQ(d.size(), c.lines) << c.intfac << " " << c.nflow;
    EXPECT_EQ(numbers(d[99]), (std::vector<float>{1001, 1002, 50, -100}));
    if (c.lines == 200) {
      EXPECT_EQ(numbers(d[100]), (std::vector<float>{1001, 1002, 50.5, -101}));  // line 100's values repeated
      EXPECT_EQ(numbers(d[199]), (std::vector<float>{1001, 1002, 100, -200}));
    }
  }
  EXPECT_EQ(ext, "_inter.txt");
}

TEST(DaskorExport, ShortGraphMatrixAndUnwritableFile) {
  TempTree tree;
  // The graph matrix holds 60 lines of the 100; file 2's name leads into a
  // folder that does not exist.
  Loaded L = make_loaded(
      tree, {"run1.txt", "sub/run2.txt"}, {"a b", "a b"}, {100, 100}, 2, [](int k, int, int) { return k; },
      [](int k, int, int) { return k; }, 60);
  std::filesystem::remove_all(tree.path() / set_dir / "sub");
  std::string ext;
  CaptureStdout cap;
  ext = zupelbox::export_daskor(
      L.tables(), L.files(), L.tflow,
      {.xaxis = 1, .yaxis = 2, .method = zupelbox::daskor_derivate, .inde = 1, .nflow = 1}).extension;
  const std::string said = cap.finish();
  EXPECT_NE(said.find(" export file in " + L.jname + "/run1_deriv.txt"), std::string::npos) << said;
  EXPECT_NE(said.find(L.jname + "/sub/run2_deriv.txt cannot be written"), std::string::npos) << said;
  EXPECT_EQ(data_lines(tree, set_dir + "run1_deriv.txt").size(), 60u);
  EXPECT_EQ(kolva_test::split_lines(tree.read(set_dir + "run1_deriv.txt"))[0],
            " a b  x_deriv(a)  y_deriv(b)\r");
}

// A Fitting graph's tables hold its model at each line's X with each file's
// own parameters, whatever the graph matrix holds; lines where the model has
// no value are left out and counted; a graph without a fit of these files, a
// model or column changed since the fit, or a failed fit writes nothing and
// says why.
TEST(DaskorExport, FittedCurveAtEachLinesXOrARefusal) {
  TempTree tree;
  // X = k - 3 (negative on lines 1 and 2, 0 on line 3); the graph matrix
  // holds something else (-1).
  Loaded L = make_loaded(
      tree, {"run1.txt", "run2.txt"}, {"x y", "x y"}, {10, 10}, 2,
      [](int k, int j, int) { return j == 1 ? k - 3.0 : 5.0; }, [](int, int, int) { return -1.0; });
  zupelbox::FitCurve fit;
  fit.reglin = 15;  // a*x**b
  fit.xaxis = 1;
  fit.yaxis = 2;
  fit.files = 2;
  fit.a(1) = 2.0, fit.b(1) = 0.5, fit.a(2) = 3.0, fit.b(2) = 1.5;
  fit.fitted(1) = fit.fitted(2) = 1;
  const zupelbox::ExportOptions o{.xaxis = 1,
                                  .yaxis = 2,
                                  .method = zupelbox::daskor_fitting,
                                  .inde = 3,
                                  .nflow = 1,
                                  .reglin = 15,
                                  .fit = &fit};
  CaptureStdout cap;
  const zupelbox::ExportResult e = zupelbox::export_daskor(L.tables(), L.files(), L.tflow, o);
  const std::string said = cap.finish();
  EXPECT_EQ(e.extension, "_fit.txt");
  EXPECT_EQ(e.status.written.size(), 2u);
  EXPECT_NE(
      said.find(L.jname + "/run1_fit.txt: 2 line(s) left out, the fitted model has no value at their X"),
      std::string::npos)
      << said;
  for (int f = 1; f <= 2; ++f) {
    const auto d = data_lines(tree, set_dir + "run" + std::to_string(f) + "_fit.txt");
    ASSERT_EQ(d.size(), 8u) << f;  // lines 3 to 10: X 0 to 7
    for (int k = 3; k <= 10; ++k) {
      const double x = k - 3.0;
      EXPECT_EQ(numbers(d[static_cast<std::size_t>(k - 3)]),
                (std::vector<float>{static_cast<float>(x), 5.0f, static_cast<float>(x),
                                    static_cast<float>(fit.a(f) * std::pow(x, fit.b(f)))}))
          << f << " " << k;
    }
  }

  const std::string kept = tree.read(set_dir + "run1_fit.txt");
  zupelbox::FitCurve other_files = fit, failed = fit;
  other_files.files = 3;
  failed.fitted(2) = 0;
  const struct {
    const zupelbox::FitCurve* fit;
    int reglin, yaxis;
    std::string why;
  } refusals[] = {
      {nullptr, 15, 2, "Plot 3 has no fit of the data loaded now: press UPDATE to fit it; no file written"},
      {&other_files, 15, 2,
       "Plot 3 has no fit of the data loaded now: press UPDATE to fit it; no file written"},
      {&fit, 2, 2,
       "the model or the X or Y column of Plot 3 changed since its fit: press UPDATE to fit it again; no "
       "file "
       "written"},
      {&fit, 15, 1,
       "the model or the X or Y column of Plot 3 changed since its fit: press UPDATE to fit it again; no "
       "file "
       "written"},
      {&failed, 15, 2,
       "the fit of file(s) 2 of Plot 3 failed, so there is no fitted curve to write; no file written"},
  };
  for (const auto& r : refusals) {
    zupelbox::ExportOptions ro = o;
    ro.fit = r.fit;
    ro.reglin = r.reglin;
    ro.yaxis = r.yaxis;
    CaptureStdout quiet;
    const zupelbox::ExportResult x = zupelbox::export_daskor(L.tables(), L.files(), L.tflow, ro);
    EXPECT_EQ(x.status.refusal, r.why);
    EXPECT_TRUE(x.status.written.empty());
    EXPECT_NE(quiet.finish().find("?? Export of graph 3: " + r.why), std::string::npos) << r.why;
  }
  EXPECT_EQ(tree.read(set_dir + "run1_fit.txt"), kept);
}

// --- smoothing and interpolation tables ----------------------------------------

TEST(DaskorSmoothFile, MovingAveragesOfTheGraphData) {
  TempTree tree;
  // Graph column 1 = k, column 2 = k^2; files of 100 and 500 lines.
  Loaded L = make_loaded(
      tree, {"run1.txt", "sample.dat"}, {"t/s v", "t v"}, {100, 500}, 2, [](int, int, int) { return 0.0; },
      [](int k, int j, int) { return j == 1 ? double(k) : double(k) * k; });
  CaptureStdout cap;
  zupelbox::smoothfile_daskor(L.tables(), L.files(), L.tflow, {.mafac = 3, .inde = 4});
  const auto all = kolva_test::split_lines(tree.read(set_dir + "run1_smooth6.txt"));
  ASSERT_EQ(all.size(), 96u);
  EXPECT_EQ(all[0], " t_s v\r");
  // Means of 1..6: 3.5 and 91/6 = 15.1666667; of 95..100: 97.5 and 57055/6.
  EXPECT_EQ(all[1], "   3.50000000       15.1666670     \r");
  EXPECT_EQ(numbers(all[95]), (std::vector<float>{97.5f, static_cast<float>(57055.0 / 6)}));
  EXPECT_EQ(data_lines(tree, set_dir + "sample_dat_smooth6.txt").size(), 495u);

  // Window 1000 (position 19) on 500 lines: a header only; 25 is a window itself.
  zupelbox::smoothfile_daskor(L.tables(), L.files(), L.tflow, {.mafac = 19, .inde = 4});
  EXPECT_EQ(tree.read(set_dir + "sample_dat_smooth1000.txt"), " t v\r\n");
  zupelbox::smoothfile_daskor(L.tables(), L.files(), L.tflow, {.mafac = 25, .inde = 4});
  EXPECT_EQ(data_lines(tree, set_dir + "run1_smooth25.txt").size(), 76u);
  cap.finish();
}

TEST(DaskorInterFile, ResamplesWithGnuplot) {
  TempTree tree;
  // Straight columns (cubic splines reproduce them): loaded 3k + j, graph -k.
  Loaded L = make_loaded(
      tree, {"run1.txt", "sample.dat"}, {"a/b c", "d e"}, {1000, 100}, 2,
      [](int k, int j, int) { return 3.0 * k + j; }, [](int k, int, int) { return -double(k); });
  CaptureStdout cap;
  zupelbox::interfile_daskor(
      L.tables(), L.files(), L.tflow,
      {.sf = 1, .a_fitm = 2, .inde = 1, .nflow = 1, .method = zupelbox::daskor_fitting});
  const std::string said = cap.finish();
  EXPECT_NE(said.find(">> Interpolation of " + L.multfil(2)), std::string::npos);
  // 10 samples of 1000 lines: line positions 1, 112, ..., 1000.
  const auto all = kolva_test::split_lines(tree.read(set_dir + "run1_inter10.txt"));
  ASSERT_EQ(all.size(), 11u);
  EXPECT_EQ(all[0], " a_b c\r");
  for (int s = 0; s < 10; ++s) {
    const double pos = 1 + 111 * s;
    const auto v = numbers(all[static_cast<std::size_t>(s) + 1]);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[0], 3 * pos + 1, 1e-3) << s;
    EXPECT_NEAR(v[1], 3 * pos + 2, 1e-3) << s;
  }
  // Another calculation resamples the graph's data; 50 points by position 3.
  zupelbox::interfile_daskor(
      L.tables(), L.files(), L.tflow,
      {.sf = 3, .a_fitm = 2, .inde = 1, .nflow = 1, .method = zupelbox::daskor_adj_aver});
  const auto d = data_lines(tree, set_dir + "sample_dat_inter50.txt");
  ASSERT_EQ(d.size(), 50u);
  EXPECT_NEAR(numbers(d[0])[0], -1.0, 1e-4);
  EXPECT_NEAR(numbers(d[49])[1], -100.0, 1e-4);
  zupelbox::interfile_daskor(
      L.tables(), L.files(), L.tflow,
      {.sf = 4, .a_fitm = 2, .inde = 1, .nflow = 1, .method = zupelbox::daskor_interpolate});
  EXPECT_EQ(data_lines(tree, set_dir + "run1_inter100.txt").size(), 100u);
}

// The columns of a file are sampled by several gnuplot processes at once:
// the tables, the messages and the scratch files left are those of one
// process working through the columns, also when a column gives no samples
// (all its values not-a-number: that file's table is not written). The
// scratch sample table names its own points file in its comment lines.
TEST(DaskorInterFile, FourProcessesWriteTheTablesOfOne) {
  TempTree tree;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Loaded L = make_loaded(
      tree, {"run1.txt", "run2.txt", "run3.txt"}, {"a b c d e f", "a b c d e f", "a b c d e f"},
      {300, 200, 250}, 6,
      [nan](int k, int j, int i) { return i == 2 && j == 5 ? nan : std::sin(0.01 * k * j + i) * j + 0.1 * k; },
      [](int k, int, int) { return double(k); });
  struct Run {
    std::string tables, said, points, samples;
  };
  const auto run = [&](int processes) {
    tree.write("lib/kolva_settings.txt", "gnuplot_processes = " + std::to_string(processes) + "\n");
    CaptureStdout cap;
    zupelbox::interfile_daskor(
        L.tables(), L.files(), L.tflow,
        {.sf = 4, .a_fitm = 1, .inde = 1, .nflow = 1, .method = zupelbox::daskor_fitting});
    Run r;
    r.said = cap.finish();
    for (const char* f : {"run1_inter100.txt", "run2_inter100.txt", "run3_inter100.txt"})
      r.tables += std::string(f) + ":" + tree.read(set_dir + f) + "\n";
    r.points = tree.read(rt::scratch("gnu_scr/interpolation.txt"));
    for (const std::string& l : kolva_test::split_lines(tree.read(rt::scratch("gnu_scr/interpolation1.txt"))))
      if (!l.starts_with("#")) r.samples += l + "\n";
    for (const char* f : {"run1_inter100.txt", "run2_inter100.txt", "run3_inter100.txt"})
      std::filesystem::remove(tree.path() / set_dir / f);
    return r;
  };
  const Run one = run(1), four = run(4);
  EXPECT_EQ(data_lines(tree, set_dir + "run1_inter100.txt").size(), 0u);
  EXPECT_NE(one.tables.find("run1_inter100.txt: a b"), std::string::npos) << one.tables;
  EXPECT_NE(one.tables.find("run2_inter100.txt:\n"), std::string::npos) << "no table for run2";
  EXPECT_NE(one.said.find("run2.txt, column   5"), std::string::npos) << one.said;
  EXPECT_EQ(four.tables, one.tables);
  EXPECT_EQ(four.said, one.said);
  EXPECT_FALSE(one.points.empty());
  EXPECT_EQ(four.points, one.points);
  EXPECT_EQ(four.samples, one.samples);
  for (const auto& e : std::filesystem::directory_iterator(tree.path() / rt::scratch("gnu_scr")))
    EXPECT_EQ(e.path().filename().string().find("interpolation.txt.p"), std::string::npos) << e.path();
}

TEST(DaskorInterFile, ShortSampleTableWritesNoTable) {
  TempTree tree;
  Loaded L = make_loaded(
      tree, {"run1.txt"}, {"a b"}, {20}, 2, [](int k, int, int) { return k; },
      [](int k, int, int) { return k; });
  // A gnuplot that leaves a table of two samples.
  const auto fake = tree.write("fake/gnuplot", "#!/bin/sh\nprintf '# c\\n# c\\n# c\\n1 1 i\\n2 2 i\\n' > " +
                                                   rt::scratch("gnu_scr/interpolation1.txt") + "\n");
  std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
  const std::string saved = state_variables::gnu_direc;
  state_variables::gnu_direc = fake.string();
  CaptureStdout cap;
  zupelbox::interfile_daskor(
      L.tables(), L.files(), L.tflow,
      {.sf = 1, .a_fitm = 1, .inde = 1, .nflow = 1, .method = zupelbox::daskor_fitting});
  const std::string said = cap.finish();
  state_variables::gnu_direc = saved;
  EXPECT_NE(said.find(L.multfil(1) + ", column   1"), std::string::npos) << said;
  EXPECT_FALSE(std::filesystem::exists(tree.path() / set_dir / "run1_inter10.txt"));
}

}  // namespace
