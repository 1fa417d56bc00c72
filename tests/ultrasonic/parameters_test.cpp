// The parameter files of the Setting window: format, round trip, reading by
// position, failures and the fallbacks that keep the user's files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brenok_fixture.h"
#include "common/file_limit.h"
#include "core/files.h"
#include "ultrasonic/brenok_parameters.h"

namespace {

using namespace brenok_test;

class Parameters : public BrenokTest {
 protected:
  std::vector<std::string> file_lines(const std::string& f) { return kolva_test::split_lines(tree.read(f)); }
  // The factory file as shipped, line k (1-based) replaced.
  std::string factory_with(int k, const std::string& line) {
    auto l = file_lines("default_reset_parameters.txt");
    l[static_cast<std::size_t>(k - 1)] = line;
    std::string s;
    for (const auto& x : l) s += x + "\n";
    return s;
  }
};

TEST_F(Parameters, TheFactoryFileHas42LinesAndResetReadsIt) {
  const auto l = file_lines("default_reset_parameters.txt");
  ASSERT_EQ(l.size(), 42u);
  EXPECT_EQ(l[0], std::string("Scan_type") + std::string(27, ' ') + " 2");
  EXPECT_EQ(l[20].substr(0, 36), rt::pad("Length_Ascan_(us)", 36));
  sv::i_scan_calc = 9;
  sv::c_max_twi = "";
  tree.write("default_parameters.txt", "user file\n");
  brenok::reset_default(0);
  EXPECT_EQ(sv::i_scan_calc, 2);
  EXPECT_EQ(sv::c_max_twi, "40");
  EXPECT_EQ(sv::cei, "  3.0");
  EXPECT_EQ(tree.read("default_parameters.txt"), tree.read("default_reset_parameters.txt"));
  EXPECT_EQ(log_lines().back(), ">> Parameter set to default factory values.");
  for (const auto& m : log_lines()) EXPECT_FALSE(m.starts_with("??")) << m;
}

TEST_F(Parameters, WriteThenReadRestoresAll42) {
  sv::i_scan_calc = 1;
  sv::adv_view = 1;
  sv::gsmet_t = -9;
  sv::cei = "  2.5";
  sv::c_severity = "12.5";
  sv::cmat1 = "7.9";
  sv::c_temp_dep_vel = "";  // a blank text: the line ends at column 36
  brenok::create_lastused(0);
  const auto l = file_lines("last_used_parameters.txt");
  ASSERT_EQ(l.size(), 42u);
  EXPECT_EQ(l[1], rt::pad("Advance_view", 36) + " 1");
  EXPECT_EQ(l[7], rt::pad("Calibration", 36) + "-9");
  EXPECT_EQ(l[8], rt::pad("Sample_thickness (mm)", 36) + "  2.5");
  EXPECT_EQ(l[41].size(), 36u);
  sv::i_scan_calc = sv::adv_view = sv::gsmet_t = 0;
  sv::cei = sv::c_severity = sv::cmat1 = "x";
  sv::c_temp_dep_vel = "y";
  sv::c_max_twi = "35.5";
  brenok::create_lastused(0);
  sv::c_max_twi = "1";
  brenok::read_lastused(0);
  EXPECT_EQ(sv::i_scan_calc, 0);
  EXPECT_EQ(sv::cei, "x");
  EXPECT_EQ(sv::c_temp_dep_vel, "y");
  EXPECT_EQ(sv::c_max_twi, "35.5");
  EXPECT_DOUBLE_EQ(sv::max_twi, 35.5);
  // The saved defaults say so in the log.
  brenok::create_default(0);
  EXPECT_EQ(log_lines().back(), ">> New default parameters are saved");
  EXPECT_EQ(tree.read("default_parameters.txt"), tree.read("last_used_parameters.txt"));
}

TEST_F(Parameters, ReadByPositionBlankIntegersAndExtraLines) {
  // Labels play no part; a blank integer field reads 0; line 43 is ignored.
  auto l = file_lines("default_reset_parameters.txt");
  l[0] = rt::pad("anything", 36);
  l[2] = rt::pad("Mode_calculation", 36) + " 7";
  std::string s;
  for (const auto& x : l) s += x + "\n";
  tree.write("last_used_parameters.txt", s + "garbage line 43\n");
  sv::max_twi = 12.0;
  sv::i_scan_calc = 5;
  brenok::read_lastused(0);
  EXPECT_EQ(sv::i_scan_calc, 0);
  EXPECT_EQ(sv::i_mode_calc, 7);
  EXPECT_DOUBLE_EQ(sv::max_twi, 40.0);
  for (const auto& m : log_lines()) EXPECT_FALSE(m.starts_with("??")) << m;
}

TEST_F(Parameters, AnUnreadableLastUsedFileFallsBackWithoutOverwriting) {
  struct Case {
    const char* name;
    std::string last_used;
  };
  const Case cases[] = {
      {"integer of 100 written as **", ""},  // made by the writer below
      {"fewer than 42 lines", "Scan_type                            1\n"},
      {"a text longer than its variable", ""},
  };
  // The user's defaults differ from the factory file in line 1.
  const std::string defaults = factory_with(1, rt::pad("Scan_type", 36) + " 1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tree.write("default_parameters.txt", defaults);
    if (std::string(c.name).starts_with("integer")) {
      sv::i_scan_calc = 100;
      brenok::create_lastused(0);
      EXPECT_EQ(file_lines("last_used_parameters.txt")[0], rt::pad("Scan_type", 36) + "**");
    } else if (std::string(c.name).starts_with("a text")) {
      tree.write("last_used_parameters.txt",
                 factory_with(9, rt::pad("Sample_thickness (mm)", 36) + "1234567"));  // cei holds 6
    } else {
      tree.write("last_used_parameters.txt", c.last_used);
    }
    sv::i_scan_calc = 0;
    sv::cei = "kept";
    brenok::read_lastused(0);
    EXPECT_EQ(sv::i_scan_calc, 1);  // from the user's defaults
    EXPECT_EQ(sv::cei, "  3.0");
    EXPECT_EQ(tree.read("default_parameters.txt"), defaults);
    const auto l = log_lines();
    EXPECT_EQ(l.back(), "?? Problem reading last used parameters.");
  }
  EXPECT_EQ(log_lines()[log_lines().size() - 2],
            "?? last_used_parameters.txt, line 9: the value is longer than 6 characters.");
}

TEST_F(Parameters, MissingFilesAndAMissingFactoryFile) {
  // No last-used and no user file: the factory settings, files kept as they are.
  fs::remove("last_used_parameters.txt");
  fs::remove("default_parameters.txt");
  sv::c_max_twi = "";
  brenok::read_lastused(0);
  EXPECT_EQ(sv::c_max_twi, "40");
  EXPECT_FALSE(fs::exists("default_parameters.txt"));
  // No factory file either: the values stay, each reset tries once.
  fs::remove("default_reset_parameters.txt");
  fs::remove("last_used_parameters.txt");
  sv::c_max_twi = "33";
  brenok::read_lastused(0);
  EXPECT_EQ(sv::c_max_twi, "33");
  EXPECT_EQ(log_lines().back(), "?? Problem reading default parameters.");
  tree.write("default_parameters.txt", "mine\n");
  brenok::reset_default(0);
  EXPECT_EQ(tree.read("default_parameters.txt"), "mine\n");
  EXPECT_EQ(log_lines().back(), "?? The factory parameter file default_reset_parameters.txt cannot be read.");
  // An unreadable user file asks for one reset, which reports and returns.
  const std::size_t before = log_lines().size();
  brenok::read_default(0);
  const auto l = log_lines();
  ASSERT_EQ(l.size(), before + 2);
  EXPECT_EQ(l[before], "?? Problem reading default parameters.");
}

// A write that fails part-way (the disk full after 1 kB of the 1.6 kB file)
// keeps the old defaults whole and says so instead of "saved".
TEST_F(Parameters, AFailedWriteKeepsTheOldFile) {
  brenok::create_default(0);
  const std::string old = tree.read("default_parameters.txt");
  ASSERT_GT(old.size(), 1024u);
  sv::c_max_twi = "77";
  EXPECT_EQ(kolva_test::with_file_size_limit(1024, [] {
              sv::c_logfile3 = "child_log.txt";  // a fresh log, well below the limit
              brenok::create_default(0);
              brenok::create_lastused(0);
              return sv::ioi(1);
            }),
            1);
  EXPECT_EQ(tree.read("default_parameters.txt"), old);
  const auto log = kolva_test::split_lines(tree.read("child_log.txt"));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(log[0].starts_with("?? ")) << log[0];
  EXPECT_NE(log[0].find("default_parameters.txt"), std::string::npos) << log[0];
  EXPECT_NE(log[1].find("last_used_parameters.txt"), std::string::npos) << log[1];
}

}  // namespace
