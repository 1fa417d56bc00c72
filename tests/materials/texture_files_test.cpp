// Euler-angle files, phi2 section files and duplicate removal, in a fresh
// installation tree. Volume fractions are checked with the cell volume
// written as 2 sin(Phi) sin(delta/2) delta^2 (the same quantity as the
// difference of cosines the reader uses).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "materials/texture_files.h"
#include "texture_test_helpers.h"

using namespace texture;
namespace fs = std::filesystem;

namespace {

using kolva_test::split_lines;

using texture_test::kDeg;

using kolva_test::fixture_text;

// Angles and intensities of the fixture file (degrees).
struct Row {
  // The fields follow the column order of a data line: phi1, Phi, phi2, intensity.
  double p1, p, p2, inten;
};
const Row kRows[] = {{0, 0, 0, 1.0},         {10, 20, 4.6, 2.0},  {35.26, 45, 0.4, 3.5}, {90, 90, 45, 1.5},
                     {12.4, 30.6, 85, 0.5},  {200, 55, 2.5, 4.0}, {300, 10, 90, 1.0},    {45, 0, 10, 2.0},
                     {5.6, 60.4, -0.4, 1.0}, {80, 75, 87.4, 0.25}};

// The cell is one degree wide in each angle. At Phi = 90 this gives 2 * 1 * 0.0087265 *
// 0.00030462, about 5.317e-6. At Phi = 0 the sine makes it exactly 0, so such a row adds nothing
// to the total.
double cell(double phi_deg) {
  const double d = kDeg;
  return 2 * std::sin(phi_deg * kDeg) * std::sin(d / 2) * d * d;
}

}  // namespace

TEST(TextureFiles, ReadEulerFileWithFourAndFiveHeaderLines) {
  kolva_test::TempTree tree;
  tree.write("user/euler.txt", fixture_text("texture_euler.txt"));
  rt::Array1<double> phi1, phi, phi2, vf, inten;
  int nwf = 0;
  readeuler("user/euler.txt", phi1, phi, phi2, vf, inten, nwf);
  ASSERT_EQ(nwf, 10);
  double total = 0, sum = 0;
  // The total has to be complete before the next loop, because each expected fraction is a row's
  // weighted cell divided by the sum over the whole file.
  for (const Row& r : kRows) total += r.inten * cell(r.p);
  for (int i = 1; i <= nwf; ++i) {
    const Row& r = kRows[i - 1];
    EXPECT_NEAR(phi1(i), r.p1 * kDeg, 1e-15);
    EXPECT_NEAR(phi(i), r.p * kDeg, 1e-15);
    EXPECT_NEAR(phi2(i), r.p2 * kDeg, 1e-15);
    EXPECT_EQ(inten(i), r.inten);
    EXPECT_NEAR(vf(i), r.inten * cell(r.p) / total, 1e-12);
    sum += vf(i);
  }
  EXPECT_NEAR(sum, 1.0, 1e-14);
  EXPECT_EQ(vf(1), 0.0);  // Phi = 0: a cell of no volume

  rt::Array1<double> q1, q, q2, w, in2;
  // The same file is read again with one more line taken as header, so 9 of the 10 rows remain and
  // entry 9 is the last fixture row, with intensity 0.25.
  readeuler1("user/euler.txt", q1, q, q2, w, in2, nwf);
  ASSERT_EQ(nwf, 9);
  EXPECT_NEAR(q1(1), 10 * kDeg, 1e-15);  // the first data line went as a header
  EXPECT_EQ(in2(9), 0.25);
}

TEST(TextureFiles, EulerFileWithoutVolumeGivesZeroFractions) {
  kolva_test::TempTree tree;
  // Both rows have Phi = 0, so the weights sum to zero. Dividing by that sum would give NaN, which
  // compares unequal to 0.0 and would fail the checks below.
  tree.write("e.txt", "a\nb\nc\nd\n10 0 0 1\n20 0 0 2\n");
  rt::Array1<double> phi1, phi, phi2, vf, inten;
  int nwf = 0;
  readeuler("e.txt", phi1, phi, phi2, vf, inten, nwf);
  ASSERT_EQ(nwf, 2);
  EXPECT_EQ(vf(1), 0.0);
  EXPECT_EQ(vf(2), 0.0);
}

