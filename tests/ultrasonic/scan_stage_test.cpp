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
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "brenok_fixture.h"
#include "common/path_first.h"
#include "common/running.h"
#include "core/files.h"
#include "core/process.h"
#include "core/scratch.h"
#include "ultrasonic/brenok_batch_passes.h"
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

// sha256 of a result file (named as under bin/, found in the test
// program's scratch folder) with the tree's path (the dumps name the
// installation folder) written as <tree> and the scratch folder as bin/;
// "absent" for a missing file.
std::string sum(const kolva_test::TempTree& tree, const std::string& file) {
  auto text = rt::read_file(tree.path() / kolva_test::in_scratch("./" + file));
  if (!text) return "absent";
  const std::string root = tree.path().string();
  for (std::size_t at = 0; (at = text->find(root, at)) != std::string::npos;)
    text->replace(at, root.size(), "<tree>");
  const std::string own = rt::scratch_folder().substr(2) + "/";
  for (std::size_t at = 0; (at = text->find(own, at)) != std::string::npos;)
    text->replace(at, own.size(), "bin/");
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

// The measuring pass of the heat-and-cool example over several threads
// measures what one thread does: the block file, the decay table, every
// value the pass sets and the scratch it leaves for the fits, byte for
// byte, with references and with two echoes. Also when each waveform takes
// a value over from the one before (a gain correction that sets no ratio:
// every thread's chunk is measured again in order), when a waveform is
// missing half way (the pass stops at it) and after STOP (the files hold
// the waveforms measured, in order).
class SingleScanPass : public brenok_test::BrenokTest {
 protected:
  struct Run {
    std::string blocks, decay, log;
    std::map<std::string, std::string> values;
    int ii = 0, stop = 0;
  };

  // Every value the pass sets, as bytes, by name.
  static std::map<std::string, std::string> values() {
    std::map<std::string, std::string> v;
    const auto bytes = [](const auto& a) {
      std::string b;
      for (const auto& x : a.flat()) b.append(reinterpret_cast<const char*>(&x), sizeof x);
      return b;
    };
#define KOLVA_PASS_VALUE(a) v[#a] = bytes(sv::a)
    KOLVA_PASS_VALUE(k_1), KOLVA_PASS_VALUE(k_4), KOLVA_PASS_VALUE(k_5), KOLVA_PASS_VALUE(k_6);
    KOLVA_PASS_VALUE(mean_noise), KOLVA_PASS_VALUE(hcut_2), KOLVA_PASS_VALUE(lcut_2);
    KOLVA_PASS_VALUE(fl_cri_lnoi), KOLVA_PASS_VALUE(fl_cri_bs), KOLVA_PASS_VALUE(att2),
        KOLVA_PASS_VALUE(n_decay);
    KOLVA_PASS_VALUE(max_amplitude_echo), KOLVA_PASS_VALUE(max_amplitude_echo_time),
        KOLVA_PASS_VALUE(fmax_t2);
    KOLVA_PASS_VALUE(ampcor), KOLVA_PASS_VALUE(rms_signal), KOLVA_PASS_VALUE(fact_hpfil);
    KOLVA_PASS_VALUE(mean_noise_f), KOLVA_PASS_VALUE(wave1), KOLVA_PASS_VALUE(fftwav2);
    KOLVA_PASS_VALUE(fftwavnoise), KOLVA_PASS_VALUE(lbr), KOLVA_PASS_VALUE(rbr), KOLVA_PASS_VALUE(lbc);
    KOLVA_PASS_VALUE(rbc), KOLVA_PASS_VALUE(amprat), KOLVA_PASS_VALUE(out1), KOLVA_PASS_VALUE(out2);
    KOLVA_PASS_VALUE(fa), KOLVA_PASS_VALUE(x_decay), KOLVA_PASS_VALUE(y_decay), KOLVA_PASS_VALUE(f);
#undef KOLVA_PASS_VALUE
    std::string scalars;
    for (double x : {sv::fmax, sv::max_amp_rat, sv::tref, sv::gxc, sv::dens, sv::del, sv::lb(1), sv::lb(2),
                     sv::rb(1), sv::rb(2)})
      scalars.append(reinterpret_cast<const char*>(&x), sizeof x);
    v["scalars"] =
        scalars + std::to_string(sv::n8) + " " + std::to_string(sv::n6) + " " + std::to_string(sv::wf);
    return v;
  }

  // The pass with `threads` threads at most, after `change` on the dataset
  // as opened.
  Run pass(int threads, const std::function<void()>& change) {
    tree.write("lib/kolva_settings.txt", "gnuplot_processes = " + std::to_string(threads) + "\n");
    Run r;
    EXPECT_TRUE(
        brenok_test::open_through_menu({example_data::kHeatCoolFolder, {example_data::kHeatCoolAscan}, ""}));
    tree.write(std::string(rt::trim(sv::c_logfile3)), "");
    sv::imet = 2, sv::i_mode_calc = 2, sv::show_decay = 1, sv::stop_status = 0;
    sv::wstart = 1, sv::wend = sv::nwf;
    change();
    brenok::ana_waveform2(0, false);
    r.blocks = tree.read(rt::scratch("tmp/b_Interpol5.txt"));
    r.decay = tree.read(rt::scratch("tmp/exp_decay_batch.txt"));
    r.values = values();
    r.log = tree.read(std::string(rt::trim(sv::c_logfile3)));
    r.ii = sv::ii, r.stop = sv::stop_status;
    return r;
  }
};

// Blocks (each ending in two blank lines) of a block file.
int blocks_in(const std::string& text) {
  const std::vector<std::string> lines = kolva_test::split_lines(text);
  const auto blank = [&lines](std::size_t k) { return rt::trim(lines[k]).empty(); };
  int n = 0;
  for (std::size_t k = 0; k + 1 < lines.size(); ++k)
    if (blank(k) && blank(k + 1) && (k + 2 == lines.size() || !blank(k + 2))) ++n;
  return n;
}

TEST_F(SingleScanPass, ThreadsMeasureAsOne) {
  brenok_test::copy_example(example_data::kHeatCoolFolder, example_data::kHeatCoolFolder,
                            {example_data::kHeatCoolAscan, "HeatCool.dt01", "HeatCool.d01"});
  in_window([&] {
    const auto as_opened = [] {};
    const auto no_ratio = [] { sv::gainrem = 4; };
    int rows = 0;
    const auto short_thickness = [&rows] {
      rows = sv::nwf / 2 + 3;
      const rt::Array1<double> thick = sv::thick;
      sv::thick.release();
      sv::thick.allocate(rows);
      for (int i = 1; i <= rows; ++i) sv::thick(i) = thick(i);
    };
    const struct {
      const char* what;
      std::function<void()> change;
    } cases[] = {{"as opened", as_opened},
                 {"no gain ratio", no_ratio},
                 {"thickness short", short_thickness},
                 {"two echoes", [] { sv::imet = 1, sv::i_mode_calc = 1; }}};
    std::vector<Run> runs;
    for (const auto& c : cases) {
      const Run one = pass(1, c.change), many = pass(8, c.change);
      EXPECT_TRUE(one.blocks == many.blocks) << c.what;
      EXPECT_TRUE(one.decay == many.decay) << c.what;
      for (const auto& [name, bytes] : one.values)
        EXPECT_TRUE(bytes == many.values.at(name)) << c.what << ": " << name;
      EXPECT_EQ(one.log, many.log) << c.what;
      EXPECT_EQ(one.ii, many.ii) << c.what;
      EXPECT_EQ(one.stop, many.stop) << c.what;
      runs.push_back(many);
    }
    const Run& whole = runs[0];
    ASSERT_GT(sv::nwf, 40);
    EXPECT_EQ(blocks_in(whole.blocks), sv::nwf);
    // The pass stopped at the first waveform without a thickness.
    EXPECT_EQ(blocks_in(runs[2].blocks), rows);
    EXPECT_EQ(runs[2].stop, 1);
    EXPECT_NE(runs[2].log.find("Waveform " + std::to_string(rows + 1) + " cannot be analysed"),
              std::string::npos);

    // STOP while the threads measure: the waveforms measured before it, in
    // order, as the whole pass has them. STOP comes at the pass's first poll
    // after the threads start; on a loaded machine (two cores, eight threads)
    // that poll can come after the threads have measured everything, so the
    // pass is run again, up to three times, until STOP lands among them.
    Run stopped;
    for (int attempt = 0; attempt < 3; ++attempt) {
      brenok::forget_stop();
      int polls = 0;
      stopped = pass(8, [&polls] {
        kit::test::on_poll([&polls] {
          if (++polls == 2) brenok::stop_process(0);
        });
      });
      kit::test::on_poll({});
      if (stopped.ii < sv::nwf) break;
    }
    EXPECT_EQ(stopped.stop, 1);
    EXPECT_LT(stopped.ii, sv::nwf);
    EXPECT_EQ(blocks_in(stopped.blocks), stopped.ii - 1);
    EXPECT_EQ(stopped.blocks, whole.blocks.substr(0, stopped.blocks.size()));
  });
}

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
      // The marker is touched just before the sleep starts: STOP once the
      // sleep runs.
      if (presses == 0 && fs::exists(bin / "delay_started") &&
          !(running_at_stop = running_with("sleep 37", tree.path())).empty()) {
        ++presses;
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
