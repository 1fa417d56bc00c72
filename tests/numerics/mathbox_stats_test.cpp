// Sample moments against numpy, the log-normal density and its parameter
// file, and the distribution model's tables: file names, records, the grid,
// and bin probabilities summed against the closed-form distribution function.
#include "numerics/mathbox_stats.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

#include "common/test_tree.h"
#include "array_values.h"

namespace {

using kolva_test::split_lines;

using numerics_test::array_of;

TEST(Moment, SmallSamples) {
  struct Case {
    rt::Array1<double> data;
    double ave, adev, var, sdev, skew, curt;
  } cases[] = {
      {array_of({1, 2, 3, 4}), 2.5, 1.0, 5.0 / 3.0, 1.2909944487358056, 0.0, 10.25 / (4 * 25.0 / 9.0) - 3},
      // numpy: mean, mean |s|, var(ddof=1), sum s^3/(n sdev^3), sum s^4/(n var^2) - 3
      {array_of({1, 2, 2, 3, 10}), 3.6, 2.56, 13.300000000000002, 3.646916505762094, 0.9737755689985598,
       -1.0364565549211378},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.data.size());
    double ave, adev, sdev, var, skew, curt;
    mathbox::moment(c.data, n, ave, adev, sdev, var, skew, curt);
    EXPECT_NEAR(ave, c.ave, 1e-15);
    EXPECT_NEAR(adev, c.adev, 1e-15);
    EXPECT_NEAR(var, c.var, 1e-14);
    EXPECT_NEAR(sdev, c.sdev, 1e-15);
    EXPECT_NEAR(skew, c.skew, 1e-15);
    EXPECT_NEAR(curt, c.curt, 1e-14);
    double a2, ad2, sd2, v2, sk2, cu2;
    mathbox::moment2(c.data, n, a2, ad2, sd2, v2, sk2, cu2);
    EXPECT_EQ(a2, ave);
    EXPECT_EQ(cu2, curt);
  }
}

TEST(Lndist, DensityThroughTheParameterFile) {
  kolva_test::TempTree tree;
  double sd = 1.0, dg = 0.0;
  mathbox::paramlndist(sd, dg, 0);
  EXPECT_EQ(tree.read("Simulations/Density_Func/temp.txt"),
            "   1.0000000000000000        0.0000000000000000     \n");
  EXPECT_NEAR(mathbox::lndist(1.0), 0.3989422804014327, 1e-16);
  sd = 0.5;
  dg = 1.0;
  mathbox::paramlndist(sd, dg, 0);
  EXPECT_NEAR(mathbox::lndist(std::exp(1.0)), 0.29352532634747985, 1e-16);
  double s = 0, d = 0;
  mathbox::paramlndist(s, d, 1);
  EXPECT_EQ(s, 0.5);
  EXPECT_EQ(d, 1.0);
  // Any other code only opens and closes the file (a missing one is not made).
  std::filesystem::remove("Simulations/Density_Func/temp.txt");
  mathbox::paramlndist(s, d, 7);
  EXPECT_FALSE(std::filesystem::exists("Simulations/Density_Func/temp.txt"));
}

struct Model {
  rt::Array1<double> dg, sd, w, d, frac, vit;
  rt::Array2<double> fd, vi, norm;
  rt::Array1<std::string> fil1;
  Model(double dg1, double sd1, double w1) {
    dg = array_of({dg1});
    sd = array_of({sd1});
    w = array_of({w1});
    frac = array_of({1.0});
    d.allocate(1000);
    vit.allocate(1000);
  }
  std::string console;
  void run(int dist) {
    kolva_test::CaptureStdout cap;
    mathbox::log_tarvik(dg, sd, w, d, fd, 1, frac, dist, vi, vit, norm, fil1);
    console = cap.finish();
  }
};

