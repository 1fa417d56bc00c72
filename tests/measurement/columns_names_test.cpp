// Column counters, the column-name file of the multi-file window and the
// derived file names of one measurement.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "common/test_tree.h"
#include "core/scratch.h"
#include "measurement/zupelbox_columns.h"
#include "measurement/zupelbox_names.h"

namespace {

namespace fs = std::filesystem;

TEST(Columns, Counts) {
  struct Case {
    const char* what;
    const char* text;
    int column, column1_nign3, column1_nign0;
  } cases[] = {
      {"blank and tab runs", "a b c\n1.0   2.0 \t 3.0\nx\n", 3, 1, 1},
      {"commas do not separate", "a\n1.0,2.0,3.0\n1 2\n", 1, 2, 2},
      {"two header lines then rows of 4", "h1\nh2\n1 2 3 4\n5 6 7 8\n9 10 11 12\n", 1, 4, 4},
      {"blank lines count as lines", "h\n\n1 2\n\n1 2 3\n", 0, 3, 2},
      {"ends before the counted line", "h1\nh2\nA B C D E\n", 1, 5, 5},
      {"one line", "x y\n", 0, 0, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zupelbox::count_columns(c.text), c.column) << c.what;
    EXPECT_EQ(zupelbox::count_columns1(c.text, 3), c.column1_nign3) << c.what;
    EXPECT_EQ(zupelbox::count_columns1(c.text, 0), c.column1_nign0) << c.what;
    // nign 1 must count the same line as nign 0.
    EXPECT_EQ(zupelbox::count_columns1(c.text, 1), c.column1_nign0) << c.what;
  }
  // No room limit on the words of a line.
  std::string wide = "h\n";
  // The line ends in a blank, which must not add a 151st, empty word.
  for (int k = 0; k < 150; ++k) wide += "1 ";
  EXPECT_EQ(zupelbox::count_columns(wide), 150);
}

// A blank file name ends the program with status 1, and the message must carry the contact read
// from the settings file in the tree, not a fixed one.
TEST(Columns, EmptyNameStopsWithTheSupportContact) {
  kolva_test::TempTree tree;
  tree.write("lib/kolva_settings.txt", "support_contact = help@example.org\n");
  kolva_test::feed_stdin("\n");
  int nc = 0;
  // The statement runs in a child process, so neither the exit nor the redirected descriptor
  // reaches the other tests.
  EXPECT_EXIT(
      {
        // The console message goes to standard output; show it on the error
        // stream, where the death test looks.
        dup2(2, 1);
        zupelbox::column1("   ", nc, 0, 3);
      },
      testing::ExitedWithCode(1), "ERROR- Please, send error message to help@example.org \\. Press ctrl\\+C");
}

TEST(Columns, NameFileOfASelection) {
  kolva_test::TempTree tree;
  tree.write("A.txt", "Time Temp Dil\n1 2 3\n4 5 6\n");
  tree.write("B.txt", "Time Temp Dil Load\n1 2 3 4\n5 6 7 8\n");
  tree.write("C.txt", "\n  \nskip\nTime/s;Temp,K\n1 2\n3 4\n");
  // error is 1 when the column counts of the files differ. The number of lines written follows the
  // first file, the names come from the last: B then A gives B's four lines, the fourth empty
  // because A has only three names. In C.txt the slash, semicolon and comma are dropped, which
  // joins the header into one name.
  struct Case {
    std::vector<std::string> files;
    int nign;
    int error;
    std::string names;
  } cases[] = {
      {{"A.txt", "B.txt"}, 1, 1, "Time\nTemp\nDil\n"},
      {{"B.txt", "A.txt"}, 1, 1, "Time\nTemp\nDil\n\n"},
      {{"A.txt", "A.txt"}, 0, 0, "Time\nTemp\nDil\n"},
      // blank lines are not among the lines passed over
      {{"C.txt"}, 2, 0, "TimesTempK\n"},
  };
  for (const auto& c : cases) {
    rt::Array1<std::string> fil2;
    fil2.allocate(static_cast<long>(c.files.size()));
    for (std::size_t k = 0; k < c.files.size(); ++k) fil2(static_cast<long>(k + 1)) = c.files[k];
    // Neither 0 nor 1, so a call that leaves error unset fails the comparison.
    int error = -1;
    zupelbox::defxy2(fil2, c.nign, 0, tree.path().string(), error);
    EXPECT_EQ(error, c.error) << c.files[0];
    EXPECT_EQ(tree.read("bin/temp.txt"), c.names) << c.files[0];
  }
}

// The second argument picks the layout. Each call works on its own copy of a table filled with
// "old" names, so a slot that a layout should not touch is seen to keep its text; pp starts at 5
// for the same reason.
TEST(Names, Layouts) {
  kolva_test::TempTree tree;
  zupelbox::FileTable fil;
  for (int k = 1; k <= 20; ++k) fil(k) = "old" + std::to_string(k);
  fil(1) = "Zupel/Data/Run1";
  fil(2) = "steel.txt";
  fil(11) = "T1200.d01";
  fil(16) = "run7";
  int pp = 5;

  zupelbox::FileTable f0 = fil;
  ASSERT_TRUE(zupelbox::subfilname(f0, 0, pp));
  EXPECT_EQ(f0(3), "./Zupel/Data/Run1/steel.txt");
  EXPECT_EQ(f0(4), "./Zupel/Data/Run1/analysis/Zupel_init/IN_steel.txt");
  EXPECT_EQ(f0(8), "./Zupel/Data/Run1/analysis/Velo_calc/VTH_steel.txt");
  EXPECT_EQ(f0(10), "./Zupel/Data/Run1/analysis/BandWidth/BW_steel.txt");
  EXPECT_EQ(f0(13), "./Zupel/Data/Run1/analysis/Gle_input/GI_T1200.d01");
  for (int k : {11, 12, 14, 15, 16, 17, 18, 19, 20}) EXPECT_EQ(f0(k), fil(k)) << k;
  EXPECT_EQ(pp, 5);
  // Layout 0 only composes names; it creates no folder.
  EXPECT_FALSE(fs::exists("Zupel/Data"));

  // Layout 1 sets pp to 0, writes fil(3) without the leading "./" and puts its results in a
  // scratch folder named after fil(16), which it creates itself.
  zupelbox::FileTable f1 = fil;
  ASSERT_TRUE(zupelbox::subfilname(f1, 1, pp));
  EXPECT_EQ(pp, 0);
  EXPECT_EQ(f1(3), "Zupel/Data/Run1/steel.txt");
  EXPECT_EQ(f1(6), rt::scratch("tmp/gravet/run7/GS_SF_steel.txt"));
  EXPECT_EQ(f1(14), rt::scratch("tmp/gravet/run7/fit_GI_T1200.d01"));
  EXPECT_EQ(f1(17), rt::scratch("tmp/gravet/run7/ALL_steel.txt"));
  EXPECT_EQ(f1(20), rt::scratch("tmp/gravet/run7/ElasticConstant_steel.txt"));
  EXPECT_EQ(f1(18), "old18");
  EXPECT_TRUE(fs::is_directory(rt::scratch("tmp/gravet/run7")));

  // Layout 2 names its files after fil(11) alone and leaves slots 1 to 16 and pp as they are.
  zupelbox::FileTable f2 = fil;
  pp = 5;
  ASSERT_TRUE(zupelbox::subfilname(f2, 2, pp));
  EXPECT_EQ(f2(18), "./Zupel/analysis/DilationCurves/frac_trans/fitlog_T1200.d01");
  EXPECT_EQ(f2(17), "./Zupel/analysis/DilationCurves/frac_trans/GI_T1200.d01");
  EXPECT_EQ(f2(19), "./Zupel/analysis/DilationCurves/frac_trans/Ftrans_T1200.d01");
  for (int k = 1; k <= 16; ++k) EXPECT_EQ(f2(k), fil(k));
  EXPECT_EQ(pp, 5);

  // Layout 3 succeeds without changing a slot.
  zupelbox::FileTable f3 = fil;
  ASSERT_TRUE(zupelbox::subfilname(f3, 3, pp));
  for (int k = 1; k <= 20; ++k) EXPECT_EQ(f3(k), fil(k));
  EXPECT_EQ(pp, 5);

  // A name that would pass 255 characters is refused, and nothing changes.
  zupelbox::FileTable flong = fil;
  // With 230 characters, fil(3) would still fit at 18 + 230 = 248, but the VTH_ name would need 41
  // + 230 = 271. That fil(3) stays old too shows that the lengths are checked before any name is
  // stored.
  flong(2) = std::string(230, 'x');
  EXPECT_FALSE(zupelbox::subfilname(flong, 0, pp));
  for (int k = 3; k <= 20; ++k) EXPECT_EQ(flong(k), fil(k));
}

}  // namespace
