// The parts of the complete scan that are functions of their inputs: the
// derived names, the step plan, the threshold choice, the pre-scan
// waveforms, the grain-size table and the signal-to-noise table.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "kit/kit_test_control.h"
#include "ultrasonic/scan/brenok_gs_table.h"
#include "ultrasonic/scan/brenok_prescan.h"
#include "ultrasonic/scan/brenok_scan_names.h"
#include "ultrasonic/scan/brenok_scan_steps.h"
#include "ultrasonic/scan/brenok_snratio.h"
#include "ultrasonic/scan/brenok_sync_search.h"

namespace {

namespace sv = state_variables;
namespace fs = std::filesystem;
namespace names = brenok::scan_names;

TEST(CompleteScanNames, Derivations) {
  struct Case {
    std::string ascan, title, gain, stem, dashed;
  };
  const std::vector<Case> cases = {
      {"run.01.ascan", "run.01", "run-01", "run_01_", "run-01"},
      {"s01.ascan", "s01", "s01", "s01_", "s01"},
      {"a.b_c.ascan", "a.b_c", "a-b_c", "a_b_c_", "a-b-c"},
      // A stem is cut at the final ".ascan": names holding "ascan" keep it.
      {"myascan_2.ascan", "myascan_2", "myascan_2", "myascan_2_", "myascan-2"},
      {"Plate_01.ascan", "Plate_01", "Plate_01", "Plate_01_", "Plate-01"},
      {"x.ascan.ascan", "x", "x", "x_ascan_", "x"},
      {"$(rm x); 'q'.ascan", "$(rm x); 'q'", "$(rm x); 'q'", "$(rm x); 'q'_", "$(rm x); 'q'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ascan);
    EXPECT_EQ(names::title(c.ascan), c.title);
    EXPECT_EQ(names::gain_stem(c.ascan), c.gain);
    EXPECT_EQ(names::table_stem(c.ascan), c.stem);
    EXPECT_EQ(names::dashed(c.ascan), c.dashed);
  }
  EXPECT_EQ(names::gain_stem("run.01.ascan") + "-append_b.png", "run-01-append_b.png");
  EXPECT_EQ(names::display_name("s_01_"), "s 01 ");
  EXPECT_EQ(names::sn_figure("s01.ascan", "    2", 6.0), "content/images/SNratio_s01-SE2Fmin6-0");
  EXPECT_EQ(names::sn_figure("Plate_01.ascan", "    3", 2.0), "content/images/SNratio_Plate-01-SE3Fmin2-0");
  EXPECT_EQ(names::temperature_stem("Plate.d01"), "Plate-d01");
  EXPECT_EQ(names::temperature_stem("a_b.c"), "a-b-c");
  EXPECT_EQ(names::session_folder("Test 1", "05_03_19_14_22_10"), "Test1_05_03_19_14_22");
  EXPECT_EQ(names::session_folder("  My proj ", "17_12_26_17_05_33"), "Myproj_17_12_26_17_05");
  EXPECT_EQ(names::session_folder("a:b", "1.2.3"), "a_b_1_2_3");
  EXPECT_EQ(names::page("file", 1), "file1.rst");
  EXPECT_EQ(names::page("reporting/source/scan-detail", 12), "reporting/source/scan-detail12.rst");
  // Blanks are removed from the numbers only.
  EXPECT_EQ(names::sn_table("/d/my data", "S 1", "s01.ascan", "    2", 6.0),
            fs::path("/d/my data/S 1/Misc/SNratio_s01-SE2Fmin6.txt"));
  EXPECT_EQ(names::sn_table("/d", "S", "a.b_c.ascan", "   12", 2.5).filename(),
            "SNratio_a-b-c-SE12Fmin3.txt");
  EXPECT_EQ(names::sn_table("/d", "S", "s.ascan", "1", 120.0).filename(), "SNratio_s-SE1Fmin**.txt");
}

brenok::ScanRanges start_up_ranges() {
  brenok::ScanRanges r;
  r.echo1 = r.echo2 = 2;
  r.window1 = 1;
  r.window2 = 5;
  r.freq1 = 1;
  r.freq2 = 20;
  r.point_to_fit = 5;
  r.fmin = 2;
  r.fmax = 30;
  return r;
}

TEST(CompleteScanSteps, StartUpRangesGiveFortyNineSteps) {
  const auto plan = brenok::scan_plan(start_up_ranges());
  ASSERT_EQ(plan.size(), 1u);
  ASSERT_EQ(plan[0].windows.size(), 5u);
  const int expected[5] = {4, 6, 9, 13, 17};
  const double fmin[5] = {6, 5, 4, 3, 2}, ws[5] = {1.0 / 3, 0.4, 0.5, 2.0 / 3, 1.0};
  for (int w = 0; w < 5; ++w) {
    int n = 0;
    for (const auto& s : plan[0].windows[w].steps) n += s.qualifies;
    EXPECT_EQ(n, expected[w]) << "window " << w + 1;
    EXPECT_DOUBLE_EQ(plan[0].windows[w].lcut, fmin[w]);
    EXPECT_NEAR(plan[0].windows[w].ws, ws[w], 1e-12);
    EXPECT_EQ(plan[0].windows[w].steps.size(), 20u);
  }
  EXPECT_EQ(brenok::qualifying_steps(plan), 49);
  // Window 1: Fmax = 6 + 3 (4 + f): 21, 24, 27, 30 qualify, 33 does not.
  const auto& w1 = plan[0].windows[0].steps;
  const double fmax[5] = {21, 24, 27, 30, 33};
  for (int f = 0; f < 5; ++f) {
    EXPECT_NEAR(w1[f].hcut, fmax[f], 1e-9);
    EXPECT_EQ(w1[f].qualifies, f < 4) << "f " << f + 1;
  }
  // Window 4 (Fmin 3, resolution 1.5): f = 1 gives a band of 7.5 MHz, too narrow.
  EXPECT_FALSE(plan[0].windows[3].steps[0].qualifies);
  EXPECT_TRUE(plan[0].windows[3].steps[1].qualifies);
}

TEST(CompleteScanSteps, FrequencyTestInSinglePrecision) {
  EXPECT_TRUE(brenok::step_qualifies(6.0, 30.000000000000004, 2.0, 30.0));
  EXPECT_TRUE(brenok::step_qualifies(6.0, 14.0, 6.0, 30.0));           // band of exactly 8
  EXPECT_TRUE(brenok::step_qualifies(6.0, 13.9999999999, 6.0, 30.0));  // 8 in single precision
  EXPECT_FALSE(brenok::step_qualifies(6.0, 13.99, 6.0, 30.0));
  EXPECT_FALSE(brenok::step_qualifies(5.0, 20.0, 5.5, 30.0));
  // Window 1 only, steps 1 to 5: four steps; several echoes repeat the windows.
  auto r = start_up_ranges();
  r.window2 = 1;
  r.freq2 = 5;
  EXPECT_EQ(brenok::qualifying_steps(brenok::scan_plan(r)), 4);
  r.echo1 = 1;
  r.echo2 = 3;
  EXPECT_EQ(brenok::qualifying_steps(brenok::scan_plan(r)), 12);
  // Window 7 would have Fmin 0: no step, no division fault.
  r.window1 = r.window2 = 7;
  EXPECT_EQ(brenok::qualifying_steps(brenok::scan_plan(r)), 0);
}

TEST(SyncSearch, TrialsRatingsAndChoice) {
  EXPECT_EQ(brenok::sync_trial_level(1), static_cast<double>(0.02f));
  EXPECT_NEAR(brenok::sync_trial_level(1), 0.0199999996, 1e-10);
  EXPECT_NEAR(brenok::sync_trial_level(20), 0.21, 1e-7);
  EXPECT_EQ(brenok::sync_rating(0.505), 51);  // halves away from zero (0.505 * 100 = 50.5)
  EXPECT_EQ(brenok::sync_rating(0.994), 99);
  EXPECT_EQ(brenok::sync_rating(0.0), 0);

  std::array<double, 20> rising{};
  for (int k = 0; k < 20; ++k) rising[k] = 80 + k;  // last = 99 > 98
  auto c = brenok::choose_sync_level(rising, 100);
  EXPECT_EQ(c.nlevel, static_cast<double>(0.17f));
  EXPECT_EQ(c.trial, 16);
  rising[19] = 98;  // not above 98: the highest rating, 98, first reached by trial 19
  c = brenok::choose_sync_level(rising, 100);
  EXPECT_EQ(c.trial, 19);
  EXPECT_EQ(c.nlevel, brenok::sync_trial_level(19));

  std::array<double, 20> equal{};
  equal.fill(40);
  EXPECT_EQ(brenok::choose_sync_level(equal, 100).nlevel, static_cast<double>(0.02f));

  std::array<double, 20> two{};
  two.fill(10);
  two[2] = two[8] = 50;
  c = brenok::choose_sync_level(two, 100);
  EXPECT_EQ(c.trial, 3);
  EXPECT_NEAR(c.nlevel, 0.04, 1e-7);

  std::array<double, 20> zero{};
  EXPECT_EQ(brenok::choose_sync_level(zero, 1).nlevel, static_cast<double>(0.17f));  // limit -100
}

TEST(PreScan, Waveforms) {
  EXPECT_EQ(brenok::prescan_waveforms(100, 1), (std::array<int, 5>{18, 35, 52, 69, 86}));
  EXPECT_EQ(brenok::prescan_waveforms(60, 1), (std::array<int, 5>{11, 21, 31, 41, 51}));  // 59/6 = 9.83
  EXPECT_EQ(brenok::prescan_waveforms(3, 1), (std::array<int, 5>{1, 1, 1, 1, 1}));
  EXPECT_EQ(brenok::prescan_waveforms(12, 3), (std::array<int, 5>{5, 7, 9, 11, 13}));  // 9/6 = 1.5 -> 2
}

// The grain-size table over a state of 4 waveforms and 3 steps.
class GsTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::use_headless(true);
    kit::test::reset();
    sv::c_logfile3 = "statuslog/log.txt";
    sv::nwf = 6;
    sv::total_scan = 3;
    sv::wf1 = 1;
    sv::wend = 6;
    sv::hfac = 1;  // rows 1 .. 4
    sv::i_mode_calc = 2;
    for (auto* a : {&sv::deep_gs, &sv::deep_bp, &sv::deep_d_confidence, &sv::num_std, &sv::num_std1,
                    &sv::std_deep_gs, &sv::std_deep_bp, &sv::ti, &sv::t}) {
      a->release();
      a->allocate(sv::nwf);
    }
    sv::ind_d_conf.release();
    sv::ind_d_conf.allocate(sv::nwf);
    for (auto* a : {&sv::d_confidence, &sv::d_gs_scan, &sv::d_bp_scan, &sv::d_conf_scan}) {
      a->release();
      a->allocate(3, sv::nwf);
    }
    for (int i = 1; i <= sv::nwf; ++i) {
      sv::ti(i) = 0.5 * i;
      sv::t(i) = 1000.0 + i;
    }
    sv::outputfname_deep = "GS_table.txt";
    sv::fname(19) = tree.path().string();
  }
  // Step s accepts waveform i with confidence c, grain size g and b.
  void accept(int s, int i, double c, double g, double b) {
    sv::d_confidence(s, i) = c;
    sv::d_conf_scan(s, i) = c;
    sv::d_gs_scan(s, i) = g;
    sv::d_bp_scan(s, i) = b;
    sv::deep_gs(i) += c * g;
    sv::deep_bp(i) += c * b;
    sv::deep_d_confidence(i) += c;
    sv::ind_d_conf(i) += 1;
  }
  kolva_test::TempTree tree;
};

