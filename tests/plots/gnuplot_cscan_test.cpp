// C-scan maps: the point and filled maps of a small scan drawn by real
// gnuplot and merged by montage once; removal and merge order, with a
// stand-in montage, in folders whose names hold a blank and ';'.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/format.h"
#include "core/process.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "figs_test_support.h"
#include "plots/gnuplot_cscan.h"
#include "plots/gnuplot_runners.h"

namespace {

namespace fs = std::filesystem;
using figs_test::image;
using kolva_test::TempTree;

// A 5 x 4-point scan: 27 positive quantities per point (column 11 around
// 1e-4, column 26 between 0.3 and 0.4), X and Y (mm) in columns 28 and 29.
std::string scan_table() {
  std::string t;
  for (int iy = 0; iy < 4; ++iy)
    for (int ix = 0; ix < 5; ++ix) {
      for (int c = 1; c <= 27; ++c) {
        double v = 1.0 + 0.1 * c + 0.05 * ix + 0.07 * iy + 0.01 * ix * iy;
        if (c == 11) v *= 1e-4;
        if (c == 26) v = 0.3 + 0.004 * (ix + 5 * iy);
        t += rt::fmt("(F12.6,$)", v);
      }
      t += rt::fmt("(2F8.2)", 2.0 * ix, 1.5 * iy);
    }
  return t;
}

// Entries of a folder whose names begin with ".kolva" (temporary names).
int hidden(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().starts_with(".kolva") ? 1 : 0;
  return n;
}

std::vector<std::string> files_in(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// A stand-in montage first on PATH that records its arguments, one a line.
struct FakeMontage {
  explicit FakeMontage(const fs::path& dir) : args(dir / "montage_args.txt"), contents(dir / "montage_inputs.txt") {
    fs::create_directories(dir);
    // Each argument, and the file number (inode) of each existing file; the
  // last argument gets the text "merged".
    EXPECT_TRUE(rt::write_file(dir / "montage", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> " +
                                                    rt::shell_quote(args.string()) + "; [ -f \"$a\" ] && stat -c %i \"$a\" >> " +
                                                    rt::shell_quote(contents.string()) +
                                                    "; last=$a; done\nprintf 'merged' > \"$last\"\n"));
    fs::permissions(dir / "montage", fs::perms::owner_all);
    const char* p = std::getenv("PATH");
    path.emplace("PATH", dir.string() + ":" + (p ? p : ""));
  }
  fs::path args, contents;
  std::optional<plot_test::ScopedEnv> path;
};

TEST(GnuplotCscan, DrawsSeventeenPointMapsSixteenFilledMapsAndTheirMontage) {
  if (!rt::on_path("montage")) GTEST_SKIP() << "ImageMagick montage not installed";
  TempTree tree;
  const std::string dir = "scans/cscan_weld_A";
  tree.write(dir + "/weld_A.cscan", scan_table());
  tree.write(dir + "/raw/old_dgrid.dat", "1 1 1\n");  // tables an earlier run left
  tree.write(dir + "/ctr/old_contour.dat", "1 1 1\n");
  figs_test::CaptureStderr err(tree.path() / rt::scratch("tmp/gnuplot_err.txt"));
  kolva_test::CaptureStdout out;
  const int st = gnuplot::gnu_cscan(dir + "/weld_A.cscan", dir + "/weld_A.sh", dir + "/weld_A_ctr.sh",
                                    "weld_A.txt", dir + "/raw", dir + "/ctr", "K-17");
  const std::string said = out.finish();
  const std::string errors = err.finish();
  EXPECT_EQ(st, gnuplot::run_ok) << said;
  EXPECT_EQ(errors.find("line "), std::string::npos) << errors;

  const auto raw = files_in(tree.path() / dir / "raw");
  const auto ctr = files_in(tree.path() / dir / "ctr");
  ASSERT_EQ(raw.size(), 17u) << testing::PrintToString(raw);
  for (const auto& f : raw) EXPECT_EQ(image(tree.path() / dir / "raw" / f), "PNG 4000x500") << f;
  ASSERT_EQ(ctr.size(), 17u) << testing::PrintToString(ctr);
  EXPECT_EQ(
      std::count_if(ctr.begin(), ctr.end(), [](const std::string& f) { return f.ends_with("_ctr.png"); }),
      16);
  EXPECT_EQ(std::count(ctr.begin(), ctr.end(), "weld_A_Bparameter_ctr.png"), 0);
  EXPECT_EQ(image(tree.path() / dir / "ctr/weld_A_Velocity(mm_us)_ctr.png"), "PNG 4000x500");
  // Sixteen maps two a row, each framed by 2 pixels and spaced by 5: a
  // merged image of 2 x 8 tiles of 4014 x 514 pixels.
  EXPECT_EQ(image(tree.path() / dir / "ctr/weld_A_merge.png"), "PNG 8028x4112");

  // Titles: fixed words, the code name in brackets and the scan name with a
  // blank for "_", quoted whole.
  const auto points = kolva_test::lines_of(tree.path() / dir / "weld_A.sh");
  EXPECT_GE(figs_test::find_line(points, "set title 'b(dB_mm-1/MHz3) [K-17] weld A' noenhanced"), 0);
  EXPECT_GE(figs_test::find_line(points,
                                 "splot './scans/cscan_weld_A/weld_A.cscan'  u 28:29:($11*1e4) w p pt 5 ps "
                                 "1.5 palette notitle"),
            0);
  const auto contours = kolva_test::lines_of(tree.path() / dir / "weld_A_ctr.sh");
  EXPECT_EQ(std::count(contours.begin(), contours.end(), "set dgrid3d 200,200,4"), 16);
  EXPECT_EQ(std::count(contours.begin(), contours.end(), "set cntrparam levels discrete 5"), 1);
  EXPECT_EQ(std::count(contours.begin(), contours.end(), "set logscale cb"), 2);
}

// A stand-in gnuplot that makes a small whole png of every "set output" of the
// scripts it is given and ends with `status`.
struct DrawingGnuplot {
  DrawingGnuplot(const fs::path& dir, int status) {
    fs::create_directories(dir);
    const fs::path prog = dir / "drawing_gnuplot";
    // Shell builtins only: a test may empty PATH.
    EXPECT_TRUE(rt::write_file(prog, "#!/bin/sh\n"
                                     "for a in \"$@\"; do [ -f \"$a\" ] || continue\n"
                                     "  while IFS= read -r l; do case \"$l\" in \"set output '\"*\"'\")\n"
                                     "    f=${l#\"set output '\"}; printf '\\211PNG\\r\\n\\032\\nfake-imageIEND\\256B`\\202' > \"${f%\"'\"}\";;\n"
                                     "  esac; done < \"$a\"\n"
                                     "done\nexit " +
                                         std::to_string(status) + "\n"));
    fs::permissions(prog, fs::perms::owner_all);
    saved = state_variables::gnu_direc;
    state_variables::gnu_direc = prog.string();
  }
  ~DrawingGnuplot() { state_variables::gnu_direc = saved; }
  std::string saved;
};

// The filled maps of this scan, in byte order.
std::vector<std::string> filled_maps(const std::string& ctr, const std::string& name) {
  std::vector<std::string> maps;
  for (const char* q : {"Velocity(mm_us)", "Att1(dB_mm-1)", "Att2(dB_mm-1)", "Att3(dB_mm-1)", "Att4(dB_mm-1)",
                        "XcorrAmp", "Delay(us)", "SpectrumArea", "RatioSpectrum", "MaxAmplitudeGate",
                        "TimeAtMaximum", "TimeDecay1", "TimeDecay2", "TimeDecay1_err", "TimeDecay2_err",
                        "Delay_dec"})
    maps.push_back("./" + ctr + "/" + name + "_" + q + "_ctr.png");
  std::sort(maps.begin(), maps.end());
  return maps;
}

// Only the tables of its own folders go; only the filled maps this run drew
// are merged: other pngs of the folder (another scan's maps, stray images)
// stay out of the merge and in place.
TEST(GnuplotCscan, RemovesOnlyItsFoldersTablesAndMergesOnlyThisRunsMaps) {
  TempTree tree;
  DrawingGnuplot gp(tree.path() / "fake", 0);
  FakeMontage montage(tree.path() / "fakebin");
  const std::string dir = "scan a;b";  // a shell would split this name at ';'
  tree.write("scan", "keep\n");
  tree.write("a", "keep\n");
  tree.write("b/raw/x_dgrid.dat", "keep\n");
  tree.write("keep_dgrid.dat", "keep\n");
  for (std::string f : {"raw/p_dgrid.dat", "raw/q_contour.dat", "ctr/r_dgrid.dat", "ctr/s_contour.dat",
                        "ctr/Z.png", "ctr/a b.png", "ctr/B.png", "ctr/s_merge.png", "ctr/.hidden.png",
                        "ctr/other_Velocity(mm_us)_ctr.png"})
    tree.write(dir + "/" + f, "x");
  kolva_test::CaptureStdout out;
  const int st = gnuplot::gnu_cscan(dir + "/s.cscan", dir + "/s.sh", dir + "/s_ctr.sh", "s", dir + "/raw",
                                    dir + "/ctr", "c");
  out.finish();
  EXPECT_EQ(st, gnuplot::run_ok);
  EXPECT_EQ(files_in(tree.path() / dir / "raw").size(), 17u) << "the point maps only";
  const auto ctr = files_in(tree.path() / dir / "ctr");
  for (const char* f : {".hidden.png", "B.png", "Z.png", "a b.png", "other_Velocity(mm_us)_ctr.png"})
    EXPECT_EQ(std::count(ctr.begin(), ctr.end(), f), 1) << f;
  EXPECT_EQ(tree.read(dir + "/ctr/s_merge.png"), "merged");
  for (std::string f : {"scan", "a", "b/raw/x_dgrid.dat", "keep_dgrid.dat"}) EXPECT_TRUE(fs::exists(f)) << f;
  // montage is handed names of its own for this run's filled maps, in byte
  // order of the maps' names, in their folder.
  const auto args = kolva_test::lines_of(montage.args);
  ASSERT_EQ(args.size(), 8u + 16u + 1u);
  EXPECT_EQ(std::vector<std::string>(args.begin(), args.begin() + 8),
            (std::vector<std::string>{"-density", "800", "-border", "2", "-geometry", "+5+5", "-tile", "2x0"}));
  for (std::size_t k = 8; k < args.size(); ++k) EXPECT_TRUE(args[k].starts_with("./.kolva-")) << args[k];
  std::vector<std::string> inodes;
  for (const std::string& m : filled_maps(dir + "/ctr", "s")) {
    struct stat st {};
    ASSERT_EQ(::stat(m.c_str(), &st), 0) << m;
    inodes.push_back(std::to_string(st.st_ino));
  }
  EXPECT_EQ(kolva_test::lines_of(montage.contents), inodes);
  EXPECT_EQ(hidden(tree.path() / dir / "ctr"), 0);
}

// A run that fails makes no merge, and an earlier run's maps and merged image
// do not stand in for it: the failed run removed a map the earlier merge was
// made from, so that merge goes too, and the line names it.
TEST(GnuplotCscan, AFailedRunMakesNoMerge) {
  TempTree tree;
  DrawingGnuplot gp(tree.path() / "fake", 1);
  FakeMontage montage(tree.path() / "fakebin");
  tree.write("c/ctr/m_merge.png", "old");
  tree.write("c/ctr/m_Delay(us)_ctr.png", "old");
  kolva_test::CaptureStdout out;
  EXPECT_NE(gnuplot::gnu_cscan("c/m.cscan", "c/m.sh", "c/m_ctr.sh", "m", "c/raw", "c/ctr", "k"),
            gnuplot::run_ok);
  const std::string said = out.finish();
  EXPECT_NE(said.find("the merged image is not made; the earlier c/ctr/m_merge.png is removed: its maps are "
                      "not all kept"),
            std::string::npos)
      << said;
  EXPECT_FALSE(fs::exists("c/ctr/m_merge.png"));
  EXPECT_FALSE(fs::exists(montage.args));

  // Without gnuplot no map is drawn: the old maps are gone, nothing is merged.
  state_variables::gnu_direc = (tree.path() / "no_such_gnuplot").string();
  tree.write("c/ctr/m_Delay(us)_ctr.png", "old");
  kolva_test::CaptureStdout out2;
  (void)gnuplot::gnu_cscan("c/m.cscan", "c/m.sh", "c/m_ctr.sh", "m", "c/raw", "c/ctr", "k");
  out2.finish();
  EXPECT_FALSE(fs::exists("c/ctr/m_Delay(us)_ctr.png"));
  EXPECT_FALSE(fs::exists(montage.args));
}

// Every map drawn, but montage fails part-way through the merge (a full
// disk or a quota: it stops writing and ends with 1): the earlier merged
// image stays until a new one is whole, and the line says so; montage's
// piece is not left behind.
TEST(GnuplotCscan, AFailedMergeKeepsTheEarlierMergedImage) {
  TempTree tree;
  DrawingGnuplot gp(tree.path() / "fake", 0);
  fs::create_directories(tree.path() / "fakebin");
  ASSERT_TRUE(
      rt::write_file(tree.path() / "fakebin/montage",
                     "#!/bin/sh\nfor a in \"$@\"; do last=$a; done\nprintf 'mer' > \"$last\"\nexit 1\n"));
  fs::permissions(tree.path() / "fakebin/montage", fs::perms::owner_all);
  const char* p = std::getenv("PATH");
  plot_test::ScopedEnv path("PATH", (tree.path() / "fakebin").string() + ":" + (p ? p : ""));
  tree.write("c/ctr/m_merge.png", "old");
  kolva_test::CaptureStdout out;
  EXPECT_NE(gnuplot::gnu_cscan("c/m.cscan", "c/m.sh", "c/m_ctr.sh", "m", "c/raw", "c/ctr", "k"),
            gnuplot::run_ok);
  const std::string said = out.finish();
  EXPECT_NE(
      said.find(">> Error : montage has encountered a problem: the merged image is not made; the earlier "
                "c/ctr/m_merge.png is kept"),
      std::string::npos)
      << said;
  EXPECT_EQ(tree.read("c/ctr/m_merge.png"), "old");
  EXPECT_EQ(hidden(tree.path() / "c/ctr"), 0);
}

TEST(GnuplotCscan, MissingMontageAndOverlongNamesAreReportedNotFatal) {
  TempTree tree;
  DrawingGnuplot gp(tree.path() / "fake", 0);
  fs::create_directories("c/raw");
  fs::create_directories("c/ctr");
  {
    plot_test::ScopedEnv path("PATH", (tree.path() / "nothing").string());
    kolva_test::CaptureStdout out;
    EXPECT_EQ(gnuplot::gnu_cscan("c/m.cscan", "c/m.sh", "c/m_ctr.sh", "m", "c/raw", "c/ctr", "k"), 127);
    EXPECT_EQ(out.finish(), " montage could not be started: the merged image is not made\n");
  }
  const std::string folder(250, 'f');
  kolva_test::CaptureStdout out;
  EXPECT_EQ(gnuplot::gnu_cscan("c/m.cscan", "c/n.sh", "c/n_ctr.sh", "m", folder, "c/ctr", "k"),
            gnuplot::run_not_written);
  EXPECT_NE(out.finish().find("longer than 255 characters"), std::string::npos);
  EXPECT_FALSE(fs::exists("c/n.sh"));
}


std::string bytes_of(const fs::path& p) {
  auto b = rt::read_file(p);
  return b ? *b : std::string("(missing)");
}

// A scan drawn again when gnuplot finds no room for its maps (a file-size
// limit of 2048 bytes on gnuplot, as a quota or a full disk would be): it
// ends with 0 over cut images. The earlier maps stay whole as they were, the
// run fails naming them, no merge is made and both scripts keep the text they
// were written with (not the temporary names).
TEST(GnuplotCscan, ARunOnAFullDiskKeepsTheEarlierMapsAndFails) {
  if (!rt::on_path("gnuplot") || !rt::on_path("montage")) GTEST_SKIP() << "gnuplot or montage not installed";
  TempTree tree;
  const std::string dir = "scans/cscan_w";
  tree.write(dir + "/w.cscan", scan_table());
  fs::create_directories(dir + "/raw");
  fs::create_directories(dir + "/ctr");
  auto run = [&] {
    return gnuplot::gnu_cscan(dir + "/w.cscan", dir + "/w.sh", dir + "/w_ctr.sh", "w", dir + "/raw",
                              dir + "/ctr", "K");
  };
  {
    kolva_test::CaptureStdout quiet;
    ASSERT_EQ(run(), gnuplot::run_ok) << quiet.finish();
  }
  std::vector<std::pair<fs::path, std::string>> maps;
  for (const char* sub : {"raw", "ctr"})
    for (const auto& f : files_in(tree.path() / dir / sub)) {
      const fs::path p = tree.path() / dir / sub / f;
      if (!f.ends_with("_merge.png")) maps.emplace_back(p, bytes_of(p));
    }
  ASSERT_EQ(maps.size(), 33u);
  const std::string merge = bytes_of(dir + "/ctr/w_merge.png");
  ASSERT_NE(merge, "(missing)");
  const std::string point_script = bytes_of(dir + "/w.sh"), contour_script = bytes_of(dir + "/w_ctr.sh");

  // gnuplot's files stop at 4 blocks of 512 bytes; SIGXFSZ ignored, so that
  // its writes just fail.
  fs::create_directories(tree.path() / "fake");
  const fs::path limited = tree.path() / "fake/gnuplot_2k";
  ASSERT_TRUE(rt::write_file(limited, "#!/bin/sh\ntrap '' XFSZ\nulimit -f 4\nexec gnuplot \"$@\"\n"));
  fs::permissions(limited, fs::perms::owner_all);
  const std::string saved = state_variables::gnu_direc;
  state_variables::gnu_direc = limited.string();
  kolva_test::CaptureStdout out;
  const int st = run();
  const std::string said = out.finish();
  state_variables::gnu_direc = saved;
  EXPECT_EQ(st, gnuplot::run_output_lost) << said;
  for (const auto& [p, b] : maps) EXPECT_TRUE(bytes_of(p) == b) << p << " is not the earlier map";
  for (const char* m : {"/raw/w_Velocity(mm_us).png", "/ctr/w_Velocity(mm_us)_ctr.png"})
    EXPECT_NE(said.find("?? ./" + dir + m + " is not written whole (is the disk full?): the earlier image is kept"),
              std::string::npos)
        << said;
  // The earlier merge of the earlier maps stays with them.
  EXPECT_NE(said.find("the merged image is not made; the earlier " + dir + "/ctr/w_merge.png is kept"),
            std::string::npos)
      << said;
  EXPECT_TRUE(bytes_of(dir + "/ctr/w_merge.png") == merge) << "the earlier merge is not kept";
  EXPECT_EQ(bytes_of(dir + "/w.sh"), point_script);
  EXPECT_EQ(bytes_of(dir + "/w_ctr.sh"), contour_script);
  for (const std::string sub : {"", "/raw", "/ctr"})
    for (const auto& f : files_in(tree.path() / (dir + sub))) EXPECT_FALSE(f.starts_with(".kolva")) << sub << f;
}

// The contour tables gnuplot writes itself ("set table") never go through a
// link planted at their names: the target outside keeps its bytes, the
// links stay (the tables' clean-up removes plain files only), and the run
// that would write through them is refused, naming the link.
TEST(GnuplotCscan, ContourTablesAreNotWrittenThroughLinks) {
  if (!rt::on_path("gnuplot")) GTEST_SKIP() << "gnuplot not installed";
  TempTree tree;
  FakeMontage montage(tree.path() / "fakebin");
  tree.write("c/m.cscan", scan_table());
  tree.write("outside/victim.dat", "keep\n");
  fs::create_directories("c/ctr");
  fs::create_directories("c/raw");
  fs::create_symlink(tree.path() / "outside/victim.dat", "c/ctr/m_contour.dat");
  fs::create_symlink(tree.path() / "outside/absent.dat", "c/ctr/m_dgrid.dat");  // dangling
  kolva_test::CaptureStdout out;
  EXPECT_NE(gnuplot::gnu_cscan("c/m.cscan", "c/m.sh", "c/m_ctr.sh", "m", "c/raw", "c/ctr", "k"), gnuplot::run_ok);
  const std::string said = out.finish();
  EXPECT_NE(said.find("?? ./c/ctr/m_contour.dat is a symbolic link; gnuplot does not write through it: nothing "
                      "run"),
            std::string::npos)
      << said;
  EXPECT_EQ(tree.read("outside/victim.dat"), "keep\n");
  EXPECT_FALSE(fs::exists("outside/absent.dat"));
  EXPECT_TRUE(fs::is_symlink("c/ctr/m_contour.dat"));
  EXPECT_TRUE(fs::is_symlink("c/ctr/m_dgrid.dat"));
  EXPECT_EQ(files_in(tree.path() / "c/raw").size(), 17u) << "the point maps are drawn";
}


// montage reads "*", "?" and "[...]" in names as patterns and "%d" as a
// scene number: a scan named with them still gets its merged image, from its
// own sixteen maps (real gnuplot and montage), and nothing of the hand-over
// is left behind.
TEST(GnuplotCscan, NamesMontageWouldExpandAreMergedAsTheyAre) {
  if (!rt::on_path("gnuplot") || !rt::on_path("montage")) GTEST_SKIP() << "gnuplot or montage not installed";
  TempTree tree;
  const std::string stem = "2*w?[a]%d";
  const std::string dir = "scans/cscan_" + stem;
  tree.write(dir + "/" + stem + ".cscan", scan_table());
  fs::create_directories(dir + "/raw");
  fs::create_directories(dir + "/ctr");
  kolva_test::CaptureStdout out;
  const int st = gnuplot::gnu_cscan(dir + "/" + stem + ".cscan", dir + "/s.sh", dir + "/s_ctr.sh", stem + ".txt",
                                    dir + "/raw", dir + "/ctr", "K");
  const std::string said = out.finish();
  EXPECT_EQ(st, gnuplot::run_ok) << said;
  EXPECT_EQ(image(tree.path() / dir / "ctr" / (stem + "_merge.png")), "PNG 8028x4112") << said;
  EXPECT_EQ(hidden(tree.path() / dir / "ctr"), 0);
  EXPECT_EQ(files_in(tree.path() / dir / "ctr").size(), 17u);
}

}  // namespace
