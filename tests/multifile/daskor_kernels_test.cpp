// The multi-file calculations that need no gnuplot, on small matrices:
// column operations, derivative and integral,
// normalisation and flow stress, adjacent averages.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/array.h"
#include "kit/kit.h"
#include "kit/kit_test_control.h"
#include "multifile/kernels/zupelbox_daskor_calculus.h"
#include "multifile/kernels/zupelbox_daskor_functions.h"
#include "multifile/kernels/zupelbox_daskor_lever.h"
#include "multifile/kernels/zupelbox_daskor_ops.h"
#include "multifile/kernels/zupelbox_daskor_smoothing.h"
#include "numerics/mathbox_sampled.h"

namespace {

namespace fs = std::filesystem;
using M = rt::Array3<double>;
constexpr double sentinel = -999.0;  // what the result matrices hold before a call

// A data matrix of nline lines, nc columns and the files of the given line
// counts, value(j, k, i) on the loaded lines and 0 above (as the loader
// leaves them); the result matrix of the same shape filled with sentinel.
struct Data {
  M in, out;
  rt::Array1<int> nlinef;
  int nline, nc, multi_n;
  Data(int nline_, int nc_, std::vector<int> counts, const std::function<double(int, int, int)>& value)
      : nline(nline_), nc(nc_), multi_n(static_cast<int>(counts.size())) {
    in.allocate(nline, nc, multi_n);
    out.allocate(nline, nc, multi_n);
    out.fill(sentinel);
    nlinef.allocate(multi_n);
    for (int i = 1; i <= multi_n; ++i) {
      nlinef(i) = counts[static_cast<std::size_t>(i - 1)];
      for (int k = 1; k <= nc; ++k)
        for (int j = 1; j <= nlinef(i); ++j) in(j, k, i) = value(j, k, i);
    }
  }
  // The loaded tables of the data matrix.
  zupelbox::DaskorTables tables() const { return {in, nlinef, multi_n, nc}; }
  // Every loaded line of the result equals the input except the listed
  // (column, file) pairs; lines above nlinef(i) still hold the sentinel.
  void expect_copy(std::vector<std::pair<int, int>> changed = {}) const {
    for (int i = 1; i <= multi_n; ++i)
      for (int k = 1; k <= nc; ++k) {
        bool skip = false;
        for (auto [kk, ii] : changed) skip = skip || (kk == k && ii == i);
        for (int j = 1; j <= nline; ++j) {
          if (j > nlinef(i)) {
            EXPECT_EQ(out(j, k, i), sentinel) << j << "," << k << "," << i;
          } else if (!skip) {
            EXPECT_EQ(out(j, k, i), in(j, k, i)) << j << "," << k << "," << i;
          }
        }
      }
  }
};

// Operation code on X = column 1 and Y = column 2 of every file of d, with
// the values d_bc1_m3, d_bc2_m3 and the onset line wf1_m3.
void operate(Data& d, int code, double bc1, double bc2, int wf1 = 1) {
  zupelbox::gnuplot_operation(
      d.tables(), {.xaxis = 1, .yaxis = 2, .wf1_m3 = wf1, .d_bc1_m3 = bc1, .d_bc2_m3 = bc2, .a_opera = code},
      d.out);
}

// Three files of 5, 4, 6 lines, columns X = j + 10 i, Y = j * i, third 100 + j.
Data three_files() {
  return Data(7, 3, {5, 4, 6}, [](int j, int k, int i) {
    return k == 1 ? j + 10.0 * i : k == 2 ? double(j * i) : 100.0 + j;
  });
}

TEST(DaskorOperations, OffsetsAndFactorsHitTheNamedFiles) {
  struct Case {
    int code;
    double value, file;
    std::vector<int> targets;
  } cases[] = {{zupelbox::factor_y, 2, 0, {1, 2, 3}},
               {zupelbox::factor_y, 2, 3, {3}},
               {zupelbox::factor_y, 2, 3.8, {3}},
               {zupelbox::factor_y, 2, 0.5, {1, 2, 3}},
               {zupelbox::factor_y, 2, -0.7, {1, 2, 3}},
               {zupelbox::factor_y, 2, -1, {}},
               {zupelbox::factor_y, 2, 7, {}},
               {zupelbox::offset_xy, -10, 2, {2}},
               {zupelbox::offset_x, 1.5, 1, {1}},
               {zupelbox::factor_xy, 3, 0, {1, 2, 3}},
               {zupelbox::factor_y, 2, std::numeric_limits<double>::quiet_NaN(), {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code) + " file " + std::to_string(c.file));
    Data d = three_files();
    operate(d, c.code, c.value, c.file);
    const bool on_x = c.code == 1 || c.code == 3 || c.code == 4 || c.code == 6;
    const bool on_y = c.code == 2 || c.code == 3 || c.code == 5 || c.code == 6;
    std::vector<std::pair<int, int>> changed;
    for (int i : c.targets) {
      if (on_x) changed.push_back({1, i});
      if (on_y) changed.push_back({2, i});
      for (int j = 1; j <= d.nlinef(i); ++j) {
        auto f = [&](double v) { return c.code <= 3 ? v + c.value : v * c.value; };
        EXPECT_EQ(d.out(j, 1, i), on_x ? f(d.in(j, 1, i)) : d.in(j, 1, i));
        EXPECT_EQ(d.out(j, 2, i), on_y ? f(d.in(j, 2, i)) : d.in(j, 2, i));
      }
    }
    d.expect_copy(changed);
  }
}

// Rising curves: file i has Y = (j - 1) / 10 * i on lines 1..10, X = j + 3 i.
Data rising() {
  return Data(12, 3, {10, 10, 8}, [](int j, int k, int i) {
    return k == 1 ? j + 3.0 * i : k == 2 ? (j - 1) / 10.0 * i : -j;
  });
}

TEST(DaskorOperations, SyncXMovesFirstCrossingsOntoFileOne) {
  Data d = rising();
  operate(d, zupelbox::sync_x, 1.0, 0.5);
  // First Y >= 0.5: file 1 line 6 (X 9), file 2 line 4 (X 10), file 3 line 3 (X 12).
  for (int j = 1; j <= 10; ++j) EXPECT_EQ(d.out(j, 1, 1), d.in(j, 1, 1));
  EXPECT_EQ(d.out(4, 1, 2), 9.0);
  EXPECT_EQ(d.out(3, 1, 3), 9.0);
  EXPECT_EQ(d.out(1, 1, 2), d.in(1, 1, 2) - 1.0);
  // File 1's X and Y go over all lines of the matrix (the input's zeros).
  EXPECT_EQ(d.out(12, 1, 1), 0.0);
  EXPECT_EQ(d.out(12, 2, 1), 0.0);
  EXPECT_EQ(d.out(11, 3, 1), sentinel);
  EXPECT_EQ(d.out(9, 1, 3), sentinel);

  // Slope -1: first Y <= level; on these rising curves line 1 (Y = 0)
  // passes in every file, so every file's line 1, file 1's too, lands on the
  // reference abscissa, file 1's first X with Y >= 0.5 (line 6, X 9).
  Data e = rising();
  operate(e, zupelbox::sync_x, -1.0, 0.5);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(e.out(1, 1, i), 9.0) << i;

  // Any slope but 1 or -1 moves nothing.
  for (double s : {2.0, 0.99, 0.0}) {
    Data f = rising();
    operate(f, zupelbox::sync_x, s, 0.5);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= f.nlinef(i); ++j) EXPECT_EQ(f.out(j, 1, i), f.in(j, 1, i));
  }
}

