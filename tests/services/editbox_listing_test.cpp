// Listing files for the pickers, made without a shell: the date stamp, the
// patterns and their folders-only form, the summary line of a listing without
// pattern, the order, and names that a shell would have interpreted.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/process.h"
#include "core/scratch.h"
#include "services/editbox_listing.h"

namespace {

namespace fs = std::filesystem;

// Listings are in local time; these tests fix the zone to UTC.
class Listing : public testing::Test {
 protected:
  // The expected stamps hold only in UTC: kT1 reads 13:04:05 there and another hour elsewhere. TZ
  // belongs to the whole process, so its old value is kept for TearDown, and tzset makes the C
  // library take up the new one.
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    had_tz_ = tz != nullptr;
    if (had_tz_) old_tz_ = tz;
    setenv("TZ", "UTC0", 1);
    tzset();
  }
  // A TZ that was unset is removed again rather than set to empty, which would be a different
  // setting.
  void TearDown() override {
    if (had_tz_) setenv("TZ", old_tz_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  // Makes a file or folder and then sets its times, in that order because creating it stamps it
  // with the present. A failed ASSERT here leaves only this helper; the test itself goes on.
  void touch(const std::string& rel, std::time_t t, bool dir = false) {
    const fs::path p = tree_.path() / rel;
    if (dir) fs::create_directories(p);
    else tree_.write(rel, "x");
    struct timespec ts[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), ts, 0), 0);
  }
  // gtest builds a new fixture object for each test, so every test starts with its own tree.
  kolva_test::TempTree tree_;
  bool had_tz_ = false;
  std::string old_tz_;
};

constexpr std::time_t kT1 = 1709643845;  // 2024-03-05 13:04:05 UTC
constexpr std::time_t kT2 = 1765957560;  // 2025-12-17 07:46:00 UTC

TEST_F(Listing, DateStamp) {
  EXPECT_EQ(editbox::listing_date(kT1), "05-Mar-24_13:04:05");
  EXPECT_EQ(editbox::listing_date(kT2), "17-Dec-25_07:46:00");
  EXPECT_EQ(editbox::listing_date(0), "01-Jan-70_00:00:00");
}

TEST_F(Listing, PatternsFoldersAndSummaryLine) {
  touch("m/b.ascan", kT1);
  touch("m/a.ascan", kT2);
  touch("m/with blank.ascan", kT1);
  touch("m/.hidden.ascan", kT1);
  touch("m/c.dt1", kT1);
  touch("m/x.d01", kT2);
  touch("m/sub", kT2, true);

  // The hidden file is left out, and the name column ends at the first blank, so "with
  // blank.ascan" is written as "with".
  ASSERT_TRUE(editbox::write_listing("m", {"*.ascan"}, "temp.txt"));
  EXPECT_EQ(tree_.read("temp.txt"),
            "17-Dec-25_07:46:00\ta.ascan\n"
            "05-Mar-24_13:04:05\tb.ascan\n"
            "05-Mar-24_13:04:05\twith\n");

  // A pattern given twice lists its files once. The order is by name over all patterns together:
  // c.dt1 comes before x.d01 although "*.d0*" was given first.
  ASSERT_TRUE(editbox::write_listing("m", {"*.d0*", "*.dt*", "*.d0*"}, "temp.txt"));
  EXPECT_EQ(tree_.read("temp.txt"),
            "05-Mar-24_13:04:05\tc.dt1\n"
            "17-Dec-25_07:46:00\tx.d01\n");

  // This pattern takes folders only and writes them with a slash at the end; without a pattern,
  // below, the same folder appears as plain "sub".
  ASSERT_TRUE(editbox::write_listing("m", {"*/"}, "temp.txt"));
  EXPECT_EQ(tree_.read("temp.txt"), "17-Dec-25_07:46:00\tsub/\n");

  // Without a pattern the first line is a lone tab, an empty date and an empty name, standing
  // where ls prints its total.
  ASSERT_TRUE(editbox::write_listing("m", {}, rt::scratch("tmp/tempfile.txt")));
  EXPECT_EQ(tree_.read(rt::scratch("tmp/tempfile.txt")),
            "\t\n"
            "17-Dec-25_07:46:00\ta.ascan\n"
            "05-Mar-24_13:04:05\tb.ascan\n"
            "05-Mar-24_13:04:05\tc.dt1\n"
            "17-Dec-25_07:46:00\tsub\n"
            "05-Mar-24_13:04:05\twith\n"
            "17-Dec-25_07:46:00\tx.d01\n");

  // Files of equal time come in reverse name order, so "with blank" stands before "b": the whole
  // order is turned round, ties included, as ls -tr does.
  ASSERT_TRUE(editbox::write_listing("m", {"*.ascan"}, "temp.txt", editbox::ListingOrder::OldestFirst));
  EXPECT_EQ(tree_.read("temp.txt"),
            "05-Mar-24_13:04:05\twith\n"
            "05-Mar-24_13:04:05\tb.ascan\n"
            "17-Dec-25_07:46:00\ta.ascan\n");
}

