// The script frame: record kinds, field layouts, whole-script replacement,
// removal of stale results, and names that must stay plain names in gnuplot.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/files.h"
#include "core/process.h"
#include "core/scratch.h"
#include "plot_test_support.h"
#include "plots/gnuplot_dilatation.h"
#include "plots/gnuplot_fitlog.h"
#include "plots/gnuplot_linear_fits.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_script.h"
#include "plots/gnuplot_tables.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::TempTree;

TEST(GnuplotScriptFrame, RecordKindsAndFields) {
  gnuplot::Script s(rt::scratch("gnu_scr/x.sh   "));
  EXPECT_EQ(s.path(), rt::scratch("gnu_scr/x.sh"));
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
  gnuplot::Script a(rt::scratch("gnu_scr/same.sh"));
  a.line("one").line("two").line("three");
  ASSERT_TRUE(a.close());
  gnuplot::Script b(rt::scratch("gnu_scr/same.sh"));
  b.line("four");
  ASSERT_TRUE(b.close());
  EXPECT_EQ(tree.read(rt::scratch("gnu_scr/same.sh")), "four\n");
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
  tree.write(rt::scratch("tmp/log.txt"), "old");
  tree.write(rt::scratch("tmp/data.txt"), "1 2");
  gnuplot::clear_results(
      {rt::scratch("tmp/log.txt"), rt::scratch("tmp/data.txt"), "", rt::scratch("tmp/none.txt")},
      {rt::scratch("tmp/../tmp/data.txt")});
  EXPECT_FALSE(fs::exists(rt::scratch("tmp/log.txt")));
  EXPECT_TRUE(fs::exists(rt::scratch("tmp/data.txt")));
}

// What stands at a result's name and is not a plain file is neither removed
// nor followed: a link (to a file outside, or dangling, which python would
// create outside) or a folder stays, is named, and the clearing says no, so
// that the program that writes the result in place is not run.
TEST(GnuplotScriptFrame, ClearResultsRefusesLinksAndFolders) {
  TempTree tree;
  tree.write("outside/victim.txt", "keep");
  tree.write("r/plain.txt", "old");
  fs::create_symlink(tree.path() / "outside/victim.txt", "r/link.txt");
  fs::create_symlink(tree.path() / "outside/absent.txt", "r/dangling.txt");
  fs::create_directories("r/folder.txt");
  for (const char* f : {"r/link.txt", "r/dangling.txt", "r/folder.txt"}) {
    kolva_test::CaptureStdout out;
    EXPECT_FALSE(gnuplot::clear_results({"r/plain.txt", f})) << f;
    EXPECT_NE(out.finish().find("?? " + std::string(f) + " is "), std::string::npos) << f;
    EXPECT_TRUE(fs::exists(fs::symlink_status(f))) << f;
  }
  EXPECT_FALSE(fs::exists("r/plain.txt"));
  EXPECT_EQ(tree.read("outside/victim.txt"), "keep");
  EXPECT_FALSE(fs::exists("outside/absent.txt"));

  // The histogram program is not run over a dangling link at its result.
  kolva_test::CaptureStdout out;
  tree.write("points.txt", "1 1.0 -2.0\n");
  fs::create_symlink(tree.path() / "outside/absent.txt", "points.txt.histogram");
  EXPECT_EQ(gnuplot::python_histogram("points.txt"), gnuplot::run_not_written);
  EXPECT_NE(out.finish().find("?? points.txt.histogram is a symbolic link; it is not replaced"), std::string::npos);
  EXPECT_FALSE(fs::exists("outside/absent.txt"));
}

