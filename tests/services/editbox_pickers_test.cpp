// Console list pickers driven through standard input against listing
// fixtures: the exact table and prompt bytes, answers that are asked again,
// the end of input, the summary line of readtemp3, listings with gaps, the
// members that only show or hand back everything, and the chained picking of
// one measurement's files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/test_tree.h"
#include "core/array.h"
#include "core/files.h"
#include "services/editbox_pickers.h"

namespace {

namespace fs = std::filesystem;

const std::string kFolderHeading =
    "|      Date & Time     |  File or Directory Name\n"
    "|______________________+_______________________\n"
    "|                      |                        \n";
const std::string kScanHeading =
    "\n"
    "    LIST OF SCAN FILES FOUND IN DIRECTORY\n"
    "\n"
    "|      Date & Time     |        File name\n"
    "|______________________+_______________________\n"
    "|                      |                        \n";
const std::string kSeparator = "|----------------------+--------------------------\n";
const std::string kPrompt = "\n>> Selection :";

std::string entry(const std::string& date, const char* number3, const std::string& name, bool blue) {
  return "|  \x1b[1;32m" + date + " \x1b[0m |\x1b[1m" + number3 + "\x1b[0m -> " +
         (blue ? "\x1b[1;34m" : "\x1b[1;36m") + name + "\x1b[0m\n" + kSeparator;
}

std::string confirmation(const std::string& name) {
  return "\nFile loaded : \x1b[1;52;36m" + name + "\x1b[0m\n\n";
}

class Pickers : public testing::Test {
 protected:
  void use_fixture(const char* fixture, const char* listing) {
    tree_.write(listing, kolva_test::fixture_text(fixture));
  }
  kolva_test::TempTree tree_;
};

TEST_F(Pickers, ReadtempExactBytesAndAnswersAskedAgain) {
  use_fixture("listing_folders.txt", "temp.txt");
  kolva_test::feed_stdin("x\n0\n-2\n3abc\n3\n2\n");
  std::string sub = "before";
  kolva_test::CaptureStdout cap;
  const bool ok = editbox::readtemp(sub);
  const std::string out = cap.finish();
  EXPECT_TRUE(ok);
  EXPECT_EQ(sub, "run_b");  // the folder's trailing "/" is not part of the name
  std::string want = kFolderHeading + entry("05-Mar-24_13:04:05", "  1", "run_a", true) +
                     entry("17-Dec-25_07:46:00", "  2", "run_b", true);
  for (int k = 0; k < 6; ++k) want += kPrompt;
  want += confirmation("run_b");
  EXPECT_EQ(out, want);
}

TEST_F(Pickers, EndOfInputEndsThePickerCleanly) {
  use_fixture("listing_folders.txt", "temp.txt");
  kolva_test::feed_stdin("9\n");
  std::string sub = "before";
  kolva_test::CaptureStdout cap;
  EXPECT_FALSE(editbox::readtemp(sub));
  const std::string out = cap.finish();
  EXPECT_EQ(sub, "before");
  EXPECT_TRUE(out.ends_with(kPrompt + kPrompt + "\n End of input: nothing selected.\n")) << out;
}

TEST_F(Pickers, MissingOrEmptyListingOffersNothing) {
  kolva_test::feed_stdin("1\n");
  std::string sub = "before";
  kolva_test::CaptureStdout cap;
  EXPECT_FALSE(editbox::readtemp(sub));  // temp.txt does not exist: read as empty, not created
  EXPECT_EQ(cap.finish(), kFolderHeading + " Nothing to choose from: the list is empty.\n");
  EXPECT_FALSE(fs::exists(tree_.path() / "temp.txt"));
  EXPECT_EQ(sub, "before");
}

TEST_F(Pickers, Readtemp3PassesOverTheSummaryLine) {
  use_fixture("listing_summary.txt", "bin/tmp/tempfile.txt");
  kolva_test::feed_stdin("3\n2\n");
  std::string sub;
  kolva_test::CaptureStdout cap;
  EXPECT_TRUE(editbox::readtemp3(sub));
  const std::string out = cap.finish();
  EXPECT_EQ(sub, "second.dat");
  EXPECT_EQ(out, kFolderHeading + entry("05-Mar-24_13:04:05", "  1", "first.dat", false) +
                     entry("06-Mar-24_09:00:00", "  2", "second.dat", false) + kPrompt + kPrompt +
                     confirmation("second.dat"));

  // Without the summary line every entry is offered, the last one too.
  use_fixture("listing_folders.txt", "bin/tmp/tempfile.txt");
  kolva_test::feed_stdin("3\n2\n");
  kolva_test::CaptureStdout cap2;
  EXPECT_TRUE(editbox::readtemp3(sub));
  EXPECT_EQ(cap2.finish(), kFolderHeading + entry("05-Mar-24_13:04:05", "  1", "run_a", false) +
                               entry("17-Dec-25_07:46:00", "  2", "run_b", false) + kPrompt + kPrompt +
                               confirmation("run_b"));
  EXPECT_EQ(sub, "run_b");

  // A folder with one matching file: the listing's single line is offered,
  // with or without the summary before it.
  for (const char* listing : {"06-Mar-24_09:00:00\tonly.dat\n", "\t\n06-Mar-24_09:00:00\tonly.dat\n"}) {
    tree_.write("bin/tmp/tempfile.txt", listing);
    kolva_test::feed_stdin("1\n");
    sub.clear();
    kolva_test::CaptureStdout cap4;
    EXPECT_TRUE(editbox::readtemp3(sub));
    EXPECT_EQ(cap4.finish(), kFolderHeading + entry("06-Mar-24_09:00:00", "  1", "only.dat", false) +
                                 kPrompt + confirmation("only.dat"));
    EXPECT_EQ(sub, "only.dat");
  }

  // A listing of one line shows no entry.
  tree_.write("bin/tmp/tempfile.txt", "\t\n");
  kolva_test::feed_stdin("1\n");
  sub = "keep";
  kolva_test::CaptureStdout cap3;
  EXPECT_FALSE(editbox::readtemp3(sub));
  EXPECT_EQ(cap3.finish(), kFolderHeading + " Nothing to choose from: the list is empty.\n");
  EXPECT_EQ(sub, "keep");
}

TEST_F(Pickers, EmptyLinesLeaveFewerEntriesThanLines) {
  use_fixture("listing_gaps.txt", "bin/tmp/tempfile.txt");
  kolva_test::feed_stdin("3\n4\n2\n");
  std::string sub;
  kolva_test::CaptureStdout cap;
  EXPECT_TRUE(editbox::readtemp4(sub));
  const std::string out = cap.finish();
  EXPECT_EQ(sub, "two.scn");
  EXPECT_EQ(out, kFolderHeading + entry("05-Mar-24_13:04:05", "  1", "one.scn", false) +
                     entry("06-Mar-24_09:00:00", "  2", "two.scn", false) + kPrompt + kPrompt + kPrompt +
                     confirmation("two.scn"));
}

TEST_F(Pickers, ThousandEntriesNumberAsAsterisks) {
  std::string listing;
  for (int k = 1; k <= 1000; ++k) listing += "05-Mar-24_13:04:05\tf" + std::to_string(k) + ".scn\n";
  tree_.write("bin/tmp/tempfile.txt", listing);
  kolva_test::feed_stdin("1000\n");
  std::string sub;
  kolva_test::CaptureStdout cap;
  EXPECT_TRUE(editbox::readtemp4(sub));
  const std::string out = cap.finish();
  EXPECT_EQ(sub, "f1000.scn");
  EXPECT_NE(out.find(entry("05-Mar-24_13:04:05", "999", "f999.scn", false)), std::string::npos);
  EXPECT_NE(out.find(entry("05-Mar-24_13:04:05", "***", "f1000.scn", false)), std::string::npos);
}

TEST_F(Pickers, Readtemp7HandsBackPathNameAndCount) {
  tree_.write("bin/tmp/tempfile.txt", "05-Mar-24_13:04:05\ta.scn\n");
  kolva_test::feed_stdin("1\n");
  std::string fname = "f", file_name = "n";
  int nlines = -1;
  kolva_test::CaptureStdout cap;
  EXPECT_TRUE(editbox::readtemp7("./user/scn", fname, file_name, nlines));
  const std::string out = cap.finish();
  EXPECT_EQ(fname, "./user/scn/a.scn");
  EXPECT_EQ(file_name, "a.scn");
  EXPECT_EQ(nlines, 1);
  EXPECT_EQ(out, kScanHeading + entry("05-Mar-24_13:04:05", "  1", "a.scn", false) + kPrompt +
                     confirmation("a.scn"));

  tree_.write("bin/tmp/tempfile.txt", "");
  kolva_test::CaptureStdout cap2;
  EXPECT_FALSE(editbox::readtemp7("./user/scn", fname, file_name, nlines));
  EXPECT_EQ(cap2.finish(), " No scan file present in \"./user/scn/\"\n");
  EXPECT_EQ(nlines, 0);
  EXPECT_EQ(fname, "./user/scn/a.scn");
}

TEST_F(Pickers, Readtemp5HandsBackEveryEntry) {
  use_fixture("listing_gaps.txt", "bin/tmp/tempfile.txt");
  rt::Array1<std::string> fname;
  fname.allocate(5);  // a list left from an earlier call is replaced
  int nlines = -1;
  kolva_test::CaptureStdout cap;
  editbox::readtemp5("./user/ascan ", fname, nlines);
  const std::string out = cap.finish();
  EXPECT_EQ(nlines, 2);
  ASSERT_EQ(fname.extent(1), 2);
  EXPECT_EQ(fname(1), "./user/ascan/one.scn");
  EXPECT_EQ(fname(2), "./user/ascan/two.scn");
  EXPECT_EQ(out.find(">> Selection"), std::string::npos);

  tree_.write("bin/tmp/tempfile.txt", "");
  rt::Array1<std::string> none;
  kolva_test::CaptureStdout cap2;
  editbox::readtemp5("./user/ascan", none, nlines);
  EXPECT_EQ(cap2.finish(), " No scan file present in \"./user/ascan/\"\n");
  EXPECT_FALSE(none.allocated());
}

TEST_F(Pickers, Readtemp2OnlyShows) {
  use_fixture("listing_folders.txt", "temp.txt");
  kolva_test::CaptureStdout cap;
  editbox::readtemp2();
  EXPECT_EQ(cap.finish(), kFolderHeading + entry("05-Mar-24_13:04:05", "  1", "run_a", true) +
                              entry("17-Dec-25_07:46:00", "  2", "run_b", true));
  tree_.write("temp.txt", "");
  kolva_test::CaptureStdout cap2;
  editbox::readtemp2();
  EXPECT_EQ(cap2.finish(), kFolderHeading);
}

TEST_F(Pickers, Readtemp6NeedsExactlyOneTriggerFile) {
  std::string data = "time amplitude\n";
  for (int k = 1; k <= 40; ++k) data += std::to_string(k) + " 0.5\n";
  tree_.write("user/ascan/t.dt", data);
  tree_.write("bin/tmp/tempfile.txt", "05-Mar-24_13:04:05\tt.dt\n");
  std::string dtname = "old";
  kolva_test::CaptureStdout cap;
  editbox::readtemp6("./user/ascan", dtname);
  EXPECT_EQ(cap.finish(),
            "\n    DT FILES FOUND IN DIRECTORY\n\n|      Date & Time     |        File name\n"
            "|______________________+_______________________\n"
            "|                      |                        \n" +
                entry("05-Mar-24_13:04:05", "  1", "t.dt", false) +
                "\nFile  ./user/ascan/t.dt  #lines:       40\n");
  EXPECT_EQ(dtname, "./user/ascan/t.dt");

  tree_.write("bin/tmp/tempfile.txt", "05-Mar-24_13:04:05\tt.dt\n05-Mar-24_13:04:05\tu.dt\n");
  dtname = "old";
  kolva_test::CaptureStdout cap2;
  editbox::readtemp6("./user/ascan", dtname);
  EXPECT_EQ(cap2.finish(), " More than 1 dt file found in \"./user/ascan/\"\n");
  tree_.write("bin/tmp/tempfile.txt", "");
  kolva_test::CaptureStdout cap3;
  editbox::readtemp6("./user/ascan", dtname);
  EXPECT_EQ(cap3.finish(), " No dt file present in \"./user/ascan/\"\n");
  EXPECT_EQ(dtname, "old");
}

TEST_F(Pickers, LoadfilePicksOneMeasurement) {
  tree_.write("Zupel/ascan/m1/a.ascan", "x");
  tree_.write("Zupel/ascan/m1/a.dt1", "x");
  tree_.write("Zupel/ascan/m1/a.d01", "x");
  tree_.write("Zupel/ascan/m1/notes.txt", "x");
  tree_.write("Zupel/ascan/m2/b.ascan", "x");
  tree_.write("Zupel/ascan/loose.ascan", "x");
  // folder 1 (m1), A-scan 1, trigger 1, dilation: "2" asked again, then 1, file 1.
  kolva_test::feed_stdin("1\n1\n1\n2\nyes\n1\n1\n");
  editbox::NameList fname;
  int s = -1;
  kolva_test::CaptureStdout cap;
  EXPECT_TRUE(editbox::loadfile(fname, s));
  const std::string out = cap.finish();
  EXPECT_EQ(s, 1);
  EXPECT_EQ(fname(18), "m1");
  EXPECT_EQ(fname(19), "Zupel/ascan/m1");
  EXPECT_EQ(fname(1), "a.ascan");
  EXPECT_EQ(fname(2), "a.dt1");
  EXPECT_EQ(fname(6), "a.d01");
  EXPECT_EQ(fname(7), "./Zupel/ascan/m1/a.d01");
  EXPECT_EQ(fname(3), "./Zupel/ascan/m1/a.ascan");
  EXPECT_EQ(fname(4), "./Zupel/ascan/m1/a.dt1");
  EXPECT_TRUE(out.starts_with("\n\x1b[1;37m>> Select folder \x1b[0m\n\n" + kFolderHeading)) << out;
  EXPECT_NE(out.find("\n\x1b[1;37m>> Select ASCAN for analysis:\x1b[0m\n" + std::string(47, '_') + "\n\n"),
            std::string::npos);
  const std::string question = "\n\x1b[1;37m>> Load dilation file (N:0, Y:1) \x1b[0m";
  EXPECT_NE(out.find(question + question + question), std::string::npos);
  EXPECT_NE(out.find(">> Select Dilation file:"), std::string::npos);
}

TEST_F(Pickers, LoadfileWithoutDilationAndAtEndOfInput) {
  tree_.write("Zupel/ascan/m1/a.ascan", "x");
  tree_.write("Zupel/ascan/m1/a.dt", "x");
  kolva_test::feed_stdin("1\n1\n1\n0\n");
  editbox::NameList fname;
  fname(6) = "untouched";
  int s = -1;
  {
    kolva_test::CaptureStdout cap;
    EXPECT_TRUE(editbox::loadfile(fname, s));
  }
  EXPECT_EQ(s, 0);
  EXPECT_EQ(fname(6), "untouched");
  EXPECT_EQ(fname(4), "./Zupel/ascan/m1/a.dt");

  kolva_test::feed_stdin("1\n");
  editbox::NameList f2;
  kolva_test::CaptureStdout cap;
  EXPECT_FALSE(editbox::loadfile(f2, s));
  EXPECT_EQ(f2(18), "m1");
  EXPECT_EQ(f2(1), "");
}

}  // namespace
