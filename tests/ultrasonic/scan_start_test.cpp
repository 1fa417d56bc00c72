// SUBMIT: the guards, the order of the single scan's steps with the result
// arrays they see, the summary line under a fixed tick, SUBMIT pressed
// during a scan, STOP before the passes, the other scan types, and a single scan of the example
// plate with the window's own procedures.
#include <cstdint>
#include <string>
#include <vector>

#include "brenok_fixture.h"
#include "example_data/example_data.h"
#include "ultrasonic/brenok_redraw.h"
#include "ultrasonic/brenok_result_graphs.h"
#include "ultrasonic/brenok_scan_start.h"

namespace {

using brenok_test::BrenokTest;
namespace sv = state_variables;

// Tick source returning the given counts in turn (the last one repeated).
class FixedTicks {
 public:
  FixedTicks(std::vector<std::int64_t> counts, std::int64_t rate) : counts_(std::move(counts)) {
    rt::set_ticks(
        [this] {
          const std::int64_t v = counts_[std::min(next_, counts_.size() - 1)];
          ++next_;
          return v;
        },
        rate);
  }
  ~FixedTicks() { rt::set_ticks({}); }

 private:
  std::vector<std::int64_t> counts_;
  std::size_t next_ = 0;
};

// The steps replaced by recorders; a loaded synthetic dataset of 5
// waveforms with the range 2..4.
class ScanStart : public BrenokTest {
 protected:
  void SetUp() override {
    BrenokTest::SetUp();
    sv::flag = 1, sv::dataset_complete = 1, sv::err_dtfile = 0;
    sv::nwf = 5, sv::wstart = sv::wf1 = 2, sv::wend = 4, sv::wf = 3;
    sv::echo = 1, sv::lcut = 2.0, sv::hcut = 10.0, sv::i_scan_calc = 1;
    auto record = [this](const char* name) { return [this, name](int) { calls.push_back(name); }; };
    brenok::ScanSteps& s = brenok::scan_steps();
    s.readback = record("readback");
    s.complete = record("complete");
    s.reference_gain = [this](int) {
      calls.push_back("gain");
      EXPECT_EQ(sv::submit_clicked, 1);
    };
    s.single_batch = [this](int) {
      calls.push_back("batch");
      EXPECT_EQ(sv::i_deep_scan_running2, 0);
      if (during_batch) during_batch();
    };
    s.grading = [this](int) {
      calls.push_back("grading");
      EXPECT_EQ(sv::i_deep_scan_running2, 1);
      EXPECT_EQ(sv::mm_scan, 1);
      // Fresh one-row arrays over all waveforms, all 0.
      for (auto* a : {&sv::dc_fl_cri_ligh, &sv::dc_fl_cri_sync, &sv::dc_fl_cri_bs, &sv::dc_fl_cri_fit,
                      &sv::dc_fl_cri_lnoi, &sv::dc_fl_cri_cal, &sv::d_confidence, &sv::d_bp_scan,
                      &sv::d_gs_scan, &sv::d_conf_scan}) {
        EXPECT_EQ(a->extent(1), 1);
        EXPECT_EQ(a->extent(2), std::max(sv::nwf, 0));
        for (double v : a->flat()) EXPECT_EQ(v, 0.0);
      }
      EXPECT_EQ(sv::frac_freq.extent(1), 1);
      for (auto* a : {&sv::deep_bp, &sv::deep_gs, &sv::deep_d_confidence})
        EXPECT_EQ(a->extent(1), std::max(sv::nwf, 0));
      EXPECT_EQ(sv::ind_d_conf.extent(1), std::max(sv::nwf, 0));
      sv::wf = sv::wend;
    };
    s.export_results = [this](int) {
      calls.push_back("export");
      EXPECT_EQ(sv::i_deep_scan_running2, 1);
      sv::good_waveform = accepted;
    };
  }
  void TearDown() override {
    brenok::reset_scan_steps();
    BrenokTest::TearDown();
  }
  std::vector<std::string> calls;
  std::function<void()> during_batch;
  int accepted = 2;
};

TEST_F(ScanStart, GuardsLeaveEverythingAsItWas) {
  struct Case {
    const char* what;
    int flag, submit_clicked, run_in_progress, dataset_complete;
  };
  for (const Case& c : {Case{"no dataset", 0, 0, 0, 1}, Case{"scan running", 1, 1, 0, 1},
                        Case{"load stopped half way", 1, 0, 0, 0}}) {
    sv::flag = c.flag, sv::submit_clicked = c.submit_clicked, sv::run_in_progress = c.run_in_progress;
    sv::dataset_complete = c.dataset_complete;
    sv::status_soft = "before";
    const std::vector<std::string> log = log_lines();
    brenok::scan_start(0);
    EXPECT_TRUE(calls.empty()) << c.what;
    EXPECT_EQ(sv::status_soft, "before") << c.what;
    EXPECT_EQ(log_lines(), log) << c.what;
    EXPECT_EQ(sv::submit_clicked, c.submit_clicked) << c.what;
  }
}

TEST_F(ScanStart, SingleScanStepsAndSummaryUnderAFixedTick) {
  FixedTicks ticks({1000, 1000 + 2500000}, 1000000);  // 2.5 s at a microsecond tick
  const std::size_t before = log_lines().size();
  brenok::scan_start(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"readback", "gain", "batch", "grading", "export"}));
  EXPECT_EQ(sv::status_soft, "Single scan starting ...");  // held without trailing blanks
  EXPECT_EQ(sv::submit_clicked, 0);
  EXPECT_EQ(sv::i_deep_scan_running2, 0);
  const std::vector<std::string> log = log_lines();
  ASSERT_EQ(log.size(), before + 2);
  EXPECT_EQ(log[before], "Start single scan on Echo  1 Fmin  2.0 Fmax 10.0");
  // Waveforms 2..4 graded, 2 accepted: 1 rejected. The line ends with a
  // carriage return before the line end.
  EXPECT_EQ(log[before + 1], ">> Scan summary  Rej.     1 Acc.     2(   2.500s)\r");
  EXPECT_EQ(kit::test::cell(sv::i_table1_log, 1, 1), ">> Scan summary  Rej.     1 Acc.     2(   2.500s)");
}

