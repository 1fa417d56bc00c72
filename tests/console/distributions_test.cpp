// Attenuation of grain-size distributions and along simulated evolutions:
// the fraction series and its rescaling, the fitted f^3 coefficient (and a
// failed fit), the two-size mixture, the transformation and the normalised
// aluminium table, the grain-growth hand-over, the spectrum names, and the
// merge of a spectrum table with grain sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/console_run.h"
#include "common/path_first.h"
#include "common/test_tree.h"
#include "console/calcbox_distributions.h"
#include "console/calcbox_evolution.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "materials/texture_average.h"
#include "measurement/scatter_models.h"
#include "plots/gnuplot_scatter_figs.h"

namespace {

using kolva_test::NoDisplay;
using kolva_test::run_fed;

namespace fs = std::filesystem;

// Commas become spaces and each word goes through strtod, which also reads "NaN"; extracting a
// double from the stream would stop there. A word that is no number gives 0 instead of an error,
// so callers check the count of values or pick rows that hold numbers.
std::vector<double> comma_numbers(const std::string& line) {
  std::string s = line;
  for (char& c : s)
    if (c == ',') c = ' ';
  std::istringstream in(s);
  std::vector<double> v;
  std::string w;
  while (in >> w) v.push_back(std::strtod(w.c_str(), nullptr));
  return v;
}

// The file's path is relative to the temporary tree. The index into the result is the line number
// from 0, so in a table with one header line, row n is element n.
std::vector<std::string> lines(const kolva_test::TempTree& t, const std::string& rel) {
  return kolva_test::split_lines(t.read(rel));
}

// The degenerate case of the rescaling: with no spread between the largest and smallest fraction
// there is no range to divide by. The run reports this and still writes its table, with every
// fraction 1.
TEST(FractionSeries, EqualDistributionsGiveTheFirstFractionAndNoRange) {
  kolva_test::TempTree tree;
  const std::string same = "1 3.0 0.4\n2 3.0 0.4\n3 3.0 0.4\n";
  for (const char* f : {"input_d0.txt", "input_d1.txt", "input_d.txt"}) tree.write(std::string("Data/SIMUL/Density_Func/") + f, same);
  const std::string out = run_fed("", calcbox::calcul11b);
  EXPECT_NE(out.find("?? The fraction does not change"), std::string::npos);
  const auto o = lines(tree, "Data/SIMUL/Density_Func/output_d01.txt");
  // Three input times give two rows, as the first time gets no row of its own.
  ASSERT_EQ(o.size(), 2u);
  EXPECT_EQ(comma_numbers(o[0])[1], 1.0);
  EXPECT_EQ(comma_numbers(o[1])[1], 1.0);
  // Equal distributions: every k fits as well, the first (0.001) is taken.
  const auto fd = calcbox::lognormal_density(3.0, 0.4);
  EXPECT_EQ(calcbox::best_fraction(fd, fd, fd), 0.001);
}

// The fraction may only fall along the series. At time 40 the population is the initial one again
// and a fresh fit would give 1, but the value reached at time 30 is kept.
TEST(FractionSeries, RisingFractionIsHeldAndRescaled) {
  kolva_test::TempTree tree;
  const std::string dir = "Data/SIMUL/Density_Func/";
  tree.write(dir + "input_d0.txt", "1 3.0 0.3\n2 3.0 0.3\n3 3.0 0.3\n4 3.0 0.3\n");
  tree.write(dir + "input_d1.txt", "1 4.5 0.3\n2 4.5 0.3\n3 4.5 0.3\n4 4.5 0.3\n");
  // Initial, initial, final, initial again: the fraction 1, 1, 0.001, held at 0.001.
  tree.write(dir + "input_d.txt", "10 3.0 0.3\n20 3.0 0.3\n30 4.5 0.3\n40 3.0 0.3\n");
  const std::string out = run_fed("", calcbox::calcul11b);
  EXPECT_EQ(out.find("?? "), std::string::npos);
  const auto o = lines(tree, dir + "output_d01.txt");
  ASSERT_EQ(o.size(), 3u);
  // Expected after rescaling the range 0.001 to 1 onto 0 to 1: at 20 the fraction 1 stays 1, at 30
  // and 40 the held 0.001 becomes 0. Time 10 has no row.
  const double fp[3] = {1.0, 0.0, 0.0}, time[3] = {20, 30, 40};
  const auto b = lines(tree, dir + "bparam.txt");
  ASSERT_EQ(b.size(), 3u);
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(comma_numbers(o[j])[0], time[j]);
    EXPECT_NEAR(comma_numbers(o[j])[1], fp[j], 1e-12) << j;
    EXPECT_NEAR(comma_numbers(b[j])[1], fp[j], 1e-12) << j;
  }
  // F' = 1 is the initial population, 0 the final one.
  EXPECT_NEAR(comma_numbers(b[0])[2], calcbox::cubic_coefficient(calcbox::lognormal_density(3.0, 0.3)), 1e-12);
  EXPECT_NEAR(comma_numbers(b[1])[2], calcbox::cubic_coefficient(calcbox::lognormal_density(4.5, 0.3)), 1e-10);
  EXPECT_EQ(lines(tree, dir + "spectrum.txt").size(), 300u);
}

