// The complete scan through SUBMIT's "Complete" branch, headless, on the
// example plate files: the counts and log lines, the session folder with
// its step tables and signal-to-noise tables, the grain-size tables, the
// report pages and index, STOP within the first step, and the project-name
// Cancel; and, on the heat-and-cool example, the grain size the whole chain
// gives for the shots held at 1000 C, and the same result files whether its
// fit stages run one gnuplot process or four.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include <sys/stat.h>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "brenok_fixture.h"
#include "common/fixed_clock.h"
#include "common/path_first.h"
#include "core/files.h"
#include "core/process.h"
#include "core/scratch.h"
#include "plots/gnuplot_stage.h"
#include "ultrasonic/brenok_parameters.h"
#include "ultrasonic/brenok_redraw_preparation.h"
#include "ultrasonic/report/brenok_report_build.h"
#include "ultrasonic/scan/brenok_complete_scan.h"
#include "ultrasonic/scan/brenok_deepscan.h"

namespace {

using namespace brenok_test;

using kolva_test::PathFirst;

class CompleteScanTest : public BrenokTest {
 protected:
  // The plate files in a dataset folder whose name holds shell characters
  // (File > Open refuses blanks in folder names), opened through File > Open.
  void open_plate(const std::vector<std::string>& files) {
    copy_example(
        example_data::kPlateFolder, kFolder,
        {"Plate_01.ascan", "Plate.dt01", "Plate.d01", "PlateV4_01.ascan", "PlateV4.dt01", "PlateV4.d01"});
    ASSERT_TRUE(open_through_menu({kFolder, files, ""})) << tree.read(sv::c_logfile3);
  }
  // Window 1 only, steps 1 to 5, Fmin 2 to 30 MHz, 5 points: four steps.
  void scan_settings() {
    sv::c_fminscan = "2";
    sv::c_fmaxscan = "30";
    sv::c_point_to_fit = "5";
    brenok::d_fminscan = 2;
    brenok::d_fmaxscan = 30;
    sv::point_to_fit = 5;
    sv::scan_window1 = sv::scan_window2 = 1;
    sv::scan_freq1 = 1;
    sv::scan_freq2 = 5;
    sv::i_mode_calc = 2;
    sv::i_scan_calc = 2;
    sv::i_pre = 0;
    // Each load of the scan applies the stored settings.
    brenok::create_lastused(0);
  }
  void run_complete(const std::string& project, bool cancel = false) {
    kit::test::on_loop("Project name", [project, cancel](int) {
      kit::test::type_text(sv::id_i_get_ses_fname, project);
      kit::test::press(cancel ? sv::id_i_get_ses_cancel : sv::id_i_get_ses_ok);
    });
    brenok::complete_scan_launch(0);
  }
  // The complete scan "Heat cool" of the heat-and-cool example with 4
  // spectrum points, xdg-open stood in by fakebin (with whatever else the
  // test put there); `opened` runs once the file is open, `scanned` in the
  // window after the scan.
  void scan_heat_cool(const std::function<void()>& opened, const std::function<void()>& scanned) {
    tree.write("fakebin/xdg-open", "#!/bin/sh\nexit 0\n");
    ASSERT_EQ(chmod((tree.path() / "fakebin/xdg-open").c_str(), 0755), 0);
    PathFirst path(tree.path() / "fakebin");
    copy_example(example_data::kHeatCoolFolder, "steel_heat_cool",
                 {example_data::kHeatCoolAscan, "HeatCool.dt01", "HeatCool.d01"});
    in_window([&] {
      ASSERT_TRUE(open_through_menu({"steel_heat_cool", {example_data::kHeatCoolAscan}, ""}))
          << tree.read(sv::c_logfile3);
      if (opened) opened();
      scan_settings();
      sv::c_point_to_fit = "4";
      sv::point_to_fit = 4;
      brenok::create_lastused(0);
      run_complete("Heat cool");
      EXPECT_EQ(sv::status_soft, "Complete scan completed");
      if (scanned) scanned();
    });
  }
  static constexpr const char* kFolder = "steel;$(x)'q'";
  fs::path dataset() const { return fs::path(sv::bre_direc) / kFolder; }
};

TEST_F(CompleteScanTest, CancelledProjectNameLeavesNothingRunning) {
  in_window([&] {
    open_plate({"Plate_01.ascan"});
    scan_settings();
    const std::size_t before = log_lines().size();
    run_complete("P", true);
    EXPECT_EQ(sv::submit_clicked, 0);
    EXPECT_EQ(sv::i_select_other_folder5, 0);
    EXPECT_EQ(sv::status_soft, "Complete scan starting ...");
    EXPECT_EQ(log_lines().size(), before);
  });
}

// A session folder that is a link leading out of the data folder: the
// complete scan is refused in one line naming the link before anything is
// written, and nothing appears behind the link.
TEST_F(CompleteScanTest, ASessionFolderLeadingOutIsRefusedOnce) {
  kolva_test::FixedClock clock(rt::LocalTime{2019, 3, 5, 14, 22, 10});
  const fs::path elsewhere = tree.path() / "elsewhere";
  fs::create_directories(elsewhere);
  in_window([&] {
    open_plate({"Plate_01.ascan"});
    scan_settings();
    const fs::path session = dataset() / "P_05_03_19_14_22";
    fs::create_directory_symlink(elsewhere, session);
    const std::size_t before = log_lines().size();
    run_complete("P");
    const auto all = log_lines();
    const std::vector<std::string> log(all.begin() + static_cast<long>(before), all.end());
    EXPECT_EQ(count_with(log, "?? "), 1) << tree.read(sv::c_logfile3);
    const auto refusal =
        std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("?? "); });
    ASSERT_NE(refusal, log.end());
    EXPECT_NE(refusal->find("through the symbolic link " + session.string()), std::string::npos) << *refusal;
    EXPECT_EQ(sv::status_soft, "Complete scan not run");
  });
  EXPECT_TRUE(fs::is_empty(elsewhere));
}

