// Shot clouds: 2,000 shots around a known centre binned by the generated
// python program (a python with numpy first on PATH), the cloud centre and
// spread at both thresholds checked against a weighted computation over the
// same histogram file, and the figures; a shot table named with '"' and '\'.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/format.h"
#include "core/scratch.h"
#include "figs_test_support.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_shots.h"
#include "plots/gnuplot_stats_figs.h"

namespace {

namespace fs = std::filesystem;
using figs_test::image;
using kolva_test::TempTree;

// 2,000 shots (4 sites of 500) around (0.20, 0.05) from a fixed generator.
std::string shot_table() {
  unsigned long long s = 12345;
  auto uniform = [&s]() {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return ((s >> 11) + 0.5) / 9007199254740992.0;
  };
  std::string t;
  for (int i = 0; i < 2000; ++i) {
    const double r = std::sqrt(-2 * std::log(uniform())), a = 2 * std::numbers::pi * uniform();
    t += rt::fmt("(I5,2F12.6)", i % 500, 0.20 + 0.01 * r * std::cos(a), 0.05 + 0.004 * r * std::sin(a));
  }
  return t;
}

// Centre and spread over the cells above the threshold, read from the
// histogram file with its empty lines.
std::vector<double> weighted(const fs::path& histogram, double threshold) {
  double W = 0, wx = 0, wy = 0, n = 0;
  std::vector<std::array<double, 3>> cells;
  for (const auto& l : kolva_test::lines_of(histogram)) {
    double x, y, w;
    if (std::sscanf(l.c_str(), "%lf %lf %lf", &x, &y, &w) != 3 || !(w > threshold)) continue;
    cells.push_back({x, y, w});
    W += w, wx += w * x, wy += w * y, n += 1;
  }
  const double cx = wx / W, cy = wy / W;
  double sx = 0, sy = 0;
  for (const auto& c : cells) sx += c[2] * (c[0] - cx) * (c[0] - cx), sy += c[2] * (c[1] - cy) * (c[1] - cy);
  return {cx, cy, std::sqrt(sx / (W * (n - 1) / n)), std::sqrt(sy / (W * (n - 1) / n))};
}

TEST(GnuplotShots, CloudOfTwoThousandShotsAtBothThresholds) {
  TempTree tree;
  plot_test::PythonWithNumpy py(tree.path() / "pybin");
  if (!py.ok()) GTEST_SKIP() << "no python with numpy";
  const std::string table = "kit/Density/Shots \"s\\1\".txt";
  tree.write(table, shot_table());
  tree.write("kit/RawShots/Shots_sample_1.txt", "");  // the image folder
  const std::vector<double> mean{9, 0.2, 0.2, 0.2, 0.2}, dev{9, 0.01, 0.01, 0.01, 0.01},
      fmean{9, 0.05, 0.05, 0.05, 0.05}, fdev{9, 0.004, 0.004, 0.004, 0.004};
  double c[4] = {};
  ASSERT_EQ(gnuplot::gnu_shots_values(table, "kit/RawShots/Shots_sample_1", 4, 600, 500, 2, 5, mean, dev,
                                      fmean, fdev, c[0], c[1], c[2], c[3]),
            gnuplot::run_ok);
  EXPECT_EQ(image("kit/RawShots/Shots_sample_1_AlZnShots.png"), "PNG 1800x1300");
  EXPECT_EQ(image("kit/RawShots/Shots_sample_1_FeZnShots.png"), "PNG 1800x1300");
  EXPECT_GE(figs_test::find_line(kolva_test::lines_of(rt::scratch("gnu_scr/libs_shots_plot.sh")),
                                 "set multiplot layout    1,4"),
            0);
  const fs::path histogram = table + ".histogram";
  const auto at02 = weighted(histogram, static_cast<double>(0.2f));
  EXPECT_NEAR(c[0], 0.20, 0.002);
  EXPECT_NEAR(c[1], 0.05, 0.002);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(c[k], at02[k], 1e-9) << k;
  EXPECT_GT(c[2], 0.001);

  // The table without empty lines holds every cell.
  const auto with_empty = kolva_test::lines_of(histogram),
             without = kolva_test::lines_of(table + ".histogram1");
  EXPECT_EQ(without.size(),
            static_cast<std::size_t>(std::count_if(with_empty.begin(), with_empty.end(),
                                                   [](const std::string& l) { return !l.empty(); })));

  const std::string program = tree.read(rt::scratch("gnu_scr/histogram.py"));
  EXPECT_NE(program.find("data_file = "), std::string::npos);
  EXPECT_NE(program.find("\nx_resolution, y_resolution = "), std::string::npos);

  tree.write("kit/AveragingMethod.txt", "0.199 0.2 0.201 0.2 0.05 0.05 0.051 0.049 7\n");
  double d[4] = {};
  EXPECT_EQ(gnuplot::gnu_shots_values1(table, "kit/AveragingMethod.txt", 2, 5, mean, dev, fmean, fdev, d[0],
                                       d[1], d[2], d[3], 1, "Bath \"A\" 2018", 0.2, 0.05),
            gnuplot::run_ok);
  const auto at04 = weighted(histogram, static_cast<double>(0.4f));
  EXPECT_NEAR(d[0], 0.20, 0.002);
  EXPECT_NEAR(d[1], 0.05, 0.002);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(d[k], at04[k], 1e-9) << k;
  EXPECT_EQ(image(table + ".png"), "PNG 800x800");
}

TEST(GnuplotShots, CloudStatisticsOfAHandMadeTable) {
  TempTree tree;
  // Cells above 0.2: (1,2,1), (3,2,0.5) -> W 1.5, centre (5/3, 2), spread
  // sqrt((1*(2/3)^2 + 0.5*(4/3)^2) / (1.5 * 1/2)) = sqrt(16/9).
  tree.write("h1", "1 2 1\n3 2 0.5\n5 5 0.2\n");
  const auto c = gnuplot::shot_cloud("h1", static_cast<double>(0.2f));
  EXPECT_NEAR(c.alzn_cloud, 5.0 / 3, 1e-15);
  EXPECT_EQ(c.fezn_cloud, 2.0);
  EXPECT_NEAR(c.alzn_cloud_std, 4.0 / 3, 1e-15);
  EXPECT_EQ(c.fezn_cloud_std, 0.0);
  // One cell: zero over zero; none: nothing.
  EXPECT_TRUE(std::isnan(gnuplot::shot_cloud("h1", 0.6).alzn_cloud_std));
  EXPECT_TRUE(std::isnan(gnuplot::shot_cloud("h1", 1.0).alzn_cloud));
  EXPECT_TRUE(std::isnan(gnuplot::shot_cloud("missing", 0.2).alzn_cloud));
}

TEST(GnuplotShots, RatiosThatSpanNoHistogramAreRefusedWithoutRunningPython) {
  TempTree tree;
  plot_test::FakeGnuplot gp(tree.path() / "fake");
  plot_test::ScopedEnv path("PATH", (tree.path() / "fake").string() + ":/usr/bin:/bin");
  // Negative ratios put the upper bound below the lower one: the wrapping
  // loops of the histogram program would never end.
  tree.write("neg.txt", "1 -0.2 -0.05\n2 -0.21 -0.06\n");
  tree.write("empty.txt", "");
  const std::vector<double> v{0.1};
  for (std::string t : {"neg.txt", "empty.txt"}) {
    double c[4] = {1, 1, 1, 1};
    kolva_test::CaptureStdout out;
    EXPECT_EQ(gnuplot::gnu_shots_values(t, "img", 1, 1, 2, 1, 1, v, v, v, v, c[0], c[1], c[2], c[3]),
              gnuplot::run_no_result);
    EXPECT_NE(out.finish().find("no shot ratios that span a histogram"), std::string::npos);
    for (double x : c) EXPECT_TRUE(std::isnan(x));
  }
  EXPECT_FALSE(fs::exists(rt::scratch("gnu_scr/histogram.py")));
}

}  // namespace
