// Runners of gnuplot and python on real scripts, their messages, logs and
// statuses, and the small services (histogram program, cumulative
// attenuation file, reset/cd lines).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <optional>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/file_limit.h"
#include "common/path_first.h"
#include "common/png_pixels.h"
#include "common/test_tree.h"
#include "core/files.h"
#include "core/process.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "plot_test_support.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_script.h"
#include "plots/gnuplot_stage.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::CaptureStdout;
using kolva_test::TempTree;

constexpr const char* kGnuplotError = ">> Error : Gnuplot has encountered a problem\n";

std::size_t count(const std::string& s, const std::string& what) {
  std::size_t n = 0;
  for (auto p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

TEST(GnuplotRunners, MissingScriptGivesOneLineAndRunsNothing) {
  TempTree tree;
  plot_test::FakeGnuplot fake(tree.path() / "fake");
  int (*runners[])(std::string_view) = {gnuplot::rungplot, gnuplot::rungplot2, gnuplot::rungplot3,
                                        gnuplot::runpython};
  for (auto run : runners) {
    CaptureStdout out;
    EXPECT_EQ(run(rt::scratch("gnu_scr/none.sh   ")), gnuplot::run_missing_script);
    gnuplot::closegplot();
    EXPECT_EQ(out.finish(), kolva_test::in_scratch(" ./bin/gnu_scr/none.sh does not exist\n"));
  }
  EXPECT_TRUE(fake.args().empty());
  EXPECT_EQ(gnuplot::command, " exit");
}

TEST(GnuplotRunners, CommandsOfTheThreeGnuplotRunners) {
  TempTree tree;
  plot_test::FakeGnuplot fake(tree.path() / "fake");
  tree.write(rt::scratch("gnu_scr/s.sh"), "print 1\n");
  // A path with trailing blanks is run as if they were absent.
  EXPECT_EQ(gnuplot::rungplot(rt::scratch("gnu_scr/s.sh  ")), 0);
  EXPECT_EQ(gnuplot::rungplot2(rt::scratch("gnu_scr/s.sh")), 0);
  EXPECT_EQ(gnuplot::rungplot3(rt::scratch("gnu_scr/s.sh")), 0);
  std::vector<std::string> want = {rt::scratch("gnu_scr/s.sh"), "-p", rt::scratch("gnu_scr/s.sh"),
                                   rt::scratch("gnu_scr/s.sh")};
  EXPECT_EQ(fake.args(), want);
}

// A figure whose window cannot open for want of a display says so, with
// the image the same run saved; a failure of any other kind, and a window
// figure under a display, keep the error line.
TEST(GnuplotRunners, AWindowWithoutADisplayIsSaidAsSuch) {
  TempTree tree;
  const char* had = std::getenv("DISPLAY");
  const std::string display = had ? had : "";
  const char* had_wayland = std::getenv("WAYLAND_DISPLAY");
  const std::string wayland = had_wayland ? had_wayland : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  tree.write("bin/gnu_scr/win.sh", "set term png\nset output 'bin/fig.png'\nplot x\nunset output\n"
                                   "set term wxt\nplot x\n");
  tree.write("bin/gnu_scr/none.sh", "set term wxt size 900,700\nplot x\n");
  tree.write("bin/gnu_scr/bad.sh", "set term png\nset output 'bin/bad.png'\nplot \"missing.dat\"\n");
  struct Case {
    const char* script;
    std::string line;
  } cases[] = {
      {"./bin/gnu_scr/win.sh",
       ">> The figure window cannot open: there is no display (DISPLAY is not set); the image is saved in "
       "bin/fig.png\n"},
      {"./bin/gnu_scr/none.sh",
       ">> The figure window cannot open: there is no display (DISPLAY is not set); no image was saved\n"},
      {"./bin/gnu_scr/bad.sh", kGnuplotError},
  };
  for (const Case& c : cases) {
    CaptureStdout out;
    EXPECT_GT(gnuplot::rungplot(c.script), 0) << c.script;
    EXPECT_EQ(out.finish(), c.line) << c.script;
  }
  EXPECT_TRUE(fs::is_regular_file("bin/fig.png"));
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
}

TEST(GnuplotRunners, GnuplotOutputLogErrorLineAndStatus) {
  TempTree tree;
  // gnuplot's own output: "set print '-'" sends print to standard output.
  tree.write(rt::scratch("gnu_scr/ok.sh"), "set print '-'\nprint \"first\"\n");
  tree.write(rt::scratch("gnu_scr/bad.sh"), "set print '-'\nprint \"before\"\nplot \"missing.dat\"\n");
  {
    CaptureStdout out;
    EXPECT_EQ(gnuplot::rungplot3(rt::scratch("gnu_scr/ok.sh")), 0);
    EXPECT_EQ(gnuplot::rungplot3(rt::scratch("gnu_scr/ok.sh")), 0);
    EXPECT_EQ(out.finish(), "");
  }
  {
    CaptureStdout out;
    int st = gnuplot::rungplot3(rt::scratch("gnu_scr/bad.sh"));
    EXPECT_GT(st, 0);
    EXPECT_EQ(out.finish(), kGnuplotError);
  }
  // Both runs appended; the log is never cut.
  EXPECT_EQ(tree.read(rt::scratch("gnu_scr/gnu_out_term.txt")), "first\nfirst\nbefore\n");
  {
    CaptureStdout out;
    EXPECT_GT(gnuplot::rungplot(rt::scratch("gnu_scr/bad.sh")), 0);
    std::string text = out.finish();
    // rungplot leaves gnuplot's output on the console, then the error line.
    EXPECT_EQ(text, std::string("before\n") + kGnuplotError);
  }
  EXPECT_EQ(count(tree.read(rt::scratch("gnu_scr/gnu_out_term.txt")), "before"), 1u);
}

TEST(GnuplotRunners, PersistentRunnerWritesImageFiles) {
  TempTree tree;
  tree.write(rt::scratch("gnu_scr/png.sh"),
             kolva_test::in_scratch("set term png size 200,100\nset output \"./bin/tmp/f.png\"\nplot x\n"));
  EXPECT_EQ(gnuplot::rungplot2(rt::scratch("gnu_scr/png.sh")), 0);
  auto png = rt::read_file(rt::scratch("tmp/f.png"));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->substr(1, 3), "PNG");
}

// The png terminal (libgd) draws {/Symbol ...} only from a Symbol-encoded
// Type 1 face of family "Standard Symbols L" (the fontconfig rule that
// scripts/setup.sh installs); without it gnuplot warns and leaves the whole
// label out, so "Time, µs" or "± 1σ" vanish from every png figure.
TEST(GnuplotRunners, PngTerminalDrawsSymbolGlyphs) {
  TempTree tree;
  tree.write(rt::scratch("gnu_scr/sym.sh"),
             kolva_test::in_scratch("set term png font \"Times, 20\" size 400,200 enhanced\n"
                                    "set output \"./bin/tmp/sym.png\"\n"
                                    "unset border; unset tics; unset key\n"
                                    "set label 1 \"{/Symbol m}\" at screen 0.25,0.5 center font \",40\"\n"
                                    "set label 2 \"{/Symbol \\261}\" at screen 0.75,0.5 center font \",40\"\n"
                                    "plot [0:1][0:1] NaN\n"));
  rt::RunOptions opt;
  opt.stdout_file = tree.path() / rt::scratch("tmp/sym.err");
  opt.stderr_to_stdout = true;
  ASSERT_EQ(rt::run({"gnuplot", rt::scratch("gnu_scr/sym.sh")}, opt), 0);
  EXPECT_EQ(tree.read(rt::scratch("tmp/sym.err")), "") << "gnuplot warned";
  // Dark pixels around each label's place (the picture is white elsewhere).
  auto ink = [](int x0) {
    int dark = 0;
    kolva_test::for_each_png_pixel(rt::scratch("tmp/sym.png"), x0, 40, 100, 120,
                                   [&](unsigned v) { dark += ((v >> 16) & 0xFF) < 128 ? 1 : 0; });
    return dark;
  };
  EXPECT_GT(ink(50), 50) << "no mu drawn";
  EXPECT_GT(ink(250), 50) << "no plus-minus drawn";
}

TEST(GnuplotRunners, PythonHistogram) {
  TempTree tree;
  plot_test::PythonWithNumpy py(tree.path() / "pybin");
  if (!py.ok()) GTEST_SKIP() << "no python with numpy";
  // x = 1 wraps to x_min (first column); x = -1.6 wraps to 0.9. Both at y = -2.
  tree.write("points.txt", "1 1.0 -2.0\n2 -1.6 -2.0\n");
  {
    CaptureStdout out;
    EXPECT_EQ(gnuplot::python_histogram("points.txt  "), 0);
    EXPECT_EQ(out.finish(), "");
  }
  auto lines = kolva_test::lines_of("points.txt.histogram");
  ASSERT_EQ(lines.size(), 140u * 231u);
  const double w = 2.5 / 140, h = 3.5 / 230;
  const int jy = static_cast<int>((-2.0 + 4.5) / h);
  int nonzero = 0;
  for (int i = 0; i < 140; ++i) {
    EXPECT_EQ(lines[static_cast<std::size_t>(i * 231 + 230)], "");
    for (int j = 0; j < 230; ++j) {
      const std::string& l = lines[static_cast<std::size_t>(i * 231 + j)];
      double x = 0, y = 0, v = 0;
      ASSERT_EQ(std::sscanf(l.c_str(), "%lf %lf %lf", &x, &y, &v), 3) << l;
      ASSERT_EQ(l.back(), ' ');
      EXPECT_NEAR(x, -1.5 + i * w, 1e-6);
      EXPECT_NEAR(y, -4.5 + j * h, 1e-6);
      if (v != 0.0) {
        ++nonzero;
        EXPECT_EQ(v, 1.0);  // both cells equally full, normalised to 1
        EXPECT_EQ(j, jy);
        EXPECT_TRUE(i == 0 || i == static_cast<int>((0.9 + 1.5) / w)) << i;
        EXPECT_TRUE(-1.5 + i * w <= 0.9 + 1e-12 || i == 0);
      }
    }
  }
  EXPECT_EQ(nonzero, 2);
  EXPECT_EQ(static_cast<int>((0.9 + 1.5) / w), 134);

  // An empty point file: no histogram, success.
  tree.write("empty.txt", "");
  EXPECT_EQ(gnuplot::python_histogram("empty.txt"), 0);
  EXPECT_FALSE(fs::exists("empty.txt.histogram"));
  // A line of two fields stops the program with python's own error.
  tree.write("short.txt", "1 0.5\n");
  CaptureStdout out;
  EXPECT_GT(gnuplot::python_histogram("short.txt"), 0);
  const std::string said = out.finish();
  EXPECT_TRUE(said.starts_with(">> Error : Python has encountered a problem\n>> ")) << said;
  EXPECT_TRUE(said.ends_with(" : IndexError: list index out of range\n")) << said;
}

// The python of PATH (here one without numpy) is not the one the scripts
// run with: the interpreter the build recorded is, or the one the settings
// name; a failed run shows the interpreter's last error line.
TEST(GnuplotRunners, PythonIsTheInstallationsInterpreterAndItsErrorIsShown) {
  // The build recorded an interpreter that imports numpy.
  const auto recorded = rt::read_file(fs::path(KOLVA_TREE_DIR) / "lib/kolva_python.txt");
  ASSERT_TRUE(recorded && !recorded->empty());
  const std::string built = recorded->substr(0, recorded->find('\n'));
  ASSERT_FALSE(built.empty());
  EXPECT_EQ(rt::run({built, "-c", "import numpy"}), 0) << built;

  TempTree tree;
  tree.write("shim/python", "#!/bin/sh\necho \"ModuleNotFoundError: No module named 'numpy'\" >&2\nexit 1\n");
  tree.write("py/good", "#!/bin/sh\necho \"$1\" > ran_good.txt\n");
  tree.write("py/bad",
             "#!/bin/sh\necho Traceback >&2\necho '  File x' >&2\necho 'ValueError: bad row' >&2\nexit 1\n");
  for (const char* f : {"shim/python", "py/good", "py/bad"})
    fs::permissions(tree.path() / f, fs::perms::owner_all);
  kolva_test::PathFirst first(tree.path() / "shim");
  tree.write("s.py", "print(1)\n");
  tree.write("lib/kolva_python.txt", (tree.path() / "py/good").string() + "\n");
  {
    CaptureStdout out;
    EXPECT_EQ(gnuplot::runpython("s.py"), 0);
    EXPECT_EQ(out.finish(), "");
  }
  EXPECT_EQ(tree.read("ran_good.txt"), "./s.py\n");
  // The setting overrides the recorded one.
  tree.write("lib/kolva_settings.txt", "python_interpreter = " + (tree.path() / "py/bad").string() + "\n");
  CaptureStdout out;
  EXPECT_EQ(gnuplot::runpython("s.py"), 1);
  EXPECT_EQ(out.finish(), ">> Error : Python has encountered a problem\n>> " +
                              (tree.path() / "py/bad").string() + " : ValueError: bad row\n");
}

TEST(GnuplotRunners, HistogramProgramThatCannotBeWrittenIsNotRun) {
  TempTree tree;
  tree.write("points.txt", "1 0.5 -2.0\n");
  // The program's path is taken by a folder: the write fails.
  tree.write(rt::scratch("gnu_scr/python_2Dhistogram.py/keep.txt"), "");
  CaptureStdout out;
  EXPECT_EQ(gnuplot::python_histogram("points.txt"), gnuplot::run_not_written);
  EXPECT_EQ(out.finish(), kolva_test::in_scratch(" ./bin/gnu_scr/python_2Dhistogram.py cannot be written\n"));
  EXPECT_FALSE(fs::exists("points.txt.histogram"));
  EXPECT_EQ(tree.read(rt::scratch("gnu_scr/python_out_term.txt")), "");
}

TEST(GnuplotRunners, HistogramProgramQuotesTheFileName) {
  std::string p = gnuplot::python_histogram_program("a'b\\c.txt");
  EXPECT_NE(p.find("data_file = 'a\\'b\\\\c.txt'\n"), std::string::npos);
  EXPECT_EQ(p.rfind("#!/usr/bin/python\n\nfrom numpy import *\n", 0), 0u);
  EXPECT_NE(p.find("x_min, x_max, y_min, y_max =-1.5, 1, -4.5, -1.0\n"), std::string::npos);
}

TEST(GnuplotRunners, AppendAttenuationFile) {
  TempTree tree;
  tree.write("r1.txt", "1 2\n");
  tree.write("r2.txt", "3 4\n");
  // Without its folder (the installation tree ships it) the target cannot be written.
  fs::remove_all("./user/Miscellaneous/Scaterring");
  EXPECT_EQ(gnuplot::append_attfile("r1.txt"), 2);
  fs::create_directories("./user/Miscellaneous/Scaterring");
  EXPECT_EQ(gnuplot::append_attfile("r1.txt "), 0);
  EXPECT_EQ(gnuplot::append_attfile("r2.txt"), 0);
  EXPECT_EQ(gnuplot::append_attfile("missing.txt"), 1);
  EXPECT_EQ(tree.read("user/Miscellaneous/Scaterring/cloud_attenuation.txt"), "1 2\n3 4\n");
}

TEST(GnuplotRunners, ChdirecWritesResetAndCd) {
  TempTree tree;
  state_variables::kolva_direc.clear();
  gnuplot::Script s(rt::scratch("gnu_scr/cd.sh"));
  gnuplot::chdirec(s);
  EXPECT_EQ(state_variables::kolva_direc, fs::current_path().string());
  EXPECT_EQ(s.text(), " reset\ncd " + rt::gnuplot_quote(fs::current_path().string()) + "\n");
  // The script stays open: more lines follow, and gnuplot then works in the
  // installation directory.
  s.line(kolva_test::in_scratch("set print \"./bin/tmp/cd_ok.txt\""));
  s.line("print 1");
  ASSERT_TRUE(s.close());
  rt::RunOptions elsewhere;
  elsewhere.cwd = tree.path() / "bin";
  EXPECT_EQ(rt::run({"gnuplot", (tree.path() / rt::scratch("gnu_scr/cd.sh")).string()}, elsewhere), 0);
  EXPECT_EQ(tree.read(rt::scratch("tmp/cd_ok.txt")), "1\n");
}

std::vector<std::string> hidden_files(const fs::path& dir) {
  std::vector<std::string> v;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with(".kolva")) v.push_back(e.path().filename().string());
  return v;
}