TEST(TextureFiles, BlankHeaderLineLosesNoOrientation) {
  // The second header line is empty: the count of non-empty lines gives one
  // orientation fewer than the file holds after its four header lines.
  kolva_test::TempTree tree;
  tree.write("e.txt", "h\n\nh\nh\n10 20 30 1\n\n40 50 60 2\n");
  rt::Array1<double> phi1, phi, phi2, vf, inten;
  int nwf = 0;
  kolva_test::CaptureStdout cap;
  readeuler("e.txt", phi1, phi, phi2, vf, inten, nwf);
  EXPECT_EQ(cap.finish(),
            " ?? e.txt: 2 orientations after the 4 header lines, not the 1 its count of non-empty lines "
            "gives (a header line is empty); all are read\n");
  ASSERT_EQ(nwf, 2);
  EXPECT_NEAR(phi1(2), 40 * kDeg, 1e-15);
  EXPECT_EQ(inten(2), 2.0);
  // A file without blank header lines reads silently.
  tree.write("e.txt", "h\nh\nh\nh\n10 20 30 1\n\n40 50 60 2\n");
  // Fresh arrays keep the second reading separate from the first one's results.
  rt::Array1<double> b1, b, b2, bvf, bin;
  kolva_test::CaptureStdout quiet;
  readeuler("e.txt", b1, b, b2, bvf, bin, nwf);
  EXPECT_EQ(quiet.finish(), "");
  EXPECT_EQ(nwf, 2);
}

TEST(TextureFiles, ParsingReportsTheLineThatFails) {
  std::vector<EulerRow> rows;
  std::string error;
  // The second row separates its values with a comma and a space, and a blank line stands before
  // it; neither disturbs the row count of 2. The rows are 0-based here, so rows[1][2] is phi2 of
  // the second orientation.
  EXPECT_EQ(parse_euler_text("h\nh\nh\nh\n1 2 3 4\n\n5, 6, 7, 8\n", 4, 2, rows, error), 0);
  EXPECT_EQ(rows[1][2], 7.0);
  EXPECT_NE(parse_euler_text("h\nh\nh\nh\n1 2 3 4\n5 6 x 8\n", 4, 2, rows, error), 0);
  EXPECT_NE(error.find("line 6"), std::string::npos) << error;
  // Two rows are asked for and the text holds one, so the parser reports an error instead of
  // returning a short list.
  EXPECT_NE(parse_euler_text("h\nh\nh\nh\n1 2 3 4\n", 4, 2, rows, error), 0);
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  // A value that is not finite is no orientation.
  EXPECT_NE(parse_euler_text("h\nh\nh\nh\n1 2 3 4\n5 nan 7 8\n", 4, 2, rows, error), 0);
  EXPECT_EQ(error, "line 6: Phi is NaN, not a finite number");
  // 1e400 is beyond the range of a double, so it is reported as Infinity. Only one row is
  // requested, which keeps the missing-row error out of this check.
  EXPECT_NE(parse_euler_text("h\nh\nh\nh\n1 2 3 1e400\n", 4, 1, rows, error), 0);
  EXPECT_EQ(error, "line 5: the intensity is Infinity, not a finite number");
}

