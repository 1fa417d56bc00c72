// The fitting stages of the single scan run as several gnuplot processes:
// the result files of a whole single scan of both example datasets are the
// recorded ones (sha256 sums taken while the stages ran one gnuplot after
// another), with one process and with four. STOP while the decay fits and
// the spectral scripts run side by side ends every gnuplot process.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "brenok_fixture.h"
#include "common/path_first.h"
#include "common/running.h"
#include "core/files.h"
#include "core/process.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_single_scan.h"

namespace {

namespace sv = state_variables;
namespace fs = std::filesystem;

// The files a single scan leaves whose bytes hold its results: the status
// dumps, the fit print files and tables of both spectral scripts, the decay
// table and its print files, the spectra and correlations the fits read.
const char* const kResults[] = {
    "bin/tmp/status_file_batch.txt",
    "bin/tmp/status_file.txt",
    "bin/tmp/b_fitlog.txt",
    "bin/tmp/b_fitlog2.txt",
    "bin/tmp/b_Interpol1.txt",
    "bin/tmp/b_Interpol4.txt",
    "bin/tmp/b_Interpol5.txt",
    "bin/tmp/exp_decay_batch.txt",
    "bin/tmp/exp_decay_batch.txt.out",
    "bin/tmp/exp_decay_batch.txt.out2",
    "bin/tmp/XCorrelation.txt",
    "bin/tmp/attenuation_fit.txt",
};

// sha256 of a result file with the tree's path (the dumps name the
// installation folder) written as <tree>; "absent" for a missing file.
std::string sum(const kolva_test::TempTree& tree, const std::string& file) {
  auto text = rt::read_file(tree.path() / file);
  if (!text) return "absent";
  const std::string root = tree.path().string();
  for (std::size_t at = 0; (at = text->find(root, at)) != std::string::npos;)
    text->replace(at, root.size(), "<tree>");
  const fs::path plain = tree.path() / "sum_input.txt";
  if (!rt::write_file(plain, *text)) return "unwritable";
  int status = 0;
  const std::string out = rt::run_capture({"sha256sum", plain.string()}, &status);
  fs::remove(plain);
  return status == 0 ? out.substr(0, out.find(' ')) : "sha256sum failed";
}

// Recorded sums: "<example> <file> <sum>" lines.
std::map<std::string, std::string> recorded() {
  std::map<std::string, std::string> sums;
  const auto text = rt::read_file(fs::path(KOLVA_SOURCE_DIR) / "tests/ultrasonic/data/single_scan_sums.txt");
  if (!text) return sums;
  for (const std::string& l : kolva_test::split_lines(*text)) {
    const auto b = l.rfind(' ');
    if (b != std::string::npos) sums[l.substr(0, b)] = l.substr(b + 1);
  }
  return sums;
}

struct Example {
  const char* folder;
  std::vector<std::string> files;
  const char* ascan;
  int harm;  // 2: the first spectral script fits (and fails on the first waveform)
};

class SingleScanStages : public brenok_test::BrenokTest,
                         public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(SingleScanStages, ResultFilesAreTheRecordedOnes) {
  const auto [which, processes] = GetParam();
  const Example examples[] = {
      {example_data::kHeatCoolFolder,
       {example_data::kHeatCoolAscan, "HeatCool.dt01", "HeatCool.d01"},
       example_data::kHeatCoolAscan,
       2},
      {example_data::kPlateFolder, {"Plate_01.ascan", "Plate.dt01", "Plate.d01"}, "Plate_01.ascan", 1},
  };
  const Example& ex = examples[which];
  tree.write("lib/kolva_settings.txt", "gnuplot_processes = " + std::to_string(processes) + "\n");
  brenok_test::copy_example(ex.folder, ex.folder, ex.files);
  in_window([&] {
    ASSERT_TRUE(brenok_test::open_through_menu({ex.folder, {ex.ascan}, ""}));
    // Both fitting stages on: the decay fits and the spectral scripts.
    sv::imet = 2, sv::i_mode_calc = 2, sv::gsmet = 2, sv::show_decay = 1, sv::harm = ex.harm;
    sv::wstart = 1, sv::wend = sv::nwf;
    brenok::batch_calc2_m1(0);
    EXPECT_EQ(sv::status_soft, "Calculation completed");
  });
  const auto sums = recorded();
  std::string now;
  for (const char* f : kResults) {
    const std::string key = std::string(ex.folder) + " " + f, got = sum(tree, f);
    now += key + " " + got + "\n";
    const auto it = sums.find(key);
    EXPECT_TRUE(it != sums.end() && it->second == got) << key << " with " << processes << " processes";
  }
  // What to record when the results change on purpose.
  if (HasFailure()) std::printf("Sums now:\n%s", now.c_str());
  // The processes' pieces are all gone.
  EXPECT_EQ(kolva_test::piece_files(tree.path() / "bin"), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Examples, SingleScanStages,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Values(1, 4, 8)));

using kolva_test::running_with;

// The echo spacings take long (their gnuplot waits in a child of its own);
// STOP comes while they and the spectral scripts run: every process ends,
// with what it started, the decay values stay as they were and the scan
// does not complete.
class SingleScanStop : public brenok_test::BrenokTest {};

TEST_F(SingleScanStop, WhileDecayAndSpectralFitsRunSideBySide) {
  tree.write("lib/kolva_settings.txt", "gnuplot_processes = 4\n");
  const fs::path bin = tree.path() / "fakebin";
  tree.write(
      "fakebin/gnuplot",
      "#!/bin/sh\ncase \"$1\" in *gnu_delay_dec_batch*) touch \"${0%/*}/delay_started\"; sleep 37;; esac\n"
      "PATH=${PATH#*:} exec gnuplot \"$@\"\n");
  ASSERT_EQ(chmod((bin / "gnuplot").c_str(), 0755), 0);
  kolva_test::PathFirst path(bin);
  brenok_test::copy_example(example_data::kHeatCoolFolder, example_data::kHeatCoolFolder,
                            {example_data::kHeatCoolAscan, "HeatCool.dt01", "HeatCool.d01"});
  int presses = 0;
  std::vector<std::string> running_at_stop;
  in_window([&] {
    ASSERT_TRUE(
        brenok_test::open_through_menu({example_data::kHeatCoolFolder, {example_data::kHeatCoolAscan}, ""}));
    sv::imet = 2, sv::i_mode_calc = 2, sv::gsmet = 2, sv::show_decay = 1, sv::harm = 1;
    sv::wstart = 1, sv::wend = sv::nwf;
    kit::test::on_poll([&] {
      if (presses == 0 && fs::exists(bin / "delay_started")) {
        ++presses;
        running_at_stop = running_with("sleep 37", tree.path());
        sv::time_decay_1.fill(7.0), sv::delay_dec.fill(7.0);
        brenok::stop_process(0);
      }
    });
    brenok::batch_calc2_m1(0);
    kit::test::on_poll({});
    EXPECT_EQ(presses, 1);
    EXPECT_NE(sv::status_soft, "Calculation completed");
    // (The plot that ends the scan fits the waveform it shows again.)
    for (int i = sv::wstart; i <= sv::wend; ++i) {
      if (i == sv::wf) continue;
      EXPECT_EQ(sv::time_decay_1(i), 7.0) << i;
      EXPECT_EQ(sv::delay_dec(i), 7.0) << i;
    }
  });
  EXPECT_EQ(running_at_stop.size(), 1u);
  EXPECT_EQ(kolva_test::still_running("sleep 37", tree.path()), std::vector<std::string>{});
  EXPECT_EQ(kolva_test::still_running("gnu_scr/", tree.path()), std::vector<std::string>{});
  EXPECT_EQ(kolva_test::piece_files(tree.path() / "bin"), std::vector<std::string>{});
}

}  // namespace
