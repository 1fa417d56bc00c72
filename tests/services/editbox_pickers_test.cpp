// Console list pickers driven through standard input over held listings: the
// exact table and prompt bytes, answers that are asked again, the end of
// input, listings without a pattern, the members that only show or hand back
// everything, names a free-format read would cut, entries gone since they
// were listed, the reader of typed names, and the chained picking of one
// measurement's files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/awkward_names.h"
#include "common/test_tree.h"
#include "core/array.h"
#include "core/files.h"
#include "core/scratch.h"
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

// The expected text of one table row with the separator below it. The number comes ready made in
// three columns, so that a test can also ask for "***". Blue marks the rows of readtemp and
// readtemp2; the file pickers use cyan.
std::string entry(const std::string& date, const char* number3, const std::string& name, bool blue) {
  return "|  \x1b[1;32m" + date + " \x1b[0m |\x1b[1m" + number3 + "\x1b[0m -> " +
         (blue ? "\x1b[1;34m" : "\x1b[1;36m") + name + "\x1b[0m\n" + kSeparator;
}

std::string confirmation(const std::string& name) {
  return "\nFile loaded : \x1b[1;52;36m" + name + "\x1b[0m\n\n";
}

// The date comes first here, as on the screen, while a Listing entry takes the name first; held()
// swaps the two.
struct Item {
  const char* date;
  const char* name;
};

class Pickers : public testing::Test {
 protected:
  // A listing of folder held as given; its entries are made in the tree (the
  // pickers check that the chosen one is still there).
  editbox::Listing held(const std::string& folder, std::initializer_list<Item> items) {
    editbox::Listing l;
    l.folder = folder;
    // The order given is the order shown, and the pickers number the entries from 1.
    for (const Item& i : items) {
      l.entries.push_back({i.name, i.date});
      tree_.write(folder + "/" + i.name, "x");
    }
    return l;
  }
  // Both entries are made as plain files, which is enough for the pickers' check that the chosen
  // name still exists.
  editbox::Listing folders() {
    return held("top", {{"05-Mar-24_13:04:05", "run_a"}, {"17-Dec-25_07:46:00", "run_b"}});
  }
  kolva_test::TempTree tree_;
};

TEST_F(Pickers, ReadtempExactBytesAndAnswersAskedAgain) {
  const editbox::Listing l = folders();
  // Of the six answers only the last is taken: "x" and "3abc" are not numbers, and 0, -2 and 3 lie
  // outside the two entries. Hence six prompts below, while the table is printed once.
  kolva_test::feed_stdin("x\n0\n-2\n3abc\n3\n2\n");
  std::string sub = "before";
  kolva_test::CaptureStdout cap;
  const bool ok = editbox::readtemp(l, sub);
  // The capture ends before the checks because gtest reports failures on standard output too.
  const std::string out = cap.finish();
  EXPECT_TRUE(ok);
  EXPECT_EQ(sub, "run_b");
  std::string want = kFolderHeading + entry("05-Mar-24_13:04:05", "  1", "run_a", true) +
                     entry("17-Dec-25_07:46:00", "  2", "run_b", true);
  for (int k = 0; k < 6; ++k) want += kPrompt;
  want += confirmation("run_b");
  EXPECT_EQ(out, want);
}

// 9 is out of range, so the prompt comes a second time and meets the end of input. The picker then
// returns false and leaves the caller's string as it was.
TEST_F(Pickers, EndOfInputEndsThePickerCleanly) {
  const editbox::Listing l = folders();
  kolva_test::feed_stdin("9\n");
  std::string sub = "before";
  kolva_test::CaptureStdout cap;
  EXPECT_FALSE(editbox::readtemp(l, sub));
  const std::string out = cap.finish();
  EXPECT_EQ(sub, "before");
  EXPECT_TRUE(out.ends_with(kPrompt + kPrompt + "\n End of input: nothing selected.\n")) << out;
}