// Only the first of the three input files exists. The run must stop at the second, by name, and
// leave no output table behind.
TEST(FractionSeries, MissingSeriesIsNamed) {
  kolva_test::TempTree tree;
  tree.write("Data/SIMUL/Density_Func/input_d0.txt", "1 3 0.3\n2 3 0.3\n");
  const std::string out = run_fed("", calcbox::calcul11b);
  EXPECT_NE(out.find("?? ./Data/SIMUL/Density_Func/input_d1.txt cannot be read."), std::string::npos);
  EXPECT_FALSE(fs::exists(tree.path() / "Data/SIMUL/Density_Func/output_d01.txt"));
}

// One step is run twice, first with the real gnuplot doing the fit and then with one that fails.
// The spectrum file's name carries the step's mean 3 and deviation 0.3.
TEST(DistributionSpectrum, FittedCoefficientAndFailedFit) {
  kolva_test::TempTree tree;
  NoDisplay nd;
  const std::string dir = "Data/SIMUL/Density_Func/";
  tree.write(dir + "input.txt", "5 3 0.3\n");
  run_fed("", [] { calcbox::calcul11({}, {}, {}, 0, 0, 0); });
  const auto spectrum = lines(tree, dir + "Att_dis_DG= 0.30E+01_SD= 0.30E+00.txt");
  ASSERT_EQ(spectrum.size(), 1001u);
  const auto last = comma_numbers(spectrum[1000]);
  // On a pure f^3 curve attenuation / f^3 is the same at every frequency, so the last row alone
  // gives the coefficient the fit has to find.
  const double b_true = last[1] / (last[0] * last[0] * last[0]);
  const auto o = lines(tree, dir + "output.txt");
  ASSERT_EQ(o.size(), 1u);
  const auto v = comma_numbers(o[0]);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0], 5.0);
  EXPECT_NEAR(v[3], b_true, 1e-6 * b_true);

  // gnuplot fails: the step's b is not a number and the step is named.
  fs::create_directories(tree.path() / "fakebin");
  // Stands in for gnuplot and fails at once. It needs the execute permission set below, or the
  // search along PATH would pass over it to the installed program.
  tree.write("fakebin/gnuplot", "#!/bin/sh\nexit 1\n");
  fs::permissions(tree.path() / "fakebin/gnuplot", fs::perms::owner_all);
  kolva_test::PathFirst pf(tree.path() / "fakebin");
  const std::string out = run_fed("", [] { calcbox::calcul11({}, {}, {}, 0, 0, 0); });
  EXPECT_NE(out.find("?? Step 1: the f^3 fit failed; b is written as NaN."), std::string::npos);
  const auto o2 = lines(tree, dir + "output.txt");
  // Still one row after the second run: the table is written anew, not appended to, and the failed
  // step keeps its row.
  ASSERT_EQ(o2.size(), 1u);
  EXPECT_TRUE(std::isnan(comma_numbers(o2[0])[3]));
}

