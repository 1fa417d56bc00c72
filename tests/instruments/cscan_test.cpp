// C-scans: the points placed on the serpentine grid, the section averages,
// and both tools on a 5 x 4 scan with its maps under gnuplot.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/awkward_names.h"
#include "common/console_run.h"
#include "common/held_elsewhere.h"
#include "common/path_first.h"
#include "common/test_tree.h"
#include "core/process.h"
#include "core/state_variables.h"
#include "instruments/instruments_test_support.h"
#include "instruments/kavros_cscan.h"
#include "instruments/kavros_table_text.h"
#include "services/editbox_listing.h"

namespace {

namespace fs = std::filesystem;
using kavros::CscanRow;
using kavros::ScanRow;

ScanRow row(double wf, double value) {
  ScanRow r;
  r.fill(value);
  r[2] = wf;
  return r;
}

TEST(Cscan, PointsArePlacedInScanOrder) {
  const struct {
    const char* what;
    std::vector<double> wf;
    kavros::CscanGrid g;
    std::vector<double> placed_wf;  // column 3 of the placed points; -1 marks a skipped point
    std::vector<double> x;
  } cases[] = {
      {"skipped waveform 3", {1, 2, 4, 5, 6}, {3, 2, 1.0, 0}, {1, 2, -1, 4, 5, 6}, {0, 1, 2, 2, 1, 0}},
      {"duplicated waveform", {1, 2, 3, 3, 4, 5}, {3, 2, 1.0, 0}, {1, 2, 3, 3, 4, 5}, {0, 1, 2, 2, 1, 0}},
      {"table shorter than the grid", {1, 2, 3, 4}, {3, 2, 1.0, 0.5}, {1, 2, 3, 4}, {0, 1, 2, 1.5}},
      {"table longer than the grid", {1, 2, 3, 4, 5}, {2, 2, 2.0, 0}, {1, 2, 3, 4}, {0, 2, 2, 0}},
      {"no grid", {1, 2}, {0, 3, 1.0, 0}, {}, {}},
  };
  for (const auto& c : cases) {
    std::vector<ScanRow> rows;
    for (double w : c.wf) rows.push_back(row(w, 10 * w));
    std::vector<std::string> notes;
    const auto placed = kavros::place_cscan_points(rows, c.g, notes);
    ASSERT_EQ(placed.size(), c.placed_wf.size()) << c.what;
    EXPECT_EQ(kavros::cscan_kept_count(rows, c.g), static_cast<long long>(placed.size())) << c.what;
    for (std::size_t k = 0; k < placed.size(); ++k) {
      if (c.placed_wf[k] < 0) {
        EXPECT_EQ(placed[k][2], static_cast<double>(k + 1)) << c.what;
        EXPECT_TRUE(std::isnan(placed[k][3])) << c.what;
      } else {
        EXPECT_EQ(placed[k][2], c.placed_wf[k]) << c.what << " point " << k + 1;
        EXPECT_EQ(placed[k][3], 10 * c.placed_wf[k]) << c.what;
      }
      EXPECT_EQ(placed[k][27], c.x[k]) << c.what << " point " << k + 1;
      EXPECT_EQ(placed[k][28], (k / static_cast<std::size_t>(c.g.nbx)) * c.g.step) << c.what;
    }
  }
  std::vector<std::string> notes;
  const auto p = kavros::place_cscan_points({row(1, 1), row(std::nan(""), 2), row(3, 3)}, {3, 1, 1.0, 0}, notes);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(kavros::cscan_kept_count({row(1, 1), row(std::nan(""), 2), row(3, 3)}, {3, 1, 1.0, 0}), 2);
  EXPECT_EQ(p[1][27], 2.0);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("row 2 has no waveform number"), std::string::npos);

  const std::string h = kavros::cscan_header("Time Temp");
  EXPECT_EQ(h, std::string(441, ' ') + "Time Temp" + "    X(mm)    Y(mm)   ");
  EXPECT_EQ(kavros::cscan_header(std::string(500, 'a')), std::string(450, 'a') + "    X(mm)    Y(mm)   ");
}