TEST_F(GsTableTest, WeightedMeansDeviationsAndRows) {
  accept(1, 1, 0.6, 40.0, 2e-4);
  accept(3, 1, 0.2, 60.0, 4e-4);
  accept(2, 2, 0.5, 30.0, 1e-4);  // one step: counted in R, no row
  // One step whose mean comes back a few ulps off its grain size
  // ((0.7 * 47.3) / 0.7 != 47.3): still no row, not one of Infinity.
  accept(1, 3, 0.7, 47.3, 3e-4);
  accept(1, 5, 0.9, 30.0, 1e-4);  // outside the row range (wend - hfac - 1 = 4)
  accept(2, 5, 0.9, 30.0, 1e-4);
  ASSERT_TRUE(brenok::gs_table_create(0));
  EXPECT_EQ(brenok::gs_table_rows(0), 3);
  EXPECT_DOUBLE_EQ(sv::deep_gs(1), 45.0);
  EXPECT_NEAR(sv::std_deep_gs(1), std::sqrt(150.0), 1e-12);
  // b: mean (0.6 2e-4 + 0.2 4e-4) / 0.8 = 2.5e-4; squares 0.6 (0.5e-4)^2 + 0.2 (1.5e-4)^2 = 6e-9.
  EXPECT_NEAR(sv::deep_bp(1), 2.5e-4, 1e-18);
  EXPECT_NEAR(sv::std_deep_bp(1), std::sqrt(6e-9 / 0.4), 1e-15);
  const std::string text = tree.read("GS_table.txt");
  const std::string header =
      "Time(sec) Temperature(C)  Waveform  Grain_size(um) Stdev_Grain_size(um) FreqDepParam.  "
      "Stdev_FreqDepParam. Confidence SuccessRate\r\n";
  // Row by hand: F12.3 x2, I6, F12.3 x2, F12.8 x3, F12.3.
  const std::string row =
      "       0.500    1001.000     1      45.000      12.247  0.00025000  0.00012247  "
      "0.40000000       2.000\r\n";
  EXPECT_EQ(text, header + row);
}

