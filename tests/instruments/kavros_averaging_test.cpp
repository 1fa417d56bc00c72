// Ratio averaging and calibration stages of the LIBS kit run, and the
// layouts of their records. Figures and fits run the real gnuplot (and a
// python with numpy for the shot clouds).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/files.h"
#include "core/state_libs.h"
#include "core/text.h"
#include "instruments/kavros_averaging.h"
#include "instruments/kavros_calibration.h"
#include "instruments/kavros_records.h"
#include "instruments/kavros_state.h"
#include "plots/plot_test_support.h"

namespace {

namespace fs = std::filesystem;
namespace sv = state_variables;
namespace rec = kavros::records;

TEST(LibsRecords, LayoutsTable) {
  rec::ShotItems s{};
  s.shot = 6;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {rec::instant_shots_line(1, 2, 0.5, 0.25), "   1   2    0.5000      0.2500\n"},
      {rec::site_line(3, 1.5, 0.125), "   3    1.5000      0.1250\n"},
      {rec::first_sample_head("Sample_00"), "\n\nSample_00\n\n Site Al/Zn_ave    Fe/Zn_ave  \n"},
      {rec::next_sample_head("Sample_00"), "\n\nSample_00\n\n Site  Al/Zn_ave    Fe/Zn_ave  \n\n"},
      {rec::mean_stdv(1, 2, 3, 4), "\nMean    1.0000      2.0000\nStdv    3.0000      4.0000\n"},
      {rec::rejected_list(std::vector<int>{0, 2, 0}), "020"},
      {rec::calibration_row(1, 0.11, 0.01, 10.0), "    1   0.11000   0.01000    ( 10.00) \n"},
      {rec::calibration_head("Al", 1, 0.01, 0.2),
       "\n\nCalibration Al (linear m*libs+p):\nm_al    0.2000\np_al    0.0100\n\nSUMMARY OF RESULTS:\n"
       "Sample  Al(wt%)  Err(wt%)   Err(%)  \n\n"},
      {rec::calibration_head("Fe", 2, 2, 0.5),
       "\n\nCalibration Fe (power b*libs^n):\nb_fe    2.0000\nn_fe    0.5000\nSUMMARY OF RESULTS:\n"
       "Sample  Fe(wt%)  Err(wt%)   Err(%)  \n\n"},
      {rec::calibration_head("Al", 3, 1, 1), ""},
      {rec::aluminium_summary(0.5, 0.05, 10, 2, 3, "003"),
       "\nAluminium:   0.50000  +/-   0.05000 (  10% ) Sites kept :   2/   3\n  Site rejected is not 0 [003]\n"},
      {rec::iron_cloud(0.5, 0.05), "Iron     :   0.50000  +/-   0.05000\n"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
  // 23 words over 24 numbers: AreaTotal runs into the next word.
  std::istringstream head(rec::quantity_head()), line(rec::quantity_line(1.5, s));
  std::vector<std::string> words, numbers;
  for (std::string w; head >> w;) words.push_back(w);
  for (std::string w; line >> w;) numbers.push_back(w);
  EXPECT_EQ(words.size(), 23u);
  EXPECT_EQ(numbers.size(), 24u);
  EXPECT_NE(rec::quantity_head().find("AreaTotalWavelengthCenterAl"), std::string::npos);
  // Percentages: nearest integer, halves away from zero; the undefined ones
  // fill their field with asterisks.
  EXPECT_EQ(rec::percentage(1.25, 100), 1);
  EXPECT_EQ(rec::percentage(-2.5, 100), -3);
  EXPECT_EQ(rec::percentage(2.5, 100), 3);
  EXPECT_NE(rec::aluminium_summary(0, 0, rec::percentage(1, 0), 0, 3, "").find("(****% )"), std::string::npos);
}

// State of one folder of `sites` files of `keep` shots, as one sample.
void sample_state(kolva_test::TempTree& tree, int sites, int keep) {
  sv::n_file_libs = sites;
  sv::nl_libs = keep;
  sv::nc_libs = 4;
  sv::number_of_samples_sites = sites;
  sv::number_of_samples_shots_done = keep;
  sv::number_of_samples_shots_keep = keep;
  sv::number_of_samples = 1;
  sv::number_of_reference_sample = 0;
  sv::number_of_pot_samples = 1;
  sv::numb_method = 6;
  sv::method_average = 1;
  sv::tolerance = 1;
  sv::nb_sites_min = 1;
  sv::number_shots_min = 1;
  sv::num = 1;
  sv::folder_libs.release();
  sv::folder_libs.allocate(1);
  sv::folder_libs(1) = "Bath";
  kavros::allocate_libs_cali();
  const std::string r = tree.path().string() + "/";
  sv::subfoldername = r;
  sv::resultname = r + "Result.txt";
  sv::siteaverage_name = r + "AveragingMethod.txt";
  sv::shots_file(1) = r + "Shots_sample_1.txt";
  sv::shots_file1(1) = r + "Shots_sample_1";
  sv::title_cloud(1) = "Bath Shots sample 1";
  sv::file_libs.allocate(sites);
  for (int f = 1; f <= sites; ++f) sv::file_libs(f) = "Sample_" + std::to_string(f) + ".csv";
}

TEST(LibsAveraging, OutlierSiteIsNamedAndCountedUnderTheReportedMethod) {
  kolva_test::TempTree tree;
  plot_test::PythonWithNumpy python(tree.path() / "pybin");
  if (!python.ok()) GTEST_SKIP() << "no python with numpy";
  sample_state(tree, 3, 4);
  const double al[] = {1.0, 1.1, 5.0}, fe[] = {0.1, 0.11, 0.12};
  std::string shots;
  for (int f = 1; f <= 3; ++f) {
    for (auto* a : {&sv::alzn, &sv::alzn_sm, &sv::alzn_90, &sv::alzn_gau, &sv::alzn_all, &sv::alzn_mean})
      (*a)(f) = al[f - 1];
    for (auto* a : {&sv::fezn, &sv::fezn_sm, &sv::fezn_90, &sv::fezn_gau, &sv::fezn_all, &sv::fezn_mean})
      (*a)(f) = fe[f - 1];
    // Method 2 rejects another site: its own marks must be the ones shown.
    sv::alzn_sm(f) = al[(f * 2 - 2) % 3];
    for (int k = 1; k <= 4; ++k)
      shots += rt::list(k, al[f - 1] + 0.001 * k, fe[f - 1] + 0.0001 * k) + "\n";
  }
  ASSERT_TRUE(rt::write_file(sv::shots_file(1), shots));
  kolva_test::CaptureStdout out;
  const kavros::SiteRejections rej = kavros::sample_stage(1, 1, 3, true);
  const std::string said = out.finish();
  EXPECT_NEAR(sv::ave_alzn(1, 1), 1.05, 1e-12);
  EXPECT_EQ(rej.kept_al[1], 2);
  EXPECT_EQ(rej.kept_al[2], 2);
  EXPECT_NE(said.find("Sites kept :   2/   3\n  Site rejected is not 0 [003]"), std::string::npos) << said;
  EXPECT_NEAR(sv::ave_alzn_all(1, 1), 7.1 / 3, 1e-12);
  EXPECT_NEAR(sv::std_alzn_all(1, 1), 2.2811, 1e-4);
  const std::string result = tree.read("Result.txt");
  EXPECT_NE(result.find("\nMean    2.3667"), std::string::npos) << result;
  EXPECT_NE(result.find("Aluminium:   1.05000  +/-   0.07071 (   7% ) Sites kept :   2/   3"), std::string::npos)
      << result;
  auto avg = rt::read_lines(sv::siteaverage_name);
  ASSERT_TRUE(avg && avg->size() == 1u);
  EXPECT_TRUE(fs::exists(sv::shots_file(1) + ".png"));
  // Method 2 shows its own counts; method 5 the cloud values alone.
  EXPECT_NE(kavros::sample_summary(1, 2, rej, true).find("Sites kept :   2/   3\n  Site rejected is not 0 [020]"),
            std::string::npos);
  const std::string cloud = kavros::sample_summary(1, 5, rej, false);
  EXPECT_EQ(cloud.find("Sites kept"), std::string::npos);
  EXPECT_EQ(cloud.rfind("\nAluminium: ", 0), 0u) << cloud;
  kavros::deallocate_libs_cali();
}

TEST(LibsAveragingDeathTest, EqualShotRatiosStopWithAFailureStatus) {
  kolva_test::TempTree tree;
  sample_state(tree, 1, 5);
  for (int k = 1; k <= 5; ++k) sv::ratios_alzn(k, 1) = 0.5, sv::ratios_fezn(k, 1) = 0.1 * k;
  EXPECT_EXIT(kavros::site_values(1), testing::ExitedWithCode(2), "Sample_1.csv: 0 of 5 Al/Zn shot ratios");
  kavros::deallocate_libs_cali();
}

// Calibration folders: pot samples first, then the references, method 1.
struct CalibCase {
  const char* what;
  int sel_al, sel_fe;
  std::vector<double> alzn, fezn, al_known, fe_known;
  int references;
};

void calibration_state(kolva_test::TempTree& tree, const CalibCase& c) {
  const int ns = static_cast<int>(c.alzn.size());
  sv::number_of_samples = ns;
  sv::number_of_reference_sample = c.references;
  sv::number_of_pot_samples = ns - c.references;
  sv::n_file_libs = ns;
  sv::number_of_samples_sites = 1;
  sv::numb_method = 6;
  sv::method_average = 1;
  sv::sel_al = c.sel_al, sv::sel_fe = c.sel_fe;
  kavros::allocate_libs_cali();
  sv::subfoldername = tree.path().string() + "/";
  sv::resultname = sv::subfoldername + "Result.txt";
  for (int m = 1; m <= 6; ++m) {
    const bool in = m <= ns;
    sv::calibration_reference_first(m) = in ? c.al_known[static_cast<std::size_t>(m - 1)] : 0;
    sv::calibration_reference_second(m) = in ? c.fe_known[static_cast<std::size_t>(m - 1)] : 0;
    sv::ind_calib_used_al(m) = sv::ind_calib_used_fe(m) = in && m > ns - c.references ? 1 : 0;
  }
  for (int m = 1; m <= ns; ++m) {
    sv::ave_alzn(m, 1) = c.alzn[static_cast<std::size_t>(m - 1)];
    sv::ave_fezn(m, 1) = c.fezn[static_cast<std::size_t>(m - 1)];
    sv::std_alzn(m, 1) = sv::std_fezn(m, 1) = 0.001;
  }
}

TEST(LibsCalibration, LawsPredictionsAndTablesTable) {
  const double e = 0.001;  // residuals +e, -2e, +e leave a fitted line unchanged
  const CalibCase cases[] = {
      {"linear", 1, 1, {0.5, 1, 2, 3}, {0.5, 1, 2, 3}, {0.1, 0.21 + e, 0.41 - 2 * e, 0.61 + e},
       {0.1, 0.21 + e, 0.41 - 2 * e, 0.61 + e}, 3},
      {"power", 2, 2, {0.25, 0.04, 0.09, 0.16, 0.36}, {0.25, 0.04, 0.09, 0.16, 0.36},
       {0.9, 0.4004, 0.5988, 0.8008, 1.1988}, {0.9, 0.4004, 0.5988, 0.8008, 1.1988}, 4},
      {"no pot sample", 1, 1, {1, 2, 3}, {1, 2, 3}, {0.21 + e, 0.41 - 2 * e, 0.61 + e},
       {0.21 + e, 0.41 - 2 * e, 0.61 + e}, 3},
      {"no reference", 1, 1, {1, 2}, {1, 2}, {0.2, 0.4}, {0.2, 0.4}, 0},
      {"one reference point", 2, 1, {0.5, 1}, {0.5, 1}, {0.1, 0.2}, {0.1, 0.2}, 1},
  };
  for (const CalibCase& c : cases) {
    kolva_test::TempTree tree;
    calibration_state(tree, c);
    kolva_test::CaptureStdout out;
    kavros::calibration_stage();
    const std::string said = out.finish();
    const int nq = static_cast<int>(c.alzn.size()) - c.references;
    const auto lines = [&](const char* f) { return kolva_test::lines_of(tree.path() / f).size(); };
    EXPECT_EQ(lines("Calibal.txt"), 1u + c.references) << c.what;
    EXPECT_EQ(lines("SamplePotOnCalib.txt"), 1u + nq) << c.what;
    EXPECT_EQ(lines("Allsample1.txt"), 1u + c.alzn.size()) << c.what;
    EXPECT_EQ(tree.read("Allsample1.txt"), tree.read("Allsample2.txt")) << c.what;
    const std::string result = tree.read("Result.txt");
    EXPECT_NE(result.find("Calibration Al"), std::string::npos) << c.what;
    EXPECT_NE(result.find("Calibration Fe"), std::string::npos) << c.what;
    if (c.references < 2) {
      EXPECT_TRUE(std::isnan(sv::cali_al_intercept) && std::isnan(sv::cali_al_slope)) << c.what;
      EXPECT_TRUE(std::isnan(sv::cali_fe_intercept) && std::isnan(sv::cali_fe_slope)) << c.what;
      for (int q = 1; q <= nq; ++q) EXPECT_TRUE(std::isnan(sv::conc_al(q))) << c.what;
      EXPECT_NE(said.find("?? The calibration laws cannot be fitted to " + sv::calibname_al), std::string::npos)
          << said;
      continue;
    }
    EXPECT_EQ(said.find("?? "), std::string::npos) << c.what << said;
    if (c.sel_al == 1) {
      EXPECT_NEAR(sv::cali_al_slope, 0.2, 1e-6) << c.what;
      EXPECT_NEAR(sv::cali_al_intercept, 0.01, 1e-6) << c.what;
    } else {
      EXPECT_NEAR(sv::cali_al_intercept, 2, 5e-3) << c.what;
      EXPECT_NEAR(sv::cali_al_slope, 0.5, 1e-3) << c.what;
    }
    if (nq == 0) {
      EXPECT_NE(result.find("Err(%)  \n\n\n\nCalibration Fe"), std::string::npos) << result;
      continue;
    }
    const double want = c.sel_al == 1 ? 0.11 : 1.0;
    const double tol = c.sel_al == 1 ? 1e-5 : 2e-3;
    EXPECT_NEAR(sv::conc_al(1), want, tol) << c.what;
    EXPECT_NEAR(sv::erroral(1), (want - c.al_known[0]) / c.al_known[0] * 100, 100 * tol / c.al_known[0]) << c.what;
    if (c.sel_al == 1) {
      EXPECT_NE(result.find("    1   0.11000   0.01000    ( 10.00) \n"), std::string::npos) << result;
    }
  }
  kavros::deallocate_libs_cali();
}

TEST(LibsCalibration, SamplesBeyondTheSixEntriesAreNoFitPoints) {
  kolva_test::TempTree tree;
  const CalibCase c{"seven", 1, 1, {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1},
                    {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, 3};
  CalibCase seven = c;
  seven.al_known.push_back(0), seven.fe_known.push_back(0);
  calibration_state(tree, seven);
  kolva_test::CaptureStdout out;
  kavros::calibration_stage();
  const std::string said = out.finish();
  EXPECT_NE(said.find("samples 7 to 7 have none"), std::string::npos) << said;
  EXPECT_EQ(kolva_test::lines_of(tree.path() / "Calibal.txt").size(), 3u);  // samples 5 and 6
  const auto all = kolva_test::lines_of(tree.path() / "Allsample1.txt");
  ASSERT_EQ(all.size(), 8u);
  EXPECT_NE(all[7].find("NaN"), std::string::npos) << all[7];
  kavros::deallocate_libs_cali();
}

}  // namespace
