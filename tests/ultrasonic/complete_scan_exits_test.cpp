// The complete scan's decisions between the steps and between the files:
// the window exits (Fmax above 35 MHz with at most two accepted, the failed
// bandwidth test), a file that does not load, the summary figure drawn when
// any file's gain table had more than two lines, the averages and progress
// when nothing qualifies or passes, and the pre-scan sections. The steps run
// the real export on the example plate, with the analysis chain and the
// grading replaced by stand-ins that accept the waveforms and set the band
// fraction each case asks for (the real chain accepts nothing on the plate).
// The PDF build is a stand-in too.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "brenok_fixture.h"
#include "common/fixed_clock.h"
#include "common/path_first.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_parameters.h"
#include "ultrasonic/brenok_redraw_preparation.h"
#include "ultrasonic/brenok_scan_start.h"
#include "ultrasonic/scan/brenok_complete_scan.h"
#include "ultrasonic/scan/brenok_prescan.h"

namespace {

using namespace brenok_test;

using kolva_test::PathFirst;

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// A computed step as the stand-in chain saw it.
struct Step {
  int file = 0, row = 0, window = 0, f = 0;
  double hcut = 0;
};

class CompleteScanExitsTest : public BrenokTest {
 protected:
  void SetUp() override {
    BrenokTest::SetUp();
    // The report build: make leaves a PDF where the real build puts it.
    tree.write("fakebin/make", "#!/bin/sh\nmkdir -p build/latex && echo pdf > build/latex/output.pdf\n");
    tree.write("fakebin/xdg-open", "#!/bin/sh\nexit 0\n");
    for (const char* f : {"fakebin/make", "fakebin/xdg-open"})
      ASSERT_EQ(chmod((tree.path() / f).c_str(), 0755), 0);
    path_ = std::make_unique<PathFirst>(tree.path() / "fakebin");

    brenok::ScanSteps& s = brenok::scan_steps();
    s.reference_gain = [](int) { sv::gain_b = sv::mm_scan; };
    s.single_batch = [this](int) {
      computed.push_back({sv::i_mm_mult_proc, sv::mm_scan, sv::ii_deep, sv::iii_deep, sv::hcut});
      if (on_batch) on_batch(computed.back());
    };
    // The grading: the first accepted(step) waveforms of the range get a
    // confidence, each with a line in the file's gain table; the row's band
    // fraction is band(step).
    s.grading = [this](int) {
      const Step& st = computed.back();
      const int acc = accepted(st);
      std::ofstream gain("reporting/source/content/temp_append.txt", std::ios::app);
      for (int w = sv::wstart; w <= sv::wend; ++w) {
        const bool a = w - sv::wstart < acc;
        sv::d_confidence(sv::mm_scan, w) = a ? 0.5 : 0.0;
        if (a) gain << w << " 1.0 0.5\n";
      }
      gain << " \n";
      sv::wf = sv::wend;
      sv::frac_freq(sv::mm_scan) = band(st);
    };
  }
  void TearDown() override {
    brenok::reset_scan_steps();
    kit::test::on_poll({});
    sv::i_deep_scan_running = 0;
    path_.reset();
    BrenokTest::TearDown();
  }