TEST_F(GsTableTest, OtherModeCreatesAnEmptyTable) {
  sv::i_mode_calc = 1;
  accept(1, 1, 0.6, 40.0, 2e-4);
  accept(2, 1, 0.6, 40.0, 2e-4);
  EXPECT_EQ(brenok::gs_table_rows(0), 0);
  EXPECT_TRUE(fs::exists("GS_table.txt"));
  EXPECT_EQ(tree.read("GS_table.txt"), "");
}

// Two A-scan names that give one stem get two tables, not one that the
// second file overwrites.
TEST(GsTableStem, DistinctFromTheEarlierFilesTables) {
  const std::string stem = brenok::scan_names::table_stem("x.y_01.ascan");
  EXPECT_EQ(brenok::scan_names::table_stem("x_y_01.ascan"), stem);
  EXPECT_EQ(brenok::distinct_table_stem(stem, {}), "x_y_01_");
  EXPECT_EQ(brenok::distinct_table_stem(stem, {"", "/d/s/other_GS.txt"}), "x_y_01_");
  EXPECT_EQ(brenok::distinct_table_stem(stem, {"/d/s/x_y_01_GS.txt"}), "x_y_01_2_");
  EXPECT_EQ(brenok::distinct_table_stem(stem, {"/d/s/x_y_01_GS.txt", "/d/s/x_y_01_2_GS.txt"}), "x_y_01_3_");
  // Equal once "_" is made "-": the signal-to-noise names would collide.
  EXPECT_EQ(brenok::distinct_table_stem(stem, {"/d/s/x-y_01_GS.txt"}), "x_y_01_2_");
  EXPECT_EQ(brenok::distinct_table_stem("x-y_01_", {"/d/s/x_y_01_GS.txt"}), "x-y_01_2_");
  EXPECT_EQ(brenok::distinct_table_stem(stem, {"/d/s/x_y_011_GS.txt", "/d/s/xy_01_GS.txt"}), "x_y_01_");
}