TEST(LogTarvik, LogNormalTables) {
  kolva_test::TempTree tree;
  Model m(std::log(50.0), 2.5, 0.0);
  m.run(1);
  EXPECT_EQ(std::count(m.console.begin(), m.console.end(), '\n'), 1000);
  EXPECT_NEAR(m.d(1), 0.010139113630966565, 1e-17);
  EXPECT_NEAR(m.d(1000), 1e4, 1e-9);
  // Bin probabilities from d(1) to 1e4 um sum to the closed-form
  // Phi(z(1e4)) - Phi(z(d1)) (python math.erf).
  EXPECT_NEAR(m.norm(1, 1), 0.9826333088007451, 2e-7);
  EXPECT_NEAR(m.norm(1, 3), m.norm(1, 1), 1e-12);
  EXPECT_EQ(m.vi(1, 1), 0.0);
  EXPECT_EQ(m.vit(500), m.vi(1, 500));
  EXPECT_GT(m.vi(1, 500), 0.0);
  EXPECT_GT(m.norm(1, 2), 0.0);
  EXPECT_NEAR(m.fd(1, 500) * m.d(500) * 2.5 * 2.5066282746310002,
              std::exp(-std::pow(std::log(m.d(500)) - std::log(50.0), 2) / (2 * 2.5 * 2.5)), 1e-13);

  const std::string suffix = mathbox::nom;
  EXPECT_EQ(suffix, "DG= 0.39E+01_SD= 0.25E+01.txt");
  EXPECT_EQ(m.fil1(2), "./Simulations/Density_Func/LOGNORMAL_FD" + suffix);
  EXPECT_EQ(m.fil1(4), "./Simulations/Density_Func/LOGNORMAL_VI" + suffix);
  const auto fdl = split_lines(tree.read("Simulations/Density_Func/LOGNORMAL_FD" + suffix));
  ASSERT_EQ(fdl.size(), 1002u);
  EXPECT_EQ(fdl[0], "Parameter for calculation:");
  EXPECT_EQ(fdl[1], " D(um) FD(1)");
  EXPECT_EQ(fdl[2].substr(0, 17), " 0.10139113E-01, ");  // gfortran: real(d(1)) with E15.8
  EXPECT_EQ(fdl[2].size(), 32u);
  EXPECT_EQ(fdl[1001].substr(0, 17), " 0.10000000E+05, ");
  EXPECT_EQ(split_lines(tree.read("Simulations/Density_Func/LOGNORMAL_NI" + suffix))[1], " D(um) ND(1)");
  EXPECT_EQ(split_lines(tree.read("Simulations/Density_Func/LOGNORMAL_VI" + suffix)).size(), 1002u);
  // The parameter file holds the last mode's parameters.
  double s = 0, g = 0;
  mathbox::paramlndist(s, g, 1);
  EXPECT_EQ(s, 2.5);
}

TEST(LogTarvik, NamesForTheExampleParameters) {
  kolva_test::TempTree tree;
  Model m(3.5, 0.4, 0.0);
  m.run(1);
  EXPECT_TRUE(std::filesystem::exists("Simulations/Density_Func/LOGNORMAL_FDDG= 0.35E+01_SD= 0.40E+00.txt"));
  EXPECT_TRUE(std::filesystem::exists("Simulations/Density_Func/LOGNORMAL_NIDG= 0.35E+01_SD= 0.40E+00.txt"));
  EXPECT_NEAR(m.norm(1, 1), 1.0, 1e-6);
}

TEST(LogTarvik, NormalModelFillsItsGridAndBins) {
  kolva_test::TempTree tree;
  Model m(3000.0, 0.0, 1000.0);  // mean 3000 um, standard deviation 500 um
  m.run(2);
  EXPECT_EQ(mathbox::nom, "DG= 0.30E+04_W= 0.10E+04.txt");
  // The diameter column is the grid itself, not the last abscissa of a bin.
  EXPECT_NEAR(m.d(1), 9.999990000000224, 1e-12);
  EXPECT_NEAR(m.d(2), 19.999980000000448, 1e-12);
  EXPECT_NEAR(m.d(1000), 9999.990000000224, 1e-9);
  // Bin probabilities sum to Phi((d1000 - 3000)/500) - Phi((d1 - 3000)/500).
  EXPECT_NEAR(m.norm(1, 1), 0.999999998884312, 1e-9);
  EXPECT_NEAR(m.fd(1, 600),
              std::exp(-0.5 * std::pow((m.d(600) - 3000) / 500, 2)) / (500 * std::sqrt(2 * M_PI)), 1e-15);
  const auto fdl = split_lines(tree.read("Simulations/Density_Func/LOGNORMAL_FD" + mathbox::nom));
  ASSERT_EQ(fdl.size(), 1002u);
  EXPECT_EQ(fdl[2].substr(0, 17), " 0.99999905E+01, ");
}

TEST(LogTarvik, MissingFolderIsReported) {
  kolva_test::TempTree tree;
  std::filesystem::remove_all("Simulations");
  Model m(3.5, 0.4, 0.0);
  m.run(1);
  EXPECT_TRUE(m.fd.allocated());
  EXPECT_EQ(m.console, "");
}

}  // namespace
