// The single scan on a real X display (xvfb-run): the heat-and-cool example
// loaded through OPEN (FLTK clicks) opens the Setting window; with the scan
// type "Single" chosen, SUBMIT clicked through FLTK runs the scan to
// "Calculation completed" with the bar at 100 and accepted points in the
// Grain size graph; STOP clicked while the scan runs (from the kit's poll
// hook, as a user would) ends it early.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <string>

#include "brenok_fixture.h"
#include "core/scratch.h"
#include "ultrasonic/brenok_result_graphs.h"

namespace {

using namespace brenok_test;
namespace kt = kit::test;

struct Outcome {
  bool settings = false, submitted = false, stop_clicked = false;
  std::string status;
  double bar = -1.0;
  int flag_batch = -1, running = -1;
  int graph = 0, accepted = 0;
  std::size_t batch_lines = 0;
  int nwf = 0;
  int polls = 0, batch_polls = 0, rejected = 0;
  int sized = 0;  // waveforms of the hold (t > 990 C) with a grain size
};

// Loads the heat-and-cool example through OPEN, chooses "Single" in the
// Setting window the load opens and clicks SUBMIT; with `stop`, STOP is
// clicked at the first poll of the single scan's passes (the read-back's
// threshold search before them runs passes of its own).
Outcome run_single_scan(bool stop) {
  Outcome o;
  kolva_test::TempTree tree;
  const std::string title =
      "KOLVA single scan walk-through " + std::to_string(getpid()) + (stop ? " stop" : "");
  prepare_on_screen_start(tree);
  copy_example(example_data::kHeatCoolFolder, "steel_heat_cool",
               {example_data::kHeatCoolAscan, "HeatCool.dt01", "HeatCool.d01"});
  build_main_window(title, 0, 50);

  kt::on_loop(title, [&](int) {
    script_open({"steel_heat_cool", {example_data::kHeatCoolAscan}, ""}, true);
    kt::on_loop("SETTINGS", [&](int) {
      o.settings = true;
      o.nwf = sv::nwf;
      ASSERT_TRUE(kt::choose(sv::id_scan_calc, 1));  // "Single"
      ASSERT_EQ(sv::i_scan_calc, 1);
      ASSERT_TRUE(kt::choose(sv::id_choose_graph2, 10));  // Grain size
      if (stop)
        kt::on_poll([&] {
          ++o.polls;
          if (sv::i_flag_batch == 1) ++o.batch_polls;
          if (!o.stop_clicked && sv::submit_clicked == 1 && sv::i_flag_batch == 1)
            o.stop_clicked = kt::click(sv::i_stop_process);
        });
      o.submitted = kt::click(sv::i_deep_option_ok);
      kt::on_poll({});
      kit::poll();
      o.status = std::string(rt::trim(sv::status_soft));
      o.bar = kt::value(sv::id_progress);
      o.flag_batch = sv::i_flag_batch;
      o.running = sv::run_in_progress;
      o.graph = brenok::last_graph.graph;
      o.accepted = brenok::last_graph.accepted;
      o.rejected = brenok::last_graph.rejected;
      for (int wf = 1; wf <= sv::nwf; ++wf)
        if (sv::t(wf) > 990.0 && sv::gs_m1(wf) > 0.0 && std::isfinite(sv::gs_m1(wf))) ++o.sized;
      o.batch_lines = kolva_test::split_lines(tree.read(rt::scratch("tmp/status_file_batch.txt"))).size();
    });
    ASSERT_TRUE(kt::click(sv::i_open));
    kit::poll();
  });
  kit::wgfin();
  leave_real_display();
  return o;
}

TEST(SingleScanOnScreen, SubmitRunsToCompletionWithGrainSizes) {
  if (const char* why = use_real_display()) GTEST_SKIP() << why;
  const Outcome o = run_single_scan(false);
  ASSERT_TRUE(o.settings);
  EXPECT_EQ(o.nwf, example_data::kHeatCoolShots);
  EXPECT_TRUE(o.submitted);
  EXPECT_EQ(o.status, "Calculation completed");
  EXPECT_EQ(o.bar, 100.0);
  EXPECT_EQ(o.flag_batch, 0);
  EXPECT_EQ(o.running, 0);
  EXPECT_EQ(o.graph, 10);
  EXPECT_GT(o.sized, 5);
  // Accepted points drawn in the Grain size graph: the waveforms of the
  // 1000 C hold at least.
  EXPECT_GT(o.accepted, 5) << o.rejected << " rejected";
}

TEST(SingleScanOnScreen, StopDuringTheScanEndsIt) {
  if (const char* why = use_real_display()) GTEST_SKIP() << why;
  const Outcome o = run_single_scan(true);
  ASSERT_TRUE(o.settings);
  EXPECT_TRUE(o.submitted);
  EXPECT_TRUE(o.stop_clicked) << o.polls << " polls, " << o.batch_polls << " in the batch";
  EXPECT_NE(o.status, "Calculation completed");
  EXPECT_LT(o.bar, 100.0);
  EXPECT_EQ(o.flag_batch, 0);
  EXPECT_EQ(o.running, 0);
  // The passes wrote fewer status lines than a whole scan (102 a waveform).
  EXPECT_LT(o.batch_lines, 102u * static_cast<std::size_t>(o.nwf));
}

}  // namespace