// Listing a folder that does not exist succeeds with no entries and an empty file. The picker then
// shows its heading and a note without a prompt, even though an answer is waiting.
TEST_F(Pickers, MissingOrEmptyListingOffersNothing) {
  kolva_test::feed_stdin("1\n");
  std::string sub = "before";
  editbox::Listing l;
  ASSERT_TRUE(editbox::list_folder("nowhere", {"*.txt"}, "temp.txt", editbox::ListingOrder::ByName, l));
  kolva_test::CaptureStdout cap;
  EXPECT_FALSE(editbox::readtemp(l, sub));
  EXPECT_EQ(cap.finish(), kFolderHeading + " Nothing to choose from: the list is empty.\n");
  EXPECT_EQ(tree_.read("temp.txt"), "");
  EXPECT_EQ(sub, "before");
}

TEST_F(Pickers, Readtemp3OffersEveryEntryOfAListingWithoutPattern) {
  tree_.write("data/first.dat", "1");
  tree_.write("data/second.dat", "2");
  editbox::Listing l;
  ASSERT_TRUE(
      editbox::list_folder("data", {}, rt::scratch("tmp/tempfile.txt"), editbox::ListingOrder::ByName, l));
  const std::string listing = tree_.read(rt::scratch("tmp/tempfile.txt"));
  EXPECT_TRUE(listing.starts_with("\t\n")) << listing;  // the size summary line stays in the file
  // The file has three lines but the listing two entries, so 3 is refused. Answer 2 gives
  // second.dat, which shows that the summary line takes no number.
  kolva_test::feed_stdin("3\n2\n");
  std::string sub;
  kolva_test::CaptureStdout cap;
  EXPECT_TRUE(editbox::readtemp3(l, sub));
  const std::string out = cap.finish();
  EXPECT_EQ(sub, "second.dat");
  // The files were made just now, so their dates are taken from the listing instead of being
  // written out.
  EXPECT_EQ(out, kFolderHeading + entry(l.entries[0].date, "  1", "first.dat", false) +
                     entry(l.entries[1].date, "  2", "second.dat", false) + kPrompt + kPrompt +
                     confirmation("second.dat"));
}

// The number column is three wide, so entry 1000 shows as "***" but can still be chosen by typing
// 1000.
TEST_F(Pickers, ThousandEntriesNumberAsAsterisks) {
  editbox::Listing l{"scans", {}};
  for (int k = 1; k <= 1000; ++k)
    l.entries.push_back({"f" + std::to_string(k) + ".scn", "05-Mar-24_13:04:05"});
  // Only the entry to be chosen is made; the other 999 need no file, since only the selected one
  // is looked for.
  tree_.write("scans/f1000.scn", "x");
  kolva_test::feed_stdin("1000\n");
  std::string sub;
  kolva_test::CaptureStdout cap;
  EXPECT_TRUE(editbox::readtemp4(l, sub));
  const std::string out = cap.finish();
  EXPECT_EQ(sub, "f1000.scn");
  EXPECT_NE(out.find(entry("05-Mar-24_13:04:05", "999", "f999.scn", false)), std::string::npos);
  EXPECT_NE(out.find(entry("05-Mar-24_13:04:05", "***", "f1000.scn", false)), std::string::npos);
}

// Gives back the path joined to the folder, the bare name and the number of entries.
TEST_F(Pickers, Readtemp7HandsBackPathNameAndCount) {
  const editbox::Listing l = held("./user/scn", {{"05-Mar-24_13:04:05", "a.scn"}});
  kolva_test::feed_stdin("1\n");
  std::string fname = "f", file_name = "n";
  int nlines = -1;
  kolva_test::CaptureStdout cap;
  EXPECT_TRUE(editbox::readtemp7(l, fname, file_name, nlines));
  const std::string out = cap.finish();
  EXPECT_EQ(fname, "./user/scn/a.scn");
  EXPECT_EQ(file_name, "a.scn");
  EXPECT_EQ(nlines, 1);
  EXPECT_EQ(out, kScanHeading + entry("05-Mar-24_13:04:05", "  1", "a.scn", false) + kPrompt +
                     confirmation("a.scn"));

  kolva_test::CaptureStdout cap2;
  // With an empty listing the message takes the place of the table. The count becomes 0, but the
  // path from the call before stays, so a caller must go by the return value.
  EXPECT_FALSE(editbox::readtemp7(editbox::Listing{"./user/scn", {}}, fname, file_name, nlines));
  EXPECT_EQ(cap2.finish(), " No scan file present in \"./user/scn/\"\n");
  EXPECT_EQ(nlines, 0);
  EXPECT_EQ(fname, "./user/scn/a.scn");
}

