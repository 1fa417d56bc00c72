// The update check against a stand-in wget placed first on PATH.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "common/test_tree.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "kit/kit_test_control.h"
#include "shell/guibox_update.h"

namespace {

namespace sv = state_variables;
namespace fs = std::filesystem;

// Writes the log (third line tells the connection), the version file and,
// for a package address, the package, as the environment of the test says.
const char* kStandIn = R"(#!/bin/sh
log=""; out=""; url=""
while [ $# -gt 0 ]; do
  case "$1" in
    -o) log="$2"; shift 2;;
    -O) out="$2"; shift 2;;
    -q) shift;;
    *) url="$1"; shift;;
  esac
done
if [ -n "$log" ]; then
  printf '%s\n' "--2026-12-17--  $url" "Resolving update.example (update.example)... 192.0.2.1" > "$log"
  if [ "$STANDIN_CONNECT" = 1 ]; then
    printf '%s\n' "Connecting to update.example (update.example)|192.0.2.1|:80... connected." >> "$log"
  else
    printf '%s\n' "Connecting to update.example (update.example)|192.0.2.1|:80... failed: refused." >> "$log"
    exit 4
  fi
fi
case "$url" in
  *package*) [ "$STANDIN_PKG" = 1 ] || exit 8; printf 'zip' > "$out";;
  *) printf '%s\n' "$STANDIN_VERSION" > "$out";;
esac
exit 0
)";

// Runs each test with the shell script above found as wget. The script's answers are chosen
// through STANDIN_* environment variables, which stay set after a test ends, so a test must set
// every one its outcome depends on.
class Update : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::use_headless(true);
    kit::test::reset();
    auto w = tree.write("fakebin/wget", kStandIn);
    // The script must be executable, or the search along PATH passes over it and a real wget could
    // be run instead.
    fs::permissions(w, fs::perms::owner_all);
    old_path_ = std::getenv("PATH");
    // The script's folder goes in front and the old value stays behind it, so other commands are
    // still found. TearDown puts the old value back, because the environment is shared by the
    // whole test process.
    setenv("PATH", ((tree.path() / "fakebin").string() + ":" + old_path_).c_str(), 1);
    tree.write("lib/kolva_settings.txt",
               "update_version_url = http://update.example/curver.txt\n"
               "update_version_url1 = http://update.example/curver1.txt\n"
               "update_package_url = http://update.example/package.zip\n"
               "update_package_url1 = http://update.example/package1.zip\n"
               "update_host = update.example\n");
    // The installed version that every published version in these tests is weighed against; the
    // blanks around it must not matter.
    tree.write("bin/curver.txt", " 2.31.03 \n");
    sv::ope_system = 2;
    // With STANDIN_CONNECT at 1 the script's log contains this word; a refused connection logs
    // "failed: refused." instead.
    sv::dum_wget1 = "connected";
  }
  void TearDown() override { setenv("PATH", old_path_.c_str(), 1); }
  // Returns the dialog texts in the order they were shown, so comparing the whole vector also
  // checks how many there were.
  static std::vector<std::string> messages() {
    std::vector<std::string> r;
    for (const auto& d : kit::test::dialogs()) r.push_back(d.text);
    return r;
  }
  kolva_test::TempTree tree;
  std::string old_path_;
};

TEST_F(Update, FourOutcomesOfTheCheck) {
  // With "0" the script exits before it writes a version, so 2.40 is never seen. Against 2.31.03,
  // "2.4" is newer and shown as 2.40, "2.31" counts as equal because the third part is missing on
  // one side, and "2.20" is older and gives no message. "10.5" is newer too, but 10.50 needs five
  // characters where 2.40 needs four, and asterisks are expected.
  struct Case {
    const char* connect;
    const char* published;
    std::vector<std::string> expect;
  } cases[] = {
      {"0", "2.40", {"The connection with update.example could not be established"}},
      {"1",
       "2.4",
       {"A new version of KOLVA V 2.40 is available.|| Obtain the new version from Update Software in the "
        "top "
        "menu. "}},
      {"1", "2.31", {"Your version is up to date"}},
      {"1", "2.20", {}},
      {"1",
       "10.5",
       {"A new version of KOLVA V **** is available.|| Obtain the new version from Update Software in the "
        "top "
        "menu. "}},
  };
  for (const auto& c : cases) {
    kit::test::clear_dialogs();
    setenv("STANDIN_CONNECT", c.connect, 1);
    setenv("STANDIN_VERSION", c.published, 1);
    guibox::check_for_update(0);
    EXPECT_EQ(messages(), c.expect) << c.published;
    // The fetched version file must not be left in the current directory; the installed one in bin
    // is a separate file.
    EXPECT_FALSE(fs::exists("curver.txt"));
  }
}