// The answers are the two sizes, 50 and 20, and then 100 percent for the first. The second
// population is then empty, a limit in which the mixture is known without a calculation.
TEST(TwoSizes, WholeFractionOfTheFirstSize) {
  kolva_test::TempTree tree;
  NoDisplay nd;
  matprop::Avg3 lame, mulame, ca;
  double dens = 0;
  texture::dirmatprop(1, 873.0, lame, mulame, ca, dens);
  const std::string out =
      run_fed("50 20\n100\n", [&] { calcbox::calcul10(lame, mulame, ca, dens, 873.0, 0); });
  EXPECT_NE(out.find(" Number Fraction 1      : 100.000 %"), std::string::npos);
  EXPECT_NE(out.find(" Number density 2       :  0.0000E+00 m-3"), std::string::npos);
  const std::string name = "Data/SIMUL/Two_sizes_grains/DG1= 0.50000000D+02 DG2= 0.20000000D+02 FRAC= 1.0.txt";
  const auto l = lines(tree, name);
  ASSERT_EQ(l.size(), 1011u);
  for (int i : {11, 500, 1010}) {
    const auto v = comma_numbers(l[i]);
    ASSERT_EQ(v.size(), 4u);
    // Exact equality is meant: with weights 1 and 0 the mixture column must repeat the first
    // size's column digit for digit.
    EXPECT_EQ(v[3], v[1]);
  }
}

TEST(Transformation, TablesOfThreeHundredSteps) {
  kolva_test::TempTree tree;
  NoDisplay nd;
  matprop::Avg3 lame, mulame, ca;
  double dens = 0, t = 0;
  int geo = 0;
  run_fed("800\n0\n100\n20\n", [&] { calcbox::calcul7(lame, mulame, ca, dens, t, geo); });
  // The temperature typed as 800 degrees Celsius comes back through the reference in kelvin: 800 +
  // 273 = 1073.
  EXPECT_EQ(t, 1073.0);
  const std::string dir = "Data/SIMUL/transg2a/";
  for (const char* f : {"frac_time.txt", "Diam_time.txt", "Att_time.txt", "Atot_time.txt"})
    EXPECT_EQ(lines(tree, dir + f).size(), 301u) << f;
  const auto fr = lines(tree, dir + "frac_time.txt");
  // Compared as text, so the number format is held too. The values follow exp(-t^2): at t = 0.01
  // it is 0.99990000, and the remainder 1 - exp(-0.0001) is 0.000099995.
  EXPECT_EQ(fr[1], " 0.10000000E-01, 0.99990000E+00, 0.99995000E-04");
  // Row 300 is t = 3, hence exp(-9), about 1.234E-04. Eight printed digits round it by at most
  // 5e-12, which the tolerance 1e-11 covers.
  EXPECT_NEAR(comma_numbers(fr[300])[1], std::exp(-9.0), 1e-11);
  const auto at = lines(tree, dir + "Att_time.txt");
  EXPECT_LT(comma_numbers(at[1])[3], 1e-9);  // ferrite: small fraction of tiny grains
  // Guards the check above: a table of nothing but zeros would pass the upper bound.
  EXPECT_GT(comma_numbers(at[1])[1], 0.0);
}

TEST(NormalisedAluminium, BornAndNewtonColumns) {
  kolva_test::TempTree tree;
  NoDisplay nd;
  run_fed("", calcbox::calcul9);
  const auto l = lines(tree, "Data/SIMUL/Numeric_sol/Long_waves_Attenuation.txt");
  ASSERT_EQ(l.size(), 1001u);
  EXPECT_EQ(l[0], " X0L, BORN, NEWTON");
  matprop::Avg3 lame, mulame, ca;
  double dens = 0;
  texture::dirmatprop(3, 1000.0, lame, mulame, ca, dens);
  double atl = 0, r = 0, s = 0, x0l = 0, x0s = 0;
  scatter::cfloat xl;
  // Recalculates row 500 directly. Its frequency is 10^(4 + 0.006 * 500) = 1e7, and the other
  // arguments must match those calcul9 uses for its table.
  scatter::directscat(lame, mulame, ca, dens, 1000.0, 0, 1e-5, std::pow(10.0, 4.0 + 0.006 * 500), atl, r, s, x0l, x0s, xl);
  const auto v = comma_numbers(l[500]);
  EXPECT_NEAR(v[0], x0l, 1e-7 * x0l);
  EXPECT_NEAR(v[1], xl.imag(), 1e-7 * std::abs(xl.imag()));
  EXPECT_TRUE(std::isfinite(v[2]));
}

