// The models' input texts (flow-test tables, the HAZ input file, fit logs):
// a value the text leaves unread or that is not finite refuses the row or
// pair instead of standing in as an older value, and a refusal leaves the
// caller's record as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/test_tree.h"
#include "models/metmod_data_file.h"
#include "models/metmod_haz.h"
#include "models/metmod_simulator.h"

namespace {

TEST(ModelInputTexts, FlowTestRowsNotReadOrNotFiniteAreRefused) {
  kolva_test::TempTree tree;
  for (const char* text : {"t\n1 2 /\n4 5 6\n", "t\n1 2 3\n4 5 1e400\n", "t\n1 2 3\n"}) {
    tree.write("flow.txt", text);
    metmod::FlowTest t;
    t.title = "old";
    t.rows = 9;
    kolva_test::CaptureStdout cap;
    EXPECT_FALSE(metmod::read_flow_test("flow.txt", 3, 3, t)) << text;
    const std::string out = cap.finish();
    EXPECT_NE(out.find("?? flow.txt line "), std::string::npos) << out;
    EXPECT_EQ(t.title, "old") << text;
    EXPECT_EQ(t.rows, 9) << text;
  }
  tree.write("flow.txt", "title\n1 2 3\n4, 2*5\n");
  metmod::FlowTest t;
  ASSERT_TRUE(metmod::read_flow_test("flow.txt", 3, 3, t));
  EXPECT_EQ(t.title, "title");
  EXPECT_EQ(t.val(2, 3), 5.0);
}

// A flow-test table written with decimal commas reads by the free-format
// rule; its first such line is said once, with what was read.
TEST(ModelInputTexts, FlowTestDecimalCommasAreSaidOnce) {
  kolva_test::TempTree tree;
  tree.write("flow.txt", "title\n1,5 2,5 3,5\n4,0 5,0 6,0\n");
  metmod::FlowTest t;
  kolva_test::CaptureStdout cap;
  ASSERT_TRUE(metmod::read_flow_test("flow.txt", 3, 3, t));
  EXPECT_EQ(cap.finish(), "?? flow.txt line 2: \"1,5 2,5 3,5\" is read as 1 | 5 | 2 (a decimal comma?)\n");
  EXPECT_EQ(t.val(1, 3), 2.0);
  EXPECT_EQ(t.val(2, 1), 4.0);
}

TEST(ModelInputTexts, FitLogPairsCutShortOrNotFiniteAreNaN) {
  kolva_test::TempTree tree;
  for (const char* text : {"1.5 /\n2 3\n", "1e999 1\n2 3\n"}) {
    tree.write("fit.log", text);
    double v[4] = {0, 0, 0, 0};
    kolva_test::CaptureStdout cap;
    EXPECT_FALSE(metmod::read_fit_log("fit.log", 2, v)) << text;
    EXPECT_NE(cap.finish().find(" >> Line 1 of the fit log fit.log holds no fitted pair"), std::string::npos);
    EXPECT_TRUE(std::isnan(v[0]) && std::isnan(v[1])) << text;
    EXPECT_EQ(v[2], 2.0);
    EXPECT_EQ(v[3], 3.0);
  }
}

TEST(ModelInputTexts, RefusedHazProfileKeepsTheComposition) {
  kolva_test::TempTree tree;
  tree.write("MAP_VAPH/vaph/micro/input.txt",
             "c\n0.06 0.11 1.65 0.4 0.24 0.07 0.004 97.466\ng\n5e-5 1e-4\nt\n0.1 230\n0.05 280\n");
  rt::Array1<double> cwt, ti, t;
  int n = -1;
  kolva_test::CaptureStdout cap;
  EXPECT_FALSE(metmod::read_micro_input(cwt, true, ti, t, n, true));
  const std::string out = cap.finish();
  EXPECT_NE(out.find("Alloy compositions"), std::string::npos) << out;
  EXPECT_NE(out.find("?? ./MAP_VAPH/vaph/micro/input.txt line 7: the time does not rise"), std::string::npos)
      << out;
  EXPECT_FALSE(cwt.allocated());
  EXPECT_EQ(n, -1);
}

}  // namespace