// A figure whose gnuplot run fails is absent afterwards: neither the empty
// file gnuplot leaves nor the image of an earlier run stays under its name;
// only an image drawn whole before the failure stays. A run that succeeds
// puts the image in place; an image name that is a link is not written
// through. The same holds for runs side by side (the stage), and the script
// keeps the text its writer gave it.
TEST(GnuplotRunners, ImagesOfFailedRunsAreAbsentAndLinksAreNotFollowed) {
  TempTree tree;
  fs::create_directories("d");
  auto script = [](const std::string& path, const std::string& image, bool good) {
    gnuplot::Script s(path);
    s.line("set term png size 120,80");
    s.line("set output " + gnuplot::qfile(image));
    s.line(good ? "plot x" : "plot [1:1] x");  // an empty range: gnuplot fails after opening the image
    return s;
  };
  for (bool side_by_side : {false, true}) {
    SCOPED_TRACE(side_by_side);
    for (const char* f : {"d/bad.png", "d/good.png"}) tree.write(f, "earlier image");
    ASSERT_TRUE(rt::write_file_atomic("victim.png", "keep"));
    fs::remove("d/link.png");
    fs::create_symlink(fs::absolute("victim.png"), "d/link.png");
    CaptureStdout out;
    gnuplot::Script bad = script(rt::scratch("gnu_scr/bad.sh"), "d/bad.png", false),
                    good = script(rt::scratch("gnu_scr/good.sh"), "d/good.png", true),
                    link = script(rt::scratch("gnu_scr/link.sh"), "d/link.png", true),
                    later = script(rt::scratch("gnu_scr/later.sh"), "d/whole.png", true);
    later.line("set output").line("plot [1:1] x");  // fails once the image is closed
    if (side_by_side) {
      gnuplot::SideBySide side;
      for (gnuplot::Script* s : {&bad, &good, &link, &later}) (void)gnuplot::run3(*s);
    } else {
      EXPECT_GT(gnuplot::run3(bad), 0);
      EXPECT_EQ(gnuplot::run3(good), 0);
      EXPECT_EQ(gnuplot::run3(link), 0);
      EXPECT_GT(gnuplot::run3(later), 0);
    }
    const std::string text = out.finish();
    EXPECT_FALSE(fs::exists(fs::symlink_status("d/bad.png")));
    for (const char* f : {"d/good.png", "d/whole.png"}) {
      auto png = rt::read_file(f);
      ASSERT_TRUE(png) << f;
      EXPECT_EQ(png->substr(1, 3), "PNG") << f;
    }
    EXPECT_EQ(*rt::read_file("victim.png"), "keep");
    EXPECT_TRUE(fs::is_symlink("d/link.png"));
    EXPECT_NE(text.find("?? ./d/link.png cannot be written: it is a symbolic link"), std::string::npos) << text;
    EXPECT_EQ(hidden_files("d"), std::vector<std::string>{});
    EXPECT_EQ(hidden_files(rt::scratch("gnu_scr")), std::vector<std::string>{});
    EXPECT_EQ(tree.read(rt::scratch("gnu_scr/bad.sh")), bad.text());
  }
}