// An Euler-angle file written with decimal commas reads by the free-format
// rule (10 | 5 | 20 | 0); the first such line is said once with what was
// read.
TEST(TextureFiles, DecimalCommasAreSaidOnce) {
  kolva_test::TempTree tree;
  tree.write("e.txt", "h\nh\nh\nh\n10,5 20,0 30,0 1,0\n40,0 50,0 60,0 2,0\n");
  rt::Array1<double> phi1, phi, phi2, vf, inten;
  int nwf = 0;
  kolva_test::CaptureStdout cap;
  readeuler("e.txt", phi1, phi, phi2, vf, inten, nwf);
  EXPECT_EQ(cap.finish(), " ?? e.txt: line 5: \"10,5 20,0 30,0 1,0\" is read as 10 | 5 | 20 | 0 (a decimal comma?)\n");
  ASSERT_EQ(nwf, 2);
  EXPECT_NEAR(phi1(1), 10 * kDeg, 1e-15);
  EXPECT_NEAR(phi(1), 5 * kDeg, 1e-15);
}

TEST(TextureFilesDeathTest, BadEulerFileStopsWithItsName) {
  kolva_test::TempTree tree;
  tree.write("bad.txt", "h\nh\nh\nh\n1 2 3 4\n1 2 three 4\n");
  rt::Array1<double> phi1, phi, phi2, vf, inten;
  int nwf = 0;
  // The call runs in a child process, so the exit with code 2 does not end the test program. The
  // pattern is matched against what the child writes to stderr.
  EXPECT_EXIT(readeuler("bad.txt", phi1, phi, phi2, vf, inten, nwf), testing::ExitedWithCode(2),
              "bad.txt.*line 6");
  EXPECT_EXIT(readeuler("missing.txt", phi1, phi, phi2, vf, inten, nwf), testing::ExitedWithCode(2),
              "not found: missing.txt");
}

TEST(TextureFiles, DataLineCount) {
  kolva_test::TempTree tree;
  tree.write("c.txt", "1\n2\n3\n4\n5\n1.5 2\n\n2.5\n-3e2 x\nend\n7\n");
  // The start value -1 can't be mistaken for a count, so the checks show that nwf was really set.
  int nwf = -1, ndim = 0;
  fildim("c.txt", nwf, ndim);
  EXPECT_EQ(nwf, 3);
  EXPECT_EQ(ndim, 1000);
  // Here a missing file means a count of 0 and the program goes on, whereas readeuler stops with
  // exit code 2.
  fildim("none.txt", nwf, ndim);
  EXPECT_EQ(nwf, 0);
}