TEST_F(Pickers, Readtemp5HandsBackEveryEntry) {
  // The blank at the end of the folder name is dropped before the paths are joined: they read
  // "./user/ascan/one.scn".
  const editbox::Listing l =
      held("./user/ascan ", {{"05-Mar-24_13:04:05", "one.scn"}, {"06-Mar-24_09:00:00", "two.scn"}});
  rt::Array1<std::string> fname;
  fname.allocate(5);  // a list left from an earlier call is replaced
  int nlines = -1;
  kolva_test::CaptureStdout cap;
  editbox::readtemp5(l, fname, nlines);
  const std::string out = cap.finish();
  EXPECT_EQ(nlines, 2);
  ASSERT_EQ(fname.extent(1), 2);
  EXPECT_EQ(fname(1), "./user/ascan/one.scn");
  EXPECT_EQ(fname(2), "./user/ascan/two.scn");
  // This member hands back the whole list and asks nothing, so no input is fed.
  EXPECT_EQ(out.find(">> Selection"), std::string::npos);

  // An empty listing leaves the array unallocated, so a caller has to look at the count before
  // using an element.
  rt::Array1<std::string> none;
  kolva_test::CaptureStdout cap2;
  editbox::readtemp5(editbox::Listing{"./user/ascan", {}}, none, nlines);
  EXPECT_EQ(cap2.finish(), " No scan file present in \"./user/ascan/\"\n");
  EXPECT_FALSE(none.allocated());
}

// No prompt follows the table, and an empty listing prints the heading alone, without the note
// that readtemp gives.
TEST_F(Pickers, Readtemp2OnlyShows) {
  const editbox::Listing l = folders();
  kolva_test::CaptureStdout cap;
  editbox::readtemp2(l);
  EXPECT_EQ(cap.finish(), kFolderHeading + entry("05-Mar-24_13:04:05", "  1", "run_a", true) +
                              entry("17-Dec-25_07:46:00", "  2", "run_b", true));
  kolva_test::CaptureStdout cap2;
  editbox::readtemp2(editbox::Listing{});
  EXPECT_EQ(cap2.finish(), kFolderHeading);
}

TEST_F(Pickers, Readtemp6NeedsExactlyOneTriggerFile) {
  // The file has 41 lines, a header and 40 rows; the expected count of 40 leaves the header out.
  std::string data = "time amplitude\n";
  for (int k = 1; k <= 40; ++k) data += std::to_string(k) + " 0.5\n";
  tree_.write("user/ascan/t.dt", data);
  editbox::Listing l{"./user/ascan", {{"t.dt", "05-Mar-24_13:04:05"}}};
  std::string dtname = "old";
  kolva_test::CaptureStdout cap;
  editbox::readtemp6(l, dtname);
  EXPECT_EQ(cap.finish(),
            "\n    DT FILES FOUND IN DIRECTORY\n\n|      Date & Time     |        File name\n"
            "|______________________+_______________________\n"
            "|                      |                        \n" +
                entry("05-Mar-24_13:04:05", "  1", "t.dt", false) +
                "\nFile  ./user/ascan/t.dt  #lines:       40\n");
  EXPECT_EQ(dtname, "./user/ascan/t.dt");

  // The second entry has no file behind it: the number of entries alone brings the message.
  l.entries.push_back({"u.dt", "05-Mar-24_13:04:05"});
  // Put back because the first call stored a path. The check at the end then covers both refused
  // calls, the one with two entries and the one with none.
  dtname = "old";
  kolva_test::CaptureStdout cap2;
  editbox::readtemp6(l, dtname);
  EXPECT_EQ(cap2.finish(), " More than 1 dt file found in \"./user/ascan/\"\n");
  kolva_test::CaptureStdout cap3;
  editbox::readtemp6(editbox::Listing{"./user/ascan", {}}, dtname);
  EXPECT_EQ(cap3.finish(), " No dt file present in \"./user/ascan/\"\n");
  EXPECT_EQ(dtname, "old");
}