// STOP pressed during the pre-scan of the first file: the steps that follow
// clear stop_status as they start, yet the scan ends at its first step test.
TEST_F(CompleteScanTest, StopDuringThePreScanEndsTheScan) {
  kolva_test::FixedClock clock(rt::LocalTime{2019, 3, 5, 14, 22, 10});
  in_window([&] {
    open_plate({"Plate_01.ascan", "PlateV4_01.ascan"});
    scan_settings();
    int presses = 0;
    kit::test::on_poll([&] {
      if (sv::i_pre >= 1 && sv::i_pre < 6 && presses == 0) {
        ++presses;
        brenok::stop_process(0);
      }
    });
    run_complete("Stop test");
    kit::test::on_poll({});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(sv::status_soft, "Complete scan stopped");
    const auto log = log_lines();
    EXPECT_LE(count_with(log, ">> Scan "), 1);
    EXPECT_EQ(count_with(log, ">> Loading file "), 1) << "the second file is not loaded";
    bool pdf = false;
    for (const auto& e : fs::directory_iterator(dataset() / sv::c_session_folder))
      pdf |= e.path().extension() == ".pdf";
    EXPECT_FALSE(pdf);
  });
}

TEST_F(CompleteScanTest, StopDuringTheFirstStepEndsTheScan) {
  kolva_test::FixedClock clock(rt::LocalTime{2019, 3, 5, 14, 22, 10});
  in_window([&] {
    open_plate({"Plate_01.ascan", "PlateV4_01.ascan"});
    scan_settings();
    // STOP pressed while the first step of the first file runs (after the
    // pre-scan).
    int presses = 0;
    kit::test::on_poll([&] {
      if (sv::i_pre == 6 && sv::mm_scan == 1 && presses == 0) {
        ++presses;
        brenok::stop_process(0);
      }
    });
    run_complete("Stop test");
    kit::test::on_poll({});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(sv::submit_clicked, 0);
    EXPECT_EQ(sv::status_soft, "Complete scan stopped");
    const auto log = log_lines();
    EXPECT_EQ(count_with(log, ">> Scan "), 1);
    EXPECT_EQ(count_with(log, ">> Loading file "), 1) << "the second file is not loaded";
    EXPECT_EQ(count_with(log, ">> Complete scan stopped"), 1);
    EXPECT_EQ(count_with(log, ">> Scanning completed"), 0);
    const fs::path session = dataset() / sv::c_session_folder;
    EXPECT_EQ(sv::outputfname_deep, (session / "PlateV4_01_GS.txt").string());
    EXPECT_EQ(tree.read((session / "PlateV4_01_GS.txt").string()),
              "Time(sec) Temperature(C)  Waveform  Grain_size(um) Stdev_Grain_size(um) FreqDepParam.  "
              "Stdev_FreqDepParam. Confidence SuccessRate\r\n");
    EXPECT_FALSE(fs::exists(dataset() / "PlateV4_01_GS.txt"));
    const std::string page = tree.read("reporting/source/file1.rst");
    EXPECT_NE(page.find("Number Echo   Fmin   Fmax   Reject Pass"), std::string::npos);
    EXPECT_EQ(page.rfind("====== ====== ====== ====== ====== ======"),
              page.find("====== ====== ====== ====== ====== ======", page.find("Number Echo")))
        << "no closing line";
    bool pdf = false;
    for (const auto& e : fs::directory_iterator(session)) pdf |= e.path().extension() == ".pdf";
    EXPECT_FALSE(pdf);
  });
}