  // The plate files in the dataset folder, `files` chosen at File > Open.
  void open_plate(const std::vector<std::string>& files) {
    copy_example(
        example_data::kPlateFolder, kFolder,
        {"Plate_01.ascan", "Plate.dt01", "Plate.d01", "PlateV4_01.ascan", "PlateV4.dt01", "PlateV4.d01"});
    ASSERT_TRUE(open_through_menu({kFolder, files, ""})) << tree.read(sv::c_logfile3);
  }
  // Windows w1 .. w2, steps f1 .. f2, 5 points, Fmin fmin up to Fmax fmax
  // (MHz); the echo is the one the load sets (1 on the plate).
  void scan_settings(int w1, int w2, int f1, int f2, const std::string& fmin, const std::string& fmax) {
    sv::c_fminscan = fmin;
    sv::c_fmaxscan = fmax;
    sv::c_point_to_fit = "5";
    brenok::d_fminscan = std::stod(fmin);
    brenok::d_fmaxscan = std::stod(fmax);
    sv::point_to_fit = 5;
    sv::scan_window1 = w1;
    sv::scan_window2 = w2;
    sv::scan_freq1 = f1;
    sv::scan_freq2 = f2;
    sv::i_mode_calc = 2;
    sv::i_scan_calc = 2;
    sv::i_pre = 0;
    brenok::create_lastused(0);  // each load of the scan applies them
  }
  // The complete scan; returns the log lines it wrote.
  std::vector<std::string> run_complete(const std::string& project) {
    computed.clear();
    const std::size_t before = log_lines().size();
    kit::test::on_loop("Project name", [project](int) {
      kit::test::type_text(sv::id_i_get_ses_fname, project);
      kit::test::press(sv::id_i_get_ses_ok);
    });
    brenok::complete_scan_launch(0);
    const auto all = log_lines();
    return {all.begin() + static_cast<long>(before), all.end()};
  }
  // The Pass column of the list of scans on a result page.
  std::vector<int> passes(const std::string& page) const {
    std::vector<int> out;
    std::istringstream in(tree.read(page));
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
      if (line.starts_with("Number Echo")) {
        std::getline(in, line);  // the border under the head
        inside = true;
        continue;
      }
      if (!inside) continue;
      if (line.starts_with("======")) break;
      std::istringstream row(line);
      double v[6];
      if (row >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5]) out.push_back(static_cast<int>(v[5]));
    }
    return out;
  }
  // The numbers after "Acc." of the ">> Scan" lines.
  static std::vector<int> accepted_in(const std::vector<std::string>& log) {
    std::vector<int> out;
    for (const std::string& l : log)
      if (l.starts_with(">> Scan ")) out.push_back(std::atoi(l.c_str() + l.find("Acc.") + 4));
    return out;
  }
  static std::vector<std::string> fmax_in(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const std::string& l : log)
      if (l.starts_with(">> Scan ")) out.push_back(l.substr(l.find("Fmax") + 5, 4));
    return out;
  }
  fs::path session() const { return fs::path(sv::bre_direc) / kFolder / sv::c_session_folder; }

  static constexpr const char* kFolder = "steel_plate";
  std::vector<Step> computed;
  std::function<void(const Step&)> on_batch;
  std::function<int(const Step&)> accepted = [](const Step&) { return 0; };
  std::function<double(const Step&)> band = [](const Step&) { return 0.0; };
  std::unique_ptr<PathFirst> path_;
  kolva_test::FixedClock clock{rt::LocalTime{2019, 3, 5, 14, 22, 10}};
};

// Window 1 reaches 33, 36 and 39 MHz (steps 5 to 7), window 2 27.5, 30 and
// 32.5 MHz: six steps counted. Two accepted at 36 MHz leave window 1 with no
// log line, no row and no STOP test: a STOP pressed then ends the scan only
// after the next window's first step.
TEST_F(CompleteScanExitsTest, AboveThirtyFiveMegahertzWithTwoAcceptedLeavesTheWindow) {
  in_window([&] {
    open_plate({"Plate_01.ascan"});
    scan_settings(1, 2, 5, 7, "2", "40");
    accepted = [](const Step&) { return 2; };
    struct Case {
      bool stop_at_36;
      std::vector<double> computed;
      std::vector<std::string> logged;
    };
    const std::vector<Case> cases = {
        {false, {33, 36, 27.5, 30, 32.5}, {"33.0", "27.5", "30.0", "32.5"}},
        {true, {33, 36, 27.5}, {"33.0", "27.5"}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.stop_at_36 ? "STOP at 36 MHz" : "no STOP");
      on_batch = [&c](const Step& s) {
        if (c.stop_at_36 && s.hcut > 35) brenok::stop_process(0);
      };
      const auto log = run_complete("Exit");
      std::vector<double> hcuts;
      for (const Step& s : computed) hcuts.push_back(s.hcut);
      ASSERT_EQ(hcuts.size(), c.computed.size());
      for (std::size_t k = 0; k < hcuts.size(); ++k) EXPECT_NEAR(hcuts[k], c.computed[k], 1e-9) << k;
      EXPECT_EQ(count_with(log, ">> Total number of scan requested:    6"), 1);
      EXPECT_EQ(fmax_in(log), c.logged);
      // The step left gets row 2 but no line: window 2 starts at row 3.
      EXPECT_EQ(count_with(log, ">> Scan   2/"), 0);
      EXPECT_EQ(count_with(log, ">> Scan   3/  6 Echo  1 Fmin  5.0 Fmax 27.5"), 1);
      EXPECT_EQ(passes("reporting/source/file1.rst"), std::vector<int>(c.logged.size(), 2));
      EXPECT_EQ(sv::status_soft, c.stop_at_36 ? "Complete scan stopped" : "Complete scan completed");
      // No step passed: no fit section, the average gain 0 rather than 0/0.
      EXPECT_EQ(sv::n_ave_gain_b, 0);
      EXPECT_EQ(sv::ave_gain_b, 0.0);
      EXPECT_EQ(count_of(tree.read("reporting/source/scan-detail1.rst"), "Attenuation fitting"), 0);
    }
  });
}