TEST(TextureFiles, EighteenPhi2SectionsFromASmallEulerFile) {
  kolva_test::TempTree tree;
  tree.write("user/euler.txt", fixture_text("texture_euler.txt"));
  rt::Array1<double> phi1, phi, phi2, vf, inten;
  int nwf = 0;
  readeuler("user/euler.txt", phi1, phi, phi2, vf, inten, nwf);
  rt::Fixed1<std::string, 40> fil3;
  rt::Fixed1<std::string, 20> fil1;
  fil1(2) = "euler.txt";
  rt::Fixed1<double, 20> p33;
  rt::Array2<double> maxi;
  kolva_test::CaptureStdout cap;
  // This call needs the fractions that readeuler has just filled in, and it overwrites phi1, phi
  // and phi2 with rounded angles. Later checks therefore take the unrounded values from kRows.
  filephi2opt(fil3, fil1, nwf, p33, phi1, phi, phi2, inten, vf, maxi);
  const auto console = split_lines(cap.finish());

  ASSERT_EQ(console.size(), 18u);
  for (int k = 1; k <= 18; ++k) {
    EXPECT_EQ(p33(k), 5.0 * (k - 1));
    char angle[3];
    // The width of 2 pads with a blank, so 5 becomes " 5" and the file name contains a space. The
    // largest angle, 85, just fits the buffer with its terminator.
    std::snprintf(angle, sizeof angle, "%2d", 5 * (k - 1));
    const std::string name = std::string("./user/Vel_sing/tmp/PHI2_") + angle + "_euler.txt";
    EXPECT_EQ(fil3(10 + k), name);
    EXPECT_EQ(console[static_cast<std::size_t>(k - 1)], " Create file :" + name);
    EXPECT_TRUE(fs::exists(name)) << name;
  }
  EXPECT_EQ(fil3(11), "./user/Vel_sing/tmp/PHI2_ 0_euler.txt");

  // Rounded phi2: 0, 5, 0, 45, 85, 3 (none), 90 (none), 10, 0 (-0.4), 87 (none).
  struct Expect {
    int section;            // phi2 of the section, degrees
    std::vector<int> rows;  // 1-based fixture rows in file order
  };
  // Section 0 collects rows 1, 3 and 9, whose phi2 of 0, 0.4 and -0.4 all round to 0. Sections 15
  // and 80 receive no row but must still have a file with its header lines.
  const Expect sections[] = {{0, {1, 3, 9}}, {5, {2}}, {10, {8}}, {45, {4}}, {85, {5}}, {15, {}}, {80, {}}};
  for (const Expect& e : sections) {
    // The names start at entry 11, one per 5 degrees: section 45 is entry 11 + 9 = 20. The substr
    // call drops the leading "./".
    const auto lines = split_lines(tree.read(fil3(11 + e.section / 5).substr(2)));
    ASSERT_EQ(lines.size(), 5 + e.rows.size()) << e.section;
    EXPECT_EQ(lines[0], "% MTEX ODF");
    EXPECT_EQ(lines[1], "%");
    EXPECT_EQ(lines[2], "% crystal symmetry: \"m-3m\"");
    EXPECT_EQ(lines[3], "% specimen symmetry: \"-1\"");
    EXPECT_EQ(lines[4], "Phi1, Phi, Inten, VolFrac");
    for (std::size_t j = 0; j < e.rows.size(); ++j) {
      const int i = e.rows[j];
      const auto v = kolva_test::numbers(lines[5 + j]);
      ASSERT_EQ(v.size(), 4u);
      EXPECT_EQ(v[0], std::round(kRows[i - 1].p1));
      EXPECT_EQ(v[1], std::round(kRows[i - 1].p));
      EXPECT_EQ(v[2], kRows[i - 1].inten);
      EXPECT_EQ(v[3], vf(i));  // written so that it reads back exactly
    }
  }
  // The angles come back rounded to whole degrees.
  EXPECT_NEAR(phi2(2), 5 * kDeg, 1e-15);
  // Row 3 had phi1 = 35.26 and row 9 had Phi = 60.4, so the caller's arrays now hold 35 and 60
  // degrees, still in radians.
  EXPECT_NEAR(phi1(3), 35 * kDeg, 1e-15);
  EXPECT_NEAR(phi(9), 60 * kDeg, 1e-15);
  // Range over the written sections.
  EXPECT_EQ(maxi(1, 1), 0.5);
  EXPECT_EQ(maxi(2, 1), 3.5);
  EXPECT_EQ(maxi(1, 2), 0.0);
  double vmax = 0;
  // Rows 6, 7 and 10 are left out because their rounded phi2 of 3, 90 and 87 matches no section.
  for (int i : {1, 2, 3, 4, 5, 8, 9}) vmax = std::max(vmax, vf(i));
  EXPECT_EQ(maxi(2, 2), vmax);
}

TEST(TextureFiles, SectionsOfNoOrientationGiveAnEmptyRange) {
  kolva_test::TempTree tree;
  rt::Fixed1<std::string, 40> fil3;
  rt::Fixed1<std::string, 20> fil1;
  fil1(2) = "none";
  rt::Fixed1<double, 20> p33;
  rt::Array2<double> maxi;
  rt::Array1<double> a;
  // One empty array can stand in for all five data arguments, since with a count of 0 there is no
  // element to read or round.
  a.allocate(0);
  kolva_test::CaptureStdout cap;
  filephi2opt(fil3, fil1, 0, p33, a, a, a, a, a, maxi);
  cap.finish();
  // With nothing written the minimum stays at +infinity and the maximum at -infinity, so a caller
  // can recognise an empty range by minimum > maximum.
  EXPECT_EQ(maxi(1, 1), std::numeric_limits<double>::infinity());
  EXPECT_EQ(maxi(2, 2), -std::numeric_limits<double>::infinity());
}