// The whole scan of two files with the report build. Grain sizes need the
// real single scan of the analysis chain; with its stand-in the step tables
// and logs are checked, and the grain-size tables hold their headers.
TEST_F(CompleteScanTest, TwoFilesScannedAndReported) {
  kolva_test::FixedClock clock(rt::LocalTime{2019, 3, 5, 14, 22, 10});
  tree.write("fakebin/xdg-open", "#!/bin/sh\nexit 0\n");
  ASSERT_EQ(chmod((tree.path() / "fakebin/xdg-open").c_str(), 0755), 0);
  PathFirst path(tree.path() / "fakebin");
  in_window([&] {
    open_plate({"Plate_01.ascan", "PlateV4_01.ascan"});
    scan_settings();
    int polls = 0;
    kit::test::on_poll([&] { ++polls; });
    const std::size_t before = log_lines().size();
    run_complete("Plate $(x); 'q'");
    kit::test::on_poll({});
    EXPECT_GT(polls, 8);
    EXPECT_EQ(sv::submit_clicked, 0);
    EXPECT_EQ(sv::status_soft, "Complete scan completed");
    const auto all = log_lines();
    const std::vector<std::string> log(all.begin() + static_cast<long>(before), all.end());
    EXPECT_EQ(count_with(log, ">> Total number of scan requested:    4"), 2) << tree.read(sv::c_logfile3);
    EXPECT_EQ(count_with(log, ">> Scan "), 8);
    EXPECT_EQ(count_with(log, ">> Scan   4/  4 Echo "), 2);
    // Rejected and accepted add up to the waveforms graded in each step:
    // the same in every step of a file, the range left in force for the last.
    std::vector<int> graded;
    for (const std::string& l : log)
      if (l.starts_with(">> Scan ")) {
        int rej = -1, acc = -1;
        ASSERT_EQ(std::sscanf(l.c_str() + l.find("Rej."), "Rej. %d Acc. %d", &rej, &acc), 2) << l;
        graded.push_back(rej + acc);
      }
    ASSERT_EQ(graded.size(), 8u);
    for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(graded[k], graded[k < 4 ? 0 : 4]) << k;
    EXPECT_EQ(graded[4], sv::wend - sv::wstart + 1);
    EXPECT_EQ(count_with(log, "?? The file "), 0) << tree.read(sv::c_logfile3);
    const fs::path session = dataset() / sv::c_session_folder;
    EXPECT_EQ(sv::c_session_folder, "Plate$(x);'q'_05_03_19_14_22");
    ASSERT_TRUE(fs::is_directory(session / "Misc"));
    // Step tables: a header and one row per waveform of the range.
    int tables = 0;
    for (const auto& e : fs::directory_iterator(session / "Misc"))
      if (!e.path().filename().string().starts_with("SNratio_")) ++tables;
    EXPECT_GE(tables, 1);
    for (const char* f : {"Plate_01_GS.txt", "PlateV4_01_GS.txt"}) {
      const std::string gs = tree.read((session / f).string());
      EXPECT_TRUE(gs.starts_with("Time(sec) Temperature(C)  Waveform")) << f;
      EXPECT_EQ(gs, tree.read((dataset() / f).string())) << f;
    }
    // Index: three pages of the launch, then 2 + 2 pages.
    const std::string index = tree.read("reporting/source/index.rst");
    for (const char* p : {"   file1.rst", "   file2.rst", "   scan-detail1.rst", "   scan-detail2.rst"})
      EXPECT_NE(index.find(p), std::string::npos) << p;
    EXPECT_LT(index.find("   file2.rst"), index.find("   scan-detail1.rst"));
    const std::string summary = tree.read("reporting/source/filenames.rst");
    EXPECT_NE(summary.find("Scan type                             2"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Minimum number spectrum points       5"), std::string::npos);
    const std::string detail = tree.read("reporting/source/scan-detail1.rst");
    EXPECT_NE(detail.find("Fmin =  6.0MHz   (Wind.Size = 0.33us)"), std::string::npos);
    EXPECT_NE(detail.find("*  **Gain correction**"), std::string::npos);
    const std::string file1 = tree.read("reporting/source/file1.rst");
    EXPECT_NE(file1.find("List of pre-scans"), std::string::npos);
    EXPECT_NE(file1.find("Results summary"), std::string::npos);
    const brenok::ScanTiming& t = brenok::last_scan_timing();
    std::cout << "complete scan of two files: total " << t.total << " s, chain " << t.chain << " s, loads "
              << t.load << " s, pre-scans " << t.prescan << " s, figures " << t.figures << " s, PDF " << t.pdf
              << " s, the rest " << t.total - t.chain - t.load - t.prescan - t.figures - t.pdf << " s\n";
    fs::path pdf;
    for (const auto& e : fs::directory_iterator(session))
      if (e.path().extension() == ".pdf") pdf = e.path();
    ASSERT_FALSE(pdf.empty()) << tree.read(std::string(brenok::kReportMakeLog));
    int status = -1;
    const std::string text = rt::run_capture({"pdftotext", pdf.string(), "-"}, &status);
    EXPECT_EQ(status, 0);
    for (const char* s : {"Results summary", "Plate_01", "PlateV4_01"})
      EXPECT_NE(text.find(s), std::string::npos) << s;
  });
}

// Names a report must print, not obey: Greek, CJK and "%" in a file name, a
// file name that spells TeX's "^^5c" (a backslash) to read a file outside
// the installation, and a project name with a double line break. The PDF is
// built and shows each name; no figure path reaches LaTeX unmapped.
TEST_F(CompleteScanTest, HostileNamesArePrintedInThePdf) {
  kolva_test::FixedClock clock(rt::LocalTime{2019, 3, 5, 14, 22, 10});
  tree.write("fakebin/xdg-open", "#!/bin/sh\nexit 0\n");
  ASSERT_EQ(chmod((tree.path() / "fakebin/xdg-open").c_str(), 0755), 0);
  tree.write("secret.txt", "SECRET-7f3a\n");
  PathFirst path(tree.path() / "fakebin");
  const std::string greek = "Fe\xce\xb3\xce\xb1%\xe6\xbc\xa2\xe5\xad\x97";  // Feγα%漢字
  const std::string tex = "x^^5cinput^^7b..^^2f..^^2f..^^2fsecret.txt^^7d";
  const fs::path from = example_folder(example_data::kPlateFolder), to = dataset();
  fs::create_directories(to);
  for (const std::string& stem : {greek, tex}) {
    fs::copy_file(from / "Plate_01.ascan", to / (stem + "_01.ascan"));
    fs::copy_file(from / "Plate.dt01", to / (stem + ".dt01"));
    fs::copy_file(from / "Plate.d01", to / (stem + ".d01"));
  }
  in_window([&] {
    ASSERT_TRUE(open_through_menu({kFolder, {greek + "_01.ascan", tex + "_01.ascan"}, ""}))
        << tree.read(sv::c_logfile3);
    scan_settings();
    sv::scan_freq2 = 2;  // two steps a file are enough here
    brenok::create_lastused(0);
    run_complete("Fe \xce\xb3 to \xce\xb1\n\nProbe_\xe6\xbc\xa2\xe5\xad\x97");
    EXPECT_EQ(sv::status_soft, "Complete scan completed");
    const fs::path session = dataset() / sv::c_session_folder;
    fs::path pdf;
    for (const auto& e : fs::directory_iterator(session))
      if (e.path().extension() == ".pdf") pdf = e.path();
    ASSERT_FALSE(pdf.empty()) << tree.read(std::string(brenok::kReportMakeLog));
    int status = -1;
    // LaTeX sets a hyphen of the title as U+2011 (non-breaking hyphen).
    std::string text = rt::run_capture({"pdftotext", pdf.string(), "-"}, &status);
    for (std::size_t k; (k = text.find("\xe2\x80\x91")) != std::string::npos;) text.replace(k, 3, "-");
    EXPECT_EQ(status, 0);
    for (const std::string& s :
         {std::string("Fe \xce\xb3 to \xce\xb1 Probe-\xe6\xbc\xa2\xe5\xad\x97"), greek, tex})
      EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text.substr(0, 2000);
    EXPECT_EQ(text.find("SECRET-7f3a"), std::string::npos);
    // Every figure a page names is a safe name of an image that exists.
    int figures = 0;
    for (const auto& e : fs::directory_iterator("reporting/source")) {
      if (e.path().extension() != ".rst") continue;
      std::istringstream page(tree.read(e.path().string()));
      for (std::string line; std::getline(page, line);) {
        if (!line.starts_with(".. figure:: ")) continue;
        const std::string image = line.substr(12);
        EXPECT_EQ(
            image.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-/."),
            std::string::npos)
            << image;
        EXPECT_TRUE(fs::exists("reporting/source/" + image)) << image;
        ++figures;
      }
    }
    EXPECT_GT(figures, 4);
  });
}

// Window 1 of the heat-and-cool cycle with the installation's 4 spectrum
// points (steps up to 18, 21, 24, 27 and 30 MHz): the steps whose band the
// austenite still passes accept the hold, and its GS table rows give the
// specimen's 50 um (law 2 of the austenite at 1000 C). The step tables name
// their attenuation columns by the frequencies att1 was taken at.
TEST_F(CompleteScanTest, HeatCoolHoldGivesItsGrainSize) {
  // Rows of one grain size scatter by about 1 %, 3 % for a row that only two
  // bands accept.
  const double kGrainTolerance = 0.04;
  const double grain = example_data::kAustGrainUm;
  kolva_test::FixedClock clock(rt::LocalTime{2019, 3, 5, 14, 22, 10});
  scan_heat_cool({}, [&] {
    const fs::path session = fs::path(sv::bre_direc) / "steel_heat_cool" / sv::c_session_folder;
    const std::string step = tree.read((session / "Misc" / "HeatCool_01_SE1_BW6.0_18.0.txt").string());
    EXPECT_NE(step.find(" Att[6.0](dB_mm-1) Att[10.0](dB_mm-1) Att[14.0](dB_mm-1) Att[18.0](dB_mm-1) "),
              std::string::npos)
        << step.substr(0, step.find('\n'));
    std::istringstream gs(tree.read((session / "HeatCool_01_GS.txt").string()));
    std::string line;
    std::getline(gs, line);  // header
    int hold = 0;
    std::vector<std::pair<std::string, double>> sizes;
    while (std::getline(gs, line)) {
      std::istringstream row(line);
      double time = 0, temperature = 0, size = 0;
      int wf = 0;
      row >> time >> temperature >> wf >> size;
      // Wherever the austenite calibration applies (above 890 C, all
      // austenite) the grain size is one and the same, on heating, in the
      // hold and on cooling alike: the example's attenuation follows the law
      // the calibration inverts.
      if (size != 0.0 || temperature > 895.0) sizes.push_back({line, size});
      if (example_data::cycle_phase(time) != example_data::Phase::Hold) continue;
      ++hold;
      EXPECT_NEAR(size, 50.0, 0.2 * 50.0) << line;
    }
    // 892 to 1000 C on heating, the hold, 998.5 to 893.5 C on cooling.
    ASSERT_GE(sizes.size(), 40u);
    double mean = 0.0;
    for (const auto& [row, size] : sizes) mean += size / static_cast<double>(sizes.size());
    for (const auto& [row, size] : sizes) EXPECT_NEAR(size / mean, 1.0, kGrainTolerance) << row;
    // The reference gain taken from the ferrite at 20 C adds nothing (the
    // ferrite has the b of the factory reference state), so the grain size
    // is the generator's: the 6 to 18 MHz step, whose band the austenite
    // echo fills well above the noise, reads it within 1 % on average and
    // 2.5 % per row. The table mixes in the 6 to 21 MHz step, which reads
    // some 5 % low (the 33-sample gate of two 6 MHz periods smears the
    // steeply falling austenite spectrum at the top of its band): its rows
    // stay within 5 % and their mean within 3 %.
    EXPECT_NEAR(mean / grain, 1.0, 0.03);
    for (const auto& [row, size] : sizes) EXPECT_NEAR(size / grain, 1.0, 0.05) << row;
    {
      std::istringstream narrow(step);
      std::getline(narrow, line);  // header
      double sum = 0.0;
      int rows = 0;
      while (std::getline(narrow, line)) {
        std::istringstream row(line);
        double time = 0, temperature = 0, velocity = 0, size = 0;
        int wf = 0;
        row >> time >> temperature >> wf >> velocity >> size;
        if (temperature <= 895.0) continue;
        EXPECT_NEAR(size / grain, 1.0, 0.025) << line;
        sum += size;
        ++rows;
      }
      ASSERT_GE(rows, 40);
      EXPECT_NEAR(sum / rows / grain, 1.0, 0.01);
    }
    // The hold lasts 10 s: 20 shots.
    EXPECT_GE(hold, 18) << tree.read((session / "HeatCool_01_GS.txt").string());

    // The PDF shows every heading of every page, in the index's order, in its
    // chapters (the first page's heading was taken as the document's title
    // and lost from the body).
    fs::path pdf;
    for (const auto& e : fs::directory_iterator(session))
      if (e.path().extension() == ".pdf") pdf = e.path();
    ASSERT_FALSE(pdf.empty()) << tree.read(std::string(brenok::kReportMakeLog));
    int status = -1;
    const std::string text = rt::run_capture({"pdftotext", pdf.string(), "-"}, &status);
    ASSERT_EQ(status, 0);
    // Upper case, runs of blanks and line ends as one blank.
    auto normal = [](std::string_view t) {
      std::string r;
      for (char c : t) {
        const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (blank && (r.empty() || r.back() == ' ')) continue;
        r += blank ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      }
      return r;
    };
    std::vector<std::string> headings;
    for (const std::string& entry : kolva_test::split_lines(tree.read("reporting/source/index.rst"))) {
      const std::string page(rt::strip(entry));
      if (!page.ends_with(".rst")) continue;
      const std::vector<std::string> rst = kolva_test::split_lines(tree.read("reporting/source/" + page));
      auto is_rule = [](const std::string& l) {
        return l.size() >= 3 && std::string("*=#-").find(l[0]) != std::string::npos &&
               l.find_first_not_of(l[0]) == std::string::npos;
      };
      for (std::size_t k = 0; k + 1 < rst.size(); ++k) {
        const std::string title(rt::strip(rst[k])), rule(rt::strip(rst[k + 1]));
        if (!title.empty() && !is_rule(title) && !title.starts_with("..") && is_rule(rule))
          headings.push_back(title);
      }
    }
    ASSERT_GE(headings.size(), 5u);
    EXPECT_EQ(headings[0], "Introduction");
    // Without the running heads ("Chapter 1. Introduction"), which repeat
    // a chapter's title on its pages.
    std::string body_text;
    for (const std::string& l : kolva_test::split_lines(text))
      if (!(l.starts_with("Chapter ") && l.size() > 8 && std::isdigit(static_cast<unsigned char>(l[8])) != 0))
        body_text += l + "\n";
    const std::string all = normal(body_text);
    const std::size_t body = all.find("CHAPTER ONE");
    ASSERT_NE(body, std::string::npos) << text.substr(0, 2000);
    std::size_t at = body;
    for (const std::string& h : headings) {
      const std::size_t found = all.find(normal(h), at);
      EXPECT_NE(found, std::string::npos) << "heading \"" << h << "\" missing after " << all.substr(at, 200);
      if (found != std::string::npos) at = found + 1;
    }

    // The summary chapter's "shown in the figure below" and its figure on
    // one page: the sentence is not left at the foot of a page with the
    // figure alone on the next.
    const std::string info = rt::run_capture({"pdfinfo", pdf.string()}, &status);
    ASSERT_EQ(status, 0);
    int pages = 0;
    for (const std::string& l : kolva_test::split_lines(info))
      if (l.starts_with("Pages:")) pages = std::stoi(l.substr(6));
    int sentence = 0;
    for (int page = 1; page <= pages && sentence == 0; ++page) {
      const std::string n = std::to_string(page);
      if (normal(rt::run_capture({"pdftotext", "-f", n, "-l", n, pdf.string(), "-"}, &status))
              .find("IS SHOWN IN THE FIGURE BELOW") != std::string::npos)
        sentence = page;
    }
    ASSERT_GT(sentence, 0) << text.substr(0, 3000);
    // pdfimages -list: two header lines, then "page num type width height ...".
    std::vector<int> image_pages;
    for (const std::string& l :
         kolva_test::split_lines(rt::run_capture({"pdfimages", "-list", pdf.string()}, &status))) {
      int page = 0;
      if (std::sscanf(l.c_str(), "%d", &page) == 1) image_pages.push_back(page);
    }
    EXPECT_NE(std::find(image_pages.begin(), image_pages.end(), sentence), image_pages.end())
        << "no image on page " << sentence << ", the page of \"the figure below\"";
    // The image below the sentence on that page: the lowest text line of the
    // sentence's paragraph lies above the page's last non-white rows.
    const std::string n = std::to_string(sentence);
    const fs::path png = tree.path() / "summary_page";
    ASSERT_EQ(rt::run({"pdftoppm", "-f", n, "-l", n, "-r", "50", "-gray", "-singlefile", pdf.string(),
                       png.string()}),
              0);
    const std::string pgm = tree.read(png.string() + ".pgm");
    ASSERT_TRUE(pgm.starts_with("P5"));
    std::istringstream head(pgm.substr(2, 40));
    int width = 0, height = 0, maxval = 0;
    head >> width >> height >> maxval;
    const std::size_t data = pgm.size() - static_cast<std::size_t>(width) * height;
    // Rows with ink, from the bottom up: a figure is a tall block of them.
    int inked = 0;
    for (int y = height / 2; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (static_cast<unsigned char>(pgm[data + static_cast<std::size_t>(y) * width + x]) < 230) {
          ++inked;
          break;
        }
    EXPECT_GT(inked, height / 10) << "the lower half of page " << sentence << " is almost blank";
  });
}

// The fit stages of every step of a complete scan of the heat-and-cool cycle
// run as one gnuplot process and then as four (two on a machine of two or
// three cores), each time in a fresh tree:
// both runs leave the same files, byte for byte (the tree's own path written
// as <tree>): step and signal-to-noise tables, fit print files, status dumps,
// the GS table, the report pages and figures, the log; the PDF gives the same
// text. Left out are what holds the clock, not results: the folder listing
// of File > Open (the files' times), gnuplot's date lines in fit.log, and
// the report build's own records of its inputs' times and LaTeX's log.
TEST_F(CompleteScanTest, OneOrFourGnuplotProcessesLeaveTheSameFiles) {
  // A stage runs at most one process a core: on two or three cores the
  // second run has two.
  const unsigned cores = std::thread::hardware_concurrency();
  if (cores < 2) GTEST_SKIP() << "one core";
  const int many = cores < 4 ? 2 : 4;
  kolva_test::FixedClock clock(rt::LocalTime{2019, 3, 5, 14, 22, 10});
  const std::vector<std::string> clocked = {"bin/temp.txt", "reporting/build/doctrees/environment.pickle",
                                            "reporting/build/latex/output.fdb_latexmk",
                                            "reporting/build/latex/output.log"};
  // Every file below the tree but the settings and the stand-in programs, by
  // its path from the tree. Nor the second spectral script: one process
  // leaves the last one it ran there, several run copies of their own, which
  // the stage removes.
  auto files = [&] {
    const std::string root = tree.path().string();
    std::map<std::string, std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(tree.path())) {
      const std::string name = fs::relative(e.path(), tree.path()).string();
      if (!e.is_regular_file() || name.starts_with("fakebin/") || name == "lib/kolva_settings.txt" ||
          name == rt::scratch("gnu_scr/plotcalcul92z2.sh").substr(2) ||
          std::ranges::find(clocked, name) != clocked.end())
        continue;
      std::string text;
      if (e.path().extension() == ".pdf") {
        int status = -1;
        text = rt::run_capture({"pdftotext", e.path().string(), "-"}, &status);
        EXPECT_EQ(status, 0) << e.path();
      } else {
        text = rt::read_file(e.path()).value_or("unreadable");
      }
      for (std::size_t at = 0; (at = text.find(root, at)) != std::string::npos;)
        text.replace(at, root.size(), "<tree>");
      // gnuplot dates each fit: the line after its rule of asterisks.
      if (name == "fit.log") {
        const std::string rule = std::string(79, '*') + "\n";
        for (std::size_t at = 0; (at = text.find(rule, at)) != std::string::npos;) {
          at += rule.size();
          text.erase(at, text.find('\n', at) - at);
        }
      }
      all[name] = std::move(text);
    }
    return all;
  };
  std::map<std::string, std::string> left[2];
  std::size_t starts[2] = {0, 0};
  const int processes[2] = {1, many};
  for (int run = 0; run < 2; ++run) {
    // A fresh tree and program state, both started on the fixed clock (the
    // log file is named by it).
    for (const auto& e : fs::directory_iterator(tree.path())) fs::remove_all(e.path());
    fs::copy(fs::path(KOLVA_SOURCE_DIR) / "install", tree.path(), fs::copy_options::recursive);
    ASSERT_EQ(rt::make_scratch(), "");
    kit::test::reset();
    start_state();
    build_main_window();
    tree.write("lib/kolva_settings.txt", "gnuplot_processes = " + std::to_string(processes[run]) + "\n");
    // gnuplot itself, each start counted.
    tree.write("fakebin/gnuplot",
               "#!/bin/sh\necho >> \"${0%/*}/starts.txt\"\nPATH=${PATH#*:} exec gnuplot \"$@\"\n");
    ASSERT_EQ(chmod((tree.path() / "fakebin/gnuplot").c_str(), 0755), 0);
    // Enough waveforms that a fit stage pays for all of its processes.
    scan_heat_cool([&] { ASSERT_GE(sv::nwf, many * gnuplot::fit_blocks_per_process); }, {});
    left[run] = files();
    starts[run] = kolva_test::split_lines(tree.read("fakebin/starts.txt")).size();
  }
  // The processes did run: each stage started more than one.
  EXPECT_GT(starts[1], starts[0]);
  for (const auto& [name, text] : left[0]) {
    const auto other = left[1].find(name);
    if (other == left[1].end()) {
      ADD_FAILURE() << name << " missing with " << many << " processes";
    } else {
      EXPECT_TRUE(other->second == text) << name << " differs";
    }
  }
  for (const auto& [name, text] : left[1])
    EXPECT_TRUE(left[0].contains(name)) << name << " only with " << many << " processes";
  // The results are among them.
  const std::string session = "work/TRASKEL/steel_heat_cool/" + sv::c_session_folder;
  for (const std::string& f :
       {session + "/HeatCool_01_GS.txt", session + "/Misc/HeatCool_01_SE1_BW6.0_18.0.txt",
        std::string("reporting/source/index.rst"), rt::scratch("tmp/status_file_batch.txt").substr(2)})
    EXPECT_TRUE(left[0].contains(f)) << f;
  std::cout << "gnuplot starts: " << starts[0] << " with one process, " << starts[1] << " with " << many << "\n";
}

}  // namespace
