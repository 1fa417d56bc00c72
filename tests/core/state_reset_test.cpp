// The generated resets of the state record: every kind of variable goes back
// to its start, each group reset touches its own header only, and the
// generator refuses declarations it could not reset rather than skip them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/state_reset.h"
#include "common/test_tree.h"
#include "core/process.h"
#include "core/state_variables.h"

namespace {

namespace sv = state_variables;

TEST(StateReset, EveryKindOfVariableGoesBackToItsStart) {
  sv::nwf = 7;                  // int
  sv::ei = 0.003;               // double
  sv::direxists = true;         // bool
  sv::work_direc = "/data";     // text
  sv::vel.allocate(3);          // allocatable arrays of each rank and element
  sv::nlinef.allocate(2);
  sv::sat_amplitude_c.allocate(2);
  sv::multfil.allocate(2);
  sv::multfil(1) = "a.txt";
  sv::wave.allocate(2, 3);
  sv::fmatrix.allocate(2, 2, 2);
  sv::tflow_fmatrix.allocate(1, 2, 1, 2);
  sv::pr(3) = 0.5;              // fixed arrays of numbers and texts
  sv::id_lisfi(6) = 4;
  sv::fname(30) = "run.ascan";
  sv::cur_ver = 2.3;            // one of each further group
  sv::fig_format = "png|jpg";
  sv::nc_libs = 2048;
  sv::i_prog_scale = 1;
  sv::nclr_red = 3;
  sv::mat = 11;

  kolva_test::reset_state();

  EXPECT_EQ(sv::nwf, 0);
  EXPECT_EQ(sv::ei, 0.0);
  EXPECT_FALSE(sv::direxists);
  EXPECT_EQ(sv::work_direc, "");
  EXPECT_FALSE(sv::vel.allocated());
  EXPECT_FALSE(sv::nlinef.allocated());
  EXPECT_FALSE(sv::sat_amplitude_c.allocated());
  EXPECT_FALSE(sv::multfil.allocated());
  EXPECT_FALSE(sv::wave.allocated());
  EXPECT_FALSE(sv::fmatrix.allocated());
  EXPECT_FALSE(sv::tflow_fmatrix.allocated());
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(sv::pr(i), 0.0) << i;
  EXPECT_EQ(sv::id_lisfi(6), 0);
  EXPECT_EQ(sv::fname(30), "");
  EXPECT_EQ(sv::cur_ver, 0.0);
  EXPECT_EQ(sv::fig_format, "");
  EXPECT_EQ(sv::nc_libs, 0);
  EXPECT_EQ(sv::i_prog_scale, 0);
  EXPECT_EQ(sv::nclr_red, 0);
  EXPECT_EQ(sv::mat, 0);
  // A reset array can be allocated again (it is unallocated, not empty).
  sv::vel.allocate(4);
  EXPECT_EQ(sv::vel.extent(1), 4);
  kolva_test::reset_state();
}

TEST(StateReset, AGroupResetLeavesTheOtherGroups) {
  sv::nc_libs = 2048;
  sv::nwf = 7;
  kolva_test::reset_state_libs();
  EXPECT_EQ(sv::nc_libs, 0);
  EXPECT_EQ(sv::nwf, 7);
  kolva_test::reset_state_common();
  EXPECT_EQ(sv::nwf, 0);
}

// Runs the generator over one planted header; its exit status and the
// generated definitions (empty when it refused).
std::string generate(const kolva_test::TempTree& tree, const std::string& header, int& status) {
  const auto h = tree.write("state_planted.h", "namespace state_variables {\n" + header + "\n}\n");
  const std::string out = (tree.path() / "gen").string();
  rt::RunOptions o;
  o.stdout_file = tree.path() / "gen.log";
  o.stderr_to_stdout = true;
  status = rt::run({KOLVA_PYTHON3, KOLVA_SOURCE_DIR "/tests/common/state_reset_gen.py", out, h.string()}, o);
  return tree.read("gen/common/state_reset.cpp");
}

TEST(StateResetGenerator, ReadsEveryDeclarationOverSeveralLines) {
  kolva_test::TempTree tree;
  int status = -1;
  const std::string cpp = generate(tree,
                                   "inline int a = 0, b = 0;  // counts; not c\n"
                                   "inline rt::Fixed1<std::string, 20> c,\n    d;\n"
                                   "/* inline int e; */ inline std::string f = \"\";\n"
                                   "inline constexpr int kLimit = 5;\n"
                                   "int ixlen(double xx);\n",
                                   status);
  ASSERT_EQ(status, 0) << tree.read("gen.log");
  for (const char* v : {"a", "b", "c", "d", "f"})
    EXPECT_NE(cpp.find(std::string("zero(sv::") + v + ");"), std::string::npos) << v;
  EXPECT_EQ(cpp.find("sv::e)"), std::string::npos);
  EXPECT_EQ(cpp.find("kLimit"), std::string::npos);
  EXPECT_NE(cpp.find("void reset_state_planted()"), std::string::npos);
}

TEST(StateResetGenerator, RefusesWhatItCouldNotReset) {
  struct Case {
    const char* header;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"inline int a = 5;", "`a` starts at 5, not zero"},
      {"int z = 0;", "not `inline <type> name = 0;`: int z = 0"},
      {"static double q;", "not `inline <type> name = 0;`: static double q"},
      {"inline int c[3];", "cannot read the type and name of: inline int c[3]"},
      {"int f() { return 0; } inline int x = 0;", "an `inline` inside another statement"},
  };
  for (const Case& c : cases) {
    kolva_test::TempTree tree;
    int status = -1;
    EXPECT_EQ(generate(tree, c.header, status), "") << c.header;
    EXPECT_EQ(status, 1) << c.header;
    EXPECT_NE(tree.read("gen.log").find(c.message), std::string::npos) << c.header << "\n" << tree.read("gen.log");
  }
}

}  // namespace
