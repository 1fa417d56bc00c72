// The grain-size distribution of a column of grain areas (freq_count2):
// equivalent diameters, number, area and volume fractions per bin, the
// characteristic sizes and the lognormal fit of the figure script.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/constants.h"
#include "core/format.h"
#include "core/text.h"
#include "models/metmod_binning.h"
#include "models/metmod_data_file.h"
#include "models/metmod_grain_checks.h"
#include "models/metmod_histogram.h"
#include "models/metmod_stats.h"
#include "numerics/mathbox_sampled.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_stats_figs.h"

namespace metmod {

namespace {

constexpr double kPi = std::numbers::pi;
using rt::kNaN;

// Per bin of the grain histogram (element j - 1 for bin j).
struct GrainRows {
  // grain_rows appends to these vectors together, one element a bin, so an index means the same
  // bin in each of them.
  std::vector<int> count, cumul;
  std::vector<double> relfreq, numbfrac, cumunumb, areafrac, cumareafrac, volfrac, cumvolfrac;
  double dmax = kNaN;  // centre of the first bin where the cumulative area fraction reaches 0.99
};

GrainRows grain_rows(const Histogram& h, int n) {
  GrainRows g;
  rt::Array1<double> f;
  f.allocate(h.n);
  double atot = 0, vtot = 0;
  for (int j = 1; j <= h.n; ++j) {
    f(j) = h.indf(j) / n;
    atot += kPi / 4 * h.mbin(j) * h.mbin(j) * f(j);
    vtot += kPi / 6 * h.mbin(j) * h.mbin(j) * h.mbin(j) * f(j);
  }
  double a0 = 0;
  // a0 is the integral of the number fractions over the lower bin edges; dividing by it below
  // scales relfreq to a curve of unit integral.
  mathbox::num_int(h.lbin, f, a0, h.n);
  int cum = 0;
  double s2 = 0, s3 = 0, s4 = 0;
  for (int j = 1; j <= h.n; ++j) {
    const int c = static_cast<int>(h.indf(j));
    const double af = kPi / 4 * h.mbin(j) * h.mbin(j) * f(j) / atot;
    const double vf = kPi / 6 * h.mbin(j) * h.mbin(j) * h.mbin(j) * f(j) / vtot;
    cum += c;
    s2 += f(j);
    s3 += af;
    s4 += vf;
    // NaN marks dmax as not yet found, so later bins cannot replace the first hit. Cumulative
    // areas of 0.97, 0.992 and 1 give the second centre.
    if (std::isnan(g.dmax) && s3 >= 0.99) g.dmax = h.mbin(j);
    g.count.push_back(c);
    g.cumul.push_back(cum);
    g.relfreq.push_back(f(j) / a0);
    g.numbfrac.push_back(f(j));
    g.cumunumb.push_back(s2);
    g.areafrac.push_back(af);
    g.cumareafrac.push_back(s3);
    g.volfrac.push_back(vf);
    g.cumvolfrac.push_back(s4);
  }
  return g;
}

// Distribution table. The first version (read by the figure script by
// column number) has ten values under the twelve names of the console
// header; the final one adds RedBinCent = BinCent / mu under its own header.
std::string distribution_table(const Histogram& h, const GrainRows& g, bool final_version, double mu) {
  // mu enters the last column of the final version and nothing else, so the first version can be
  // built before a fit exists.
  std::string out = final_version ? std::string("   BinCent   Count  Cumulat.  RelFreq   ") +
                                        "NumbFrac  CumuNumb  AreaFrac  CumAreFrac " + "VolFrac  CumVolFrac  RedBinCent"
                                  : std::string("   BinMin   BinCent   BinMax   Count  Cumulat.  ") +
                                        "RelFreq   NumbFrac  CumuNumb  AreaFrac  CumAreFrac " + "VolFrac  CumVolFra";
  out += '\n';
  for (int j = 1; j <= h.n; ++j) {
    const std::size_t i = static_cast<std::size_t>(j - 1);
    if (final_version)
      out += rt::list(h.mbin(j), h.indf(j), g.cumul[i], g.relfreq[i], g.numbfrac[i], g.cumunumb[i], g.areafrac[i],
                      g.cumareafrac[i], g.volfrac[i], g.cumvolfrac[i], h.mbin(j) / mu);
    else
      out += rt::list(h.mbin(j), h.indf(j), g.cumul[i], g.relfreq[i], g.numbfrac[i], g.cumunumb[i], g.areafrac[i],
                      g.cumareafrac[i], g.volfrac[i], g.cumvolfrac[i]);
    out += '\n';
  }
  return out;
}

// Running equivalent diameter of the mean area of the first i grains.
std::string running_average(const rt::Array1<double>& a) {
  std::string out;
  double sum = 0;
  for (long i = 1; i <= static_cast<long>(a.size()); ++i) {
    // Areas 78.54 and 314.16 (diameters 10 and 20) give 10 and then 15.81, the root of 250, not
    // the mean diameter 15.
    sum += a(i);
    out += rt::list(static_cast<int>(i), std::sqrt(4 * sum / (static_cast<double>(i) * kPi)));
    out += '\n';
  }
  return out;
}

// Three pairs of fitted values: mean and deviation of log(D), then factor and exponent of the two
// curves 1 - exp(-a * x^b) that density_function writes for cumulated number and volume. A NaN in
// the first pair spreads to mu and sigma.
struct Fit {
  double mea = kNaN, std = kNaN, mea1 = kNaN, std1 = kNaN, mea2 = kNaN, std2 = kNaN;
  // Turns the log values into the mean diameter: mea = 2 and std = 0.5 give mu = exp(2.125) = 8.37
  // and sigma = 4.46. std enters squared, here and in sigma, so its sign does not change the
  // results.
  double mu() const { return std::exp(mea + std * std / 2); }
  double sigma() const { return std::sqrt((std::exp(std * std) - 1) * std::exp(2 * mea + std * std)); }
};

// The fewest grains, largest first, that together hold half the volume (each
// grain the sphere of its equivalent diameter), as a share of all grains.
double half_volume_share(const rt::Array1<double>& dia, int n) {
  std::vector<double> v;
  v.reserve(static_cast<std::size_t>(n));
  double total = 0;
  for (int i = 1; i <= n; ++i) {
    // The factor pi/6 is left out because the volumes are compared with their own sum. Diameters
    // 10, 10, 10 and 20 give 1000 three times and 8000; the largest alone passes half of 11000, so
    // the share is 0.25.
    v.push_back(dia(i) * dia(i) * dia(i));
    total += v.back();
  }
  std::sort(v.begin(), v.end(), std::greater<>());
  double held = 0;
  int k = 0;
  // The sum of equal grains may miss the half by a rounding step.
  while (k < n && held < 0.5 * total * (1 - 1e-12)) held += v[static_cast<std::size_t>(k++)];
  return n > 0 ? static_cast<double>(k) / n : 0.0;
}

// One line of names and one of values. The fitted curve does not depend on the sign of std, so the
// absolute value is printed.
std::string parameter_file(std::string_view name, int n, double eqad, double awgd, double dmax, const Fit& fit) {
  return rt::list("Name Tot_Numb_Grain EQAD AWGS", " DMax_Area DMax/EQAD ", " M(logD) ", " S(logD) Mu  Sigma") +
         "\n" +
         rt::fmt("(A,I8,16F10.2)", rt::trim(name), n, eqad, awgd, dmax, dmax / eqad, fit.mea, std::abs(fit.std),
                 fit.mu(), fit.sigma());
}

std::string density_function(const Histogram& h, const Fit& fit) {
  std::string out = std::string("GrainSize RedGrainSize ") + "DensityFunction CumuNumb CumulVolu" + "\n";
  const double mu = fit.mu();
  const double span = h.hbin(h.n) - h.lbin(1);
  // Starting at 1 keeps x off zero, where log(x) and the division by x break down; the last point
  // lies at the full span.
  for (int i = 1; i <= 1000; ++i) {
    const double x = i * span / 1000;
    const double dens = std::exp(-(std::log(x) - fit.mea) * (std::log(x) - fit.mea) / (2 * fit.std * fit.std)) /
                        (x * std::sqrt(2 * kPi * fit.std * fit.std));
    out += rt::list(x, x / mu, dens, 1 - std::exp(-fit.mea1 * std::pow(x, fit.std1)),
                    1 - std::exp(-fit.mea2 * std::pow(x, fit.std2)));
    out += '\n';
  }
  return out;
}

// Prints the figures that parameter_file stores, plus the bin count and half_share, which comes in
// as a fraction and is shown in percent.
void summary(std::string_view name, int n, double eqad, double awgd, double dmax, int nbins, const Fit& fit,
             double half_share) {
  write_summary({
      {"", ""},
      {"", ""},
      {"      SUMMARY ANALYSIS   ", ""},
      {" -----------------------------------", ""},
      {" File name                                   :", "(A,A)", rt::trim(name)},
      {"", ""},
      {" Number of Grains                            :", "(A,I8)", n},
      {" Mean Equivalent Area Diameter EQAD, um      :", "(A,F8.2)", eqad},
      {" Area Weighted Grain Diameter AWGD, um       :", "(A,F8.2)", awgd},
      {" Max Grain size Dmax(Area)   (>" + name_record("(I6)", 1) + "%), um  :", "(A,F8.2)", dmax},
      {" Dmax/EQAD                                   :", "(A,F8.2)", dmax / eqad},
      {"", ""},
      {" Log Normal Distribution  (Equ Diameter)     ", ""},
      {" Number of bin                               :", "(A,I8)", nbins},
      {" Mean  of log(D)                             :", "(A,F8.2)", fit.mea},
      {" Std Deviation of log(D)                     :", "(A,F8.2)", std::abs(fit.std)},
      {" Mean grain size (um)                        :", "(A,F8.2)", fit.mu()},
      {" Standard Dev.   (um)                        :", "(A,F8.2)", fit.sigma()},
      {" Number of grains occupying more than 50% of the volume  :", "(A,F8.2,'%')", 100 * half_share},
      {" ---------------------------------", ""},
  });
}

}  // namespace

// Runs the whole analysis as a dialogue: file and column, areas to diameters, binning choice,
// distribution table, figure with its fit, then the summary and the tables that need the fit. A
// refused answer or a failed save ends it at once, and the files saved up to then stay. A figure
// that fails is reported but does not stop the run.
void freq_count2(int ope_system, std::string_view /*kolva_direc*/) {
  rt::outf("(/,A,A)", " Calculate the frequency count from ", "an array of grain area value");
  DataFile d;
  if (!pick_data_file(d)) return;
  // The slots are fixed by position, as fil goes whole to gnuconfig881. The fit log in slot 5 is
  // read back after the figure has run.
  d.fil[3] = result_path(d, "Dist_");
  d.fil[4] = result_path(d, "DFT_");
  d.fil[5] = name_record("('./',A,'/stats/tmp/log_',A)", d.fil[0], d.fil[1]);
  d.fil[6] = result_path(d, "GS_params_");
  d.fil[7] = result_path(d, "Fig_", ".png");
  d.fil[8] = result_path(d, "Prog_Ave_");
  int col = 0;
  if (!ask_column(d, col)) return;
  int input = 0;
  if (!ask_int("(/,' Input is : length (0) or area (1) ?', $)", input, [](int v) { return v == 1; })) return;

  rt::Array2<double> t;
  // An area that is not positive has no diameter: the row is refused by its
  // line before any value is drawn from it.
  if (!read_records(d, t) || !positive_sizes(d, t, col)) return;
  const int n = d.n;
  rt::Array1<double> ar, dia;
  ar.allocate(n);
  dia.allocate(n);
  double sum_a = 0, sum_da = 0;
  for (int i = 1; i <= n; ++i) {
    ar(i) = t(i, col);
    dia(i) = std::sqrt(4 * ar(i) / kPi);
    sum_a += ar(i);
    sum_da += dia(i) * ar(i);
  }
  // ar and dia hold what the rest needs, so the full table is freed before the remaining
  // questions.
  t.release();
  if (!result_folders()) return;
  if (!save_table(tables_folder(), d.fil[8], running_average(ar))) return;
  const double awgd = sum_da / sum_a;

  int binning = 0;
  if (!ask_int("(/,' Binning method [0: Linear   1:Log scale] : ',$)", binning,
               [](int b) { return b == 0 || b == 1; }))
    return;
  int crit = 1, nbin = 0;
  double minrange = 0, maxrange = 0, bin1 = 1;
  if (binning == 0) {
    if (!ask_int("(/,' Auto min and max (Yes:1  No:0) ', $)", crit, [](int c) { return c == 0 || c == 1; })) return;
    if (crit == 0) {
      // A negative status ends the analysis. Other failed answers, or a maximum not above the
      // minimum, bring the question again.
      for (;;) {
        rt::outf("(/,' Indicate Min and Max ')");
        double a = 0, b = 0;
        const int st = rt::ask(a, b);
        if (st < 0) return rt::outln();
        if (st == 0 && b > a) {
          minrange = a;
          maxrange = b;
          break;
        }
      }
    }
    for (;;) {
      rt::outf("(/,' Bin size : ', $)");
      double w = 0;
      const int st = rt::ask(w);
      if (st < 0) return rt::outln();
      if (st == 0 && w > 0) {
        bin1 = w;
        break;
      }
    }
  } else {
    if (!ask_int("(/,' Number of Bin : ', $)", nbin, [](int b) { return b >= 1; })) return;
    // The value for automatic range, as in the linear branch; minrange and maxrange stay 0 and
    // hold no choice of the user.
    crit = 1;
    bin1 = 1;
  }

  // The diameter of the mean area, whereas awgd weights each diameter by its area: grains of 10
  // and 20 give 15.81 here and 18 for awgd.
  const double eqad = std::sqrt(4 * (sum_a / n) / kPi);
  Histogram h;
  binsize1(dia, h.n, h.mbin, h.indf, bin1, binning, nbin, h.lbin, h.hbin, minrange, maxrange, crit);
  if (h.n == 0) return;

  const GrainRows g = grain_rows(h, n);
  // This version must be on disk before gnuconfig881 is called, since the figure script reads it.
  // The final table takes its place under the same name once mu is known.
  const std::string first = distribution_table(h, g, false, 1.0);
  rt::outf("(/,T30,A,/,T25,A,/)", "    SUMMARY ON DISTRIBUTION ", " -----------------------------------");
  rt::out(first.substr(0, first.find('\n') + 1));
  for (int j = 1; j <= h.n; ++j) {
    const std::size_t i = static_cast<std::size_t>(j - 1);
    rt::outf("(3F10.3,2I8,7F10.5)", h.lbin(j), h.mbin(j), h.hbin(j), g.count[i], g.cumul[i], g.relfreq[i],
             g.numbfrac[i], g.cumunumb[i], g.areafrac[i], g.cumareafrac[i], g.volfrac[i], g.cumvolfrac[i]);
  }
  if (const std::string line = frequency_not_finite(h, g.relfreq, g.numbfrac, binning, d.fil[1]); !line.empty())
    rt::outln(line);
  if (!save_table(tables_folder(), d.fil[3], first)) return;

  // The old log goes first, so the fit values read after the run do not come from an earlier one.
  remove_file(d.fil[5]);
  const int st = gnuplot::gnuconfig881(d.fil, col, bin1, ope_system, binning, d.fil[1]);
  if (st != gnuplot::run_ok) rt::outln(" >> The figure of " + d.fil[1] + " ended with status " + std::to_string(st));
  double v[6];
  (void)read_fit_log(d.fil[5], 3, v);
  // The order of v must match the member order of Fit: the log-normal pair, then the number pair,
  // then the volume pair.
  const Fit fit{v[0], v[1], v[2], v[3], v[4], v[5]};

  // Grains all of one size leave the log-normal fit nothing to fit: the
  // results that come out no number are said, with the table that gave them.
  (void)rt::say_not_finite({{"EQAD", eqad},
                            {"AWGD", awgd},
                            {"Dmax", g.dmax},
                            {"Dmax/EQAD", g.dmax / eqad},
                            {"Mean of log(D)", fit.mea},
                            {"Std Deviation of log(D)", fit.std},
                            {"Mean grain size", fit.mu()},
                            {"Standard Dev.", fit.sigma()}},
                           "the " + std::to_string(n) + " grains of " + d.fil[1]);
  summary(d.fil[1], n, eqad, awgd, g.dmax, h.n, fit, half_volume_share(dia, n));
  if (!save_table(tables_folder(), d.fil[6], parameter_file(d.fil[1], n, eqad, awgd, g.dmax, fit))) return;
  if (!save_table(tables_folder(), d.fil[3], distribution_table(h, g, true, fit.mu()))) return;
  (void)save_table(tables_folder(), d.fil[4], density_function(h, fit));
}

}  // namespace metmod
