// The parameter files of the Setting window: format, round trip, reading by
// position, failures and the fallbacks that keep the user's files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brenok_fixture.h"
#include "common/file_limit.h"
#include "core/files.h"
#include "ultrasonic/brenok_analysis_material.h"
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

// The factory texts are in the units of the Setting rows they fill: the
// expansion row holds the coefficient times 1e6, so the user-defined material
// reset to the factory values expands by 12e-6 per degree, not 12e-12.
TEST_F(Parameters, FactoryMaterialTextsAreInTheirRowsUnits) {
  brenok::reset_default(0);
  sv::mat = 11;
  brenok::material_from_texts();
  EXPECT_NEAR(sv::pmat4, 1.2e-5, 1e-12);
  EXPECT_NEAR(sv::dens, 7850.0, 1e-3);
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

TEST_F(Parameters, ALongTextKeepsItsRightmostCharactersAndEveryOtherLine) {
  // Line 1 differs from the factory file; cei holds 6 characters, the
  // severity 255 of which columns 37 to 46 are read.
  std::string s = factory_with(1, rt::pad("Scan_type", 36) + " 1");
  tree.write("last_used_parameters.txt", s);
  auto l = file_lines("last_used_parameters.txt");
  l[8] = rt::pad("Sample_thickness (mm)", 36) + "0000001";
  l[31] = rt::pad("Severity for confidence level", 36) + "12345678901234";
  l[22] = rt::pad("Sample width_of_diameter_(mm)", 36) + "  12.5    ";  // trailing blanks drop nothing
  s.clear();
  for (const auto& x : l) s += x + "\n";
  tree.write("last_used_parameters.txt", s);
  const std::string defaults = factory_with(2, rt::pad("Advance_view", 36) + " 1");
  tree.write("default_parameters.txt", defaults);
  const std::size_t before = log_lines().size();
  brenok::read_lastused(0);
  EXPECT_EQ(sv::i_scan_calc, 1);
  EXPECT_EQ(sv::cei, "000001");
  EXPECT_EQ(sv::c_severity, "1234567890");
  EXPECT_EQ(sv::cwi, "  12.5");
  EXPECT_DOUBLE_EQ(sv::max_twi, 40.0);
  const auto m = log_lines();
  ASSERT_EQ(m.size(), before + 2);
  EXPECT_EQ(m[before],
            "?? last_used_parameters.txt, line 9: characters of \"0000001\" dropped; \"000001\" is used.");
  EXPECT_EQ(
      m[before + 1],
      "?? last_used_parameters.txt, line 32: characters of \"12345678901234\" dropped; \"1234567890\" is "
      "used.");
  EXPECT_EQ(tree.read("default_parameters.txt"), defaults);
}

TEST_F(Parameters, ABadLineTakesTheFactoryValueAndTheOthersKeepTheirs) {
  struct Case {
    const char* name;
    int bad_line;  // the line that gives no value
  };
  const Case cases[] = {{"integer of 100 written as **", 1}, {"a file cut after line 20", 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tree.write("default_parameters.txt", "the user's own defaults\n");
    // Values that differ from the factory file, one of them on a line before
    // the bad one and one after it.
    sv::i_scan_calc = 1;
    sv::cei = "  7.5";
    sv::c_max_twi = "33";
    sv::cwi = "  4.0";
    if (c.bad_line == 1) sv::i_scan_calc = 100;
    brenok::create_lastused(0);
    if (c.bad_line == 21) {
      auto l = file_lines("last_used_parameters.txt");
      l.resize(20);
      std::string s;
      for (const auto& x : l) s += x + "\n";
      tree.write("last_used_parameters.txt", s);
    }
    sv::i_scan_calc = 0;
    sv::cei = sv::cwi = sv::c_max_twi = "x";
    const std::size_t before = log_lines().size();
    brenok::read_lastused(0);
    if (c.bad_line == 1) {
      EXPECT_EQ(sv::i_scan_calc, 2);  // the factory value
      EXPECT_EQ(sv::c_max_twi, "33");
      EXPECT_EQ(sv::cwi, "  4.0");
    } else {
      EXPECT_EQ(sv::i_scan_calc, 1);
      EXPECT_EQ(sv::c_max_twi, "40");  // lines 21 on: the factory values
      EXPECT_EQ(sv::cwi, "  10.");
    }
    EXPECT_EQ(sv::cei, "  7.5");
    EXPECT_EQ(tree.read("default_parameters.txt"), tree.read("default_reset_parameters.txt"));
    const auto m = log_lines();
    ASSERT_EQ(m.size(), before + 3);
    EXPECT_EQ(m[before], c.bad_line == 1
                             ? "?? last_used_parameters.txt, line 1: columns 37 and 38 hold no whole number."
                             : "?? last_used_parameters.txt ends after line 20 of 42.");
    EXPECT_EQ(m[before + 1], "?? Problem reading last used parameters.");
    EXPECT_EQ(m[before + 2], c.bad_line == 1 ? ">> The 1 parameter that did not read is set to its factory "
                                               "value; the other 41 are kept."
                                             : ">> The 22 parameters that did not read are set to their factory "
                                               "values; the other 20 are kept.");
  }
}

// A file of other text does not read: a blank integer field in it is no
// value either, so its every parameter is the factory one (scan type 2, not
// a 0 that SUBMIT cannot run), as the log says, and the file written next
// holds them. A file that reads in part says how many were kept.
TEST_F(Parameters, AFileOfOtherTextGivesTheFactoryParameters) {
  tree.write("last_used_parameters.txt", "some notes\nnot parameters at all\n");
  sv::i_scan_calc = 1, sv::i_mode_calc = 1;
  const std::size_t before = log_lines().size();
  brenok::read_lastused(0);
  EXPECT_EQ(sv::i_scan_calc, 2);
  EXPECT_EQ(sv::i_mode_calc, 2);
  EXPECT_EQ(log_lines().back(), ">> Parameter set to default factory values.");
  brenok::create_lastused(0);
  EXPECT_EQ(tree.read("last_used_parameters.txt"), tree.read("default_reset_parameters.txt"));
  EXPECT_GT(log_lines().size(), before);

  // The first 20 lines of a good file: they are kept, the rest are the
  // factory's, and the log counts both.
  auto l = file_lines("default_reset_parameters.txt");
  l[0] = rt::pad("Scan_type", 36) + " 1";
  l.resize(20);
  std::string s;
  for (const auto& x : l) s += x + "\n";
  tree.write("last_used_parameters.txt", s);
  brenok::read_lastused(0);
  EXPECT_EQ(sv::i_scan_calc, 1);
  EXPECT_EQ(log_lines().back(),
            ">> The 22 parameters that did not read are set to their factory values; the other 20 are kept.");
}

TEST_F(Parameters, MissingFilesAndAMissingFactoryFile) {
  // No last-used and no user file: the factory settings, copied as the
  // user's defaults.
  fs::remove("last_used_parameters.txt");
  fs::remove("default_parameters.txt");
  sv::c_max_twi = "";
  const std::size_t first = log_lines().size();
  brenok::read_lastused(0);
  EXPECT_EQ(sv::c_max_twi, "40");
  EXPECT_EQ(tree.read("default_parameters.txt"), tree.read("default_reset_parameters.txt"));
  // A first start has no such file yet: that is said, not reported as a fault.
  {
    const auto l = log_lines();
    ASSERT_EQ(l.size(), first + 2);
    EXPECT_EQ(l[first], ">> No last used parameters saved yet: the factory parameters are used.");
    EXPECT_EQ(l[first + 1], ">> Parameter set to default factory values.");
  }
  // No factory file either: the values stay, each reset tries once.
  fs::remove("default_reset_parameters.txt");
  fs::remove("last_used_parameters.txt");
  sv::c_max_twi = "33";
  brenok::read_lastused(0);
  EXPECT_EQ(sv::c_max_twi, "33");
  EXPECT_EQ(log_lines().back(), "?? The factory parameter file default_reset_parameters.txt cannot be read.");
  tree.write("default_parameters.txt", "mine\n");
  brenok::reset_default(0);
  EXPECT_EQ(tree.read("default_parameters.txt"), "mine\n");
  EXPECT_EQ(log_lines().back(), "?? The factory parameter file default_reset_parameters.txt cannot be read.");
  // An unreadable user file asks for one reset, which reports and returns.
  const std::size_t before = log_lines().size();
  brenok::read_default(0);
  const auto l = log_lines();
  ASSERT_EQ(l.size(), before + 3);
  EXPECT_EQ(l[before], "?? default_parameters.txt ends after line 1 of 42.");
  EXPECT_EQ(l[before + 1], "?? Problem reading default parameters.");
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
