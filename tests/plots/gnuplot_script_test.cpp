// The script frame: record kinds, field layouts, whole-script replacement,
// removal of stale results, and names that must stay plain names in gnuplot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files.h"
#include "plot_test_support.h"
#include "plots/gnuplot_fitlog.h"
#include "plots/gnuplot_linear_fits.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_script.h"
#include "test_tree.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::TempTree;

TEST(GnuplotScriptFrame, RecordKindsAndFields) {
  gnuplot::Script s("./bin/gnu_scr/x.sh   ");
  EXPECT_EQ(s.path(), "./bin/gnu_scr/x.sh");
  s.list("set fit quiet");
  s.list("set xlabel \"Time(s)\"");
  s.line("set term wxt ");
  s.write("('every::',I8,'::',I8)", 0, 199);
  s.write("(A,' = ',E15.8)", "a", -2.5);
  s.write("(A,' = ',E15.8)", "b", 1.0);
  s.write("('y(x)=a+b*x**(',F4.1,')')", 2.0);
  s.write("('#         WAVEFORM ',1I5,'               #')", 5);
  s.empty();
  EXPECT_EQ(s.text(),
            " set fit quiet\n"
            " set xlabel \"Time(s)\"\n"
            "set term wxt \n"
            "every::       0::     199\n"
            "a = -0.25000000E+01\n"
            "b =  0.10000000E+01\n"
            "y(x)=a+b*x**( 2.0)\n"
            "#         WAVEFORM     5               #\n"
            "\n");
}

TEST(GnuplotScriptFrame, SecondWriterReplacesTheWholeScript) {
  TempTree tree;
  gnuplot::Script a("./bin/gnu_scr/same.sh");
  a.line("one").line("two").line("three");
  ASSERT_TRUE(a.close());
  gnuplot::Script b("./bin/gnu_scr/same.sh");
  b.line("four");
  ASSERT_TRUE(b.close());
  EXPECT_EQ(tree.read("bin/gnu_scr/same.sh"), "four\n");
  // A script that cannot be written is not run, and no old script runs in
  // its place.
  gnuplot::Script c("./no_such_folder/x.sh");
  c.line("print 1");
  kolva_test::CaptureStdout out;
  EXPECT_EQ(gnuplot::run3(c), gnuplot::run_not_written);
  EXPECT_EQ(out.finish(), " ./no_such_folder/x.sh cannot be written\n");
}

TEST(GnuplotScriptFrame, ClearResultsKeepsInputs) {
  TempTree tree;
  tree.write("bin/tmp/log.txt", "old");
  tree.write("bin/tmp/data.txt", "1 2");
  gnuplot::clear_results({"./bin/tmp/log.txt", "bin/tmp/data.txt", "", "./bin/tmp/none.txt"},
                         {"./bin/tmp/../tmp/data.txt"});
  EXPECT_FALSE(fs::exists("bin/tmp/log.txt"));
  EXPECT_TRUE(fs::exists("bin/tmp/data.txt"));
}

TEST(GnuplotScriptFrame, QuotedNamesStayPlainNames) {
  // Real gnuplot: names with a double quote, backquotes running a command,
  // backslashes, a single quote, '@' and ';' are the files they name, and
  // nothing else is run.
  TempTree tree;
  const std::string data = "./bin/tmp/da\"ta `touch pwned` \\n it's @x;.txt";
  const std::string log = "./bin/tmp/lo\"g `touch pwned2`\\.txt";
  tree.write(data.substr(2), "1 0 3\n2 0 5\n3 0 7\n4 0 9\n");
  std::vector<std::string> fil(50);
  fil[10] = log;   // fil(11)
  fil[11] = data;  // fil(12)
  EXPECT_EQ(gnuplot::gnuconfig80(fil), 0);
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists("pwned2"));
  gnuplot::FitLog l = gnuplot::read_fitlog(log);
  ASSERT_EQ(l.status, 0) << l.message;
  EXPECT_NEAR(l.fits[0].find("a")->value, 0.5, 1e-9);
  EXPECT_NEAR(l.fits[0].find("b")->value, -0.5, 1e-9);
  // A line break in a name cannot stand in a gnuplot string: it becomes a
  // blank and ends neither the string nor the command.
  EXPECT_EQ(gnuplot::q("a\nb  "), "'a b'");
}

}  // namespace