TEST_F(ScanStart, SummaryLineFields) {
  EXPECT_EQ(brenok::scan_summary_line(100, 150, 2.5), ">> Scan summary  Rej.   100 Acc.   150(   2.500s)\r");
  EXPECT_EQ(brenok::scan_summary_line(0, 12345, 1234.5678),
            ">> Scan summary  Rej.     0 Acc. 12345(1234.568s)\r");
}

TEST_F(ScanStart, SubmitDuringAScanChangesNothing) {
  during_batch = [this] {
    const std::vector<std::string> log = log_lines();
    const std::string status = sv::status_soft;
    const std::size_t n = calls.size();
    brenok::scan_start(0);
    EXPECT_EQ(calls.size(), n);
    EXPECT_EQ(log_lines(), log);
    EXPECT_EQ(sv::status_soft, status);
    EXPECT_EQ(sv::submit_clicked, 1);
  };
  brenok::scan_start(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"readback", "gain", "batch", "grading", "export"}));
  EXPECT_EQ(sv::submit_clicked, 0);
}

// STOP pressed before SUBMIT is forgotten; pressed during the read-back (its
// threshold search clears stop_status when it starts a pass) it still ends
// the single scan before its passes.
TEST_F(ScanStart, StopBeforeOrDuringTheReadBack) {
  brenok::stop_process(0);
  sv::stop_status = 0;
  brenok::scan_start(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"readback", "gain", "batch", "grading", "export"}));

  calls.clear();
  brenok::scan_steps().readback = [this](int) {
    calls.push_back("readback");
    brenok::stop_process(0);
    sv::stop_status = 0;
  };
  brenok::scan_start(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"readback", "gain"}));
  EXPECT_EQ(sv::status_soft, "Single scan stopped");
  EXPECT_EQ(log_lines().back(), ">> Single scan stopped");
  EXPECT_EQ(sv::submit_clicked, 0);
}