TEST(TextureFilesDeathTest, MissingSectionFolderStops) {
  kolva_test::TempTree tree;
  fs::remove_all("user/Vel_sing");
  rt::Fixed1<std::string, 40> fil3;
  rt::Fixed1<std::string, 20> fil1;
  rt::Fixed1<double, 20> p33;
  rt::Array2<double> maxi;
  rt::Array1<double> a;
  a.allocate(0);
  EXPECT_EXIT(filephi2opt(fil3, fil1, 0, p33, a, a, a, a, a, maxi), testing::ExitedWithCode(2),
              "./user/Vel_sing/tmp does not exist");
}

TEST(TextureFiles, DuplicateRowsRemovedWithoutLosingOthers) {
  kolva_test::TempTree tree;
  tree.write("pf.txt", fixture_text("texture_pole_rows.txt"));
  {
    kolva_test::CaptureStdout cap;
    remduplic("pf.txt");
    EXPECT_EQ(cap.finish(), "");
  }
  const auto lines = split_lines(tree.read("pf.txt"));
  // One header and five rows: the fixture's seven rows less the two earlier copies.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], " PX(I),PY(I),RR(I),ETA(I),SURF(3)");
  // Rows 2 and 3 repeat later (as rows 5 and 7, -0 equal to 0): the later ones stay.
  const float want[5][5] = {{0.1f, 0.2f, 0.3f, 0.4f, 1.0f},
                            {-0.3f, 0.2f, 0.36f, 2.55f, 1.0f},
                            {0.5f, 0.5f, 0.7071f, 0.785f, 2.0f},
                            {0.9f, -0.1f, 0.9055f, -0.11f, 0.5f},
                            {0.0f, -0.0f, 0.0f, 1.5708f, 3.0f}};
  // The values are narrowed to float before comparing, because the expected table holds floats and
  // 0.1 as a double differs from 0.1f.
  for (int i = 0; i < 5; ++i) {
    const auto v = kolva_test::numbers(lines[static_cast<std::size_t>(i + 1)]);
    ASSERT_EQ(v.size(), 5u);
    for (int j = 0; j < 5; ++j)
      EXPECT_EQ(static_cast<float>(v[static_cast<std::size_t>(j)]), want[i][j]) << i << j;
  }
  // No file under the .new name may remain beside the result.
  EXPECT_FALSE(fs::exists("pf.txt.new"));
}

TEST(TextureFiles, ShortCoordinateFilesKeepTheirRows) {
  kolva_test::TempTree tree;
  tree.write("s.txt", "px, py, r, theta, inten\n1 2 3 4 5\n6 7 8 9 10\n");
  remduplic("s.txt");
  const auto lines = split_lines(tree.read("s.txt"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(kolva_test::numbers(lines[2]), (std::vector<double>{6, 7, 8, 9, 10}));
  tree.write("h.txt", "px, py, r, theta, inten\n");
  remduplic("h.txt");
  // The heading is replaced by the fixed one even when no row follows it.
  EXPECT_EQ(tree.read("h.txt"), " PX(I),PY(I),RR(I),ETA(I),SURF(3)\n");
}

TEST(TextureFiles, UnreadableCoordinateFileIsLeftAlone) {
  kolva_test::TempTree tree;
  const std::string text = "px, py, r, theta, inten\n1 2 3 4 5\n1 2 3 4 5\n6 7 eight 9 10\n";
  tree.write("b.txt", text);
  kolva_test::CaptureStdout cap;
  remduplic("b.txt");
  // A missing file produces a message, not an exit, and must not be created by the call.
  remduplic("missing.txt");
  const std::string out = cap.finish();
  EXPECT_EQ(tree.read("b.txt"), text);
  EXPECT_NE(out.find("Line 4 of b.txt"), std::string::npos) << out;
  EXPECT_NE(out.find("not found"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists("missing.txt"));
}
