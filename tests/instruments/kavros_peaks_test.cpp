// Peak windows of a LIBS spectrum and their measurement: nearest pixels,
// edges carried from file to file, background points, areas and widths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/files.h"
#include "core/process.h"
#include "core/state_libs.h"
#include "core/text.h"
#include "instruments/kavros_peaks.h"
#include "instruments/kavros_state.h"

namespace {

namespace fs = std::filesystem;
namespace sv = state_variables;

// Per-folder arrays for `files` files of one shot over `pixels` pixels at
// wavelengths 300 + step * (p - 1).
void small_state(int pixels, int files = 1, double step = 0.1) {
  sv::nc_libs = pixels;
  sv::n_file_libs = files;
  sv::nl_libs = 1;
  sv::number_of_samples_shots_keep = 1;
  sv::number_of_samples_sites = 1;
  sv::number_of_samples = files;
  sv::number_of_pot_samples = 0;
  sv::numb_method = 6;
  kavros::allocate_libs_cali();
  for (int f = 1; f <= files; ++f)
    for (int p = 1; p <= pixels; ++p) sv::wlength(p, f) = 300 + step * (p - 1);
  sv::dtb_wlength.release();
  sv::dtb_wlength.allocate(5, 3);
}

TEST(LibsPeaks, NearestPixelTable) {
  small_state(10);  // 300.0 .. 300.9
  struct Case {
    double wl;
    int pixel;
    double placed;
  } cases[] = {
      {300.34, 4, 300.3},   // nearest
      {300.35, 5, 300.4},   // equal distance: the later pixel
      {299.0, 1, 300.0},    // below the first pixel: pixel 1, its wavelength
      {305.0, 10, 305.0},   // beyond the last: the last pixel, the limit kept
      {-2.0e9, 1, 300.0},   // far below: still pixel 1, no pixel 0
  };
  for (const Case& c : cases) {
    double w = c.wl;
    EXPECT_EQ(kavros::getpixelnb(w, 1), c.pixel) << c.wl;
    EXPECT_NEAR(w, c.placed, 1e-9) << c.wl;
  }
  sv::nc_libs = 0;
  double w = 300.2;
  EXPECT_EQ(kavros::getpixelnb(w, 1), 0);
  EXPECT_EQ(w, 300.2);
}

TEST(LibsPeaks, EdgesOfTheNextFileStartFromThePlacedLimits) {
  small_state(100, 2);
  for (int p = 1; p <= 100; ++p) sv::wlength(p, 2) = 300.06 + 0.1 * (p - 1);  // shifted axis
  sv::first_begin = 301.04, sv::first_end = 301.56;
  sv::second_begin = 302.0, sv::second_end = 302.5;
  sv::third_begin = 303.0, sv::third_end = 303.5;
  sv::fourth_begin = 304.0, sv::fourth_end = 304.5;
  kavros::find_edge_peak(1);
  EXPECT_EQ(sv::dtb_wlength(1, 2), 11);
  EXPECT_EQ(sv::dtb_wlength(1, 3), 17);
  EXPECT_NEAR(sv::first_begin, 301.0, 1e-9);
  EXPECT_NEAR(sv::first_end, 301.6, 1e-9);
  // Al2 from the placed Al limits plus 1.08 (single precision): 302.08.., 302.68..
  EXPECT_EQ(sv::dtb_wlength(5, 2), 22);
  EXPECT_EQ(sv::dtb_wlength(5, 3), 28);
  EXPECT_EQ(kavros::kAl2Offset, 1.0800000429153442);
  kavros::find_edge_peak(2);
  // The placed 301.0 on the second axis: 300.96 (pixel 10) is nearer than
  // 301.06 (pixel 11), which the limit as read (301.04) would have taken.
  EXPECT_EQ(sv::dtb_wlength(1, 2), 10);
  EXPECT_NEAR(sv::first_begin, 300.96, 1e-9);
  EXPECT_EQ(sv::dtb_wlength(2, 2), 20);
}

TEST(LibsPeaks, BackgroundPointsAndSingleShotFile) {
  kolva_test::TempTree tree;
  small_state(2048);
  sv::subfoldername = tree.path().string() + "/";
  sv::fitbgd_file_libs(1) = sv::subfoldername + "backGnd_x.txt";
  for (int p = 1; p <= 2048; ++p) sv::intensity(p, 1, 1) = p;
  for (int e = 1; e <= 5; ++e) sv::dtb_wlength(e, 2) = 100 * e, sv::dtb_wlength(e, 3) = 100 * e + 10;
  sv::fit_bgd_param.release();
  sv::fit_bgd_param.allocate(4, 3);
  sv::fit_bgd_param.fill(7.0);
  kavros::reset_edge_warnings();
  kavros::write_edges_peak(1, 1);
  auto lines = rt::read_lines(sv::fitbgd_file_libs(1));
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 118u);
  for (int b = 0; b < 4; ++b) {
    EXPECT_EQ(rt::trim((*lines)[static_cast<std::size_t>(24 * b + 22)]), "");
    EXPECT_EQ(rt::trim((*lines)[static_cast<std::size_t>(24 * b + 23)]), "");
  }
  EXPECT_NE((*lines)[0].find("89."), std::string::npos);  // first point: pixel L - 11
  for (double v : sv::fit_bgd_param.flat()) EXPECT_EQ(v, 0.0);