TEST_F(ScanStart, OtherScanTypesAndAnEmptyDataset) {
  sv::i_scan_calc = 2;
  brenok::scan_start(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"readback", "complete"}));
  calls.clear();
  // A scan type that is neither runs nothing and says so.
  for (int type : {3, 0}) {
    calls.clear();
    sv::i_scan_calc = type;
    brenok::scan_start(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"readback"}));
    EXPECT_EQ(log_lines().back(), "?? SUBMIT does nothing: the scan type is " + std::to_string(type) +
                                      ", neither 1 (single) nor 2 (complete). Choose one in the SETTINGS window.");
  }

  // No waveform: empty arrays, the summary still written.
  calls.clear();
  sv::i_scan_calc = 1;
  sv::nwf = 0, sv::wstart = sv::wf1 = 1, sv::wend = 0;
  accepted = 0;
  brenok::scan_start(0);
  EXPECT_EQ(calls.size(), 5u);
  EXPECT_EQ(log_lines().back().substr(0, 39), ">> Scan summary  Rej.     0 Acc.     0(");
}

// The window's own procedures on the example plate (File > Open first).
class ScanStartOnExample : public BrenokTest {};

TEST_F(ScanStartOnExample, SingleScanRunsToItsSummary) {
  brenok_test::copy_example(example_data::kPlateFolder, "steel_plate",
                            {"Plate_01.ascan", "Plate.dt01", "Plate.d01", "Ref_01.ascan", "Ref.dt01"});
  in_window([&] {
    ASSERT_TRUE(brenok_test::open_through_menu({"steel_plate", {"Plate_01.ascan"}, ""}));
    sv::i_scan_calc = 1;
    brenok::scan_start(0);
    EXPECT_EQ(sv::submit_clicked, 0);
    const std::vector<std::string> log = log_lines();
    ASSERT_FALSE(log.empty());
    // The summary, then the reasons for the rejections (if any).
    std::string last = log.back();
    for (const std::string& l : log)
      if (l.starts_with(">> Scan summary ")) last = l;
    ASSERT_EQ(last.rfind(">> Scan summary  Rej. ", 0), 0u) << last;
    const int rejected = std::stoi(last.substr(22, 5));
    const int accepted = std::stoi(last.substr(33, 5));
    EXPECT_EQ(accepted, sv::good_waveform);
    EXPECT_EQ(rejected + accepted, sv::wend - sv::wstart + 1);
    EXPECT_EQ(sv::d_confidence.extent(2), sv::nwf);
  });
}

// After SUBMIT's single scan of each example (steel: the thickness stays
// constant, so the thickness change holds no value) the Velocity and Grain
// size graphs frame every accepted point, instead of a 0 .. 1 s abscissa with
// the shots far to its right.
TEST_F(ScanStartOnExample, ResultGraphsFrameEveryAcceptedPoint) {
  struct Example {
    const char* folder;
    const char* target;
    std::vector<std::string> files;
  };
  const Example examples[] = {
      {example_data::kPlateFolder, "steel_plate", {"Plate_01.ascan", "Plate.dt01", "Plate.d01"}},
      {example_data::kHeatCoolFolder,
       "steel_heat_cool",
       {example_data::kHeatCoolAscan, "HeatCool.dt01", "HeatCool.d01"}},
  };
  for (const Example& e : examples) {
    SCOPED_TRACE(e.target);
    brenok_test::copy_example(e.folder, e.target, e.files);
    in_window([&] {
      ASSERT_TRUE(brenok_test::open_through_menu({e.target, {e.files[0]}, ""}));
      sv::i_scan_calc = 1;
      brenok::scan_start(0);
      ASSERT_EQ(sv::submit_clicked, 0);
      sv::var = 1;
      const int from = std::max(1, sv::wf1), to = std::min<int>(sv::wf, static_cast<int>(sv::ti.size()));
      auto inside = [](double x) { return x >= brenok::last_graph.xa && x <= brenok::last_graph.xe; };
      // Velocity: the points whose signal-to-noise ratio passes.
      sv::i_choose_graph2 = 4;
      sv::co2 = 2;
      brenok::doplot(0);
      ASSERT_EQ(brenok::last_graph.graph, 4);
      int accepted = 0;
      for (int k = from; k <= to; ++k) {
        if (sv::vel(k) == 0.0 || !(sv::mean_noise(k) >= sv::d_th_sn)) continue;
        ++accepted;
        EXPECT_TRUE(inside(sv::ti(k))) << "shot " << k << " at " << sv::ti(k) << " s outside "
                                       << brenok::last_graph.xa << " .. " << brenok::last_graph.xe;
      }
      EXPECT_EQ(accepted, brenok::last_graph.accepted);
      EXPECT_GT(accepted, 0);
      // Grain size: the points with a grain size whose three criteria hold.
      sv::i_choose_graph2 = 10;
      sv::gsmet = 2;
      sv::co2 = 2;
      brenok::doplot(0);
      ASSERT_EQ(brenok::last_graph.graph, 10);
      int sized = 0;
      for (int k = from; k <= to; ++k) {
        if (sv::gs_m1(k) == 0.0 || sv::fl_cri_lnoi(k) != 0 || sv::fl_cri_fit(k) != 0 ||
            sv::fl_cri_cal(k) != 0)
          continue;
        ++sized;
        EXPECT_TRUE(inside(sv::ti(k))) << "shot " << k << " at " << sv::ti(k) << " s";
      }
      EXPECT_EQ(sized, brenok::last_graph.accepted);
    });
    kit::test::reset();
    start_state();
    brenok_test::build_main_window();
  }
}