// Two falling files worked by hand, level 0.5, slope -1:
//   file 1: X 0 1 2 3 4,      Y 1.0 0.8 0.6 0.4 0.2
//   file 2: X 10 11 12 13 14, Y 0.9 0.7 0.5 0.3 0.1
// The reference abscissa is file 1's first X with Y >= 0.5: line 1, X 0.
// File 1 first falls to Y <= 0.5 on line 4 (X 3): d = 3, X becomes -3 .. 1.
// File 2 on line 3 (X 12): d = 12, X becomes -2 .. 2. Both then reach the
// level at X 0; Y and the other column stay.
TEST(DaskorOperations, SyncXFallingMovesEveryFileOntoTheReference) {
  Data d(5, 3, {5, 5}, [](int j, int k, int i) {
    const double y1[] = {1.0, 0.8, 0.6, 0.4, 0.2}, y2[] = {0.9, 0.7, 0.5, 0.3, 0.1};
    return k == 1 ? (i == 1 ? 0.0 : 10.0) + (j - 1) : k == 2 ? (i == 1 ? y1 : y2)[j - 1] : 7.0;
  });
  operate(d, zupelbox::sync_x, -1.0, 0.5);
  const double x1[] = {-3, -2, -1, 0, 1}, x2[] = {-2, -1, 0, 1, 2};
  for (int j = 1; j <= 5; ++j) {
    EXPECT_EQ(d.out(j, 1, 1), x1[j - 1]) << j;
    EXPECT_EQ(d.out(j, 1, 2), x2[j - 1]) << j;
  }
  d.expect_copy({{1, 1}, {1, 2}});
}