TEST_F(Update, DownloadReportsFailureAndSuccess) {
  setenv("STANDIN_CONNECT", "1", 1);
  setenv("STANDIN_VERSION", "2.40", 1);
  // The script exits with 8 before it writes a package, so the offer is followed by a failure
  // message.
  setenv("STANDIN_PKG", "0", 1);
  guibox::download_update(0);
  auto m = messages();
  ASSERT_EQ(m.size(), 2u);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the text free.
  EXPECT_EQ(m[0].rfind("Version 2.40 available for download.", 0), 0u);
  EXPECT_EQ(m[1].find("DOWNLOAD COMPLETE"), std::string::npos);
  EXPECT_NE(m[1].find("could not be downloaded"), std::string::npos);

  kit::test::clear_dialogs();
  setenv("STANDIN_PKG", "1", 1);
  guibox::download_update1(0);
  m = messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[1].rfind("The new installer is available at C:/KOLVA/KOLVA_TRASKEL.zip.", 0), 0u);
  EXPECT_TRUE(fs::exists("KOLVA_TRASKEL.zip"));

  kit::test::clear_dialogs();
  // The package is still available here; a single message shows that an equal version ends the run
  // before any download is reported.
  setenv("STANDIN_VERSION", "2.31", 1);
  guibox::download_update(0);
  EXPECT_EQ(messages(), (std::vector<std::string>{"Your version is already up to date"}));
}

TEST_F(Update, NoAddressSetSaysSo) {
  // Replaces the settings of SetUp with a file that has a host but none of the four addresses.
  tree.write("lib/kolva_settings.txt", "update_host = x\n");
  guibox::check_for_update(0);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].find("No address of the update server is set."), std::string::npos);
}

TEST(VersionCompare, ComponentsBothGive) {
  // The second part is not ranked as a whole number: 4 stands above 31, in line with 2.4 being
  // shown as 2.40.
  EXPECT_GT(guibox::compare_versions("2.4", "2.31.03"), 0);
  EXPECT_EQ(guibox::compare_versions("2.31", "2.31.03"), 0);
  EXPECT_LT(guibox::compare_versions("2.20", "2.31.03"), 0);
  EXPECT_GT(guibox::compare_versions("2.31.04", "2.31.03"), 0);
  // Unreadable text has its own result, -2. It is still negative, so a caller that tests just the
  // sign takes it for an older version.
  EXPECT_EQ(guibox::compare_versions("abc", "2.31.03"), -2);
}

TEST(VersionCompare, TheNumberShownIsTheVersionReadWholeOrNone) {
  const struct {
    const char* text;
    double want;  // NaN: no number
  } cases[] = {{" 2.31.03 ", 2.31}, {"2.4", 2.4}, {"10.5", 10.5}, {"3.-5", NAN}, {"2.4x", NAN},
               {"", NAN},           {"nan", NAN}, {"inf", NAN},   {"1e999", NAN}};
  for (const auto& c : cases) {
    // The text must be a number as a whole, apart from outer blanks and a third part, which is
    // dropped: " 2.31.03 " gives 2.31. Words such as "nan" and "inf", and 1e999, which is too
    // large for a double, must give no value, since they could not be shown as a version.
    const auto got = guibox::version_number(c.text);
    if (std::isnan(c.want)) {
      EXPECT_FALSE(got.has_value()) << c.text;
    } else {
      ASSERT_TRUE(got.has_value()) << c.text;
      EXPECT_EQ(*got, c.want) << c.text;
    }
  }
  // The item ends at the first blank after it, so neither the rest of the line nor the next line
  // is taken.
  EXPECT_EQ(guibox::version_item("  2.31.03  rest\nnext\n"), "2.31.03");
  EXPECT_EQ(guibox::version_item(""), "");
}

TEST_F(Update, APublishedVersionThatIsNoNumberIsNeverShownAsOne) {
  // "3.-5" compares above 2.31.03 part by part but reads as no number: it
  // was shown as "3.00".
  setenv("STANDIN_CONNECT", "1", 1);
  // The connection itself succeeds and the first part, 3, is above 2, so without the number check
  // an update would be offered. The expected text is the one used for a failed connection.
  setenv("STANDIN_VERSION", "3.-5", 1);
  guibox::check_for_update(0);
  EXPECT_EQ(messages(), (std::vector<std::string>{"The connection with update.example could not be established"}));
}

}  // namespace
