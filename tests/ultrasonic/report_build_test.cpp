// The real PDF build of a small report: a broken page ends the build quickly
// with a "?? " line and no viewer; the repaired report lands in the result
// folder, beside its parameter copy, and the viewer gets its path.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "common/eventually.h"
#include "common/fixed_clock.h"
#include "common/held_elsewhere.h"
#include "common/path_first.h"
#include "core/files.h"
#include "core/process.h"
#include "core/scratch.h"
#include "report_test_support.h"
#include "ultrasonic/report/brenok_report_build.h"
#include "ultrasonic/report/brenok_report_pages.h"
#include "ultrasonic/report/brenok_report_session.h"
#include "ultrasonic/scan/brenok_complete_scan.h"

namespace {

namespace fs = std::filesystem;
namespace sv = state_variables;
using report_test::ReportTree;

// Puts a folder first on PATH while alive.
using kolva_test::PathFirst;

// The pages a complete scan writes before its files, then two file pages
// with their general information and a gnuplot figure.
void write_report(ReportTree& tree) {
  sv::n_file = 2;
  sv::i_mult_fil.release();
  sv::i_mult_fil.allocate(3);
  sv::i_mult_fil(2) = 1;
  sv::i_mult_fil(3) = 1;
  sv::ascan_batch.release();
  sv::ascan_batch.allocate(2);
  sv::ascan_batch(1) = "Plate_01.ascan";
  sv::ascan_batch(2) = "Plate_02.ascan";
  sv::ref_null = 1;
  sv::d_th_lc = 0;
  sv::severity = 10;
  sv::d_th_sn = 3;
  sv::d_th_err = 15;
  sv::imet = 2;
  sv::gainrem = 1;
  sv::listmethod3_a(2) = "Single echo technique (Grain size)";
  sv::listmethod2_a(1) = "Gain Removal: None";
  sv::mat = 1;
  sv::listmat_a(1) = "Steel";
  sv::cei = "10";
  sv::cwi = "6";
  brenok::write_intro_rst(0);
  brenok::write_filename_rst(0);
  brenok::write_progparam_rst(0);
  brenok::write_material_rst(0);

  sv::c_index_file1.release();
  sv::c_index_file1.allocate(2);
  sv::nwf = 2;
  sv::nwfg_m2 = 3;
  for (auto* a : {&sv::timeg_m2, &sv::temp_m2, &sv::ti, &sv::t}) {
    a->release();
    a->allocate(3);
    for (int i = 1; i <= 3; ++i) (*a)(i) = 300.0 + i;
  }
  for (int k = 1; k <= 2; ++k) {
    const std::string page = "./reporting/source/file" + std::to_string(k) + ".rst";
    sv::c_index_file1(k) = page;
    sv::i_mm_mult_proc = k;
    sv::ascanfile = sv::ascan_batch(k);
    brenok::write_infofile_rst(0);
    ASSERT_TRUE(rt::write_file("reporting/source/index.rst", "   file" + std::to_string(k) + ".rst\n", true));
  }
  tree.write("fig.gp",
             "set terminal pngcairo size 400,300\n"
             "set output './reporting/source/content/images/Plate_01_wave.png'\n"
             "plot sin(x) title 'waveform'\n");
  ASSERT_EQ(rt::run({"gnuplot", "fig.gp"}), 0);
  ASSERT_TRUE(rt::write_file("reporting/source/file1.rst",
                             ".. figure:: content/images/Plate_01_wave.png\n     :scale: 60 %\n\n", true));
}

int non_white_pixels_of_page_one(const fs::path& pdf) {
  if (rt::run({"pdftoppm", "-f", "1", "-l", "1", "-r", "20", "-gray", "-singlefile", pdf.string(),
               "page1"}) != 0) {
    return -1;
  }
  std::ifstream in("page1.pgm", std::ios::binary);
  std::string magic;
  int w = 0, h = 0, max = 0;
  in >> magic >> w >> h >> max;
  in.get();
  int dark = 0;
  for (int i = 0; i < w * h; ++i) dark += in.get() < 200 ? 1 : 0;
  return dark;
}

TEST(ReportBuild, BrokenPageFailsFastThenThePdfLandsAndOpens) {
  ReportTree tree;
  kolva_test::FixedClock clock(rt::LocalTime{2019, 3, 5, 14, 32, 10});
  tree.write("fakebin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/opened.txt\"\n");
  ASSERT_EQ(chmod((tree.path() / "fakebin/xdg-open").c_str(), 0755), 0);
  PathFirst path(tree.path() / "fakebin");

  report_test::answer_project_dialog("O'Neil & Co #7");
  brenok::gen_session_file(0);
  ASSERT_EQ(sv::project_name, "O'Neil & Co #7");
  write_report(tree);
  sv::fname(19) = (tree.path() / "data/run3").string();
  sv::c_session_folder = "O'Neil&Co#7_05_03_19_14_32";
  const fs::path folder = tree.path() / "data/run3" / sv::c_session_folder;
  fs::create_directories(folder);
  tree.write("last_used_parameters.txt", "Severity for confidence level       10\n");
  const fs::path pdf = folder / "O'Neil&Co#7_05_03_19_14_32.pdf";

  // A page with broken raw LaTeX: the build ends, it does not wait.
  const std::string intro = tree.read("reporting/source/intro.rst");
  tree.write("reporting/source/intro.rst",
             intro + "\n.. raw:: latex\n\n   \\begin{itemize}\\undefinedmacro\n\n");
  auto start = std::chrono::steady_clock::now();
  brenok::make_pdf(0);
  const double failed_seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(failed_seconds, 120);
  EXPECT_NE(tree.log().find("?? PDF report not built"), std::string::npos) << tree.log();
  EXPECT_NE(tree.log().find("reporting/build/latex/output.log"), std::string::npos);
  EXPECT_EQ(tree.log().find("Scanning completed"), std::string::npos);
  EXPECT_FALSE(fs::exists(pdf));

  tree.write("reporting/source/intro.rst", intro);
  start = std::chrono::steady_clock::now();
  brenok::make_pdf(0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "report build: broken page " << failed_seconds << " s, PDF " << seconds << " s\n";

  ASSERT_TRUE(fs::is_regular_file(pdf)) << tree.log() << tree.read(std::string(brenok::kReportMakeLog));
  EXPECT_EQ(
      tree.read(fs::relative(folder / "O'Neil&Co#7_05_03_19_14_32_parameters.txt", tree.path()).string()),
      "Severity for confidence level       10\n");
  const std::string log = tree.log();
  // The last line names the PDF, also for a machine where no viewer opens.
  const std::string last =
      ">> Scanning completed.\r\n>> PDF report available: " + pdf.string() + "\n";
  ASSERT_GE(log.size(), last.size());
  EXPECT_EQ(log.substr(log.size() - last.size()), last);

  // The stand-in viewer was started once, with the moved PDF.
  kolva_test::eventually([&] { return !tree.read("fakebin/opened.txt").empty(); }, 30);
  EXPECT_EQ(tree.read("fakebin/opened.txt"), pdf.string() + "\n");

  int status = -1;
  const std::string text = rt::run_capture({"pdftotext", pdf.string(), "-"}, &status);
  EXPECT_EQ(status, 0);
  for (const char* s : {"O'Neil & Co #7", "Introduction", "Material Properties", "General information"}) {
    EXPECT_NE(text.find(s), std::string::npos) << s;
  }
  const std::string images = rt::run_capture({"pdfimages", "-list", pdf.string()}, &status);
  EXPECT_EQ(status, 0);
  EXPECT_GE(std::count(images.begin(), images.end(), '\n'), 2 + 3)
      << images;  // Crit_noise, Crit_fit, the waveform
  EXPECT_GT(non_white_pixels_of_page_one(pdf), 20);
  if (const char* keep = std::getenv("KOLVA_KEEP_REPORT"))
    fs::copy_file(pdf, keep, fs::copy_options::overwrite_existing);
}

}  // namespace

namespace {

// The report project "alloy 7" with its session and introduction pages and
// two small pages of its own.
void project_with_pages(const ReportTree& tree) {
  report_test::answer_project_dialog("alloy 7");
  brenok::gen_session_file(0);
  brenok::write_intro_rst(0);
  for (const char* page : {"filenames.rst", "program-param.rst"})
    tree.write(std::string("reporting/source/") + page, "\nPage\n====\n");
}

TEST(ReportBuild, HtmlAndLatexBuildsReportWhatTheyDid) {
  ReportTree tree;
  project_with_pages(tree);

  brenok::make_html(0);
  EXPECT_TRUE(fs::is_regular_file("reporting/build/html/intro.html"));
  EXPECT_NE(tree.log().find(sv::c_date_log + ">> Report html created for the session\n"), std::string::npos)
      << tree.log();
  brenok::make_latex(0);
  EXPECT_TRUE(fs::is_regular_file("reporting/build/latex/output.tex"));
  EXPECT_EQ(tree.log().find("?? "), std::string::npos) << tree.log();

  // A configuration that does not load: both builds say so.
  tree.write("reporting/source/conf.py", "project_name = (\n");
  brenok::make_html(0);
  brenok::make_latex(0);
  const std::string log = tree.log();
  EXPECT_NE(log.find("?? HTML report not built"), std::string::npos) << log;
  EXPECT_NE(log.find("?? LaTeX report not built"), std::string::npos) << log;
  EXPECT_EQ(log.find("Report html created", log.find("?? HTML")), std::string::npos);
}

// Two windows building reports would remove each other's pages and LaTeX
// build: while another program holds the report project, the complete scan
// and each build are refused, naming the folder and the holder, and nothing
// of the project is written; once it is gone, the build runs.
TEST(ReportBuild, AReportProjectAnotherProgramBuildsIsRefused) {
  ReportTree tree;
  project_with_pages(tree);
  const std::string conf = tree.read("reporting/source/conf.py");
  {
    kolva_test::HeldElsewhere other("reporting");
    ASSERT_TRUE(other.held());
    const std::string refused = "?? The folder reporting is in use by another running program (ultrasonic_tests, pid " +
                                std::to_string(other.pid()) + ")";
    brenok::complete_scan_launch(0);
    brenok::make_html(0);
    brenok::make_pdf(0);
    const std::string log = tree.log();
    std::size_t n = 0;
    for (std::size_t at = log.find(refused); at != std::string::npos; at = log.find(refused, at + 1)) ++n;
    EXPECT_EQ(n, 3u) << log;
    EXPECT_FALSE(fs::exists("reporting/build"));
    EXPECT_EQ(tree.read("reporting/source/conf.py"), conf);
    EXPECT_EQ(sv::submit_clicked, 0);
  }
  brenok::make_html(0);
  EXPECT_TRUE(fs::is_regular_file("reporting/build/html/intro.html")) << tree.log();
}

}  // namespace

namespace {

// A session folder that is a link leading out of the data folder takes
// neither the report nor its parameters: the move is refused in one line
// naming the link, and the report stays where the build left it.
TEST(ReportBuild, ASessionFolderLeadingOutOfTheDataFolderGetsNothing) {
  ReportTree tree;
  tree.write(
      "fakebin/make",
      "#!/bin/sh\n"
      "[ \"$1\" = latexpdf ] && mkdir -p build/latex && printf '%%PDF-1.4\\n' > build/latex/output.pdf\n"
      "exit 0\n");
  tree.write("fakebin/xdg-open", "#!/bin/sh\nexit 0\n");
  ASSERT_EQ(chmod((tree.path() / "fakebin/make").c_str(), 0755), 0);
  ASSERT_EQ(chmod((tree.path() / "fakebin/xdg-open").c_str(), 0755), 0);
  PathFirst path(tree.path() / "fakebin");
  sv::project_name = "beta 9";
  sv::c_date_log = "05_03_19_14_32_10";
  sv::fname(19) = (tree.path() / "data/run3").string();
  sv::c_session_folder = "beta9_05_03_19_14_32";
  const fs::path elsewhere = tree.path() / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directories(tree.path() / "data/run3");
  fs::create_directory_symlink(elsewhere, tree.path() / "data/run3" / sv::c_session_folder);
  tree.write("last_used_parameters.txt", "Scan_type                            2\n");

  brenok::make_pdf(0);
  const std::string log = tree.log();
  EXPECT_NE(log.find("?? The PDF report cannot be moved to "), std::string::npos) << log;
  EXPECT_NE(
      log.find("through the symbolic link " + (tree.path() / "data/run3" / sv::c_session_folder).string()),
      std::string::npos)
      << log;
  std::size_t refusals = 0;
  for (std::size_t at = log.find("?? "); at != std::string::npos; at = log.find("?? ", at + 1)) ++refusals;
  EXPECT_EQ(refusals, 1u) << log;
  EXPECT_TRUE(fs::is_empty(elsewhere));
  EXPECT_TRUE(fs::exists("reporting/build/latex/output.pdf"));
  EXPECT_EQ(log.find("Scanning completed"), std::string::npos) << log;
}

// A build that fails after an earlier project's build: the LaTeX Makefile
// recompiles every .tex file it finds, so a stale output.tex would come out
// as a fresh output.pdf. The stand-in make plays that part (Sphinx having
// failed, only the LaTeX step runs) and fails the HTML build outright.
TEST(ReportBuild, AFailedBuildDeliversNoEarlierReport) {
  ReportTree tree;
  kolva_test::FixedClock clock(rt::LocalTime{2019, 3, 5, 14, 32, 10});
  tree.write("fakebin/make",
             "#!/bin/sh\n"
             "echo \"make $1 was here\"\n"
             "case \"$1\" in\n"
             "  latexpdf) for t in build/latex/*.tex; do\n"
             "      [ -f \"$t\" ] && cp \"$t\" \"${t%.tex}.pdf\"; done; exit 0 ;;\n"
             "  clean) exit 0 ;;\n"
             "  *) exit 2 ;;\n"
             "esac\n");
  tree.write("fakebin/xdg-open", "#!/bin/sh\nexit 0\n");
  ASSERT_EQ(chmod((tree.path() / "fakebin/make").c_str(), 0755), 0);
  ASSERT_EQ(chmod((tree.path() / "fakebin/xdg-open").c_str(), 0755), 0);
  PathFirst path(tree.path() / "fakebin");

  // The previous project's build products.
  tree.write("reporting/build/latex/output.tex", "PROJECT: alloy 7\n");
  tree.write("reporting/build/latex/output.pdf", "PROJECT: alloy 7\n");
  tree.write("reporting/build/html/intro.html", "alloy 7\n");
  sv::project_name = "beta 9";
  sv::c_date_log = "05_03_19_14_32_10";
  sv::fname(19) = (tree.path() / "data/run3").string();
  sv::c_session_folder = "beta9_05_03_19_14_32";
  const fs::path folder = tree.path() / "data/run3" / sv::c_session_folder;
  fs::create_directories(folder);
  tree.write("last_used_parameters.txt", "Scan_type                            2\n");

  brenok::make_pdf(0);
  const std::string log = tree.log();
  EXPECT_NE(log.find("?? PDF report not built"), std::string::npos) << log;
  // make ended with 0 without a PDF: the cause is told, not a status that
  // reads as success, and no parameter copy stands for a report that is not there.
  EXPECT_NE(log.find("(make latexpdf ended without reporting/build/latex/output.pdf)"), std::string::npos)
      << log;
  EXPECT_EQ(log.find("status 0"), std::string::npos) << log;
  // The line names the make log, which stays after the program (not in its
  // scratch), and no LaTeX log that was never written.
  const std::string make_log(brenok::kReportMakeLog);
  EXPECT_NE(
      log.find("(make latexpdf ended without reporting/build/latex/output.pdf): see " + make_log + "\n"),
      std::string::npos)
      << log;
  EXPECT_EQ(log.find("output.log"), std::string::npos) << log;
  EXPECT_EQ(tree.read(make_log), "make latexpdf was here\n");
  EXPECT_FALSE(fs::path(make_log).lexically_normal().string().starts_with(
      fs::path(rt::scratch_folder()).lexically_normal().string()));
  EXPECT_FALSE(fs::exists(folder / "beta9_05_03_19_14_32_parameters.txt"));
  EXPECT_EQ(log.find("Scanning completed"), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(folder / "beta9_05_03_19_14_32.pdf"));
  EXPECT_FALSE(fs::exists("reporting/build/latex/output.tex"));

  brenok::make_html(0);
  EXPECT_NE(tree.log().find("?? HTML report not built"), std::string::npos) << tree.log();
  EXPECT_FALSE(fs::exists("reporting/build/html/intro.html"));

  // A make log that is a symbolic link is refused by the runner: the
  // refusal names the log, not a make that could not be started.
  fs::remove(make_log);
  fs::create_symlink(tree.path() / "elsewhere.txt", make_log);
  const std::size_t before = tree.log().size();
  brenok::make_pdf(0);
  brenok::make_latex(0);
  const std::string refused = tree.log().substr(before);
  EXPECT_EQ(refused.find("make could not be started"), std::string::npos) << refused;
  for (const std::string& line :
       {"?? PDF report not built (make was not started: the make log " + make_log + " is a symbolic link)",
        "?? LaTeX report not built (make latex, make was not started: the make log " + make_log +
            " is a symbolic link)"})
    EXPECT_NE(refused.find(line), std::string::npos) << refused;
  EXPECT_FALSE(fs::exists(tree.path() / "elsewhere.txt"));
}

}  // namespace