// A script whose name is a link is refused, naming it: its target keeps its
// bytes and nothing is run.
TEST(GnuplotRunners, ScriptInPlaceOfALinkIsRefused) {
  TempTree tree;
  ASSERT_TRUE(rt::write_file_atomic("victim.txt", "keep\n"));
  fs::create_symlink(fs::absolute("victim.txt"), rt::scratch("gnu_scr/fig.sh"));
  plot_test::FakeGnuplot fake(tree.path() / "fake");
  gnuplot::Script s(rt::scratch("gnu_scr/fig.sh"));
  s.line("plot x");
  CaptureStdout out;
  EXPECT_EQ(gnuplot::run3(s), gnuplot::run_not_written);
  const std::string text = out.finish();
  EXPECT_NE(text.find("?? " + rt::scratch("gnu_scr/fig.sh") + " is a symbolic link"), std::string::npos)
      << text;
  EXPECT_EQ(*rt::read_file("victim.txt"), "keep\n");
  EXPECT_TRUE(fs::is_symlink(rt::scratch("gnu_scr/fig.sh")));
  EXPECT_TRUE(fake.args().empty());
}


// What gnuplot ends with 0 over, or leaves whole at a failure, never stands
// under a result's name: a png cut by a full disk (here a file-size limit of
// 3000 bytes) leaves the earlier image and fails the run; a multiplot page
// left open when a panel fails (gnuplot closes it blank at its exit) is no
// image; a print file or table whose name is a link (dangling or not) is not
// written through, and the script is not run.
TEST(GnuplotRunners, ImagesMustBeWholeAndOutputsNeverFollowLinks) {
  if (!rt::on_path("gnuplot")) GTEST_SKIP() << "gnuplot not installed";
  TempTree tree;
  fs::create_directories("d");
  tree.write("d/big.png", "earlier image");
  {
    gnuplot::Script s("bin/gnu_scr/big.sh");
    s.line("set term png size 2000,1500");
    s.line("set output " + gnuplot::qfile("d/big.png"));
    s.line("plot sin(x) w p pt 7 ps 3, cos(x)*x w l lw 4");
    s.line("set print " + gnuplot::qfile("d/big.txt"));
    s.line("print 1.5");
    CaptureStdout out;
    const int st = kolva_test::with_file_size_limit(3000, [&] { return gnuplot::run3(s) == gnuplot::run_output_lost ? 0 : 1; });
    const std::string said = out.finish();
    EXPECT_EQ(st, 0) << said;
    EXPECT_NE(said.find("?? ./d/big.png is not written whole (is the disk full?): the earlier image is kept"),
              std::string::npos)
        << said;
    EXPECT_EQ(tree.read("d/big.png"), "earlier image");
    EXPECT_EQ(tree.read("d/big.txt"), "1.5\n");
    EXPECT_EQ(tree.read("bin/gnu_scr/big.sh"), s.text());
  }
  {
    tree.write("d/page.png", "earlier image");
    gnuplot::Script s("bin/gnu_scr/page.sh");
    s.line("set term png size 300,400");
    s.line("set output " + gnuplot::qfile("d/page.png"));
    s.line("set multiplot layout 2,1");
    s.line("plot x");
    s.line("plot [1:1] x");
    s.line("unset multiplot");
    CaptureStdout out;
    EXPECT_GT(gnuplot::run3(s), 0);
    out.finish();
    EXPECT_FALSE(fs::exists(fs::symlink_status("d/page.png")));
  }
  for (const char* kind : {"set print ", "set table "}) {
    SCOPED_TRACE(kind);
    tree.write("outside/victim.txt", "keep\n");
    for (const char* f : {"d/link.txt", "d/dangling.txt"}) fs::remove(f);
    fs::create_symlink(tree.path() / "outside/victim.txt", "d/link.txt");
    fs::create_symlink(tree.path() / "outside/absent.txt", "d/dangling.txt");
    for (const char* f : {"d/link.txt", "d/dangling.txt"}) {
      gnuplot::Script s("bin/gnu_scr/link.sh");
      s.line(std::string(kind) + gnuplot::qfile(f));
      s.line(std::string(kind).starts_with("set print") ? "print 7" : "plot x");
      CaptureStdout out;
      EXPECT_EQ(gnuplot::run3(s), gnuplot::run_not_written);
      EXPECT_NE(out.finish().find("?? ./" + std::string(f) + " is a symbolic link; gnuplot does not write through it: nothing run"),
                std::string::npos);
    }
    EXPECT_EQ(tree.read("outside/victim.txt"), "keep\n");
    EXPECT_FALSE(fs::exists("outside/absent.txt"));
  }
  EXPECT_EQ(hidden_files("d"), std::vector<std::string>{});
}