TEST(DaskorOperations, SyncXLeavesFilesWithoutCrossing) {
  // File 1 reaches at most 0.9: with these levels nothing moves.
  for (double level : {1.5, 0.95}) {
    Data d = rising();
    kolva_test::CaptureStdout cap;
    operate(d, zupelbox::sync_x, 1.0, level);
    EXPECT_NE(cap.finish().find("file 1 never reaches the level"), std::string::npos);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= d.nlinef(i); ++j) EXPECT_EQ(d.out(j, 1, i), d.in(j, 1, i));
  }
  // File 2 alone without a crossing (its Y scaled down) keeps its copy; the
  // shift of file 1 is not carried over to it.
  Data d(12, 3, {10, 10, 8}, [](int j, int k, int i) {
    return k == 1 ? j + 3.0 * i : k == 2 ? (i == 2 ? 0.01 * j : (j - 1) / 10.0 * i) : 0.0;
  });
  kolva_test::CaptureStdout cap;
  operate(d, zupelbox::sync_x, 1.0, 0.5);
  EXPECT_NE(cap.finish().find("file 2 never reaches the level 0.5"), std::string::npos);
  for (int j = 1; j <= 10; ++j) EXPECT_EQ(d.out(j, 1, 2), d.in(j, 1, 2));
  EXPECT_EQ(d.out(3, 1, 3), 9.0);
}

TEST(DaskorOperations, SyncYPassesEveryCurveThroughTheReference) {
  Data d = three_files();
  operate(d, zupelbox::sync_y, 2.0, 0);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= d.nlinef(i); ++j)
      EXPECT_EQ(d.out(j, 2, i), d.in(1, 2, 2) - d.in(1, 2, i) + d.in(j, 2, i));
  d.expect_copy({{2, 1}, {2, 3}});
  // Onset line 3; the file number is truncated (2.9 is 2).
  Data e = three_files();
  operate(e, zupelbox::sync_y, 2.9, 0, 3);
  EXPECT_EQ(e.out(1, 2, 3), e.in(3, 2, 2) - e.in(3, 2, 3) + e.in(1, 2, 3));
  // A number naming no file, or an onset outside the matrix: the copy.
  for (auto [file, w] : {std::pair{0.0, 1}, {-1.0, 1}, {4.0, 1}, {2.0, 0}, {2.0, 8}}) {
    Data f = three_files();
    kolva_test::CaptureStdout cap;
    operate(f, zupelbox::sync_y, file, 0, w);
    EXPECT_NE(cap.finish().find("no file is moved"), std::string::npos);
    f.expect_copy();
  }
  // An unknown code copies.
  Data g = three_files();
  operate(g, 9, 2.0, 1);
  g.expect_copy();
}

TEST(DaskorOperations, LongFilesAreCopiedWhole) {
  // Long runs are copied with streaming stores; an odd line count puts
  // every second column off the 16-byte grid.
  Data d(40001, 3, {40001, 39999}, [](int j, int k, int i) { return j * 1e-3 + k + 10.0 * i; });
  operate(d, 0, 2.0, 1);
  d.expect_copy();
}