// The other per-file names take the same suffix, and only when there is one.
TEST(GsTableStem, SuffixOfTheOtherResultNames) {
  EXPECT_EQ(names::suffixed_ascan("x_y_01.ascan", ""), "x_y_01.ascan");
  EXPECT_EQ(names::suffixed_ascan("x_y_01.ascan", "2_"), "x_y_01_2.ascan");
  EXPECT_EQ(names::suffixed_ascan("a.ascan.ascan", "3_"), "a.ascan_3.ascan");
  EXPECT_EQ(names::suffixed_ascan("plain", "2_"), "plain_2");
  EXPECT_EQ(names::dashed(names::suffixed_ascan("x_y_01.ascan", "2_")), "x-y-01-2");
  EXPECT_EQ(names::suffixed_result("x_y_01_SE2_BW6.0_15.0.txt", "x_y_01_", ""), "x_y_01_SE2_BW6.0_15.0.txt");
  EXPECT_EQ(names::suffixed_result("x_y_01_SE2_BW6.0_15.0.txt", "x_y_01_", "2_"),
            "x_y_01_2_SE2_BW6.0_15.0.txt");
  EXPECT_EQ(names::suffixed_result("other.txt", "x_y_01_", "2_"), "2_other.txt");
}

// The copy of the table beside the data does not go through a link planted
// there: the file behind it is untouched and the log names the link.
TEST_F(GsTableTest, CopyBesideTheDataNeverFollowsALink) {
  accept(1, 1, 0.6, 40.0, 2e-4);
  accept(3, 1, 0.2, 60.0, 4e-4);
  ASSERT_TRUE(brenok::gs_table_create(0));
  EXPECT_EQ(brenok::gs_table_rows(0), 1);
  tree.write("outside/secret.txt", "keep");
  fs::create_symlink(tree.path() / "outside/secret.txt", tree.path() / "x_y_01_GS.txt");
  brenok::use_table_stem("x_y_01_");
  sv::c_index_file1.release();  // no result page
  brenok::gs_table_finish(1, 0);
  EXPECT_EQ(tree.read("outside/secret.txt"), "keep");
  EXPECT_TRUE(fs::is_symlink(tree.path() / "x_y_01_GS.txt"));
  const auto log = kolva_test::split_lines(tree.read("statuslog/log.txt"));
  ASSERT_FALSE(log.empty());
  EXPECT_TRUE(log.back().starts_with("?? ")) << log.back();
  EXPECT_NE(log.back().find("x_y_01_GS.txt"), std::string::npos) << log.back();
  // Without the link the copy is made.
  fs::remove(tree.path() / "x_y_01_GS.txt");
  brenok::gs_table_finish(1, 0);
  EXPECT_EQ(tree.read("x_y_01_GS.txt"), tree.read("GS_table.txt"));
}