// A row whose waveform number no point of the grid has is named and passed
// over; the rows after it are placed as if it were not there. The positions
// were computed independently with numpy (serpentine rows, backlash 0.5 step).
TEST(Cscan, ARowBeyondTheGridIsNamedAndTheRestPlaced) {
  std::vector<ScanRow> rows;
  for (double w : {1.0, 2.0, 1e18, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0}) rows.push_back(row(w, 10 * w));
  std::vector<std::string> notes;
  const auto placed = kavros::place_cscan_points(rows, {3, 3, 1.5, 0.5}, notes);
  const double x[9] = {0.0, 1.5, 3.0, 2.25, 0.75, -0.75, 0.0, 1.5, 3.0};
  const double y[9] = {0.0, 0.0, 0.0, 1.5, 1.5, 1.5, 3.0, 3.0, 3.0};
  ASSERT_EQ(placed.size(), 9u);
  for (std::size_t k = 0; k < 9; ++k) {
    EXPECT_EQ(placed[k][2], static_cast<double>(k + 1)) << k;
    EXPECT_EQ(placed[k][3], 10.0 * static_cast<double>(k + 1)) << k;
    EXPECT_DOUBLE_EQ(placed[k][27], x[k]) << k;
    EXPECT_DOUBLE_EQ(placed[k][28], y[k]) << k;
  }
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("row 3 has the waveform number 1e+18, beyond the 9 points of the grid"),
            std::string::npos)
      << notes[0];

  // Once every row is placed the walk ends: a grid of 10^12 points under a
  // table of nine rows is done at once (bounded well below the hours the
  // whole walk takes).
  const auto start = std::chrono::steady_clock::now();
  notes.clear();
  const auto few = kavros::place_cscan_points(std::vector<ScanRow>(rows.begin() + 3, rows.end()),
                                              {1000000, 1000000, 1.0, 0}, notes);
  EXPECT_EQ(few.size(), 9u);  // two empty points, then waveforms 3 to 9
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // What the walk keeps, counted without walking: rows beyond the grid and
  // gaps of fractional waveform numbers included.
  const std::vector<ScanRow> gaps{row(2.5, 1), row(1e18, 2), row(7, 3), row(7, 4), row(40, 5)};
  EXPECT_EQ(kavros::cscan_kept_count(gaps, {1000000, 1000000, 1.0, 0}),
            static_cast<long long>(kavros::place_cscan_points(gaps, {1000000, 1000000, 1.0, 0}, notes).size()));
  EXPECT_EQ(kavros::cscan_kept_count(gaps, {1000000, 1000000, 1.0, 0}), 40);
  EXPECT_EQ(kavros::cscan_kept_count(gaps, {3, 3, 1.0, 0}), 8);
  EXPECT_EQ(kavros::place_cscan_points(gaps, {3, 3, 1.0, 0}, notes).size(), 8u);
  EXPECT_EQ(kavros::cscan_kept_count(std::vector<ScanRow>(rows.begin() + 3, rows.end()),
                                     {1000000000, 1000000000, 1.0, 0}),
            9);
}

CscanRow at(double x, double y, double v, double sn = 100) {
  CscanRow r;
  r.fill(v);
  r[14] = sn;
  r[27] = x;
  r[28] = y;
  return r;
}