TEST(DaskorCalculus, DerivativeAndIntegralOfKnownCurves) {
  // X = 0, 1, 2, ...; column 2 = X^2, column 3 = 1; files of 9 and 4 lines.
  Data d(10, 3, {9, 4}, [](int j, int k, int) {
    const double x = j - 1;
    return k == 1 ? x : k == 2 ? x * x : 1.0;
  });
  zupelbox::derivative({d.in, d.nlinef, 2, 3}, {.step = 2, .xaxis = 1, .yaxis = 2}, d.out);
  for (int j = 3; j <= 7; ++j) EXPECT_EQ(d.out(j, 2, 1), 2.0 * (j - 1)) << j;
  // Lines without a central difference hold no value.
  for (int j : {1, 2, 8, 9}) EXPECT_TRUE(std::isnan(d.out(j, 2, 1))) << j;
  for (int j = 1; j <= 4; ++j) EXPECT_TRUE(std::isnan(d.out(j, 2, 2))) << j;  // n <= 2s
  d.expect_copy({{2, 1}, {2, 2}});

  Data e(10, 3, {9, 2}, [](int j, int k, int) { return k == 3 ? 1.0 : j - 1.0; });
  zupelbox::integrate({e.in, e.nlinef, 2, 3}, {.step = 2, .xaxis = 1, .yaxis = 3}, e.out);  // Y = 1
  for (int j = 3; j <= 9; ++j) EXPECT_EQ(e.out(j, 3, 1), j - 2.0) << j;
  for (int j : {1, 2}) {
    EXPECT_TRUE(std::isnan(e.out(j, 3, 1)));
    EXPECT_TRUE(std::isnan(e.out(j, 3, 2)));  // n <= s
  }
  e.expect_copy({{3, 1}, {3, 2}});
  Data f(10, 3, {9}, [](int j, int, int) { return j - 1.0; });
  zupelbox::integrate({f.in, f.nlinef, 1, 3}, {.step = 2, .xaxis = 1, .yaxis = 2}, f.out);  // Y = X
  EXPECT_EQ(f.out(3, 2, 1), 1.0);
  EXPECT_EQ(f.out(4, 2, 1), 3.0);

  // A window below 1 computes nothing.
  Data g(10, 3, {9}, [](int j, int, int) { return j - 1.0; });
  kolva_test::CaptureStdout cap;
  zupelbox::derivative({g.in, g.nlinef, 1, 3}, {.xaxis = 1, .yaxis = 2}, g.out);
  EXPECT_NE(cap.finish().find("at least 1 line"), std::string::npos);
  g.expect_copy();
}

TEST(DaskorCalculus, LineKernelsEqualTheSampledCurveRoutines) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(0.1, 1.0);
  const int n = 500;
  rt::Array1<double> x, y, ref;
  x.allocate(n);
  y.allocate(n);
  ref.allocate(n);
  double t = 0;
  for (int j = 1; j <= n; ++j) {
    t += u(gen);  // uneven spacing
    x(j) = t;
    y(j) = std::sin(t) + u(gen);
  }
  std::vector<double> out(n);
  for (int s : {1, 5, 37}) {
    mathbox::symdiv(x, y, ref, n, s);
    zupelbox::central_difference(x.flat(), y.flat(), out, s);
    for (int j = s + 1; j <= n - s; ++j)
      ASSERT_EQ(out[static_cast<std::size_t>(j - 1)], ref(j)) << s << " " << j;
    mathbox::num_int_matarea2(x, y, ref, n, s);
    zupelbox::running_trapezoid(x.flat(), y.flat(), out, s);
    for (int j = s + 1; j <= n; ++j)
      ASSERT_EQ(out[static_cast<std::size_t>(j - 1)], ref(j) / s) << s << " " << j;
  }
}

// Two files, X = j, Y as given, Z = 2 j.
Data function_data(std::vector<int> counts, const std::function<double(int, int)>& y) {
  return Data(8, 3, counts, [y](int j, int k, int i) { return k == 1 ? j : k == 2 ? y(j, i) : 2.0 * j; });
}