TEST(GrainGrowth, WithoutTheSeriesNothingIsCalculated) {
  kolva_test::TempTree tree;
  // No thermal cycle to grow the grains along.
  fs::remove(tree.path() / "MAP_VAPH/vaph/GG_DISS/temp_prof.txt");
  const std::string out = run_fed("0\n", calcbox::calcul8);
  EXPECT_NE(out.find(" Step 1: Grain growth CALCBOX \n"), std::string::npos);
  EXPECT_NE(out.find("No austenite grain-growth series"), std::string::npos);
  EXPECT_FALSE(fs::exists(tree.path() / "Data/SIMUL/grngro/RG_vs_Time.txt"));
}

// Up to 99 the name is cut to a fixed length, so 9 keeps its closing bracket and 10 loses it. Cut
// the same way, 100 to 109 would all end in "(10" and overwrite the spectrum of step 10; from 100
// on the name is therefore written in full.
TEST(GrainGrowth, SpectrumNamesStayUniqueBeyondNinetyNineSteps) {
  const std::pair<int, const char*> table[] = {{1, "./Data/SIMUL/grngro/Attspectrum_(1)"},
                                               {9, "./Data/SIMUL/grngro/Attspectrum_(9)"},
                                               {10, "./Data/SIMUL/grngro/Attspectrum_(10"},
                                               {99, "./Data/SIMUL/grngro/Attspectrum_(99"},
                                               {100, "./Data/SIMUL/grngro/Attspectrum_(100).txt"},
                                               {101, "./Data/SIMUL/grngro/Attspectrum_(101).txt"}};
  for (const auto& [p, name] : table) EXPECT_EQ(gnuplot::grngro_spectrum_name(p), name) << p;
}

// A spectrum row is joined to the grain row whose third value equals its first. The rows of key 3
// need not stand together: the last of them comes after rows of other keys.
TEST(SpectrumMerge, KeysVelocityAndWrittenRows) {
  kolva_test::TempTree tree;
  tree.write(rt::scratch("tmp/Grain_Size.txt"), "header\n1 1000 3 7 5\n2 20 0.4 8 6\n3 25 9 0.5 2\n");
  tree.write(rt::scratch("tmp/Attenuation_Spectrum.txt"),
             "3 1.0 10\n3 2.0 12.5\n0.4 1.0 4\n5 1.0 2\n3 3.0 15\n9 1.0 1\n");
  // The material is global state shared with the other tests. It is put back before the first
  // ASSERT, since a failing ASSERT leaves the test at once and would skip the restore.
  const int saved = state_variables::mat;
  state_variables::mat = 0;
  std::string out = run_fed("", calcbox::build_attenuation_grain_stanke);
  EXPECT_NE(out.find("?? No material"), std::string::npos);
  EXPECT_FALSE(fs::exists(tree.path() / rt::scratch("tmp/Attenuation_Grain_Stanke.txt")));
  state_variables::mat = 2;
  out = run_fed("", calcbox::build_attenuation_grain_stanke);
  state_variables::mat = saved;
  const auto l = lines(tree, rt::scratch("tmp/Attenuation_Grain_Stanke.txt"));
  // Key 3 (three rows); key 0.4 truncates to 0, and so does the fifth value
  // (column 4 of the grain row) of key 9; key 5 has no grain row.
  ASSERT_EQ(l.size(), 3u);
  const double vel = 5807 - 0.64794 * 1273;
  // The third value is the attenuation less that of the key's first row: 10, 12.5 and 15 become 0,
  // 2.5 and 5. The last two, 7 and 5, are copied from the grain row.
  const double expect[3][6] = {{3, 1.0, 0.0, vel, 7, 5}, {3, 2.0, 2.5, vel, 7, 5}, {3, 3.0, 5.0, vel, 7, 5}};
  for (int i = 0; i < 3; ++i) {
    const auto v = comma_numbers(l[i]);
    ASSERT_EQ(v.size(), 6u);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(v[k], expect[i][k], 1e-9) << i << "," << k;
  }
}

}  // namespace