TEST(Cscan, SectionsAverageTheAcceptedPointsOfEachColumn) {
  std::vector<CscanRow> rows;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i <= 10; ++i) rows.push_back(at(0.5 * i, 0.5 * j, i + j));
  const auto s = kavros::cscan_sections(rows, 0, 10, 0, 0.5);
  ASSERT_EQ(s.size(), 11u);
  for (int k = 0; k <= 10; ++k) {
    EXPECT_DOUBLE_EQ(s[static_cast<std::size_t>(k)][0], k + 1.0);  // mean of k, k + 1, k + 2
    EXPECT_DOUBLE_EQ(s[static_cast<std::size_t>(k)][1], 1.0);      // their sample deviation
    EXPECT_DOUBLE_EQ(s[static_cast<std::size_t>(k)][14], 0.5 * k);
  }
  // A coarser step leaves the columns between sections out.
  EXPECT_EQ(kavros::cscan_sections(rows, 0, 10, 0, 1.0).size(), 6u);
  // The range is one of Y: [0, 0.6] keeps rows 1 and 2 (one point each).
  const auto y = kavros::cscan_sections(rows, 0, 0.6, 0, 0.5);
  EXPECT_DOUBLE_EQ(y[0][0], 0.5);
  // One accepted point: its values, no deviation; none: no mean.
  const auto one = kavros::cscan_sections(rows, 0.9, 1.1, 0, 0.5);
  EXPECT_EQ(one[3][0], 5.0);
  EXPECT_TRUE(std::isnan(one[3][1]));
  const auto none = kavros::cscan_sections(rows, 0, 10, 1000, 0.5);
  ASSERT_EQ(none.size(), 11u);
  EXPECT_TRUE(std::isnan(none[0][0]));
  EXPECT_EQ(none[10][14], 5.0);
  // Backlash of half a step: only X a whole number of steps from the smallest.
  std::vector<CscanRow> shifted = {at(-0.25, 0, 1), at(0, 0, 2), at(0.25, 0.5, 3), at(0.5, 0, 4)};
  const auto b = kavros::cscan_sections(shifted, -1, 1, 0, 0.5);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0][0], 1.0);
  EXPECT_EQ(b[1][0], 3.0);
  EXPECT_TRUE(kavros::cscan_sections({at(std::nan(""), 0, 1)}, 0, 1, 0, 1).empty());
}

// A 5 x 4 single-scan table: column c of waveform w holds w + c / 100
// (+ base, but the waveform number).
std::string scan_table(int base = 0) {
  std::string t;
  for (int c = 1; c <= 27; ++c) t += "col" + std::to_string(c) + " ";
  t += "\n";
  for (int w = 1; w <= 20; ++w) {
    for (int c = 1; c <= 27; ++c)
      t += " " + (c == 3 ? std::to_string(w) : std::to_string(base + w + c / 100.0));
    t += "\n";
  }
  return t;
}

TEST(Cscan, BuildsTheMapsOfAScanAndAveragesItsSections) {
  kolva_test::TempTree tree;
  tree.write("scans/plate.txt", scan_table());
  const std::string dir = (tree.path() / "scans").string();
  const std::string out = kolva_test::run_fed(dir + "\n1\n5 4 -1 0 X\n5 4 0.5 0 PLATE\n", kavros::cscan_construction);
  EXPECT_NE(out.find("?? The step must be above 0"), std::string::npos);
  EXPECT_NE(out.find(" Done. "), std::string::npos) << out;
  const fs::path cdir = tree.path() / "scans/cscan_plate";
  const auto lines = kolva_test::split_lines(tree.read("scans/cscan_plate/plate.cscan"));
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[0].size(), 450u + 21u);
  const auto p6 = kavros::line_numbers(lines[6], 30);  // point 6: row 2, backward, X = 2.0
  ASSERT_EQ(p6.size(), 29u);
  EXPECT_FLOAT_EQ(p6[2], 6);
  EXPECT_FLOAT_EQ(p6[27], 2.0);
  EXPECT_FLOAT_EQ(p6[28], 0.5);
  int raw = 0;
  for (const auto& e : fs::directory_iterator(cdir / "raw")) raw += e.path().extension() == ".png";
  EXPECT_EQ(raw, 17);
  EXPECT_EQ(instruments_test::png_size(cdir / "raw/plate_Velocity(mm_us).png"), "PNG 4000x500");

  (void)kolva_test::run_fed(dir + "\n1\n1 -10 10 0 0.5\n", kavros::averaging_cscan);
  const auto ave = kolva_test::split_lines(tree.read("scans/cscan_plate/plate_AVE.cscan"));
  ASSERT_EQ(ave.size(), 6u);
  EXPECT_NE(ave[0].find("B_parameter(dB_mm_MHz3) err_B_parameter"), std::string::npos);
  const auto s1 = kavros::line_numbers(ave[1], 16);
  ASSERT_EQ(s1.size(), 15u);
  // X = 0 holds waveforms 1, 10, 11 and 20: column 11 mean = 10.5 + 0.11.
  EXPECT_NEAR(s1[0], 10.61, 1e-5);
  EXPECT_EQ(s1[14], 0.0);

  const std::string y = kolva_test::run_fed(dir + "\n1\n2 -10 10 0 0.5\n", kavros::averaging_cscan);
  EXPECT_NE(y.find("Sections along Y are not computed"), std::string::npos);
}