TEST(GnuplotScriptFrame, RefusedCallsRemoveTheEarlierResultFirst) {
  // A refused call runs nothing, and the result of an earlier call is gone:
  // it cannot be read back as this call's.
  std::vector<std::string> fil(20);
  fil[13] = rt::scratch("tmp/r1.txt");  // fil(14), result of s = 1
  fil[12] = rt::scratch("tmp/g.txt");
  fil[17] = rt::scratch("tmp/r2.txt");  // fil(18)
  fil[16] = rt::scratch("tmp/g.txt");
  const std::vector<int> par = {2, 0, 0, 0, 0, 0, 0, 3, 4, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0};
  const std::vector<std::string> tables = {rt::scratch("tmp/s1.txt"), rt::scratch("tmp/s2.txt")};
  const std::vector<std::string> law = {rt::scratch("tmp/att.txt"), rt::scratch("tmp/p.txt"),
                                        rt::scratch("tmp/att.txt")};
  struct Case {
    const char* what;
    std::vector<std::string> earlier;
    std::function<int()> call;
  };
  const Case cases[] = {
      {"93 bad method", tables,
       [&] { return gnuplot::gnuconfig93(tables, 2, 1, 1, 9, 10, "csplines;!touch x", 2, 0, 0, 0); }},
      {"57 script over the data", {law[1]}, [&] { return gnuplot::gnuconfig57(law, 2.0, 1, 1); }},
      {"39a thermocouple 5",
       {fil[13]},
       [&] { return gnuplot::gnuconfig39a(fil, par, 5, 0, 1, 2, 3, 4, 5, 6, 7, 10.0, 1); }},
      {"39b thermocouple 0",
       {fil[17]},
       [&] { return gnuplot::gnuconfig39b(fil, par, 0, 0, 1, 2, 3, 4, 5, 6, 7, 10.0, 2); }},
      {"39c thermocouple 5",
       {fil[13]},
       [&] { return gnuplot::gnuconfig39c(fil, par, 5, 0, 1, 2, 3, 4, 5, 6, 7, 10.0, 1); }},
      {"39 thermocouple -1",
       {fil[17]},
       [&] { return gnuplot::gnuconfig39(fil, par, -1, 0, 1, 2, 3, 4, 5, 6, 7); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempTree tree;
    plot_test::FakeGnuplot fake(tree.path() / "fake");
    tree.write(rt::scratch("tmp/g.txt"), "1 2 3 4\n");
    tree.write(rt::scratch("tmp/att.txt"), "1 2\n");
    for (const std::string& e : c.earlier) tree.write(e.substr(2), "earlier result\n");
    kolva_test::CaptureStdout cap;
    EXPECT_EQ(c.call(), gnuplot::run_not_written);
    EXPECT_NE(cap.finish().find(">> Error : "), std::string::npos);
    for (const std::string& e : c.earlier) EXPECT_FALSE(fs::exists(e)) << e;
    EXPECT_TRUE(fake.args().empty());
    EXPECT_EQ(tree.read(rt::scratch("tmp/att.txt")), "1 2\n");  // data are never removed
  }
}

TEST(GnuplotScriptFrame, QuotedNamesStayPlainNames) {
  // Real gnuplot: names with a double quote, backquotes running a command,
  // backslashes, a single quote, '@' and ';' are the files they name, and
  // nothing else is run.
  TempTree tree;
  const std::string data = rt::scratch("tmp/da\"ta `touch pwned` \\n it's @x;.txt");
  const std::string log = rt::scratch("tmp/lo\"g `touch pwned2`\\.txt");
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
  // A line break in a name is joined as gnuplot's escape: the name stays
  // itself (never another file's) and ends neither the string nor the
  // command.
  EXPECT_EQ(gnuplot::q("a\nb  "), "'a'.\"\\n\".'b'");
}

// Typed texts in double quotes, read by the real gnuplot: its escapes give
// their characters (octal codes, \n, \"), and a quote, an apostrophe, a
// backslash at the end or before a backquote, backquotes and $( ) are the
// characters typed: the string does not end early and nothing is run.
TEST(GnuplotScriptFrame, TypedTextsKeepGnuplotEscapesAndRunNothing) {
  TempTree tree;
  const struct {
    std::string typed, printed;
  } cases[] = {{"{/Symbol \\260}C {/Symbol \\261}0.5", "{/Symbol \xb0}C {/Symbol \xb1}0.5"},
               {"two\\nlines \\\"q\\\"", "two\nlines \"q\""},
               {"a\"b 'c' `touch t1` $(touch t2)", "a\"b 'c' `touch t1` $(touch t2)"},
               {"end\\", "end\\"},
               {"x\\`touch t3`", "x\\`touch t3`"},
               {"\\\\\" ; print 'ran' ; \"", "\\\" ; print 'ran' ; \""},
               {"one\ntwo  ", "one two"}};
  std::string script = "set print '-'\n";
  std::string want;
  for (const auto& c : cases) {
    script += "print " + gnuplot::qq(c.typed) + "\n";
    want += c.printed + "\n";
  }
  ASSERT_TRUE(rt::write_file("q.gp", script));
  int st = -1;
  EXPECT_EQ(rt::run_capture({"gnuplot", "q.gp"}, &st), want) << script;
  EXPECT_EQ(st, 0);
  for (const char* t : {"t1", "t2", "t3"}) EXPECT_FALSE(fs::exists(t)) << t;
  EXPECT_EQ(gnuplot::qq("a`b\"c\\"), "\"a\\140b\\\"c\\\\\"");
}


// Numbers of every magnitude written into a script read back in gnuplot as
// the numbers written: E and ES editing drop the exponent letter beyond two
// exponent digits ("0.10000000+309", which gnuplot reads as 309.1). Values
// and range bounds, printed back by real gnuplot.
TEST(GnuplotScriptFrame, NumbersOfEveryMagnitudeReadBackAsWritten) {
  if (!rt::on_path("gnuplot")) GTEST_SKIP() << "gnuplot not installed";
  TempTree tree;
  const std::vector<double> values{1e100, -1e100, 1e-100, 1e-101, -2.5e-300, 1e308, -1.7976931e308,
                                   1e-308, 9.99999999e99, 12.5, 0.0, 3.25e-99};
  gnuplot::Script s("bin/gnu_scr/numbers.sh");
  s.line("set print " + gnuplot::qfile("bin/tmp/numbers.txt"));
  std::vector<std::string> written;
  for (double v : values)
    for (const char* f : {"('a = ',E15.8)", "('a = ',ES14.6)"}) {
      s.write(f, v);
      s.line("print sprintf('%.8e', a)");
      written.push_back(rt::fmt(f, v));
    }
  s.line("set term dumb").line("set output '/dev/null'");
  s.write("('set xrange [',E15.8,':',E15.8,']')", 1e-150, 2.5e150);
  s.write("('set yrange [',E15.8,':',E15.8,']')", -1e120, 1e-101);
  s.line("plot x");
  s.line("print sprintf('%.8e', GPVAL_X_MIN)").line("print sprintf('%.8e', GPVAL_X_MAX)");
  s.line("print sprintf('%.8e', GPVAL_Y_MIN)").line("print sprintf('%.8e', GPVAL_Y_MAX)");
  EXPECT_NE(s.text().find("a =  0.10000000E+309\n"), std::string::npos) << s.text();
  EXPECT_NE(s.text().find("set xrange [ 0.10000000E-149: 0.25000000E+151]"), std::string::npos);
  EXPECT_NE(s.text().find("a =  0.12500000E+02\n"), std::string::npos) << "two exponent digits as before";
  kolva_test::CaptureStdout out;
  ASSERT_EQ(gnuplot::run3(s), 0) << out.finish();
  out.finish();
  // An output that is a device is written as it stands, never taken for an
  // image to be put in place (run as root, that would replace the device).
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  const std::vector<std::string> read = kolva_test::lines_of("bin/tmp/numbers.txt");
  std::vector<double> expected;
  for (const std::string& w : written) {
    // The number each record means: its mantissa times ten to its exponent.
    std::string t(rt::strip(w.substr(4)));
    if (const std::size_t sign = t.find_first_of("+-", 1); sign != std::string::npos && t[sign - 1] != 'E')
      t.insert(sign, "E");
    expected.push_back(std::strtod(t.c_str(), nullptr));
  }
  for (double v : {1e-150, 2.5e150, -1e120, 1e-101}) expected.push_back(v);
  ASSERT_EQ(read.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    char want[40];
    std::snprintf(want, sizeof want, "%.8e", expected[k]);
    EXPECT_EQ(read[k], want) << (k < written.size() ? written[k] : "range bound");
  }
}


// A name in a title, axis label or key shows as typed: gnuplot's enhanced
// text would take "_" and "^" for sub- and superscripts, "@", "&", "~" and
// braces for markup. Drawn by real gnuplot into an svg, whose text keeps
// each name whole (an enhanced one is cut into tspans).
TEST(GnuplotScriptFrame, NamesInTitlesShowAsTyped) {
  if (!rt::on_path("gnuplot")) GTEST_SKIP() << "gnuplot not installed";
  TempTree tree;
  // How often the svg of one drawing shows the text whole.
  auto shown_whole = [&](const std::string& element, const std::string& text) {
    gnuplot::Script s("bin/gnu_scr/titles.sh");
    s.line("set term svg enhanced");
    s.line("set output " + gnuplot::qfile("bin/tmp/titles.svg"));
    s.line(element);
    if (!element.starts_with("plot")) s.line("plot x notitle");
    EXPECT_EQ(gnuplot::run3(s), 0) << element;
    std::string xml = text;
    if (const auto amp = xml.find('&'); amp != std::string::npos) xml.replace(amp, 1, "&amp;");
    const std::string svg = tree.read("bin/tmp/titles.svg");
    int n = 0;
    for (std::size_t p = svg.find(">" + xml + "<"); p != std::string::npos; p = svg.find(">" + xml + "<", p + 1)) ++n;
    return n;
  };
  for (const std::string name : {"Goss_example", "a^2", "x@y_z", "{b}c", "p~q", "m&n"}) {
    SCOPED_TRACE(name);
    for (const std::string& element :
         {"set title " + gnuplot::shown(name), "set xlabel " + gnuplot::shown(name),
          "set label 1 " + gnuplot::shown(name) + " at graph 0.5,0.5", "plot x title " + gnuplot::shown_as_is(name)})
      EXPECT_GE(shown_whole(element, name), 1) << element;
  }
  // The same title with gnuplot's markup read: the name is cut.
  EXPECT_EQ(shown_whole("set title " + gnuplot::q("Goss_example"), "Goss_example"), 0);
}

}  // namespace