// However a complete scan ends, by STOP or by a step that fails with an
// exception, it leaves no scan flag set: a flag left at 1 would make the
// window skip its redraws and grading as if a scan still ran.
TEST_F(CompleteScanExitsTest, AScanEndedEarlyLeavesNoScanFlagSet) {
  in_window([&] {
    open_plate({"Plate_01.ascan"});
    scan_settings(1, 2, 5, 7, "2", "40");
    accepted = [](const Step&) { return 2; };
    struct Case {
      const char* name;
      bool throws;
    };
    for (const Case& c : {Case{"STOP in the first step", false}, Case{"the second step fails", true}}) {
      SCOPED_TRACE(c.name);
      int raised = 0;
      on_batch = [&](const Step& s) {
        if (sv::deep_option == 1 && sv::i_deep_scan_running == 1 && sv::i_deep_scan_running2 == 1) ++raised;
        if (!c.throws) brenok::stop_process(0);
        else if (s.row == 2) throw std::runtime_error("step failed");
      };
      if (c.throws) EXPECT_THROW(run_complete("Early"), std::runtime_error);
      else EXPECT_EQ(count_with(run_complete("Early"), ">> Complete scan stopped"), 1);
      EXPECT_EQ(raised, c.throws ? 2 : 1);
      EXPECT_EQ(sv::deep_option, 0);
      EXPECT_EQ(sv::i_deep_scan_running, 0);
      EXPECT_EQ(sv::i_deep_scan_running2, 0);
    }
  });
}

// Windows 1 to 4, steps 1 to 4: 4 + 4 + 4 + 3 steps, three accepted in
// each computed step. The third step of each window has the band fraction
// of the window's case; above the single-precision 0.9 the test fails: the
// step logs 0 accepted and the rest of the window is listed with 0, not
// computed. The next window computes again.
TEST_F(CompleteScanExitsTest, FailedBandwidthTestListsTheRestOfTheWindowWithZero) {
  in_window([&] {
    open_plate({"Plate_01.ascan"});
    scan_settings(1, 4, 1, 4, "2", "30");
    const double fraction[4] = {0.9, static_cast<double>(0.9f),
                                std::nextafter(static_cast<double>(0.9f), 1.0), 0.5};
    accepted = [](const Step&) { return 3; };
    band = [&fraction](const Step& s) { return s.f == 3 ? fraction[s.window - 1] : 0.0; };
    const auto log = run_complete("Band");
    EXPECT_EQ(count_with(log, ">> Total number of scan requested:   15"), 1);
    // Window 4 starts at step 2 (step 1 is under 8 MHz wide).
    const std::vector<int> rows = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15};
    std::vector<int> rows_computed;
    for (const Step& s : computed) rows_computed.push_back(s.row);
    EXPECT_EQ(rows_computed, rows);
    const std::vector<int> acc = {3, 3, 0, 0, 3, 3, 3, 3, 3, 3, 0, 0, 3, 3, 3};
    EXPECT_EQ(accepted_in(log), acc);
    EXPECT_EQ(passes("reporting/source/file1.rst"), acc);
    // Every computed step passed (the failing one too): the average of their
    // gains, set to the row number here.
    EXPECT_EQ(sv::n_ave_gain_b, 13);
    EXPECT_DOUBLE_EQ(sv::ave_gain_b, 104.0 / 13.0);
    EXPECT_EQ(count_of(tree.read("reporting/source/scan-detail1.rst"), "Attenuation fitting"), 13);
    EXPECT_TRUE(fs::exists(session() / "Misc" / "SNratio_Plate-01-SE1Fmin6.txt"));
    EXPECT_EQ(sv::status_soft, "Complete scan completed");
  });
}