// The C-scan folder of a table that another running program is building is
// refused, naming it: nothing of the scan is made until that program ends.
TEST(Cscan, AFolderAnotherProgramWritesIsRefused) {
  kolva_test::TempTree tree;
  tree.write("scans/plate.txt", scan_table());
  const std::string dir = (tree.path() / "scans").string();
  const std::string answers = dir + "\n1\n5 4 0.5 0 PLATE\n";
  {
    kolva_test::HeldElsewhere other(dir + "/cscan_plate");
    ASSERT_TRUE(other.held());
    const std::string out = kolva_test::run_fed(answers, kavros::cscan_construction);
    EXPECT_NE(out.find("?? The folder " + dir +
                       "/cscan_plate is in use by another running program (instruments_tests, pid " +
                       std::to_string(other.pid()) + ")"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find(" Done. "), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(tree.path() / "scans/cscan_plate"));
  }
  EXPECT_NE(kolva_test::run_fed(answers, kavros::cscan_construction).find(" Done. "), std::string::npos);
}

// Tables whose names a free-format read would cut or take for another: each
// chosen by its number (in a typed directory with a blank) builds its own
// C-scan from its own data, and no other C-scan is made or replaced. The
// 255-byte name has no room for its "cscan_" folder: that is said.
TEST(Cscan, EveryTableNameBuildsItsOwnCscan) {
  kolva_test::TempTree tree;
  // The maps are drawn in the test above: a gnuplot that draws nothing here.
  tree.write("fake/gnuplot", "#!/bin/sh\nexit 0\n");
  fs::permissions(tree.path() / "fake/gnuplot", fs::perms::owner_all);
  kolva_test::PathFirst fake_gnuplot(tree.path() / "fake");
  std::vector<std::string> names = kolva_test::awkward_names(".txt");
  // Listed oldest first: table k is k seconds younger than table 0.
  for (std::size_t k = 0; k < names.size(); ++k)
    tree.write("scan dir/" + names[k], scan_table(1000 * static_cast<int>(k)));
  const auto stamp = fs::last_write_time(tree.path() / "scan dir" / names[0]) - std::chrono::hours(1);
  for (std::size_t k = 0; k < names.size(); ++k)
    fs::last_write_time(tree.path() / "scan dir" / names[k], stamp + std::chrono::seconds(k));
  for (std::size_t k = 0; k < names.size(); ++k) {
    const std::string& n = names[k];
    SCOPED_TRACE(n.size() > 40 ? "the 255-byte name" : n);
    const std::string stem = n.substr(0, n.size() - 4);
    const std::string out = kolva_test::run_fed(
        "  " + (tree.path() / "scan dir").string() + " \n" + std::to_string(k + 1) + "\n5 4 0.5 0 PLATE\n",
        kavros::cscan_construction);
    EXPECT_NE(out.find("File loaded : \x1b[1;52;36m" + editbox::shown_name(n)), std::string::npos) << out;
    if (n.size() == 255) {
      EXPECT_NE(out.find("?? The folder "), std::string::npos) << out;
      continue;
    }
    const auto lines = kolva_test::split_lines(tree.read("scan dir/cscan_" + stem + "/" + stem + ".cscan"));
    ASSERT_EQ(lines.size(), 21u);
    const auto p6 = kavros::line_numbers(lines[6], 30);
    ASSERT_EQ(p6.size(), 29u);
    EXPECT_FLOAT_EQ(p6[3], 1000.0f * k + 6.04f);  // column 4 of waveform 6 of this table
  }
  int made = 0;
  for (const auto& e : fs::directory_iterator(tree.path() / "scan dir")) made += e.is_directory();
  EXPECT_EQ(made, static_cast<int>(names.size()) - 1);
}

TEST(Cscan, MissingDirectoryOrTableIsSaid) {
  kolva_test::TempTree tree;
  tree.write("user/cscan/log_directory.txt", "/data/a\n/data/b\n");
  std::string out = kolva_test::run_fed("/no/such/dir\n", kavros::cscan_construction);
  EXPECT_NE(out.find(" 2 - /data/b"), std::string::npos);
  EXPECT_NE(out.find("?? The directory \"/no/such/dir\" does not exist."), std::string::npos);
  tree.write("scans/plate.txt", scan_table());
  out = kolva_test::run_fed((tree.path() / "scans").string() + "\n1\n1 0 1 0 0.5\n", kavros::averaging_cscan);
  EXPECT_NE(out.find("plate.cscan does not exist"), std::string::npos);
  tree.write("bad/short.txt", "h\n1 2 3\n");
  out = kolva_test::run_fed((tree.path() / "bad").string() + "\n1\n2 1 1 0 x\n", kavros::cscan_construction);
  EXPECT_NE(out.find("line 2 holds 3 numbers, 27 are needed"), std::string::npos);
}

// Refusals of the construction write no C-scan and run no gnuplot; a table
// that no longer gives its older C-scan takes that C-scan away, and the
// averaging refuses a C-scan older than its table.
TEST(Cscan, RefusedTablesAndGridsLeaveNoCscanToAverage) {
  kolva_test::TempTree tree;
  tree.write("scans/plate.txt", scan_table());
  const std::string dir = (tree.path() / "scans").string();
  const fs::path cscan = tree.path() / "scans/cscan_plate/plate.cscan";
  const fs::path ave = tree.path() / "scans/cscan_plate/plate_AVE.cscan";
  auto build = [&](const std::string& grid) {
    return kolva_test::run_fed(dir + "\n1\n" + grid + "\n", kavros::cscan_construction);
  };
  auto average = [&] { return kolva_test::run_fed(dir + "\n1\n1 -10 10 0 0.5\n", kavros::averaging_cscan); };

  // A grid far larger than the table: the walk keeps a point per row, which
  // the memory holds.
  std::string out = build("10000 10000 0.5 0 P");
  EXPECT_NE(out.find(" Done. "), std::string::npos) << out;
  EXPECT_EQ(kolva_test::split_lines(tree.read("scans/cscan_plate/plate.cscan")).size(), 21u);
  ASSERT_FALSE(fs::is_empty(tree.path() / "scans/cscan_plate/raw"));

  // A row so far on that the points kept up to it cannot be held: refused,
  // and the C-scan of the grid before and its maps go with it.
  tree.write("scans/plate.txt", scan_table() + [] {
    std::string l;
    for (int c = 1; c <= 27; ++c) l += c == 3 ? " 4000000000000000000" : " 1";
    return l + "\n";
  }());
  out = build("2000000000 2000000000 0.5 0 P");
  EXPECT_NE(out.find("?? A grid of 2000000000 x 2000000000 = 4000000000000000000 points keeps "
                     "4000000000000000000 of them, more than the memory of this computer holds"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("Done."), std::string::npos);
  EXPECT_FALSE(fs::exists(cscan));
  EXPECT_TRUE(fs::is_empty(tree.path() / "scans/cscan_plate/raw"));
  EXPECT_TRUE(fs::is_empty(tree.path() / "scans/cscan_plate/ctr"));
  EXPECT_NE(average().find("plate.cscan does not exist"), std::string::npos);
  tree.write("scans/plate.txt", scan_table());

  // A grid on which no row of the table lies.
  tree.write(
      "scans/far.txt", "h\n" + [] {
        std::string l;
        for (int c = 1; c <= 27; ++c) l += c == 3 ? " 50" : " 1";
        return l + "\n";
      }());
  out = kolva_test::run_fed(dir + "\n2\n5 4 0.5 0 P\n", kavros::cscan_construction);
  EXPECT_NE(out.find("row 1 has the waveform number 50, beyond the 20 points of the grid"), std::string::npos)
      << out;
  EXPECT_NE(out.find("?? No row of " + dir + "/far.txt lies on the grid of 20 points: no C-scan written."),
            std::string::npos)
      << out;
  EXPECT_FALSE(fs::exists(tree.path() / "scans/cscan_far/far.cscan"));
  EXPECT_FALSE(fs::exists(tree.path() / "scans/cscan_far/far.sh"));
  fs::remove(tree.path() / "scans/far.txt");

  ASSERT_NE(build("5 4 0.5 0 P").find(" Done. "), std::string::npos);
  ASSERT_TRUE(fs::exists(cscan));
  fs::remove_all(tree.path() / "scans/cscan_plate/raw");
  fs::create_directory(tree.path() / "scans/cscan_plate/raw");
  const auto scripts = fs::last_write_time(tree.path() / "scans/cscan_plate/plate.sh");
  for (const std::string& table : {std::string("col1 col2\n"), std::string("col1\n1 2 3\n")}) {
    tree.write("scans/plate.txt", table);
    out = build("5 4 0.5 0 P");
    EXPECT_NE(out.find(table.find('\n') + 1 == table.size()
                           ? "plate.txt holds no data line: no C-scan written."
                           : "line 2 holds 3 numbers, 27 are needed: no C-scan written."),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("Done."), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(cscan)) << table;
    EXPECT_TRUE(fs::is_empty(tree.path() / "scans/cscan_plate/raw")) << table;  // gnuplot not run
    EXPECT_EQ(fs::last_write_time(tree.path() / "scans/cscan_plate/plate.sh"), scripts);
    out = average();
    EXPECT_NE(out.find("plate.cscan does not exist"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(ave));
  }

  // A table changed after its C-scan was built.
  tree.write("scans/plate.txt", scan_table());
  ASSERT_NE(build("5 4 0.5 0 P").find(" Done. "), std::string::npos);
  fs::last_write_time(tree.path() / "scans/plate.txt", fs::last_write_time(cscan) + std::chrono::seconds(10));
  out = average();
  EXPECT_NE(out.find("plate.cscan is older than " + dir + "/plate.txt"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(ave));
}

// A result folder that is a link out of the scan's directory is refused
// before anything is made or written in it.
TEST(Cscan, AResultFolderLeadingOutOfTheDirectoryIsRefused) {
  kolva_test::TempTree tree;
  tree.write("scans/plate.txt", scan_table());
  fs::create_directories(tree.path() / "victim");
  const std::string dir = (tree.path() / "scans").string();
  for (const char* link : {"scans/cscan_plate", "scans/cscan_plate/raw", "scans/cscan_plate/ctr"}) {
    fs::remove_all(tree.path() / "scans/cscan_plate");
    if (std::string(link) != "scans/cscan_plate") fs::create_directory(tree.path() / "scans/cscan_plate");
    fs::create_directory_symlink(tree.path() / "victim", tree.path() / link);
    for (auto tool : {kavros::cscan_construction, kavros::averaging_cscan}) {
      const std::string out = kolva_test::run_fed(dir + "\n1\n5 4 0.5 0 P\n", tool);
      EXPECT_NE(out.find("?? The result folder " + dir + "/" + std::string(link).substr(6) +
                         " leads outside " + dir + " through a symbolic link: nothing written."),
                std::string::npos)
          << out;
      EXPECT_EQ(out.find("?? "), out.rfind("?? ")) << "said once: " << out;
      EXPECT_TRUE(fs::is_empty(tree.path() / "victim")) << link;
    }
  }
}

}  // namespace
namespace {

// A table named with blanks after ".txt" is listed and builds its own
// C-scan; one whose name holds a line feed is refused, naming it, before any
// of its C-scan is made (gnuplot would have drawn "nl x.txt"'s maps).
TEST(Cscan, TablesNamedWithTrailingBlanksOrLineBreaks) {
  kolva_test::TempTree tree;
  tree.write("fake/gnuplot", "#!/bin/sh\nexit 0\n");
  fs::permissions(tree.path() / "fake/gnuplot", fs::perms::owner_all);
  kolva_test::PathFirst fake_gnuplot(tree.path() / "fake");
  const std::vector<std::string> names{"a.txt", "a.txt ", "nl x.txt", "nl\nx.txt"};
  for (std::size_t k = 0; k < names.size(); ++k) tree.write("s/" + names[k], scan_table(1000 * static_cast<int>(k)));
  const auto stamp = fs::last_write_time(tree.path() / "s/a.txt") - std::chrono::hours(1);
  for (std::size_t k = 0; k < names.size(); ++k)
    fs::last_write_time(tree.path() / "s" / names[k], stamp + std::chrono::seconds(k));
  const std::string dir = (tree.path() / "s").string();

  std::string out = kolva_test::run_fed(dir + "\n2\n5 4 0.5 0 P\n", kavros::cscan_construction);
  EXPECT_NE(out.find("File loaded : \x1b[1;52;36ma.txt "), std::string::npos) << out;
  const auto lines = kolva_test::split_lines(tree.read("s/cscan_a.txt /a.txt .cscan"));
  ASSERT_EQ(lines.size(), 21u) << out;
  EXPECT_FLOAT_EQ(kavros::line_numbers(lines[6], 30)[3], 1006.04f);  // its own data
  EXPECT_FALSE(fs::exists(tree.path() / "s/cscan_a"));

  out = kolva_test::run_fed(dir + "\n4\n5 4 0.5 0 P\n", kavros::cscan_construction);
  EXPECT_NE(out.find("?? The name \"nl\\nx.txt\" holds a line break, which the figure and report tools cannot be "
                     "given: nothing written."),
            std::string::npos)
      << out;
  for (const auto& e : fs::directory_iterator(tree.path() / "s"))
    EXPECT_FALSE(e.is_directory() && e.path().filename().string().starts_with("cscan_nl")) << e.path();
}


// The C-scan built again when gnuplot finds no room for its maps (its files
// stop at 2048 bytes, as on a full disk or over a quota; gnuplot still ends
// with 0): the maps of the first build stay as they were, the failure is
// named, and "Done." is not said.
TEST(Cscan, ABuildOnAFullDiskSaysSoAndKeepsTheEarlierMaps) {
  if (!rt::on_path("gnuplot")) GTEST_SKIP() << "gnuplot not installed";
  kolva_test::TempTree tree;
  tree.write("scans/plate.txt", scan_table());
  const std::string dir = (tree.path() / "scans").string();
  const fs::path map = tree.path() / "scans/cscan_plate/ctr/plate_Velocity(mm_us)_ctr.png";
  const fs::path point_map = tree.path() / "scans/cscan_plate/raw/plate_Delay(us).png";
  ASSERT_NE(kolva_test::run_fed(dir + "\n1\n5 4 0.5 0 P\n", kavros::cscan_construction).find(" Done. "),
            std::string::npos);
  const auto before = rt::read_file(map), point_before = rt::read_file(point_map);
  ASSERT_TRUE(before && point_before);

  tree.write("fake/gnuplot_2k", "#!/bin/sh\ntrap '' XFSZ\nulimit -f 4\nexec gnuplot \"$@\"\n");
  fs::permissions(tree.path() / "fake/gnuplot_2k", fs::perms::owner_all);
  const std::string saved = state_variables::gnu_direc;
  state_variables::gnu_direc = (tree.path() / "fake/gnuplot_2k").string();
  const std::string out = kolva_test::run_fed(dir + "\n1\n5 4 0.5 0 P\n", kavros::cscan_construction);
  state_variables::gnu_direc = saved;
  EXPECT_EQ(out.find(" Done. "), std::string::npos) << out;
  EXPECT_NE(out.find("is not written whole (is the disk full?): the earlier image is kept"), std::string::npos)
      << out;
  EXPECT_NE(out.find(" The C-scan maps are not complete: see the lines above. "), std::string::npos);
  EXPECT_EQ(rt::read_file(map), before);
  EXPECT_EQ(rt::read_file(point_map), point_before);
}

}  // namespace
