// Grain size by inverting the scattering model: spectra made by the model
// itself at 30 um come back as 30 um at every point, a search that cannot
// reach its target adds nothing to the waveform's sample, and the
// distribution model agrees with an independent quadrature of the
// single-size model over the log-normal density.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "core/files.h"
#include "core/format.h"
#include "materials/matprop_waves.h"
#include "measurement/scatter_models.h"
#include "measurement/zupelbox_gsinvert.h"
#include "numerics/mathbox_stats.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::split_lines;
using zupelbox::FileTable;
using zupelbox::Four;

constexpr double kT = 1273.0;  // K, austenite

// The moduli the inversion uses for austenite at t.
struct Austenite {
  scatter::Avg3 lame, mulame, ca;
  double dens = 0;
  explicit Austenite(double t) {
    double vel = 0;
    matprop::eldtaust(t, lame, mulame, ca, dens, 0.0, vel);
  }
  double atl(double d, double f) const {
    double atl = 0, atlr = 0, atls = 0, x0l = 0, x0s = 0;
    scatter::cfloat xl;
    scatter::directscat(lame, mulame, ca, dens, kT, 0, d, f, atl, atlr, atls, x0l, x0s, xl);
    return atl;
  }
};

TEST(GrainInversion, SingleSizeModelComesBack) {
  kolva_test::TempTree tree;
  const Austenite aus(kT);
  const int nwf = 3, ndim = 8;
  rt::Array2<double> f, att, di;
  rt::Array1<double> t, ti;
  f.allocate(nwf, ndim);
  att.allocate(nwf, ndim);
  t.allocate(nwf);
  ti.allocate(nwf);
  for (int i = 1; i <= nwf; ++i) {
    t(i) = kT;
    ti(i) = i == 3 ? 100000.0 : 10.0 * i;
    for (int j = 1; j <= ndim; ++j) {
      f(i, j) = (4 + j) * 1e6;
      att(i, j) = aus.atl(30e-6, f(i, j)) + 0.5;
    }
  }
  att(1, 1) = 0.5;        // S/N < 10
  att(1, 2) = 0.0;        // filtered (below the 0.5 subtracted)
  f(1, 3) = 30e6;         // outside the window: filtered
  att(2, ndim) = 1.0e6;   // beyond any size below 300 um: the search ends
  FileTable fil;
  fil(5) = "Zupel/analysis/Grain_size/GS_test.txt";
  Four tig{0, 0, 1e9, 0}, ph{1e6, 20e6, 0, 0}, tg;
  int num1 = -1;
  double sd = 0;
  rt::Array2<double> di_missing;
  FileTable elsewhere = fil;
  elsewhere(5) = "Zupel/analysis/nowhere/GS.txt";
  std::string out = kolva_test::run_fed("", [&] {
    zupelbox::gszupel(elsewhere, f, att, tg, tig, 0, nwf, ndim, t, ti, num1, ph, 0, di_missing, sd, 0);
  });
  EXPECT_NE(out.find("?? The folder Zupel/analysis/nowhere does not exist"), std::string::npos) << out;

  out = kolva_test::run_fed("", [&] {
    zupelbox::gszupel(fil, f, att, tg, tig, 0, nwf, ndim, t, ti, num1, ph, 0, di, sd, 0);
  });
  for (int i = 1; i <= nwf; ++i)
    for (int j = 1; j <= ndim; ++j) {
      const bool used = !(i == 1 && j <= 3) && !(i == 2 && j == ndim);
      if (used) EXPECT_NEAR(di(i, j), 30e-6, 0.05e-6) << i << " " << j;
      else EXPECT_EQ(di(i, j), 0.0) << i << " " << j;
    }
  EXPECT_NE(out.find(">> | Waveform    1 | Filtered   2 | S/N < 10   1 | Used_pts   5 | GS =   30.0 +-   0.0 um"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(" Error : Max. Iteration\n"), std::string::npos);
  // Waveform 2's exhausted search adds no zero to its sample.
  EXPECT_NE(out.find(">> | Waveform    2 | Filtered   0 | S/N < 10   0 | Used_pts   8 | GS =   30.0 +-   0.0 um"),
            std::string::npos)
      << out;
  EXPECT_EQ(num1, 2);  // waveform 3 is at 100000 s
  EXPECT_NE(out.find(" - Total Number of waveform     :    3\n - Rejected (Stderr > 0.1*Ave)  :    1"),
            std::string::npos);
  const auto lines = split_lines(tree.read(fil(5)));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], " Waveform#, Time, Temperature, Grain_size, GS-av_dev, GS+av_dev, GS-2av_dev, GS+2av_dev");
  EXPECT_EQ(lines[2].substr(0, 46), "    2,    20.00000000,  1000.00000000,    30.0");
}