mode_t mode_bits(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Figures are put in place by the writer's rules, through the one runner and
// the stage alike: a result sub-folder linked out of its folder (a LIBS
// kit's Spectrum/ or RawShots/) gets nothing, neither the image nor a
// temporary, with or without the caller's folder said (ImagesWithin); a
// private map keeps its mode; a protected one is refused by name and kept;
// a figure not drawn leaves the earlier image of a protected name alone. Each
// refusal names the image and its reason.
TEST(GnuplotRunners, FiguresArePlacedByTheWritersRules) {
  if (!rt::on_path("gnuplot")) GTEST_SKIP() << "gnuplot not installed";
  TempTree tree;
  fs::create_directories("R/Sample/RESULTS/maps");
  fs::create_directories("outside");
  fs::create_directory_symlink(fs::absolute("outside"), "R/Sample/RESULTS/Spectrum");
  tree.write("R/Sample/RESULTS/maps/private.png", "earlier");
  fs::permissions("R/Sample/RESULTS/maps/private.png", fs::perms::owner_read | fs::perms::owner_write);
  tree.write("R/Sample/RESULTS/maps/kept.png", "earlier");
  fs::permissions("R/Sample/RESULTS/maps/kept.png", fs::perms::owner_read);
  auto script = [](const std::string& path, const std::vector<std::string>& images) {
    gnuplot::Script s(path);
    s.line("set term png size 120,80");
    for (const std::string& image : images) s.line("set output " + gnuplot::qfile(image)).line("plot x");
    s.line("set output");  // the run's mark of a closed image goes beside its drawing too
    return s;
  };
  const std::vector<std::string> spectra = {"R/Sample/RESULTS/Spectrum/Spect_1.png",
                                            "R/Sample/RESULTS/Spectrum/Spect_2.png"};
  const std::string link = "./R/Sample/RESULTS/Spectrum";
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    std::optional<gnuplot::ImagesWithin> within;
    if (way == 1) within.emplace(rt::Within("R/Sample"));
    gnuplot::Script s = script(rt::scratch("gnu_scr/spectra.sh"), spectra);
    CaptureStdout out;
    if (way < 2) {
      EXPECT_EQ(gnuplot::run3(s), 0);
    } else {
      gnuplot::SideBySide side;
      (void)gnuplot::run3(s);
    }
    const std::string said = out.finish();
    const std::string reason =
        way == 1 ? "it leads out of the folder R/Sample through the symbolic link " + fs::absolute(link).lexically_normal().string()
                 : "it leads out of the folder ./R/Sample/RESULTS through the symbolic link " + link;
    EXPECT_NE(said.find("?? ./" + spectra[0] + " cannot be written: " + reason), std::string::npos) << said;
    EXPECT_EQ(count(said, " cannot be written: "), 2u) << said;
    EXPECT_TRUE(fs::is_empty("outside"));
  }
  {
    gnuplot::ImagesWithin within(rt::Within("R/Sample"));
    gnuplot::Script s = script(rt::scratch("gnu_scr/maps.sh"),
                               {"R/Sample/RESULTS/maps/private.png", "R/Sample/RESULTS/maps/kept.png"});
    CaptureStdout out;
    EXPECT_EQ(gnuplot::run3(s), 0);
    const std::string said = out.finish();
    EXPECT_EQ(tree.read("R/Sample/RESULTS/maps/private.png").substr(1, 3), "PNG");
    EXPECT_EQ(mode_bits("R/Sample/RESULTS/maps/private.png"), 0600u);
    EXPECT_EQ(tree.read("R/Sample/RESULTS/maps/kept.png"), "earlier");
    EXPECT_NE(said.find("?? ./R/Sample/RESULTS/maps/kept.png cannot be written: it is write-protected (read-only "
                        "for its owner)"),
              std::string::npos)
        << said;
    // A run that fails before it draws the protected figure does not remove it.
    gnuplot::Script bad(rt::scratch("gnu_scr/bad.sh"));
    bad.line("set term png size 120,80").line("set output " + gnuplot::qfile("R/Sample/RESULTS/maps/kept.png"));
    bad.line("plot [1:1] x");
    CaptureStdout quiet;
    EXPECT_GT(gnuplot::run3(bad), 0);
    quiet.finish();
    EXPECT_EQ(tree.read("R/Sample/RESULTS/maps/kept.png"), "earlier");
  }
  EXPECT_EQ(hidden_files("R/Sample/RESULTS/maps"), std::vector<std::string>{});
}

}  // namespace
