// The LIBS calibration kit run on the example root end to end, with the
// real gnuplot and a python with numpy: every table and figure of the
// result tree, the fitted laws and the pot samples' predicted contents.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/time_bound.h"
#include "core/files.h"
#include "core/state_libs.h"
#include "core/text.h"
#include "instruments/kavros_kit.h"
#include "libs_fixture.h"
#include "plots/plot_test_support.h"

namespace {

namespace fs = std::filesystem;
namespace sv = state_variables;
using namespace example_data;

std::vector<std::string> lines(const fs::path& p) { return kolva_test::lines_of(p); }

int numbers_on(const std::string& line) {
  std::istringstream in(line);
  int n = 0;
  for (double x; in >> x;) ++n;
  return n;
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

std::string spectrum_name(int m, int t) {
  char name[64];
  std::snprintf(name, sizeof name, kLibsNameFormat, m, t);
  return name;
}

// The tables of a result tree (figures left out), by relative name.
std::map<std::string, std::string> tables(const fs::path& r) {
  std::map<std::string, std::string> t;
  for (const auto& e : fs::recursive_directory_iterator(r))
    if (e.is_regular_file() && e.path().extension() == ".txt")
      t[fs::relative(e.path(), r).string()] = rt::read_file(e.path()).value_or("");
  return t;
}

std::string run_kit() {
  kolva_test::feed_stdin("1 1\ngo\n");
  kolva_test::CaptureStdout out;
  kavros::libs_kit(0);
  return out.finish();
}

TEST(LibsKit, ExampleRootGivesEveryTableAndTheKnownLaws) {
  libs_test::LibsTree tree;
  plot_test::PythonWithNumpy python(tree.path() / "pybin");
  if (!python.ok()) GTEST_SKIP() << "no python with numpy";
  tree.copy_example();
  const std::string said = run_kit();
  ASSERT_NE(said.find("Analysing in : "), std::string::npos) << said;
  EXPECT_EQ(said.find("?? "), std::string::npos) << said;
  const fs::path r = tree.root / kLibsFolder / "RESULTS_AritAve_example";

  const std::string result = rt::read_file(r / ("Result_" + std::string(kLibsFolder) + ".txt")).value_or("");
  EXPECT_EQ(count(result, "\nMean "), kLibsSamples);
  EXPECT_EQ(count(result, "\nStdv "), kLibsSamples);
  EXPECT_EQ(count(result, "Aluminium: "), kLibsSamples);
  EXPECT_EQ(count(result, "Iron     : "), kLibsSamples);
  EXPECT_EQ(count(result, "Calibration Al (power b*libs^n):"), 1);
  EXPECT_EQ(count(result, "Calibration Fe (linear m*libs+p):"), 1);
  // Each sample's block is headed by the name of its first file.
  EXPECT_EQ(count(result, "\n\n" + spectrum_name(1, 1).substr(0, 16) + "\n\n Site Al/Zn_ave    Fe/Zn_ave  \n"), 1)
      << result;
  for (int m = 2; m <= kLibsSamples; ++m)
    EXPECT_EQ(count(result, "\n\n" + spectrum_name(m, 1).substr(0, 16) + "\n\n Site  Al/Zn_ave    Fe/Zn_ave  \n"), 1)
        << m << result;
  EXPECT_EQ(count(result, ") \n"), 2 * 3);  // three rows per law, cut after ") "

  const auto quantity = lines(r / "RawShots/QuantitySpectrum.txt");
  ASSERT_EQ(quantity.size(), 181u);
  for (std::size_t k = 1; k < quantity.size(); ++k) ASSERT_EQ(numbers_on(quantity[k]), 24) << quantity[k];
  EXPECT_EQ(lines(r / "RawShots/InstantAverageShots.txt").size(), 205u);
  EXPECT_EQ(lines(r / "RawShots/InstantAverageSites.txt").size(), 25u);
  for (int m = 1; m <= kLibsSamples; ++m) {
    const auto shots = lines(r / ("Density/Shots_sample_" + std::to_string(m) + ".txt"));
    ASSERT_EQ(shots.size(), 30u) << m;
    for (const auto& l : shots) ASSERT_EQ(numbers_on(l), 23) << l;
  }
  for (const char* el : {"Al", "Fe"}) {
    int tabs = 0, pngs = 0;
    for (const auto& e : fs::directory_iterator(r / "Distribution" / el)) {
      if (e.path().extension() == ".txt") {
        ++tabs;
        EXPECT_EQ(lines(e.path()).size(), 42u) << e.path();
      }
      if (e.path().extension() == ".png") ++pngs;
    }
    EXPECT_EQ(tabs, 12) << el;
    EXPECT_GE(pngs, 12) << el;
  }
  for (int m = 1; m <= kLibsSamples; ++m)
    for (int t = 1; t <= kLibsSites; ++t) {
      const std::string n = spectrum_name(m, t);
      const fs::path all = r / "Spectrum" / ("Spect_All_" + n + ".txt");
      if (t == 1) EXPECT_EQ(lines(all).size(), 2049u) << n;
      else EXPECT_FALSE(fs::exists(all)) << n;
      const fs::path single = r / "Spectrum" / ("Spect_Single_" + n + ".txt");
      EXPECT_EQ(lines(single).size(), 2059u) << n;
      EXPECT_TRUE(fs::exists(single.string() + "_shot6.png")) << n;
    }
  EXPECT_EQ(lines(r / "Calibal.txt").size(), 4u);
  EXPECT_EQ(lines(r / "Calibfe.txt").size(), 4u);
  EXPECT_TRUE(fs::exists(r / "Fit_values.txt"));
  EXPECT_EQ(lines(r / "SamplePotOnCalib.txt").size(), 4u);
  EXPECT_EQ(lines(r / "Allsample1.txt").size(), 7u);
  EXPECT_EQ(rt::read_file(r / "Allsample1.txt"), rt::read_file(r / "Allsample2.txt"));
  EXPECT_EQ(lines(r / "AveragingMethod.txt").size(), 1u);
  for (const auto& e : fs::directory_iterator(r))
    EXPECT_FALSE(e.path().filename().string().starts_with("backGnd_")) << e.path();

  // Laws: Al c = 1.2 x^0.5, Fe c = 0.8 x + 0.005, compared over the
  // reference contents; pot predictions against the known contents.
  const std::string calib = rt::read_file(r / "Calibal.txt").value_or("") + rt::read_file(r / "Calibfe.txt").value_or("");
  for (int m = 4; m <= 6; ++m) {
    const double xa = al_ratio_of(kLibsAl[static_cast<std::size_t>(m - 1)]);
    const double xf = fe_ratio_of(kLibsFe[static_cast<std::size_t>(m - 1)]);
    EXPECT_NEAR(sv::cali_al_intercept * std::pow(xa, sv::cali_al_slope), 1.2 * std::sqrt(xa),
                0.02 * 1.2 * std::sqrt(xa))
        << calib;
    EXPECT_NEAR(sv::cali_fe_slope * xf + sv::cali_fe_intercept, 0.8 * xf + 0.005, 0.02 * (0.8 * xf + 0.005));
  }
  const auto pot = lines(r / "SamplePotOnCalib.txt");
  for (int q = 1; q <= 3; ++q) {
    std::istringstream in(pot[static_cast<std::size_t>(q)]);
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_NEAR(v[4], kLibsAl[static_cast<std::size_t>(q - 1)], 0.03 * kLibsAl[static_cast<std::size_t>(q - 1)]);
    EXPECT_NEAR(v[5], kLibsFe[static_cast<std::size_t>(q - 1)], 0.03 * kLibsFe[static_cast<std::size_t>(q - 1)]);
  }

  // A second run takes the cache and writes the same tables.
  ASSERT_TRUE(fs::exists(tree.root / kLibsFolder / "raw_libsCaliKit.dat"));
  const auto first = tables(r);
  run_kit();
  EXPECT_EQ(tables(r), first);
}

TEST(LibsKit, OddFolderNameAndAFileAfterTheLastSample) {
  libs_test::LibsTree tree;
  plot_test::PythonWithNumpy python(tree.path() / "pybin");
  if (!python.ok()) GTEST_SKIP() << "no python with numpy";
  tree.copy_example();
  // The kit renames the blank to "_"; the star and the semicolon stay.
  const fs::path folder = tree.root / "Bath *;A", kept = tree.root / "Bath_*;A";
  fs::rename(tree.root / kLibsFolder, folder);
  fs::copy_file(folder / spectrum_name(1, 1), folder / spectrum_name(7, 2));
  libs_test::set_time(folder / spectrum_name(7, 2), kLibsTime0 + 3600);
  ASSERT_TRUE(rt::write_file(folder / "backGnd_mine.txt", "x\n"));
  ASSERT_TRUE(rt::write_file(tree.root / "backGnd_root.txt", "x\n"));
  const std::string said = run_kit();
  const fs::path r = kept / "RESULTS_AritAve_example";
  EXPECT_NE(said.find("?? Bath_*;A: " + spectrum_name(7, 2) + " come after the last complete sample of 2 sites"),
            std::string::npos)
      << said;
  EXPECT_EQ(lines(r / "RawShots/QuantitySpectrum.txt").size(), 181u);
  EXPECT_EQ(lines(r / "Allsample1.txt").size(), 7u);
  EXPECT_FALSE(fs::exists(r / "Spectrum" / ("Spect_Single_" + spectrum_name(7, 2) + ".txt")));
  for (const auto& e : fs::directory_iterator(r))
    EXPECT_FALSE(e.path().filename().string().starts_with("backGnd_")) << e.path();
  EXPECT_TRUE(fs::exists(kept / "backGnd_mine.txt"));
  EXPECT_TRUE(fs::exists(tree.root / "backGnd_root.txt"));
}

// Links planted in the result folder are refused by name; what they point
// at keeps its bytes and the links stay links.
TEST(LibsKit, LinksInTheResultFolderAreNotWrittenThrough) {
  libs_test::LibsTree tree;
  plot_test::PythonWithNumpy python(tree.path() / "pybin");
  if (!python.ok()) GTEST_SKIP() << "no python with numpy";
  tree.copy_example();
  const fs::path r = tree.root / kLibsFolder / "RESULTS_AritAve_example";
  const std::vector<std::string> planted = {"Calib_config.ini",
                                            "LIBSCalibrationSolide.ini",
                                            "Density/Shots_sample_1.txt",
                                            "RawShots/QuantitySpectrum.txt",
                                            "Result_" + std::string(kLibsFolder) + ".txt",
                                            "calib_plot.png"};
  for (std::size_t k = 0; k < planted.size(); ++k) {
    const fs::path victim = tree.write("victims/" + std::to_string(k), "precious\n");
    fs::create_directories((r / planted[k]).parent_path());
    fs::create_symlink(victim, r / planted[k]);
  }
  const std::string said = run_kit();
  for (const std::string& p : {planted[0], planted[1]})
    EXPECT_NE(said.find(p + " is a symbolic link; it is not replaced"), std::string::npos) << p << said;
  for (std::size_t k = 2; k < 5; ++k)
    EXPECT_NE(said.find(planted[k] +
                        " is a symbolic link; it is not replaced: the earlier file is left as it was."),
              std::string::npos)
        << planted[k] << said;
  EXPECT_NE(said.find("calib_plot.png is a symbolic link: the calibration figures are not drawn"),
            std::string::npos)
      << said;
  for (std::size_t k = 0; k < planted.size(); ++k) {
    EXPECT_EQ(tree.read("victims/" + std::to_string(k)), "precious\n") << planted[k];
    EXPECT_TRUE(fs::is_symlink(r / planted[k])) << planted[k];
  }
  // The tables without a link in their place are written as ever.
  EXPECT_EQ(lines(r / "Density/Shots_sample_2.txt").size(), 30u);
  EXPECT_EQ(lines(r / "RawShots/InstantAverageSites.txt").size(), 25u);
}

// Too few shots survive: the kit stops, and what it had written stays as the
// lines were written (the head of the result file, the shot lines); a folder
// that held a good run is told which of its results are that run's.
TEST(LibsKit, AStopLeavesWhatWasWrittenAndNamesOlderResults) {
  libs_test::LibsTree tree;
  plot_test::PythonWithNumpy python(tree.path() / "pybin");
  if (!python.ok()) GTEST_SKIP() << "no python with numpy";
  tree.copy_example();
  const fs::path ini = tree.root / kLibsFolder / "LIBSCalibrationSolide.ini";
  const fs::path r = tree.root / kLibsFolder / "RESULTS_AritAve_example";
  const fs::path result = r / ("Result_" + std::string(kLibsFolder) + ".txt");
  const auto stopped_run = [&] {
    // The stop ends the program: the run goes in a child, its console into a file.
    const fs::path said = tree.path() / "said.txt";
    const kolva_test::Bounded b = kolva_test::within_seconds(300, [&] {
      std::fflush(stdout);
      if (!std::freopen(said.c_str(), "w", stdout)) return 99;
      kolva_test::feed_stdin("1 1\ngo\n");
      kavros::libs_kit(0);
      return 0;
    });
    EXPECT_TRUE(b.in_time);
    EXPECT_EQ(b.status, 2);
    return rt::read_file(said).value_or("");
  };
  auto settings = lines(ini);
  const std::string good_ini = rt::read_file(ini).value_or("");
  ASSERT_TRUE(settings[19].starts_with("NbShotsMin")) << settings[19];
  settings[19] = "NbShotsMin     99";
  std::string strict;
  for (const auto& l : settings) strict += l + "\n";
  ASSERT_TRUE(rt::write_file(ini, strict));

  std::string said = stopped_run();
  EXPECT_NE(said.find("Not enough laser shots kept for Al ratio"), std::string::npos) << said;
  EXPECT_EQ(rt::read_file(result).value_or(""), "\n\n" + spectrum_name(1, 1).substr(0, 16) +
                                                     "\n\n Site Al/Zn_ave    Fe/Zn_ave  \n")
      << said;
  // The head, the kept shots of the first site and the two blank lines after
  // them.
  EXPECT_EQ(lines(r / "RawShots/InstantAverageShots.txt").size(), 3u + kLibsShotsKeep) << said;
  EXPECT_EQ(said.find("results of an earlier run"), std::string::npos) << said;

  // A good run, then the same stop over its results.
  ASSERT_TRUE(rt::write_file(ini, good_ini));
  run_kit();
  ASSERT_TRUE(fs::exists(r / "Calibal.txt"));
  ASSERT_TRUE(rt::write_file(ini, strict));
  said = stopped_run();
  EXPECT_NE(said.find("results of an earlier run that this stopped run did not replace ("), std::string::npos)
      << said;
  EXPECT_NE(said.find("Calibal.txt"), std::string::npos) << said;
  EXPECT_EQ(lines(r / "RawShots/InstantAverageShots.txt").size(), 3u + kLibsShotsKeep);
}

// Figures are drawn from this run's tables only: a sample's shot table and a
// mean spectrum that cannot be replaced (their owner made the earlier ones
// read-only, as a full disk or a quota would refuse them) leave the earlier
// tables as they were, and the figures that would draw them are not drawn,
// each said in one line.
TEST(LibsKit, FiguresOfTablesNotWrittenAreNotDrawn) {
  libs_test::LibsTree tree;
  plot_test::PythonWithNumpy python(tree.path() / "pybin");
  if (!python.ok()) GTEST_SKIP() << "no python with numpy";
  tree.copy_example();
  const fs::path r = tree.root / kLibsFolder / "RESULTS_AritAve_example";
  const fs::path shots = r / "Density/Shots_sample_1.txt";
  const fs::path spectrum = r / "Spectrum" / ("Spect_All_" + spectrum_name(1, 1) + ".txt");
  for (const fs::path& p : {shots, spectrum}) {
    fs::create_directories(p.parent_path());
    ASSERT_TRUE(rt::write_file(p, "an earlier run's table\n"));
    fs::permissions(p, fs::perms::owner_read | fs::perms::group_read);
  }
  const std::string said = run_kit();
  EXPECT_EQ(count(said, "?? The figures of sample 1 are not drawn: their tables are not all written."), 1)
      << said;
  EXPECT_EQ(count(said, "?? The figures of sample 2 are not drawn"), 0) << said;
  EXPECT_EQ(count(said, "?? The calibration figures are not drawn: their tables are not all written."), 1)
      << said;
  for (const fs::path& p : {shots, spectrum})
    EXPECT_EQ(rt::read_file(p).value_or(""), "an earlier run's table\n");
  EXPECT_FALSE(fs::exists(shots.string() + ".png"));
  EXPECT_TRUE(fs::exists(r / "Density/Shots_sample_2.txt.png"));
  EXPECT_FALSE(fs::exists(r / "calib_plot.png"));
}

TEST(LibsKit, NoFolderChosenReturnsToTheMenu) {
  libs_test::LibsTree tree;
  tree.copy_example();
  kolva_test::feed_stdin("");
  kolva_test::CaptureStdout out;
  kavros::libs_kit(0);
  EXPECT_NE(out.finish().find("?? End of input: no folder chosen."), std::string::npos);
  EXPECT_FALSE(fs::exists(tree.root / kLibsFolder / "RESULTS_AritAve_example"));
}

// A result folder that is a link leading out of the sample folder is
// refused before anything is written: nothing appears behind the link.
TEST(LibsKit, AResultFolderLeadingOutOfTheSampleIsRefused) {
  libs_test::LibsTree tree;
  tree.copy_example();
  const fs::path elsewhere = tree.path() / "elsewhere";
  fs::create_directories(elsewhere);
  const fs::path r = tree.root / kLibsFolder / "RESULTS_AritAve_example";
  fs::create_directory_symlink(elsewhere, r);
  const std::string said = run_kit();
  EXPECT_NE(said.find("leads outside the folder " + (tree.root / kLibsFolder).string() +
                      " through the symbolic link " + r.string()),
            std::string::npos)
      << said;
  EXPECT_TRUE(fs::is_empty(elsewhere));
}

// Each folder of the result tree in turn is a link leading out of the sample
// folder: the pass is refused in one line naming the link before anything is
// made or written, and nothing appears behind the link (neither the tables
// nor the figures gnuplot and python would draw from them).
TEST(LibsKit, AResultSubFolderLeadingOutIsRefusedOnce) {
  for (const std::string sub :
       {"RawShots", "Density", "Distribution", "Distribution/Al", "Distribution/Fe", "Spectrum"}) {
    SCOPED_TRACE(sub);
    libs_test::LibsTree tree;
    plot_test::PythonWithNumpy python(tree.path() / "pybin");
    if (!python.ok()) GTEST_SKIP() << "no python with numpy";
    tree.copy_example();
    const fs::path r = tree.root / kLibsFolder / "RESULTS_AritAve_example";
    const fs::path elsewhere = tree.path() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories((r / sub).parent_path());
    fs::create_directory_symlink(elsewhere, r / sub);
    const std::string said = run_kit();
    EXPECT_EQ(count(said, "through the symbolic link " + (r / sub).string()), 1) << said;
    EXPECT_EQ(count(said, "?? "), 1) << said;
    EXPECT_TRUE(fs::is_empty(elsewhere)) << fs::directory_iterator(elsewhere)->path();
    EXPECT_FALSE(fs::exists(r / ("Result_" + std::string(kLibsFolder) + ".txt")));
  }
}

}  // namespace