TEST(DaskorFunctions, NormaliseAndScaleOverTheWindow) {
  // File 1 window lines 2..4 hold 2, 6, 4; line 5 holds 10 (outside).
  // File 2 has 3 lines only: the window takes its lines 2..3 (5, 7), not the
  // zeros above its count.
  auto y = [](int j, int i) {
    static const double f1[] = {0, 1, 2, 6, 4, 10, 0, 0, 0};
    static const double f2[] = {0, 3, 5, 7};
    return i == 1 ? f1[j] : f2[j];
  };
  Data d = function_data({5, 3}, y);
  zupelbox::gnuplot_normalize(
      {d.in, d.nlinef, 2, 3}, {"", {}, {}},
      {.xaxis = 1, .yaxis = 2, .zaxis = 3, .wf1_m3 = 2, .wf_m3 = 4, .a_norma = zupelbox::normal01}, d.out);
  EXPECT_EQ(d.out(3, 2, 1), 1.0);
  EXPECT_EQ(d.out(4, 2, 1), 0.5);
  EXPECT_EQ(d.out(5, 2, 1), 2.0);  // outside the window: mapped, not clipped
  EXPECT_EQ(d.out(1, 2, 1), -0.25);
  EXPECT_EQ(d.out(2, 2, 1), 0.0);
  d.expect_copy({{2, 1}, {2, 2}});
  EXPECT_EQ(d.out(1, 2, 2), -1.0);
  EXPECT_EQ(d.out(3, 2, 2), 1.0);

  Data e = function_data({5, 3}, y);
  zupelbox::gnuplot_normalize({e.in, e.nlinef, 2, 3}, {"", {}, {}},
                              {.xaxis = 1,
                               .yaxis = 2,
                               .zaxis = 3,
                               .wf1_m3 = 2,
                               .wf_m3 = 4,
                               .d_mc1_m3 = 10,
                               .a_norma = zupelbox::scaling},
                              e.out);
  EXPECT_EQ(e.out(3, 2, 1), 0.0);   // the window's maximum
  EXPECT_EQ(e.out(2, 2, 1), 10.0);  // its minimum
  EXPECT_EQ(e.out(4, 2, 1), 5.0);
  EXPECT_EQ(e.out(5, 2, 1), -10.0);

  // A window without a line (end before onset) or past a file: unchanged.
  Data f = function_data({5, 3}, y);
  kolva_test::CaptureStdout cap;
  zupelbox::gnuplot_normalize(
      {f.in, f.nlinef, 2, 3}, {"", {}, {}},
      {.xaxis = 1, .yaxis = 2, .zaxis = 3, .wf1_m3 = 4, .wf_m3 = 5, .a_norma = zupelbox::normal01}, f.out);
  EXPECT_NE(cap.finish().find("file 2 has no value in the window lines 4 to 5"), std::string::npos);
  f.expect_copy({{2, 1}});
}

