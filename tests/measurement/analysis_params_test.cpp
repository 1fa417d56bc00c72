// The analysis parameter dialogues: the parameter file kept by name, the
// reference waveform blocks and the band bounds, fed on standard input.
#include <gtest/gtest.h>

#include <string>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "measurement/zupelbox_params.h"

namespace {

using kolva_test::run_fed;

// The x spoils the whole first line: none of its numbers is kept and the second line supplies all
// four values.
TEST(AnalysisParams, ParamScalesTheThicknessAndAsksAgainAfterAWord) {
  kolva_test::TempTree tree;
  double ei = 0, up = 0, ws = 0;
  int mat = 0;
  bool ok = false;
  const std::string out = run_fed("3 x 1 1\n2.5 1.5 0.4 1\n", [&] { ok = zupelbox::param(ei, up, ws, mat); });
  ASSERT_TRUE(ok);
  // The thickness is typed in mm and scaled by the single-precision 0.001f widened to double, a
  // little more than 0.001. The comparison is exact, so 2.5 * 0.001 in double would not match.
  EXPECT_EQ(ei, 2.5 * static_cast<double>(0.001f));
  EXPECT_EQ(up, 1.5);
  EXPECT_EQ(ws, 0.4);
  EXPECT_EQ(mat, 1);
  EXPECT_NE(out.find("   EI   UP   WS  MAT "), std::string::npos);
  EXPECT_FALSE(run_fed("", [&] { ok = zupelbox::param(ei, up, ws, mat); }).empty());
  EXPECT_FALSE(ok) << "end of input";
}

// The file is read in pairs, a name line and then a value line with the thickness in mm, and only
// the first line of a pair can match. Where a case gives the file afterwards for a failed lookup,
// the name has been added at the end, ready for a value line.
TEST(AnalysisParams, LoadparamLooksUpNameLinesOnly) {
  struct Case {
    const char* what;
    std::string file, name;
    bool found;
    double ei_mm;
    std::string after;  // the file afterwards
  } cases[] = {
      {"found, any letter case", " steel\n 3.00   1.50   0.40  1\n Alu\n 2.00   1.00   0.30  2\n", "ALU", true, 2.0,
       ""},
      {"not found: the name is appended", " steel\n 3.00   1.50   0.40  1\n", "alu", false, 7.0,
       " steel\n 3.00   1.50   0.40  1\n alu\n"},
      {"a file ending with a name line is not searched", " steel\n 3.00   1.50   0.40  1\n steel\n", "steel",
       false, 7.0, " steel\n 3.00   1.50   0.40  1\n steel\n steel\n"},
      {"a name with a blank never matches", " two words\n 3.00   1.50   0.40  1\n", "two words", false, 7.0, ""},
      {"a name never matches a value line", " steel\n 3.00   1.50   0.40  1\n", "3.00", false, 7.0, ""},
      // The name as written, never read again by free format ("2*a" was read
      // as a repeat) nor taken for another name it begins.
      {"a name that reads as a repeat", " 2*a\n 2.00   1.00   0.30  2\n", "2*a", true, 2.0, ""},
      {"a name is not the entry of a longer one", " P_010\n 3.00   1.50   0.40  1\n", "P_01", false, 7.0,
       " P_010\n 3.00   1.50   0.40  1\n P_01\n"},
      {"missing file: created with the name", "", "steel", false, 7.0, " steel\n"},
  };
  for (const auto& c : cases) {
    kolva_test::TempTree tree;
    if (!c.file.empty()) tree.write(zupelbox::kParamFile, c.file);
    double ei = 7.0, up = -1, ws = -1;
    int mat = -1;
    bool found = false;
    const std::string out = run_fed("", [&] { found = zupelbox::loadparam(c.name, ei, up, ws, mat); });
    EXPECT_EQ(found, c.found) << c.what;
    // The scaling applies whether or not the name is found: the 7.0 put in comes back as 7.0 *
    // 0.001f even when loadparam returns false.
    EXPECT_EQ(ei, c.ei_mm * static_cast<double>(0.001f)) << c.what;
    if (c.found) {
      EXPECT_EQ(up, 1.0) << c.what;
      EXPECT_EQ(mat, 2) << c.what;
      EXPECT_NE(out.find(" Thickness =  2.00"), std::string::npos) << out;
    }
    if (!c.after.empty()) {
      EXPECT_EQ(tree.read(zupelbox::kParamFile), c.after) << c.what;
    }
  }
}

TEST(AnalysisParams, WriteparamAppendsOnlyTheValueLineThatLoadparamFindsBack) {
  kolva_test::TempTree tree;
  double ei = 0, up = 0, ws = 0;
  int mat = 0;
  (void)run_fed("", [&] { EXPECT_FALSE(zupelbox::loadparam("plate", ei, up, ws, mat)); });
  // The failed lookup above has already written the name line, so writeparam must come after it
  // and adds just the values; 0.003 m goes out as 3.00 mm.
  ASSERT_TRUE(zupelbox::writeparam("plate", 0.003, 3.5, 0.4, 1));
  EXPECT_EQ(tree.read(zupelbox::kParamFile), " plate\n 3.00   3.50   0.40  1\n");
  (void)run_fed("", [&] { EXPECT_TRUE(zupelbox::loadparam("plate", ei, up, ws, mat)); });
  EXPECT_EQ(ei, 3.0 * static_cast<double>(0.001f));
  EXPECT_EQ(up, 3.5);
  EXPECT_EQ(ws, 0.4);
}

// Method 1 sets wfr to the first bound (5 for bounds 5 to 40), while methods 2 and 3 read wfr as
// the first number of the line. With 100 passed in, two zero bounds become 1 to 98 in method 1 and
// 2 to 98 in method 2.
TEST(AnalysisParams, ReferenceWaveformBlocks) {
  struct Case {
    const char* what;
    int met;
    std::string input;
    int echo, wfr, wstart, wend, var;
  } cases[] = {
      {"method 1: zeros take all", 1, "2 1 15 0 0 1 0\n", 2, 1, 1, 98, 1},
      {"method 1 keeps typed bounds", 1, "2 1 15 5 40 2 1\n", 2, 5, 5, 40, 2},
      {"method 2: zeros start at 2", 2, "5 30 2 1 15 0 0 1 0\n", 2, 5, 2, 98, 1},
      {"method 3 after a word", 3, "a\n7 30 3 1 15 4 9 2 0\n", 3, 7, 4, 9, 2},
      {"another method changes nothing", 4, "", -1, -1, -1, -1, -1},
  };
  for (const auto& c : cases) {
    // No case types -1, so a variable still at -1 was not written. Method 4 must leave the checked
    // ones so and yet return true.
    int echo = -1, cent = -1, wfr = -1, h = -1, wstart = -1, wend = -1, var = -1, wavg = -1, harm = -1;
    bool ok = false;
    (void)run_fed(c.input, [&] {
      ok = zupelbox::ref_cur_waveform(c.met, echo, cent, wfr, h, wstart, wend, 100, var, wavg, harm);
    });
    EXPECT_TRUE(ok) << c.what;
    EXPECT_EQ(echo, c.echo) << c.what;
    EXPECT_EQ(wfr, c.wfr) << c.what;
    EXPECT_EQ(wstart, c.wstart) << c.what;
    EXPECT_EQ(wend, c.wend) << c.what;
    EXPECT_EQ(var, c.var) << c.what;
  }
  // This shorter dialogue reads three numbers; the 9s show that wfr, the bounds and var are
  // overwritten with defaults. The end is 49 for a count of 50.
  int echo = 0, cent = 0, wfr = 9, h = 0, wstart = 9, wend = 9, var = 9;
  (void)run_fed("1 2 15\n", [&] {
    EXPECT_TRUE(zupelbox::ref_cur_waveform1(1, echo, cent, wfr, h, wstart, wend, 50, var));
  });
  EXPECT_EQ(cent, 2);
  EXPECT_EQ(h, 15);
  EXPECT_EQ(wstart, 1);
  EXPECT_EQ(wend, 49);
  EXPECT_EQ(var, 1);
  EXPECT_EQ(wfr, 1);
  int met = 0;
  const std::string out = run_fed("2\n", [&] { EXPECT_TRUE(zupelbox::ref_wfm_selec(met)); });
  EXPECT_EQ(met, 2);
  EXPECT_NE(out.find("Selection : "), std::string::npos);
}

// Bounds are typed in MHz and stored in Hz. A reversed pair is refused as a whole, so after 20 and
// 5 both are asked again, while a word repeats just its own question without a refusal. When input
// ends after the first bound, ph keeps its old values.
TEST(AnalysisParams, BandpassBounds) {
  struct Case {
    const char* what;
    std::string input;
    bool ok;
    double lo, hi;
    int refusals;
  } cases[] = {
      {"equal bounds accepted", "10\n10\n", true, 1e7, 1e7, 0},
      {"reversed bounds asked again", "20\n5\n5\n20\n", true, 5e6, 2e7, 1},
      {"a word is asked again", "five\n5\n20\n", true, 5e6, 2e7, 0},
      {"end of input", "5\n", false, -1, -1, 0},
  };
  for (const auto& c : cases) {
    rt::Fixed1<double, 2> ph;
    ph(1) = ph(2) = -1;
    bool ok = false;
    const std::string out = run_fed(c.input, [&] { ok = zupelbox::bandpass(ph); });
    EXPECT_EQ(ok, c.ok) << c.what;
    EXPECT_EQ(ph(1), c.lo) << c.what;
    EXPECT_EQ(ph(2), c.hi) << c.what;
    int n = 0;
    for (std::size_t p = 0; (p = out.find(">> High bound must be higher than low bound", p)) != std::string::npos; ++p)
      ++n;
    EXPECT_EQ(n, c.refusals) << c.what;
  }
}

}  // namespace