TEST_F(Pickers, LoadfilePicksOneMeasurement) {
  tree_.write("Zupel/ascan/m1/a.ascan", "x");
  tree_.write("Zupel/ascan/m1/a.dt1", "x");
  tree_.write("Zupel/ascan/m1/a.d01", "x");
  // This file, the second folder and the loose A-scan beside the folders are there to be left
  // alone: none of them may end up in the slots checked below.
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
  // The flag is 1 when a dilation file was picked and 0 when the question was answered with 0, as
  // in the next test.
  EXPECT_EQ(s, 1);
  // Slot 18 has the folder's name and 19 its path. Slots 1, 2 and 6 hold the bare names of the
  // A-scan, trigger and dilation files, and 3, 4 and 7 the same files with their paths, which
  // begin with "./" unlike slot 19.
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
  // The question must come three times in a row, as both "2" and "yes" are refused before the 1.
  EXPECT_NE(out.find(question + question + question), std::string::npos);
  EXPECT_NE(out.find(">> Select Dilation file:"), std::string::npos);
}

TEST_F(Pickers, LoadfileWithoutDilationAndAtEndOfInput) {
  tree_.write("Zupel/ascan/m1/a.ascan", "x");
  tree_.write("Zupel/ascan/m1/a.dt", "x");
  kolva_test::feed_stdin("1\n1\n1\n0\n");
  editbox::NameList fname;
  // Slot 6 belongs to the dilation file, so with the answer 0 it must keep this text. The trigger
  // file ends in ".dt" here and in ".dt1" above; both are accepted.
  fname(6) = "untouched";
  int s = -1;
  {
    kolva_test::CaptureStdout cap;
    EXPECT_TRUE(editbox::loadfile(fname, s));
  }
  EXPECT_EQ(s, 0);
  EXPECT_EQ(fname(6), "untouched");
  EXPECT_EQ(fname(4), "./Zupel/ascan/m1/a.dt");

  // Input stops after the folder was chosen. The call returns false, yet slot 18 is already
  // filled, so a filled slot does not mean that the picking was completed.
  kolva_test::feed_stdin("1\n");
  editbox::NameList f2;
  kolva_test::CaptureStdout cap;
  EXPECT_FALSE(editbox::loadfile(f2, s));
  EXPECT_EQ(f2(18), "m1");
  EXPECT_EQ(f2(1), "");
}

// Every awkward name is offered whole, shown with "|" and control characters
// as "?", and the number chosen hands back that entry's own name, whose file
// holds that entry's data; the listing file keeps its layout (date, tab, the
// name up to its first blank or tab).
TEST_F(Pickers, AwkwardNamesComeBackAsTheFileSystemGivesThem) {
  const std::vector<std::string> names = kolva_test::awkward_names(".txt");
  // Each file holds its own name as data, so reading it back shows whether the right one was
  // opened.
  for (const std::string& n : names) tree_.write("tables/" + n, "data of " + n + "\n");
  editbox::Listing l;
  ASSERT_TRUE(editbox::list_folder("tables", {"*.txt"}, rt::scratch("tmp/tempfile.txt"),
                                   editbox::ListingOrder::ByName, l));
  ASSERT_EQ(l.entries.size(), names.size());
  const auto lines = kolva_test::lines_of(tree_.path() / rt::scratch("tmp/tempfile.txt"));
  ASSERT_EQ(lines.size(), names.size());
  for (std::size_t k = 0; k < l.entries.size(); ++k) {
    const std::string& n = l.entries[k].name;
    SCOPED_TRACE(editbox::shown_name(n));
    // The entry keeps the whole name while the file line stops at the first blank or tab. A name
    // with neither is written in full, because substr then runs to its end.
    EXPECT_EQ(lines[k], l.entries[k].date + "\t" + n.substr(0, n.find_first_of(" \t")));
    const std::string number = std::to_string(k + 1);
    kolva_test::feed_stdin(number + "\n");
    std::string fname, file_name;
    int nlines = 0;
    kolva_test::CaptureStdout cap;
    ASSERT_TRUE(editbox::readtemp7(l, fname, file_name, nlines));
    const std::string out = cap.finish();
    EXPECT_EQ(file_name, n);
    // The path is built from the real name, not from the shown one, in which some characters are
    // replaced.
    EXPECT_EQ(fname, "tables/" + n);
    EXPECT_EQ(rt::read_file(fname).value_or("?"), "data of " + n + "\n");
    EXPECT_NE(out.find(" -> \x1b[1;36m" + editbox::shown_name(n) + "\x1b[0m\n"), std::string::npos);
    // After the arrow the next "|" must be the one that starts the separator line. A "|" printed
    // as part of the name would be found earlier, and the two positions would differ.
    EXPECT_EQ(out.find('|', out.find(" -> ")), out.find("|----", out.find(" -> ")));  // no "|" of a name
  }
  EXPECT_EQ(editbox::shown_name("pipe|tab\tline\n.txt"), "pipe?tab?line?.txt");
}