TEST(DaskorFunctions, LeverRuleWithoutWindowKeepsTheData) {
  kolva_test::TempTree tree;
  auto y = [](int j, int) { return 0.1 * j; };
  for (int type : {zupelbox::lever_heat, zupelbox::lever_cool}) {
    Data d = function_data({6, 6}, y);
    kolva_test::CaptureStdout cap;
    // X runs 1..6: the limit 7 (ach on heating, acl on cooling) is never crossed.
    // The status of the first file whose rule did not end is returned.
    EXPECT_EQ(zupelbox::gnuplot_normalize({d.in, d.nlinef, 2, 3}, {"", {}, {}},
                                          {.xaxis = 1,
                                           .yaxis = 2,
                                           .zaxis = 3,
                                           .wf1_m3 = 1,
                                           .wf_m3 = 6,
                                           .d_mc1_m3 = 0.5,
                                           .d_mc2_m3 = 7,
                                           .d_mc3_m3 = 8,
                                           .d_mc4_m3 = 9,
                                           .a_norma = type},
                                          d.out),
              zupelbox::lever_no_window);
    const std::string said = cap.finish();
    EXPECT_NE(said.find(type == zupelbox::lever_heat ? "never rises above the limit ach = 7"
                                                     : "never falls below the limit acl = 0.5"),
              std::string::npos)
        << said;
    d.expect_copy();
  }
  // Cooling whose largest x lies above the file's count (in the whole column).
  rt::Array1<double> x, yy, fra;
  x.allocate(5);
  yy.allocate(5);
  fra.allocate(5);
  for (int j = 1; j <= 5; ++j) x(j) = j;
  fra.fill(0.25);
  kolva_test::CaptureStdout cap;
  EXPECT_EQ(zupelbox::linearleverrule3(x, yy, 4, {1, 2, 3, 4}, fra), zupelbox::lever_no_window);
  EXPECT_NE(cap.finish().find("largest x lies beyond the 4 lines"), std::string::npos);
  EXPECT_EQ(fra(1), 0.25);
  // Empty arrays: fractions 0 and the text of a message box for the caller
  // to show; the rule itself shows nothing.
  kit::use_headless(true);
  kit::test::reset();
  rt::Array1<double> none;
  const int st = zupelbox::linearleverrule2(none, yy, 5, {1, 2, 3, 4}, fra);
  EXPECT_EQ(st, zupelbox::lever_no_data);
  EXPECT_EQ(fra(5), 0.0);
  EXPECT_EQ(zupelbox::lever_message(st), "Problem in allocation, check values");
  EXPECT_TRUE(kit::test::dialogs().empty());
  for (int other : {zupelbox::lever_done, zupelbox::lever_no_window, zupelbox::lever_no_fit})
    EXPECT_EQ(zupelbox::lever_message(other), "") << other;
}