  // A window at the spectrum's ends: its points beyond it are left out,
  // named once per folder.
  sv::dtb_wlength(1, 2) = 5, sv::dtb_wlength(1, 3) = 2040;
  kolva_test::CaptureStdout out;
  kavros::write_edges_peak(1, 1);
  kavros::write_edges_peak(1, 1);
  const std::string said = out.finish();
  EXPECT_EQ(rt::read_lines(sv::fitbgd_file_libs(1))->size(), 118u - 7 - 3);
  EXPECT_NE(said.find("?? "), std::string::npos);
  EXPECT_NE(said.find("Al window"), std::string::npos);
  EXPECT_EQ(said.find("?? ", said.find("?? ") + 1), std::string::npos);
  kavros::deallocate_libs_cali();
}

struct AreaCase {
  const char* what;
  std::vector<double> in;  // intensities of pixels 1..n
  int l, r;
  double remove, sum, max, loc, width;  // loc/width as pixel numbers (NaN: none)
};

TEST(LibsPeaks, AreaMaximumAndWidthTable) {
  const double nan = std::nan("");
  const AreaCase cases[] = {
      {"single-pixel peak", {0, 0, 0, 0, 8, 0, 0, 0, 0}, 2, 8, 0, 8, 8, 5, 1},
      {"flat level", {3, 3, 3, 3, 3, 3}, 1, 6, 15, 0, 3, 1, 1},
      {"highest at R", {0, 1, 2, 3, 9}, 1, 5, 18, 10.5 - 18, 3, 4, nan},
      {"all below zero", {-1, -2, -3, -2, -1}, 1, 5, -4, -8 + 4, 0, 0, nan},
      {"straight line", {1, 2, 3, 4, 5, 6}, 1, 6, 17.5, 0, 5, 5, nan},
  };
  for (const AreaCase& c : cases) {
    const int n = static_cast<int>(c.in.size());
    small_state(n, 1, 0.5);
    for (int p = 1; p <= n; ++p) sv::intensity(p, 1, 1) = c.in[static_cast<std::size_t>(p - 1)];
    sv::dtb_wlength(1, 2) = c.l, sv::dtb_wlength(1, 3) = c.r;
    sv::sum_al.fill(0), sv::max_al.fill(0), sv::wid_loc_al.fill(0);
    kavros::calcul_area(sv::remove_al, sv::sum_al, sv::max_al, sv::wid_al, sv::wid_loc_al, 1, 1, 1, 1);
    EXPECT_DOUBLE_EQ(sv::remove_al(1, 1), c.remove) << c.what;
    EXPECT_NEAR(sv::sum_al(1, 1), c.sum, 1e-12) << c.what;
    EXPECT_EQ(sv::max_al(1, 1), c.max) << c.what;
    EXPECT_EQ(sv::wid_loc_al(1, 1), c.loc == 0 ? 0.0 : 300 + 0.5 * (c.loc - 1)) << c.what;
    if (std::isnan(c.width)) EXPECT_TRUE(std::isnan(sv::wid_al(1, 1))) << c.what;
    else EXPECT_DOUBLE_EQ(sv::wid_al(1, 1), 0.5 * c.width) << c.what;
  }
  kavros::deallocate_libs_cali();
}

TEST(LibsPeaks, CrossingsAreHeldButAWindowWithoutItsOwnHasNoWidth) {
  small_state(12, 1, 1.0);
  const double in[] = {0, 0, 0, 4, 0, 0, 0, 0, 5, 6, 0, 0};
  for (int p = 1; p <= 12; ++p) sv::intensity(p, 1, 1) = in[p - 1];
  sv::dtb_wlength(1, 2) = 2, sv::dtb_wlength(1, 3) = 6;
  sv::dtb_wlength(2, 2) = 8, sv::dtb_wlength(2, 3) = 11;  // maximum on its last scanned pixel
  kavros::calcul_area(sv::remove_al, sv::sum_al, sv::max_al, sv::wid_al, sv::wid_loc_al, 1, 1, 1, 1);
  EXPECT_EQ(sv::wid_left, 303.0);
  EXPECT_EQ(sv::wid_right, 304.0);
  EXPECT_EQ(sv::wid_al(1, 1), 1.0);
  kavros::calcul_area(sv::remove_fe, sv::sum_fe, sv::max_fe, sv::wid_fe, sv::wid_loc_fe, 2, 1, 1, 1);
  EXPECT_EQ(sv::wid_temp, 3.0);
  EXPECT_EQ(sv::wid_left, 308.0);   // its own left crossing
  EXPECT_EQ(sv::wid_right, 304.0);  // held from the Al window
  EXPECT_TRUE(std::isnan(sv::wid_fe(1, 1)));
  kavros::deallocate_libs_cali();
}

