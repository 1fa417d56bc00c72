// The fit-log reader on logs that gnuplot 5.4 wrote (fixtures/fitlogs): one to
// four parameters, with and without "set fit quiet", zero residuals, as many
// points as parameters, the iteration limit, and fits that gnuplot broke off.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/files.h"
#include "plots/gnuplot_fitlog.h"
#include "plots/gnuplot_readback.h"

namespace {

using gnuplot::FitLog;

FitLog fixture_log(const std::string& name) {
  return gnuplot::parse_fitlog(kolva_test::fixture_text("fitlogs/" + name), name);
}

struct Expected {
  std::string name;
  double value, error;
};

struct FitlogCase {
  const char* file;
  std::vector<Expected> params;
  int ndf;
  double rms, variance;
  bool statistics;
};

TEST(GnuplotFitLog, ParametersAndStatisticsOfOneToFourParameters) {
  // Values as the logs print them (gnuplot writes %g).
  const FitlogCase cases[] = {
      {"p1_quiet.log", {{"a", 4.49941, 0.005642}}, 39, 0.0356858, 0.00127348, true},
      {"p2_quiet.log", {{"a", 1.49657, 0.0121}, {"b", 0.800541, 0.002031}}, 38, 0.0361187, 0.00130456, true},
      {"p2_default.log",
       {{"a", 1.49657, 0.0121}, {"b", 0.800541, 0.002031}},
       38,
       0.0361187,
       0.00130456,
       true},
      {"p2_verbose.log",
       {{"a", 1.49657, 0.0121}, {"b", 0.800541, 0.002031}},
       38,
       0.0361187,
       0.00130456,
       true},
      {"p3_quiet.log",
       {{"a", 0.993375, 0.02023}, {"b", -0.497754, 0.008839}, {"c", 0.249838, 0.0008187}},
       37,
       0.036584,
       0.00133839,
       true},
      {"p4_quiet.log",
       {{"a", 1.99756, 0.01529},
        {"b", 2.02476, 3.699e+10},
        {"c", 1.98419, 4.588e+10},
        {"d", 2.51257, 0.04038}},
       36,
       0.0370196,
       0.00137045,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    FitLog log = fixture_log(c.file);
    ASSERT_EQ(log.status, 0) << log.message;
    ASSERT_EQ(log.fits.size(), 1u);
    const auto& f = log.fits[0];
    ASSERT_EQ(f.parameters.size(), c.params.size());
    for (std::size_t i = 0; i < c.params.size(); ++i) {
      EXPECT_EQ(f.parameters[i].name, c.params[i].name);
      EXPECT_DOUBLE_EQ(f.parameters[i].value, c.params[i].value);
      EXPECT_DOUBLE_EQ(f.parameters[i].error, c.params[i].error);
    }
    EXPECT_EQ(f.datapoints, 40);
    EXPECT_EQ(f.ndf, c.ndf);
    EXPECT_DOUBLE_EQ(f.rms_residuals, c.rms);
    EXPECT_DOUBLE_EQ(f.variance_residuals, c.variance);
    EXPECT_EQ(f.statistics_written, c.statistics);
    EXPECT_TRUE(f.converged);
  }
}

TEST(GnuplotFitLog, ZeroResidualsGiveExactValuesWithoutStatisticsBlock) {
  FitLog log = fixture_log("zero_residuals.log");
  ASSERT_EQ(log.status, 0) << log.message;
  ASSERT_EQ(log.fits.size(), 2u);
  EXPECT_DOUBLE_EQ(log.fits[0].parameters.at(0).value, 3.25);
  EXPECT_EQ(log.fits[0].parameters.at(0).error, 0.0);
  EXPECT_FALSE(log.fits[0].statistics_written);
  EXPECT_EQ(log.fits[0].ndf, 39);
  EXPECT_EQ(log.fits[0].rms_residuals, 0.0);
  EXPECT_EQ(log.fits[0].variance_residuals, 0.0);
  const auto& line = log.fits[1];
  ASSERT_EQ(line.parameters.size(), 2u);
  EXPECT_NEAR(line.find("a")->value, 1.5, 1e-5);
  EXPECT_NEAR(line.find("b")->value, 0.8, 1e-5);
  EXPECT_EQ(line.find("c"), nullptr);
}

TEST(GnuplotFitLog, DegenerateFitAndIterationLimit) {
  FitLog log = fixture_log("degenerate_and_maxiter.log");
  ASSERT_EQ(log.status, 0) << log.message;
  ASSERT_EQ(log.fits.size(), 2u);
  // Two points, two parameters: the final set, not the iteration sets above it.
  EXPECT_DOUBLE_EQ(log.fits[0].parameters[0].value, 1.53688);
  EXPECT_DOUBLE_EQ(log.fits[0].parameters[1].value, 0.691158);
  EXPECT_EQ(log.fits[0].ndf, 0);
  EXPECT_EQ(log.fits[0].datapoints, 2);
  EXPECT_TRUE(log.fits[0].converged);
  EXPECT_FALSE(log.fits[1].converged);
  EXPECT_DOUBLE_EQ(log.fits[1].parameters[0].value, 2.747);
  EXPECT_DOUBLE_EQ(log.fits[1].parameters[1].error, 3.536);
  EXPECT_TRUE(log.fits[1].statistics_written);
}

TEST(GnuplotFitLog, UnfinishedFitsGiveAStatusAndNoNumbers) {
  // Singular matrix: the current parameters stand in the log, no final set.
  FitLog singular = fixture_log("singular.log");
  EXPECT_EQ(singular.status, 1);
  EXPECT_TRUE(singular.fits.empty());
  EXPECT_NE(singular.message.find("singular.log"), std::string::npos);
  // "No data to fit": gnuplot copied the previous fit's final set after the
  // break mark; it must not pass for the second fit's result.
  FitLog glued = fixture_log("break_after_zero_residuals.log");
  EXPECT_EQ(glued.status, 2);
  ASSERT_EQ(glued.fits.size(), 1u);
  // "c = 5": a value printed without a decimal point is the number itself
  // (a fixed F15.8 field would have read it as 5e-8).
  EXPECT_DOUBLE_EQ(glued.fits[0].parameters[0].value, 5.0);
  // Nothing at all.
  EXPECT_EQ(gnuplot::parse_fitlog("", "empty").status, -1);
  EXPECT_EQ(gnuplot::parse_fitlog("\n\nsome text\n", "text").status, -1);
}

TEST(GnuplotFitLog, LineFitsOfALeverRuleLog) {
  kolva_test::TempTree tree;
  std::vector<gnuplot::LineFit> lines(2, gnuplot::LineFit{-7.0, -7.0});
  std::string why;
  // The second window selected no point: gnuplot wrote the first fit only.
  auto one = rt::read_file(kolva_test::fixtures() / "fitlogs" / "two_lines_second_fails.log");
  ASSERT_TRUE(one);
  tree.write("log.txt", *one);
  EXPECT_EQ(gnuplot::read_line_fits("log.txt", lines, &why), 2);
  EXPECT_EQ(lines[0].intercept, -7.0);  // unchanged
  EXPECT_NE(why.find("fit 2"), std::string::npos);
  std::vector<gnuplot::LineFit> first(1);
  EXPECT_EQ(gnuplot::read_line_fits("log.txt", first), 0);
  EXPECT_DOUBLE_EQ(first[0].intercept, 1.49618);
  EXPECT_DOUBLE_EQ(first[0].slope, 0.800495);
  // A fit of one parameter is not a line; a missing log is no fit.
  auto p1 = rt::read_file(kolva_test::fixtures() / "fitlogs" / "p1_quiet.log");
  tree.write("p1.txt", *p1);
  EXPECT_EQ(gnuplot::read_line_fits("p1.txt", first), 1);
  EXPECT_EQ(gnuplot::read_line_fits("missing.txt", first), -1);
  EXPECT_FALSE(std::filesystem::exists("missing.txt"));
}

// gnuplot writes an undefined parameter as nan: such a fit gives no line.
TEST(GnuplotFitLog, ALineOfAnUndefinedParameterIsNoLine) {
  auto text = rt::read_file(kolva_test::fixtures() / "fitlogs" / "two_lines_second_fails.log");
  ASSERT_TRUE(text);
  const std::string good = "1.49618 ";
  const std::size_t at = text->find(good);
  ASSERT_NE(at, std::string::npos);
  std::string bad = *text;
  bad.replace(at, good.size() - 1, "nan    ");
  const FitLog log = gnuplot::parse_fitlog(bad, "log.txt");
  std::vector<gnuplot::LineFit> first(1, gnuplot::LineFit{-7.0, -7.0});
  std::string why;
  EXPECT_EQ(gnuplot::line_fits(log, "log.txt", first, &why), 1);
  EXPECT_EQ(first[0].intercept, -7.0);
  EXPECT_NE(why.find("log.txt: fit 1"), std::string::npos) << why;
}

// A print line of an undefined result (gnuplot prints NaN or Inf) hands on
// no value: the caller's are kept and the line is named.
TEST(GnuplotReadback, APrintedNanOrInfIsNoValue) {
  for (const char* text : {"0.5 nan 2\n", "0.5 -inf 2\n", "1 2 3\n0.5 2 NaN\n"}) {
    const gnuplot::PrintFile pf = gnuplot::parse_print_file(text, "p.txt");
    const int line = static_cast<int>(pf.lines.size());
    std::vector<double> v(3, -7.0);
    EXPECT_EQ(gnuplot::print_values(pf, v, line), line) << text;
    EXPECT_EQ(v, std::vector<double>(3, -7.0)) << text;
  }
  std::vector<double> two(2, -7.0);
  EXPECT_EQ(gnuplot::print_values(gnuplot::parse_print_file("0.5 2 nan\n", "p.txt"), two), 0);
  EXPECT_EQ(two, (std::vector<double>{0.5, 2}));
}

}  // namespace