TEST(DaskorFunctions, FlowStressValuesAndFile) {
  kolva_test::TempTree tree;
  fs::create_directories("set");
  tree.write("set/test.1.txt", "Time Force  Dia Len   \r\n1 2 3 4\n");
  rt::Array1<std::string> multfil;
  multfil.allocate(2);
  multfil(1) = "./set/test.1.txt";
  multfil(2) = "./set/missing.csv";
  rt::Fixed1<std::string, 10> fname2;
  fname2(1) = "test.1.txt";
  fname2(2) = "data.csv";
  // Cylinder: X diameter change (um), Y force (N), Z length change (mm);
  // line 1 without any change; L0 10 mm, D0 5 mm, no thermal expansion.
  Data d(3, 3, {2, 1}, [](int j, int k, int) {
    if (j == 1) return k == 2 ? -2000.0 : 0.0;
    return k == 1 ? 30.0 : k == 2 ? -4000.0 : -0.5;
  });
  tree.write("set/data_csv_FS.txt", "old content\n");
  kolva_test::CaptureStdout cap;
  zupelbox::gnuplot_normalize({d.in, d.nlinef, 2, 3}, {"./set  ", fname2, multfil},
                              {.xaxis = 1,
                               .yaxis = 2,
                               .zaxis = 3,
                               .wf1_m3 = 1,
                               .wf_m3 = 2,
                               .d_mc1_m3 = 10,
                               .d_mc2_m3 = 5,
                               .a_norma = zupelbox::flow_cylinder},
                              d.out);
  EXPECT_NE(cap.finish().find("./set/missing.csv cannot be read"), std::string::npos);
  const double k3 = 0.0010000000474974513, k6 = 9.999999974752427e-07, a = 0.7853749990463257;
  const double d0 = k3 * 5, l0 = k3 * 10;
  const double s1 = 2000.0 * k6 / (a * d0 * d0);  // line 1: every stress alike, strains 0
  EXPECT_NEAR(d.out(1, 3, 1), s1, 1e-12 * s1);    // Z: LTStress
  EXPECT_EQ(d.out(1, 1, 1), 0.0);                 // X: DTStrain
  EXPECT_NEAR(d.out(1, 2, 1), s1, 1e-12 * s1);    // Y: DTStress
  // Line 2: l = l0 - 0.5 mm, d = d0 + 30 um.
  const double l = l0 - k3 * 0.5, dd = d0 + k6 * 30;
  EXPECT_NEAR(d.out(2, 3, 1), 4000 * k6 * l / (a * d0 * d0 * l0), 1e-9);
  EXPECT_NEAR(d.out(2, 1, 1), -2 * std::log(d0 / dd), 1e-15);
  EXPECT_NEAR(d.out(2, 2, 1), 4000 * k6 / (a * dd * dd), 1e-9);
  // The file: the header of the loaded file, the new column names, then the
  // input columns and the seven values of each line.
  const std::string fs1 = tree.read("set/test_1_FS.txt");
  const auto lines = kolva_test::split_lines(fs1);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Time Force  Dia Len LTStrain LTStress DTStrain DTStress ELStrain EDStrain EStress");
  EXPECT_EQ(lines[1].substr(0, 14), " 0 -2000 0 -0 ");  // -ln(1) keeps its sign
  std::vector<double> v;
  for (std::size_t p = 0; p < lines[2].size();) {
    std::size_t e = lines[2].find(' ', p + 1);
    v.push_back(std::stod(lines[2].substr(p, e - p)));
    p = e == std::string::npos ? lines[2].size() : e;
  }
  ASSERT_EQ(v.size(), 10u);
  EXPECT_EQ(v[0], 30.0);
  EXPECT_DOUBLE_EQ(v[3], -std::log(l / l0));          // LTStrain
  EXPECT_EQ(v[4], d.out(2, 3, 1));                    // LTStress, read back exactly
  EXPECT_DOUBLE_EQ(v[7], (k3 * 0.5) / l0);            // ELStrain
  EXPECT_DOUBLE_EQ(v[8], (k6 * 30) / d0);             // EDStrain
  EXPECT_DOUBLE_EQ(v[9], 4000 * k6 / (a * d0 * d0));  // EStress
  // The file of data.csv replaces the old one; its header names the new
  // columns only (its loaded file is missing).
  EXPECT_EQ(kolva_test::split_lines(tree.read("set/data_csv_FS.txt"))[0],
            " LTStrain LTStress DTStrain DTStress ELStrain EDStrain EStress");

  // Plate: L0 20 mm, W0 4, E0 2 mm; X = E0 gives no strain.
  Data p(2, 3, {2}, [](int j, int k, int) { return k == 1 ? (j == 1 ? 2.0 : 2.5) : k == 2 ? 100.0 : 7.0; });
  zupelbox::gnuplot_normalize({p.in, p.nlinef, 1, 3}, {"set", fname2, multfil},
                              {.xaxis = 1,
                               .yaxis = 2,
                               .zaxis = 3,
                               .wf1_m3 = 1,
                               .wf_m3 = 2,
                               .d_mc1_m3 = 20,
                               .d_mc2_m3 = 4,
                               .d_mc3_m3 = 2,
                               .a_norma = zupelbox::flow_plate},
                              p.out);
  const double es = k3 * 100 / (k6 * 4);
  EXPECT_EQ(p.out(1, 1, 1), 0.0);
  EXPECT_DOUBLE_EQ(p.out(1, 2, 1), es);
  EXPECT_DOUBLE_EQ(p.out(1, 3, 1), es);
  const double el = (k3 * 2.5 - k3 * 2) / (k3 * 2 + k3 * 20);
  EXPECT_DOUBLE_EQ(p.out(2, 1, 1), el);
  EXPECT_DOUBLE_EQ(p.out(2, 3, 1), es * (1 + el));
  EXPECT_EQ(kolva_test::split_lines(tree.read("set/test_1_FS.txt"))[0],
            "Time Force  Dia Len LTStrain LTStress  ELStrain EStress");
}