// The plate at 20 C under the factory calibration (austenite, above 890 C):
// the log says, after the summary, why no waveform has a grain size, with
// its count; and the empty Grain size graph spans the scanned shots instead
// of 0 .. 1 s.
TEST_F(ScanStartOnExample, RejectionsAreCountedAndAnEmptyGraphSpansTheScan) {
  brenok_test::copy_example(example_data::kPlateFolder, "steel_plate",
                            {"Plate_01.ascan", "Plate.dt01", "Plate.d01"});
  in_window([&] {
    ASSERT_TRUE(brenok_test::open_through_menu({"steel_plate", {"Plate_01.ascan"}, ""}));
    sv::i_scan_calc = 1;
    ASSERT_EQ(sv::gsmet, 2);
    brenok::scan_start(0);
    const std::vector<std::string> log = log_lines();
    std::size_t summary = log.size();
    for (std::size_t k = 0; k < log.size(); ++k)
      if (log[k].starts_with(">> Scan summary ")) summary = k;
    ASSERT_LT(summary, log.size());
    const int graded = sv::wf - sv::wf1 + 1;
    const std::string n = std::to_string(graded);
    EXPECT_EQ(log.back(), ">> No grain size: " + n + " of " + n +
                              " outside the calibration's range T > 890 \u00b0C");
    for (std::size_t k = summary + 1; k + 1 < log.size(); ++k)
      EXPECT_TRUE(log[k].starts_with(">> Rejected: ")) << log[k];

    sv::var = 1;
    sv::i_choose_graph2 = 10;
    sv::co2 = 2;
    brenok::doplot(0);
    ASSERT_EQ(brenok::last_graph.graph, 10);
    EXPECT_EQ(brenok::last_graph.accepted, 0);
    EXPECT_LE(brenok::last_graph.xa, sv::ti(sv::wf1));
    EXPECT_GE(brenok::last_graph.xe, sv::ti(sv::wf));
    EXPECT_GT(brenok::last_graph.xe - brenok::last_graph.xa, 10.0);
  });
}

// SUBMIT pressed in the Setting window while a read-back runs (the read-back
// polls the kit between its passes, so the press arrives inside it): no scan
// starts, and the status line and the log say the press was not taken.
TEST_F(ScanStartOnExample, SubmitDuringAReadBackSaysItIsNotTaken) {
  brenok_test::copy_example(example_data::kPlateFolder, "steel_plate",
                            {"Plate_01.ascan", "Plate.dt01", "Plate.d01"});
  bool ran = false;
  kit::test::on_loop("SETTINGS", [&](int) {
    ran = true;
    sv::i_scan_calc = 1;
    brenok::RunGuard readback;
    const std::size_t before = log_lines().size();
    ASSERT_TRUE(kit::test::press(sv::i_deep_option_ok));
    EXPECT_EQ(sv::status_soft, "SUBMIT not taken: a run is in progress. Press SUBMIT again when it ends.");
    const std::vector<std::string> log = log_lines();
    ASSERT_EQ(log.size(), before + 1);
    EXPECT_EQ(log.back(),
              "$$ SUBMIT was pressed while a run was in progress and is not taken: press it again.");
    EXPECT_EQ(sv::submit_clicked, 0);
  });
  in_window([&] { ASSERT_TRUE(brenok_test::open_through_menu({"steel_plate", {"Plate_01.ascan"}, ""})); });
  EXPECT_TRUE(ran);
}

}  // namespace