// Three files; the middle one's trigger file is emptied after File > Open,
// so its load fails. The first file's steps accept 3 waveforms (3 gain
// table lines), the last file's 2: the summary figure is drawn for the
// first file although the last one's table is too short for it.
TEST_F(CompleteScanExitsTest, UnloadableFileIsNamedAndTheScanGoesOn) {
  in_window([&] {
    copy_example(example_data::kPlateFolder, kFolder, {"Plate_01.ascan", "Plate.dt01", "Plate.d01"});
    fs::copy_file(fs::path(sv::bre_direc) / kFolder / "Plate_01.ascan",
                  fs::path(sv::bre_direc) / kFolder / "Plate_02.ascan");
    fs::copy_file(fs::path(sv::bre_direc) / kFolder / "Plate.dt01",
                  fs::path(sv::bre_direc) / kFolder / "Plate.dt02");
    fs::copy_file(fs::path(sv::bre_direc) / kFolder / "Plate.d01",
                  fs::path(sv::bre_direc) / kFolder / "Plate.d02");
    open_plate({"PlateV4_01.ascan", "Plate_01.ascan", "Plate_02.ascan"});
    ASSERT_EQ(sv::mm_scan_only, 3);
    std::ofstream(fs::path(sv::bre_direc) / kFolder / "Plate.dt01", std::ios::trunc);
    scan_settings(1, 1, 1, 1, "2", "30");
    accepted = [](const Step& s) { return s.file == 1 ? 3 : 2; };
    const auto log = run_complete("Three");
    EXPECT_EQ(sv::status_soft, "Complete scan completed");
    EXPECT_EQ(count_with(log, ">> Loading file "), 3);
    EXPECT_EQ(count_with(log, ">> Total number of scan requested:    1"), 2);
    std::vector<int> files;
    for (const Step& s : computed) files.push_back(s.file);
    EXPECT_EQ(files, (std::vector<int>{1, 3}));
    int named = 0;
    for (const std::string& l : log)
      named += l.starts_with("?? The file ") && l.find("Plate_01.ascan") != std::string::npos &&
               l.find("not scanned") != std::string::npos;
    EXPECT_EQ(named, 1) << tree.read(sv::c_logfile3);
    EXPECT_EQ(count_with(log, "?? The file "), 1);

    // The file that did not load: its header, the no-data results section,
    // no list of scans, and a gain section of its own.
    const std::string page2 = tree.read("reporting/source/file2.rst");
    EXPECT_NE(page2.find("Plate_01\n"), std::string::npos);
    EXPECT_EQ(count_of(page2, "No data found during the scanning."), 2);
    EXPECT_EQ(page2.find("List of scans"), std::string::npos);
    const std::string detail2 = tree.read("reporting/source/scan-detail2.rst");
    EXPECT_NE(detail2.find("*  **Gain correction**\n\nNo file found\n"), std::string::npos) << detail2;
    EXPECT_EQ(detail2.find("append_b.png"), std::string::npos);
    // The files scanned: a page names its gain figure exactly when gnuplot
    // drew one. The steps here grade no waveform, so the gain and summary
    // runs have no point to draw and fail ("x range is invalid"): a failed run
    // leaves no image, never an empty one that a page would take for a figure.
    const fs::path images = "reporting/source/content/images";
    for (const auto& [page, image] : {std::pair{"scan-detail1.rst", "PlateV4_01-append_b.png"},
                                      std::pair{"scan-detail3.rst", "Plate_02-append_b.png"}}) {
      EXPECT_EQ(
          tree.read(std::string("reporting/source/") + page).find(std::string("content/images/") + image) !=
              std::string::npos,
          fs::exists(images / image))
          << page;
    }
    for (const auto& e : fs::directory_iterator(images)) EXPECT_GT(fs::file_size(e.path()), 0u) << e.path();
    EXPECT_TRUE(fs::exists(session() / "Plate_02_GS.txt"));
    EXPECT_FALSE(fs::exists(session() / "Plate_01_GS.txt"));

    // No waveform graded, so no grain size: the summary has no figure, not
    // an empty frame, and says why instead of announcing one.
    const std::string summary = tree.read("reporting/source/filenames.rst");
    EXPECT_FALSE(fs::exists(images / "Gen_Summary_gs.png"));
    EXPECT_EQ(summary.find(".. figure::"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("figure below"), std::string::npos) << summary;
    EXPECT_NE(summary.find("has no figure in this report: no file analysed gave a grain size (the part of each "
                           "file shows why its waveforms were rejected)."),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("SETTINGS SUMMARY"), std::string::npos) << summary;
  });
}

// No step qualifies (no window reaches Fmin 7 MHz): nothing is computed,
// the first bar and the average gain stay at 0 (not 0/0), the list of
// scans is closed empty and the summary has no figure.
TEST_F(CompleteScanExitsTest, NoQualifyingStepLeavesProgressAndAverageAtZero) {
  in_window([&] {
    open_plate({"Plate_01.ascan"});
    scan_settings(1, 5, 1, 20, "7", "30");
    sv::ave_gain_b = 5.0;
    const auto log = run_complete("None");
    EXPECT_EQ(count_with(log, ">> Total number of scan requested:    0"), 1);
    EXPECT_EQ(count_with(log, ">> Scan "), 0);
    EXPECT_TRUE(computed.empty());
    EXPECT_EQ(sv::total_scan, 0);
    EXPECT_EQ(sv::n_ave_gain_b, 0);
    EXPECT_EQ(sv::ave_gain_b, 0.0);
    ASSERT_NE(sv::id_progress1, 0);
    EXPECT_EQ(kit::test::value(sv::id_progress1), 0.0);
    EXPECT_EQ(kit::test::value(sv::id_progress2), 100.0);
    const std::string page = tree.read("reporting/source/file1.rst");
    const std::string border = "====== ====== ====== ====== ====== ======\n";
    EXPECT_NE(page.find("Number Echo   Fmin   Fmax   Reject Pass\n" + border + border), std::string::npos);
    const std::string summary = tree.read("reporting/source/filenames.rst");
    EXPECT_NE(summary.find("has no figure in this report: no file analysed gave a table of results."),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("SETTINGS SUMMARY"), std::string::npos);
    EXPECT_EQ(sv::status_soft, "Complete scan completed");
  });
}

// The pre-scan of a loaded file: the table head names the echo and the Fmax
// in force, and each figure of the threshold section is listed when its own
// image exists (the images are set just before the sections are written).
TEST_F(CompleteScanExitsTest, PreScanHeadAndThresholdFigures) {
  in_window([&] {
    open_plate({"Plate_01.ascan"});
    for (auto* a : {&sv::c_index_file1, &sv::c_index_file2}) {
      a->release();
      a->allocate(1);
    }
    sv::c_index_file1(1) = "reporting/source/file1.rst";
    sv::c_index_file2(1) = "reporting/source/scan-detail1.rst";
    sv::i_mm_mult_proc = 1;
    sv::i_deep_scan_running = 1;
    const fs::path images = "reporting/source/content/images";
    fs::create_directories(images);
    struct Case {
      int echo;
      double fmax;
      std::string head;
      bool nlevel, dist;
    };
    const std::vector<Case> cases = {
        {3, 21.5, "Results of a prescan for Echo 3, Fmax = 21.5 MHz. ", true, false},
        {1, 30.0, "Results of a prescan for Echo 1, Fmax = 30 MHz. ", false, true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.head);
      fs::remove("reporting/source/file1.rst");
      sv::echo = c.echo;
      sv::hcut = c.fmax;
      sv::i_pre = 0;
      kit::test::on_poll([&] {
        if (sv::i_pre != 5) return;
        for (auto [name, present] :
             {std::pair{"Plate_01_nlevel.png", c.nlevel}, {"Plate_01_dist_sync.png", c.dist}}) {
          if (present) std::ofstream(images / name) << "png";
          else fs::remove(images / name);
        }
      });
      brenok::previsualisation_test(0);
      kit::test::on_poll({});
      const std::string page = tree.read("reporting/source/file1.rst");
      EXPECT_NE(page.find(c.head), std::string::npos) << page;
      const std::size_t from = page.find("Summary on noise level"), to = page.find("List of pre-scans");
      ASSERT_NE(from, std::string::npos);
      ASSERT_NE(to, std::string::npos);
      const std::string section = page.substr(from, to - from);
      EXPECT_EQ(section.find(".. figure:: content/images/Plate_01_nlevel.png") != std::string::npos,
                c.nlevel);
      EXPECT_EQ(section.find(".. figure:: content/images/Plate_01_dist_sync.png") != std::string::npos,
                c.dist);
      EXPECT_EQ(count_of(section, "No file found"), 1);
    }
  });
}

}  // namespace