// The same files as the long listing filtered to its date and name fields
// (run here with fixed commands in the listed folder, C locale).
TEST_F(Listing, SameFileAsTheShellListing) {
  if (!rt::on_path("ls") || !rt::on_path("awk")) GTEST_SKIP() << "ls or awk missing";
  touch("m/b.ascan", kT1);
  touch("m/a.ascan", kT2);
  // Differs from a.ascan only in case, which fixes the order by byte value: in the C locale "A"
  // sorts before "a".
  touch("m/A.ascan", kT2);
  touch("m/with blank.ascan", kT1);
  touch("m/c.dt1", kT1 + 60);
  touch("m/sub", kT2, true);
  touch("m/sub2", kT1, true);
  const char* lc = std::getenv("LC_ALL");
  const std::string old_lc = lc ? lc : "";
  // The child shell inherits this, so ls sorts by bytes and writes English month names.
  setenv("LC_ALL", "C", 1);
  struct Case {
    const char* command;
    std::vector<std::string> patterns;
    editbox::ListingOrder order;
  };
  // With -o, ls leaves out the group, so the date is field 5 and the name field 6. The time format
  // has no blank and stays one field; a name with a blank is split, and only its first part is
  // kept. The total line has two fields, so it comes out as a lone tab.
  const std::string filter = " --time-style=+%d-%h-%y_%T | awk 'BEGIN{OFS=\"\\t\"}{print $5,$6}'";
  const std::vector<Case> cases = {
      {"ls -o *.ascan", {"*.ascan"}, editbox::ListingOrder::ByName},
      {"ls -o", {}, editbox::ListingOrder::ByName},
      {"ls -od */", {"*/"}, editbox::ListingOrder::ByName},
      {"ls -otr *.ascan *.dt*", {"*.ascan", "*.dt*"}, editbox::ListingOrder::OldestFirst},
  };
  for (const auto& c : cases) {
    rt::RunOptions opt;
    // The command runs inside the listed folder, so its patterns give bare names. Both result
    // files lie outside that folder and so never turn up in a listing.
    opt.cwd = tree_.path() / "m";
    opt.stdout_file = tree_.path() / "shell.txt";
    ASSERT_EQ(rt::run({"sh", "-c", std::string(c.command) + filter}, opt), 0) << c.command;
    ASSERT_TRUE(editbox::write_listing("m", c.patterns, "ours.txt", c.order));
    EXPECT_EQ(tree_.read("ours.txt"), tree_.read("shell.txt")) << c.command;
  }
  if (lc) setenv("LC_ALL", old_lc.c_str(), 1);
  else unsetenv("LC_ALL");
}

// A missing folder and a pattern without a match both count as success and leave an empty file,
// replacing the old content. The call gives false when the listing file itself cannot be written.
TEST_F(Listing, MissingFolderAndNoMatch) {
  tree_.write("temp.txt", "old content\n");
  ASSERT_TRUE(editbox::write_listing("no/such/folder", {"*/"}, "temp.txt"));
  EXPECT_EQ(tree_.read("temp.txt"), "");
  touch("m/a.txt", kT1);
  ASSERT_TRUE(editbox::write_listing("m", {"*.ascan"}, "temp.txt"));
  EXPECT_EQ(tree_.read("temp.txt"), "");
  EXPECT_FALSE(editbox::write_listing("m", {}, "no/such/dir/listing.txt"));
}

// The folder name closes a quote and adds a command, and the file name holds a command
// substitution. Either one passed through a shell would leave a file named pwned or pwned2 in the
// tree.
TEST_F(Listing, NamesAreNeverInterpreted) {
  touch("m'; touch pwned; '/a$(touch pwned2).ascan", kT1);
  ASSERT_TRUE(editbox::write_listing("m'; touch pwned; '", {"*.ascan"}, "temp.txt"));
  EXPECT_EQ(tree_.read("temp.txt"), "05-Mar-24_13:04:05\ta$(touch\n");
  EXPECT_FALSE(fs::exists(tree_.path() / "pwned"));
  EXPECT_FALSE(fs::exists(tree_.path() / "pwned2"));
}

}  // namespace