// The scan's second file of a colliding pair (x.y_01, x_y_01) writes its
// signal-to-noise table beside the first's, under the suffixed name, and the
// first's keeps its name and content.
TEST_F(GsTableTest, SignalToNoiseTablesOfACollidingPair) {
  sv::c_session_folder = "P_1";
  fs::create_directories(tree.path() / "P_1" / "Misc");
  sv::cren = "    2";
  sv::lcut = 6.0;
  sv::mean_noise.release();
  sv::mean_noise.allocate(sv::nwf);
  sv::wf1 = 1;
  sv::wf = 1;
  std::vector<std::string> taken;
  for (const std::string ascan : {"x.y_01.ascan", "x_y_01.ascan"}) {
    sv::fname(1) = ascan;
    const std::string S = brenok::distinct_table_stem(names::table_stem(ascan), taken);
    brenok::use_table_stem(S);
    taken.push_back((tree.path() / "P_1" / (S + "GS.txt")).string());
    sv::mean_noise(1) = static_cast<double>(taken.size());
    brenok::write_sn_ratio(0);
  }
  const std::string first = tree.read("P_1/Misc/SNratio_x-y-01-SE2Fmin6.txt");
  const std::string second = tree.read("P_1/Misc/SNratio_x-y-01-2-SE2Fmin6.txt");
  EXPECT_NE(first.find(" 1.0"), std::string::npos) << first;
  EXPECT_NE(second.find(" 2.0"), std::string::npos) << second;
  EXPECT_NE(first, second);
  EXPECT_EQ(sv::sign_to_noise_file, (tree.path() / "P_1/Misc/SNratio_x-y-01-2-SE2Fmin6.txt").string());
  EXPECT_EQ(
      names::sn_figure(names::suffixed_ascan(sv::fname(1), brenok::table_suffix_in_use()), sv::cren, 6.0),
      "content/images/SNratio_x-y-01-2-SE2Fmin6-0");
}

TEST_F(GsTableTest, SignalToNoiseTable) {
  sv::fname(19) = (tree.path() / "my data").string();
  sv::c_session_folder = "P_1";
  fs::create_directories(tree.path() / "my data" / "P_1" / "Misc");
  sv::fname(1) = "a.b_c.ascan";
  sv::cren = "    2";
  sv::lcut = 6.0;
  sv::mean_noise.release();
  sv::mean_noise.allocate(sv::nwf);
  sv::mean_noise(2) = 12.5;
  sv::mean_noise(3) = 7.25;
  sv::wf1 = 2;
  sv::wf = 3;
  brenok::write_sn_ratio(0);
  const std::string rel = "my data/P_1/Misc/SNratio_a-b-c-SE2Fmin6.txt";
  EXPECT_EQ(sv::sign_to_noise_file, (tree.path() / rel).string());
  const std::string text = tree.read(rel);
  EXPECT_EQ(text.substr(0, text.find('\n')), " wfm Time(s) Temperature(C) SignalToNoise");
  std::vector<std::string> lines;
  for (std::size_t p = 0, q; (q = text.find('\n', p)) != std::string::npos; p = q + 1)
    lines.push_back(text.substr(p, q - p));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[1].find("1002.0"), std::string::npos);
  EXPECT_NE(lines[2].find("7.25"), std::string::npos);
  sv::wf1 = 4;  // past wf: the header alone
  brenok::write_sn_ratio(0);
  EXPECT_EQ(tree.read(rel), " wfm Time(s) Temperature(C) SignalToNoise\n");
}

}  // namespace