// The peak figure is drawn from this run's tables only: when the single-shot
// table cannot be replaced (here its owner made it read-only, as a full disk
// or a quota would refuse it) or the shot's background points were not
// written, the earlier table is not drawn under this shot's labels and the
// line says so.
TEST(LibsPeaks, APeakFigureIsNotDrawnFromAnEarlierTable) {
  if (!rt::on_path("gnuplot")) GTEST_SKIP() << "gnuplot not installed";
  kolva_test::TempTree tree;
  small_state(2048);
  const fs::path r = tree.path() / "R";
  fs::create_directories(r / "Spectrum");
  sv::subfoldername = r.string() + "/";
  sv::quick_plot(1) = sv::subfoldername + "Spectrum/Spect_Single_x.txt";
  sv::fitbgd_file_libs(1) = sv::subfoldername + "backGnd_x.txt";
  for (int p = 1; p <= 2048; ++p) sv::intensity(p, 1, 1) = 1000.0 * (1 + p % 7);
  for (int e = 1; e <= 5; ++e) sv::dtb_wlength(e, 2) = 100 * e, sv::dtb_wlength(e, 3) = 100 * e + 10;
  const fs::path table = r / "Spectrum/Spect_Single_x.txt", figure = table.string() + "_shot1.png";
  const std::string line =
      "?? The peak figure " + table.string() + "_shot1.png is not drawn: its tables are not all written.";
  kolva_test::CaptureStdout first;
  ASSERT_TRUE(kavros::write_edges_peak(1, 1));
  kavros::locate_peak(1, 1, 1, true);
  const std::string drawn = first.finish();
  ASSERT_TRUE(fs::exists(figure)) << drawn;
  EXPECT_EQ(drawn.find("?? "), std::string::npos) << drawn;
  const std::string earlier = rt::read_file(table).value_or("");
  fs::remove(figure);

  // A later shot, 0.2 times as bright; its table cannot be replaced.
  for (int p = 1; p <= 2048; ++p) sv::intensity(p, 1, 1) *= 0.2;
  fs::permissions(table, fs::perms::owner_read | fs::perms::group_read);
  kolva_test::CaptureStdout refused;
  ASSERT_TRUE(kavros::write_edges_peak(1, 1));
  kavros::locate_peak(1, 1, 1, true);
  std::string said = refused.finish();
  EXPECT_NE(said.find(line), std::string::npos) << said;
  EXPECT_FALSE(fs::exists(figure));
  EXPECT_EQ(rt::read_file(table).value_or(""), earlier);

  // The table written, but not the shot's background points.
  fs::permissions(table, fs::perms::owner_read | fs::perms::owner_write);
  kolva_test::CaptureStdout no_background;
  kavros::locate_peak(1, 1, 1, false);
  said = no_background.finish();
  EXPECT_NE(said.find(line), std::string::npos) << said;
  EXPECT_FALSE(fs::exists(figure));
  kavros::deallocate_libs_cali();
}

TEST(LibsPeaks, RemovalTakesOnlyPrefixedFilesOfTheFolderItself) {
  kolva_test::TempTree tree;
  const fs::path r = tree.path() / "we*rd; name" / "R";
  fs::create_directories(r / "Spectrum");
  for (const char* f : {"backGnd_a.txt", "backGnd_* x.txt", "Spect_Single_b.txt", "keep.txt",
                        "Spectrum/Spect_Single_c.txt", "xbackGnd_d.txt"})
    ASSERT_TRUE(rt::write_file(r / f, "1\n"));
  const fs::path outside = tree.path() / "outside.txt";
  ASSERT_TRUE(rt::write_file(outside, "x\n"));
  fs::create_symlink(outside, r / "backGnd_link.txt");
  fs::create_directory(r / "backGnd_dir");
  kavros::remove_prefixed(r.string() + "/", {"backGnd_", "Spect_Single_"});
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(r)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"Spectrum", "backGnd_dir", "keep.txt", "xbackGnd_d.txt"}));
  EXPECT_TRUE(fs::exists(r / "Spectrum/Spect_Single_c.txt"));
  EXPECT_TRUE(fs::exists(outside));
}

}  // namespace