TEST(GrainInversion, DistributionModel) {
  kolva_test::TempTree tree;
  const Austenite aus(kT);
  const double sd = 0.3, dg = 30e-6, f = 10e6;
  double atl1 = 0, x0l = 0, x0s = 0;
  scatter::cfloat xl;
  zupelbox::lognorm(dg, sd, atl1, f, 0, aus.lame, aus.mulame, aus.ca, aus.dens, kT, x0l, x0s, xl);
  // The density is handed ln dg, the mean of ln d.
  double sd_back = 0, mean_back = 0;
  ASSERT_EQ(rt::readl_str(tree.read("Simulations/Density_Func/temp.txt"), sd_back, mean_back), 0);
  EXPECT_DOUBLE_EQ(mean_back, std::log(dg));
  // Independent quadrature: trapezoids in ln d over +-6 spreads.
  double ref = 0;
  const int n = 4000;
  const double lo = std::log(dg) - 6 * sd, hi = std::log(dg) + 6 * sd, h = (hi - lo) / n;
  for (int k = 0; k <= n; ++k) {
    const double u = lo + k * h;
    const double w = std::exp(-std::pow(u - std::log(dg), 2) / (2 * sd * sd)) / (sd * std::sqrt(2 * M_PI));
    ref += (k == 0 || k == n ? 0.5 : 1.0) * h * w * aus.atl(std::exp(u), f);
  }
  EXPECT_NEAR(atl1 / ref, 1.0, 0.15) << atl1 << " " << ref;

  // The inversion with the distribution model finds the median back, and
  // writes beside fil(9) a file named by the spread.
  const int nwf = 1, ndim = 3;
  rt::Array2<double> ff, att, di;
  rt::Array1<double> t, ti;
  ff.allocate(nwf, ndim);
  att.allocate(nwf, ndim);
  t.allocate(nwf);
  ti.allocate(nwf);
  t(1) = kT;
  ti(1) = 5;
  for (int j = 1; j <= ndim; ++j) {
    ff(1, j) = (6 + 3 * j) * 1e6;
    zupelbox::lognorm(dg, sd, atl1, ff(1, j), 0, aus.lame, aus.mulame, aus.ca, aus.dens, kT, x0l, x0s, xl);
    att(1, j) = atl1;
  }
  FileTable fil;
  fil(9) = "Zupel/analysis/Grain_size/GSLN_test.txt";
  Four tig{0, 0, 1e9, 0}, ph{1e6, 20e6, 0, 0}, tg;
  int num1 = 0;
  double spread = 0;
  rt::Array1<double> hve, lambda1, mu, dens1;
  for (auto* v : {&hve, &lambda1, &mu, &dens1}) v->allocate(nwf);
  hve(1) = std::sqrt(aus.lame(3) / aus.dens);
  mu(1) = aus.mulame(3);
  dens1(1) = aus.dens;
  const std::string out = kolva_test::run_fed("0.3\n", [&] {
    zupelbox::gszupel2(fil, ff, att, tg, tig, 0, nwf, ndim, t, ti, num1, ph, 0, di, spread, 1, hve, lambda1, mu,
                       dens1);
  });
  EXPECT_EQ(spread, 0.3);
  EXPECT_EQ(fil(10), "Zupel/analysis/Grain_size/3_GSLN_test.txt");
  for (int j = 1; j <= ndim; ++j) {
    double hi = 0, lo = 0;
    zupelbox::lognorm(di(1, j), sd, hi, ff(1, j), 0, aus.lame, aus.mulame, aus.ca, aus.dens, kT, x0l, x0s, xl);
    zupelbox::lognorm(di(1, j) - 1e-8, sd, lo, ff(1, j), 0, aus.lame, aus.mulame, aus.ca, aus.dens, kT, x0l, x0s, xl);
    // The size found is where the model first reaches the target; bins that
    // drop out as the median moves (near twice the median) make the model
    // step, so that point may lie a little below the median it was made at.
    EXPECT_LT(lo, att(1, j)) << j;
    EXPECT_GE(hi, att(1, j)) << j;
    EXPECT_NEAR(di(1, j) / dg, 1.0, 0.02) << j;
  }
  EXPECT_EQ(num1, 1);
  EXPECT_NE(out.find(">> Create output file Zupel/analysis/Grain_size/3_GSLN_test.txt"), std::string::npos) << out;
  const auto lines = split_lines(tree.read("Zupel/analysis/Grain_size/3_GSLN_test.txt"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], " Waveform#, Time, Temperature, Ave_Grain_size, Sder");
}

TEST(GrainInversion, DensityParametersStayInTheProcess) {
  kolva_test::TempTree tree;
  double sd = 0.5, dg = 0.0;
  mathbox::paramlndist(sd, dg, 0);
  fs::remove(tree.path() / "Simulations/Density_Func/temp.txt");
  EXPECT_DOUBLE_EQ(mathbox::lndist(1.0), 1.0 / (0.5 * 2.5066282746310002));
  // A read back from the file takes what the file holds.
  tree.write("Simulations/Density_Func/temp.txt", " 1.0 0.0\n");
  double s2 = 0, d2 = 0;
  mathbox::paramlndist(s2, d2, 1);
  EXPECT_EQ(s2, 1.0);
  EXPECT_DOUBLE_EQ(mathbox::lndist(1.0), 1.0 / 2.5066282746310002);
}

}  // namespace