TEST(DaskorFunctions, FlowStressFileBytes) {
  kolva_test::TempTree tree;
  tree.write("d/test.1.txt", "t F\n");
  rt::Array1<std::string> multfil;
  multfil.allocate(1);
  multfil(1) = "d/test.1.txt";
  rt::Fixed1<std::string, 10> fname2;
  fname2(1) = "test.1.txt";
  Data p(1, 2, {1}, [](int, int k, int) { return k == 1 ? 2.0 : 0.5; });
  zupelbox::gnuplot_normalize({p.in, p.nlinef, 1, 2}, {"d", fname2, multfil},
                              {.xaxis = 1,
                               .yaxis = 2,
                               .zaxis = 2,
                               .wf1_m3 = 1,
                               .wf_m3 = 1,
                               .d_mc1_m3 = 8,
                               .d_mc2_m3 = 1,
                               .d_mc3_m3 = 2,
                               .a_norma = zupelbox::flow_plate},
                              p.out);
  // X = E0: strains 0; EStress = 0.001 * 0.5 / (0.000001 * 1) in single-
  // precision constants; Z is Y here, so LTStress is stored last into Y.
  EXPECT_EQ(tree.read("d/test_1_FS.txt"),
            "t F LTStrain LTStress  ELStrain EStress\n 2 0.5 0 500.00002501110436 0 500.00002501110436\n");
  EXPECT_EQ(zupelbox::flow_stress_path(" d ", "data.csv"), fs::path(" d/data_csv_FS.txt"));
}

TEST(DaskorSmoothing, AdjacentAverages) {
  Data d(4, 2, {4, 3, 2}, [](int j, int k, int) { return k == 1 ? 2.0 * j - 1 : 10.0 * j; });
  rt::Array1<int> snlinef;
  snlinef.allocate(3);
  zupelbox::smoothnfiles2({d.in, d.nlinef, 3, 2}, {.sf = 3}, d.out, snlinef);
  // sf = 3: file 1 (1, 3, 5, 7) gives 3, 5; file 2 one line (the whole
  // file's mean); file 3 none.
  EXPECT_EQ(snlinef(1), 2);
  EXPECT_EQ(snlinef(2), 1);
  EXPECT_EQ(snlinef(3), 0);
  EXPECT_EQ(d.out(1, 1, 1), 3.0);
  EXPECT_EQ(d.out(2, 1, 1), 5.0);
  EXPECT_EQ(d.out(2, 2, 1), 30.0);
  EXPECT_EQ(d.out(3, 1, 1), sentinel);
  EXPECT_EQ(d.out(1, 1, 2), 3.0);
  EXPECT_EQ(d.out(2, 1, 2), sentinel);
  EXPECT_EQ(d.out(1, 1, 3), sentinel);
  Data e(4, 1, {4}, [](int j, int, int) { return 2.0 * j - 1; });
  zupelbox::smoothnfiles2({e.in, e.nlinef, 1, 1}, {.sf = 2}, e.out, snlinef);
  EXPECT_EQ(snlinef(1), 3);
  EXPECT_EQ(e.out(1, 1, 1), 2.0);
  EXPECT_EQ(e.out(3, 1, 1), 6.0);
  EXPECT_EQ(e.out(4, 1, 1), sentinel);
}

TEST(DaskorSmoothing, RunningMeanFollowsTheWindowSums) {
  // Long noisy data with an offset, and a not-a-number and an infinity that
  // only the windows holding them may show.
  const int n = 20000;
  std::mt19937 gen(3);
  std::normal_distribution<double> g(0.0, 1.0);
  rt::Array1<double> v;
  v.allocate(n);
  for (int j = 1; j <= n; ++j) v(j) = 50.0 + 10.0 * std::sin(j * 1e-3) + g(gen);
  v(7000) = std::numeric_limits<double>::quiet_NaN();
  v(12000) = std::numeric_limits<double>::infinity();
  for (int sf : {1, 2, 50, 1000, n}) {
    rt::Array1<double> ref;
    int fdim = 0;
    mathbox::smooth(sf, v, ref, n, fdim);
    std::vector<double> f(static_cast<std::size_t>(fdim));
    zupelbox::running_mean(v.flat(), sf, f);
    for (int j = 1; j <= fdim; ++j) {
      const double r = ref(j), o = f[static_cast<std::size_t>(j - 1)];
      if (!std::isfinite(r)) {
        ASSERT_EQ(std::isnan(r), std::isnan(o)) << sf << " " << j;
        if (!std::isnan(r)) {
          ASSERT_EQ(r, o);
        }
      } else {
        ASSERT_NEAR(o, r, 1e-12 * std::fabs(r)) << sf << " " << j;
      }
    }
  }
}

}  // namespace
