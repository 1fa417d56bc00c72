/*
 * Checks the time stamps, log writers, start banner, working folders and a few state_variables
 * procedures by the exact text, files and values they leave. The log writers take their message
 * and file name from globals in state_variables, so a test sets these before each call and then
 * reads the written file back. FixedClock supplies the time wherever a stamp is compared in full.
 * Tests that write files make a TempTree first, since the names they use are relative. The globals
 * outlive a test, so none should count on their starting values.
 */
#include "services/editbox_log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/fixed_clock.h"
#include "common/test_tree.h"
#include "core/clock.h"
#include "core/scratch.h"
#include "core/state_variables.h"

namespace {

namespace sv = state_variables;

// The fields run day, month, year, hour, minute, second, and the year keeps its last two digits,
// so 2000 gives "00". Under the fixed clock both functions must give the same text, replacing what
// the string held.
TEST(TimeStamp, TwoDigitFieldsWithZeroHour) {
  struct Case {
    rt::LocalTime t;
    const char* stamp;
  } cases[] = {
      {{2026, 12, 15, 9, 5, 3}, "15_12_26_09_05_03"},
      {{2026, 12, 31, 23, 59, 59}, "31_12_26_23_59_59"},
      {{2000, 1, 1, 0, 0, 0}, "01_01_00_00_00_00"},
  };
  for (const auto& c : cases) {
    kolva_test::FixedClock clock(c.t);
    std::string s = "previous";
    editbox::get_utc_time(s);
    EXPECT_EQ(s, c.stamp);
    editbox::get_pc_time(s);
    EXPECT_EQ(s, c.stamp);
  }
}

TEST(TimeStamp, NoTemporaryFileIsWritten) {
  kolva_test::TempTree tree;
  std::string s;
  editbox::get_utc_time(s);
  // Six two-digit fields and five underscores make 17 characters. The real clock runs here, so
  // only the length can be checked.
  EXPECT_EQ(s.size(), 17u);
  EXPECT_FALSE(std::filesystem::exists(rt::scratch("tmp/temp.txt")));
}

TEST(LogWriters, AppendStampedLinesWithCarriageReturn) {
  kolva_test::TempTree tree;
  kolva_test::FixedClock clock({2026, 12, 15, 9, 5, 3});
  sv::c_logfile = "./statuslog/statuslog_15_12_26.txt";
  // Blanks at the end of the message are dropped and those in front are kept. An empty message
  // still writes its stamp and colon.
  sv::log_message = "  >> File loaded.   ";
  editbox::writelog(0);
  sv::log_message = "";
  editbox::writelog(7);
  EXPECT_EQ(tree.read("statuslog/statuslog_15_12_26.txt"),
            "15_12_26_09_05_03:  >> File loaded.\r\n15_12_26_09_05_03:\r\n");
  // writelog leaves its stamp in c_date_log3, while writelog3 below uses c_date_log and its own
  // file name, c_logfile3.
  EXPECT_EQ(sv::c_date_log3, "15_12_26_09_05_03");

  sv::c_logfile3 = "./statuslog/log_x.txt";
  sv::c_date_log = "start";
  sv::log_message = "?? warning";
  editbox::writelog3(0);
  EXPECT_EQ(tree.read("statuslog/log_x.txt"), "15_12_26_09_05_03:?? warning\r\n");
  EXPECT_EQ(sv::c_date_log, "15_12_26_09_05_03");

  sv::c_logfile2 = "./statuslog/log2.txt";
  // The array is a global that may still be allocated from earlier use, so it is released before
  // it gets its size for this test.
  sv::log_message2.release();
  sv::log_message2.allocate(2);
  sv::log_message2(1) = "first  ";
  sv::log_message2(2) = "second";
  // writelog2 writes every element without a stamp and with a plain line feed, blanks at the end
  // dropped. The second call shows that it appends.
  editbox::writelog2(0);
  editbox::writelog2(0);
  EXPECT_EQ(tree.read("statuslog/log2.txt"), "first\nsecond\nfirst\nsecond\n");
}

TEST(Heading, BannerBytesAndVersionFile) {
  kolva_test::TempTree tree;
  std::string version;
  kolva_test::CaptureStdout cap;
  editbox::heading(version);
  std::string out = cap.finish();
  // The version text itself ends in a blank. The file puts another in front, so curver.txt holds "
  // 2.31.03 " and a line feed.
  EXPECT_EQ(version, "2.31.03 ");
  EXPECT_EQ(out,
            "\n       \x1b[1;37mK O L V A\x1b[0m\x1b[1;36m  2.31.03 \x1b[0m\n"
            "       Last modified 2018-08-06\n");
  EXPECT_EQ(tree.read("bin/curver.txt"), " 2.31.03 \n");
  // Replaced, not appended, at the next start.
  editbox::heading(version);
  EXPECT_EQ(tree.read("bin/curver.txt"), " 2.31.03 \n");
}

TEST(WorkingFolders, CreatedForAnyDirectoryName) {
  kolva_test::TempTree tree;
  // A blank, a semicolon and a command substitution in the folder name must all be taken
  // literally; a shell would run the touch and leave pwned behind.
  const std::string odd = (tree.path() / "inst dir;$(touch pwned)").string();
  editbox::create_directory(odd, "", 0);
  EXPECT_TRUE(std::filesystem::is_directory(odd + "/" + rt::scratch("gnu_scr")));
  EXPECT_TRUE(std::filesystem::is_directory(odd + "/" + rt::scratch("tmp")));
  editbox::create_directory(odd + "   ", "", 0);  // existing folders: nothing changes
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(StateProcedures, PercentOfScreenTruncated) {
  sv::i_nx = 1920;
  sv::i_ny = 1079;
  EXPECT_EQ(sv::ixlen(65) + sv::ixlen(5), 1344);
  EXPECT_EQ(sv::ixlen(1), 19);
  EXPECT_EQ(sv::iylen(13.889), 149);
  EXPECT_EQ(sv::ixlen(0), 0);
}

TEST(StateProcedures, FileTestAndSensorVersion) {
  kolva_test::TempTree tree;
  int r = -1;
  // Blanks at the end of the name are ignored. The result is 0 when the name exists and 1 when it
  // does not.
  sv::testfile1("bin   ", r);
  EXPECT_EQ(r, 0);  // a folder exists too
  sv::testfile1("nothing.txt", r);
  EXPECT_EQ(r, 1);

  int ver = 5;
  sv::read_zupel_version(ver);  // missing file: not created, value kept
  EXPECT_FALSE(std::filesystem::exists("bin/zupel_version.txt"));
  EXPECT_EQ(ver, 5);
  // The number is taken from the start of the second line; the header line and the text after the
  // 3 are passed over.
  tree.write("bin/zupel_version.txt", "header line\r\n  3 more\r\n");
  sv::read_zupel_version(ver);
  EXPECT_EQ(ver, 3);
}

}  // namespace
