/*
 * Builds gnuplot scripts line by line, runs them through run3 and reads the printed coefficients
 * back, so the fitting itself is done by gnuplot. Result files go through clear_results before a
 * script runs, and a failing step returns its run_ status at once. gnu_error_libs works in two
 * passes: the first script yields the lines, the residuals of the reference samples are computed
 * here, and the second script fits the same lines again and draws them with the residual band.
 * Both passes take start values and fit commands from line_definitions and script_line_fits, which
 * keeps the drawn lines equal to the ones the residuals refer to.
 */
#include "plots/gnuplot_libs_fits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/constants.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/text.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_script.h"
#include "plots/gnuplot_stats_figs.h"

namespace gnuplot {

namespace {

using rt::kNaN;

void no_result(std::string_view file) { rt::outl(file, " : no fit result could be read"); }

// Largest and smallest of the values that are numbers (NaN when none is).
void extremes(const std::vector<double>& v, double& high, double& low) {
  // NaN marks "nothing seen yet", so the first number becomes both extremes. Starting from 0 would
  // go wrong for values of one sign: -0.03 and -0.01 must give high = -0.01, not 0.
  high = kNaN;
  low = kNaN;
  for (double x : v) {
    if (std::isnan(x)) continue;
    if (std::isnan(high) || x > high) high = x;
    if (std::isnan(low) || x < low) low = x;
  }
}

// The start values and the two straight calibration lines of both scripts.
void line_definitions(Script& s, bool with_band, const std::array<double, 4>& band) {
  s.line("m_al= 1");
  s.line("m_fe= 1");
  s.line("b_al= 1");
  s.line("b_fe= 1");
  if (with_band) {
    // band comes in the order extremes fills it: largest then smallest Al residual, then the same
    // pair for Fe. They are signed offsets that the second script adds to the intercepts' lines.
    s.write("('b_al_p = ',E15.8)", band[0]);
    s.write("('b_al_m = ',E15.8)", band[1]);
    s.write("('b_fe_p = ',E15.8)", band[2]);
    s.write("('b_fe_m = ',E15.8)", band[3]);
  }
  s.line("y_al(x) = m_al*x+b_al");
  s.line("y_fe(x) = m_fe*x+b_fe");
}

void script_line_fits(Script& s, std::string_view allsample, std::string_view allsample2) {
  // Content is x and ratio is y here, the reverse of the laws fitted by gnuconfiglibscalib, so
  // these slopes and intercepts cannot be exchanged with its coefficients.
  s.line("fit y_al(x) " + qfile(allsample2) + " us 3:1  via m_al,b_al ");
  s.line("fit y_fe(x) " + qfile(allsample) + " us 6:4  via m_fe,b_fe ");
}

}  // namespace

int gnuconfiglibscalib(double& cali_al_intercept, double& cali_al_slope, double& cali_fe_intercept,
                       double& cali_fe_slope, std::string_view calibname_al, std::string_view calibname_fe,
                       int sel_al, int sel_fe, std::string_view fit_values) {
  // This test comes before clear_results, so a refused call leaves an existing fit_values file in
  // place.
  if ((sel_al != 1 && sel_al != 2) || (sel_fe != 1 && sel_fe != 2)) {
    rt::outl("Calibration law choices ", std::to_string(sel_al), " (Al) and ", std::to_string(sel_fe),
             " (Fe): each must be 1 (linear) or 2 (power law); no fit made");
    return run_not_written;
  }
  clear_results({fit_values}, {calibname_al, calibname_fe});
  Script s(rt::scratch("gnu_scr/plotcalculLibsCali.sh"));
  s.line("set fit quiet");
  // A power law starts from a positive factor: from -0.05 every start
  // content is negative and the fit settles on a flat, meaningless minimum
  // (factor ~0.25, exponent ~5 for ratios of a few hundredths).
  s.line(sel_al == 2 ? "a1 = 0.05" : "a1 = -0.05 ");
  s.line("b1 = 0.5");
  s.line(sel_fe == 2 ? "c1 = 0.05" : "c1 =  -0.05");
  s.line("d1 = 0.5");
  // For a ratio of 0.04 the starting linear law gives -0.05 + 0.5*0.04 = -0.03, and the starting
  // power law gives 0.05*0.04**0.5 = 0.01.
  s.line(sel_al == 1 ? "y1(x) = a1+b1*x" : "y1(x) = a1*x**b1");
  s.line(sel_fe == 1 ? "y2(x) = c1+d1*x" : "y2(x) = c1*x**d1");
  s.line("fit y1(x) " + qfile(calibname_al) + " us 1:2  via a1,b1 ");
  s.line("fit y2(x) " + qfile(calibname_fe) + " us 1:2  via c1,d1 ");
  s.line("set print " + qfile(fit_values));
  // The order of this print fixes the order in which v is unpacked below; change both together.
  s.line("print a1,b1,c1,d1");
  s.line("exit");
  const int st = run3(s);
  if (st != run_ok) return st;
  // The values land in a local array first, so the caller's four coefficients change only after a
  // complete read.
  std::array<double, 4> v{};
  if (read_print_values(std::string(rt::trim(fit_values)), v) != 0) {
    no_result(rt::trim(fit_values));
    return run_no_result;
  }
  cali_al_intercept = v[0];
  cali_al_slope = v[1];
  cali_fe_intercept = v[2];
  cali_fe_slope = v[3];
  return run_ok;
}

std::string read_reference_samples(std::string_view text, std::string_view file, int n,
                                   std::vector<std::array<double, 6>>& samples) {
  std::vector<std::string> lines;
  rt::LinesSource src(text);
  for (std::string l; src.next(l);) lines.push_back(l);
  if (lines.empty()) return std::string(file) + " : reference table missing or empty";
  // One line per sample: a free-format read across lines would take a short
  // line's missing numbers from the next sample and shift every later one.
  std::vector<std::array<double, 6>> sample(static_cast<std::size_t>(std::max(n, 0)));
  // The table was sized with max(n, 0) because a negative n would convert to a huge unsigned size.
  // With n of zero or less this loop is skipped and samples ends up empty.
  for (int i = 0; i < n; ++i) {
    auto& r = sample[static_cast<std::size_t>(i)];
    const std::size_t k = static_cast<std::size_t>(i) + 1;
    r.fill(kNaN);  // a "/" would leave values unread
    if (k >= lines.size() || rt::readl_str(lines[k], r[0], r[1], r[2], r[3], r[4], r[5]) != 0 ||
        !std::all_of(r.begin(), r.end(), [](double v) { return std::isfinite(v); }))
      return std::string(file) + " : reference sample " + std::to_string(i + 1) + " (line " +
             std::to_string(k + 1) + ") does not hold six numbers";
  }
  // Reached only when all n lines have passed, so the caller never gets a partly filled table.
  samples = std::move(sample);
  return "";
}

int gnu_error_libs(std::string_view foldername, std::string_view allsample, std::string_view allsample_error,
                   std::string_view allsample2, std::string_view allsample3, int number_of_reference) {
  const int n = number_of_reference;
  if (n < 1 || n > 6) {
    rt::outl("Number of reference samples ", std::to_string(n),
             " outside 1 to 6: no calibration lines fitted");
    return run_not_written;
  }
  clear_results({libs_calib_fit}, {allsample, allsample2});
  {
    Script s(rt::scratch("gnu_scr/gnu_error_libs1.sh"));
    s.line("set fit quiet");
    // No band yet: it is derived from the residuals of the very lines this script fits.
    line_definitions(s, false, {});
    script_line_fits(s, allsample, allsample2);
    s.line("set print \"" + std::string(libs_calib_fit) + "\"");
    s.line("print m_al,b_al,m_fe,b_fe");
    s.line("exit");
    const int st = run3(s);
    if (st != run_ok) return st;
  }
  std::array<double, 4> line{};
  if (read_print_values(std::string(libs_calib_fit), line) != 0) {
    no_result(libs_calib_fit);
    return run_no_result;
  }
  const double m_al = line[0], b_al = line[1], m_fe = line[2], b_fe = line[3];

  // The reference samples: a header line, then six numbers per sample.
  const std::string refs(rt::trim(allsample2));
  const auto text = rt::read_file(refs);
  std::vector<std::array<double, 6>> sample;
  // An unreadable file is passed on as empty text, so that read_reference_samples words the
  // message for both cases.
  if (const std::string problem =
          read_reference_samples(text ? std::string_view(*text) : std::string_view(), refs, n, sample);
      !problem.empty()) {
    rt::outl(problem);
    return run_no_result;
  }
  // Residuals in ratio (diff) and in content (diffc).
  std::vector<double> diff_al, diff_fe, diffc_al, diffc_fe;
  for (const auto& r : sample) {
    // With m_al = 2, b_al = 0.01, a ratio of 0.22 and a content of 0.1, the line predicts 0.21 and
    // diff is 0.01. Turned round, the ratio predicts a content of 0.105, so diffc is -0.005, which
    // is -diff/m_al.
    diff_al.push_back(r[0] - (b_al + m_al * r[2]));
    diff_fe.push_back(r[3] - (b_fe + m_fe * r[5]));
    diffc_al.push_back(r[2] - (r[0] - b_al) / m_al);
    diffc_fe.push_back(r[5] - (r[3] - b_fe) / m_fe);
  }
  std::array<double, 4> band{};
  extremes(diff_al, band[0], band[1]);
  extremes(diff_fe, band[2], band[3]);

  std::string errors = rt::list(
      "conc_al rms_al(libs)^2 rms_al(wt)^2 m_al b_al b_al_p b_al_m conc_fe rms_fe(libs)^2 rms_fe(wt)^2  m_fe "
      "b_fe "
      "b_fe_p b_fe_m libsal errlibsal libsfe errlibsfe");
  errors += '\n';
  double sum_al = 0, sum_fe = 0;
  for (std::size_t i = 0; i < sample.size(); ++i) {
    const auto& r = sample[i];
    // The 18 values must follow the heading above one for one. The columns headed rms hold the
    // squared residual of this single sample, not a mean over samples.
    errors += rt::list(r[2], diff_al[i] * diff_al[i], diffc_al[i] * diffc_al[i], m_al, b_al, band[0], band[1],
                       r[5], diff_fe[i] * diff_fe[i], diffc_fe[i] * diffc_fe[i], m_fe, b_fe, band[2], band[3],
                       r[0], r[1], r[3], r[4]);
    errors += '\n';
    // These sums are divided by n - 2 below, since each line has two fitted parameters. No square
    // root is taken: five samples with a sum of 0.0006 give 0.0002.
    sum_al += diff_al[i] * diff_al[i];
    sum_fe += diff_fe[i] * diff_fe[i];
  }
  // Two samples leave no degree of freedom: the spread is then infinite (or
  // not a number for zero residuals), as the division gives it.
  const double s_y_al = sum_al / (n - 2), s_y_fe = sum_fe / (n - 2);
  std::string spread = rt::list("stdLibs_al stdLibs_fe") + "\n" + rt::list(s_y_al, s_y_fe) + "\n";
  // The files are written in this order, and the first failure ends the call, so neither the later
  // file nor the plot is then produced.
  for (auto [file, text] : {std::pair{allsample_error, &errors}, std::pair{allsample3, &spread}}) {
    if (!rt::write_file(std::string(rt::trim(file)), *text)) {
      rt::outl(rt::trim(file), " cannot be written");
      return run_not_written;
    }
  }

  Script s(rt::scratch("gnu_scr/gnu_error_libs2.sh"));
  const std::string data = qfile(allsample);
  s.line("reset");
  s.line("set term png font  \"Times,20\"  size 1200,700 enhanced");
  // No separator is inserted, so foldername has to end with one for the picture to land inside
  // that folder.
  s.line("set output " + qfile(std::string(rt::trim(foldername)) + "calib_plot_all.png"));
  s.line("set border linewidth 2");
  s.line("set key outside top horizontal");
  s.line("set ylabel \"Ratio Al/Zn\"");
  s.line("set xlabel \"Concentration (wt%)\"");
  s.line("set size ratio  1.00");
  s.line("set bar small");
  s.line("set multiplot layout 1,2");
  s.line("set xzeroaxis ");
  s.line("set yzeroaxis");
  s.line("set ytics -0.1,0.1,0.5");
  s.line("set yrange [ -0.05: *]");
  s.line("set xrange [ -0.05: 0.5]");
  s.line("set fit quiet");
  line_definitions(s, true, band);
  s.line("g_al_p(x) = y_al(x)+b_al_p");
  s.line("g_al_m(x) = y_al(x)+b_al_m");
  s.line("g_fe_p(x) = y_fe(x)+b_fe_p");
  s.line("g_fe_m(x) = y_fe(x)+b_fe_m");
  // line_definitions has just set the slopes and intercepts back to 1, so the fits must run again
  // before the plot commands use y_al and y_fe.
  script_line_fits(s, allsample, allsample2);
  s.line("plot \\");
  // The four columns are x, y, x error and y error. The content error is taken as 2 % of the
  // content, so a point at 0.2 gets a bar of 0.004 to each side.
  s.line(data + " us 3:1:($3*0.02):2 w xyerrorbars pt 6 ps 0.5 lc 1 lw 2notitle ,\\");
  s.line("y_al(x) w line lc 1 lw 1.5 notitle ,\\");
  s.line("g_al_p(x)w line lc -1 lt 0 lw 1.5 notitle ,\\");
  s.line("g_al_m(x) w line lc -1 lt 0  lw 1.5 notitle ");
  s.line("set ylabel \"Ratio Fe/Zn\"");
  s.line("set xrange [  -0.05: 0.2]");
  s.line("unset label 1");
  s.line("plot \\");
  s.line(data + " us 6:4:($6*0.02):5 w xyerrorbars pt 6 ps 0.5 lc 2 lw 2 notitle,\\");
  s.line("y_fe(x) w line lc 2 lw 1.5 notitle,\\");
  s.line("g_fe_p(x)w line lc -1 lt 0 lw 1.5 notitle ,\\");
  s.line("g_fe_m(x) w line lc -1 lt 0 lw 1.5 notitle ");
  s.line("unset multiplot");
  return run3(s);
}

int gnu_fit_background(std::string_view fitbgd_file_libs) {
  clear_results({libs_bgrd_fit}, {fitbgd_file_libs});
  const std::string data = qfile(fitbgd_file_libs);
  Script s(rt::scratch("gnu_scr/plotcalculbgd.sh"));
  s.line("set fit quiet");
  // Makes gnuplot set a1_err, b1_err and c1_err after each fit; the print line in the loop depends
  // on them.
  s.line("set fit errorvariables");
  s.line("set print \"" + std::string(libs_bgrd_fit) + "\"");
  for (int k = 0; k <= 3; ++k) {
    // A fit leaves its result in these variables, so they are reset for each block; otherwise
    // block 1 would start from the solution of block 0.
    s.line("a1 = 1 ");
    s.line("b1 = 1");
    s.line("c1 = 1");
    s.line("y1(x) = a1+b1*x+c1*x**2");
    // The counts are scaled by 1e-3 before the fit, so a1, b1 and c1 have to be multiplied by 1000
    // to give a background in counts.
    s.write("('fit y1(x) ',A,' us 1:($2*1e-3) index ',I0,' via a1,b1,c1 ')", data, k);
    s.line("print a1,b1,c1,a1_err,b1_err,c1_err");
  }
  s.line("exit");
  return run3(s);
}

}  // namespace gnuplot