TEST_F(Pickers, AnEntryGoneSinceListedIsNamedNotRead) {
  editbox::Listing l = held("tables", {{"05-Mar-24_13:04:05", "gone.txt"}});
  fs::remove(tree_.path() / "tables/gone.txt");
  // One answer for each of the two pickers. Each finds its file gone, returns false and leaves the
  // caller's strings alone.
  kolva_test::feed_stdin("1\n1\n");
  std::string sub = "before", fname = "f", name = "n";
  int n = 0;
  kolva_test::CaptureStdout cap;
  EXPECT_FALSE(editbox::readtemp4(l, sub));
  EXPECT_FALSE(editbox::readtemp7(l, fname, name, n));
  const std::string out = cap.finish();
  EXPECT_EQ(sub, "before");
  EXPECT_EQ(fname, "f");
  EXPECT_NE(out.find("?? tables/gone.txt is no longer there: nothing is read from it.\n"), std::string::npos);
  EXPECT_EQ(out.find("File loaded"), std::string::npos);
}

// Commas, "2*", slashes and inner blanks are ordinary characters of a name. Quotes are taken off
// only as a pair round the whole item, and a doubled quote inside stands for one: 'it''s.txt'
// gives it's.txt. A lone opening quote stays part of the name.
TEST(TypedNames, TheWholeLineTrimmedOrOneQuotedItem) {
  struct Case {
    const char* line;
    const char* name;
    editbox::TypedName st;
  };
  const Case cases[] = {
      {"plain.txt", "plain.txt", editbox::TypedName::Given},
      {"  2*plain.txt \t", "2*plain.txt", editbox::TypedName::Given},
      {"a,b.txt", "a,b.txt", editbox::TypedName::Given},
      {"a b.txt", "a b.txt", editbox::TypedName::Given},
      {"'a b.txt'", "a b.txt", editbox::TypedName::Given},
      {"\"it's.txt\"", "it's.txt", editbox::TypedName::Given},
      {"'it''s.txt'", "it's.txt", editbox::TypedName::Given},
      {"'quote.txt", "'quote.txt", editbox::TypedName::Given},
      {"-dash.txt", "-dash.txt", editbox::TypedName::Given},
      {"tab\there.txt", "tab\there.txt", editbox::TypedName::Given},
      {"pipe|name.txt", "pipe|name.txt", editbox::TypedName::Given},
      {"a/b c.txt", "a/b c.txt", editbox::TypedName::Given},
      {"\xce\xb1\xce\xb2.txt", "\xce\xb1\xce\xb2.txt", editbox::TypedName::Given},
      {"   ", "", editbox::TypedName::Empty},
      {"''", "", editbox::TypedName::Empty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    kolva_test::feed_stdin(std::string(c.line) + "\n");
    // The two Empty cases must replace this text with an empty string.
    std::string name = "before";
    EXPECT_EQ(editbox::read_typed_name(name), c.st);
    EXPECT_EQ(name, c.name);
  }
  // 255 bytes is the usual limit for one file name on Linux, so the longest name must come through
  // uncut.
  const std::string long_name(255, 'L');
  kolva_test::feed_stdin(long_name + "\n");
  std::string name;
  EXPECT_EQ(editbox::read_typed_name(name), editbox::TypedName::Given);
  EXPECT_EQ(name, long_name);
  // No line at all is told apart from a blank line: the first gives EndOfInput, the second Empty,
  // so a caller can ask again after a blank line and stop at the end.
  kolva_test::feed_stdin("");
  EXPECT_EQ(editbox::read_typed_name(name), editbox::TypedName::EndOfInput);
}

}  // namespace
