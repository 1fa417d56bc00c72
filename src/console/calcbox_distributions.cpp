/*
 * Turns log-normal grain-size statistics into ultrasonic attenuation tables, with each population
 * tabulated on 1000 classes one micrometre wide. calcul11b works wholly in memory: densities, then
 * the best mixing fraction of every step, then the cubic coefficient of the rescaled mixture, and
 * its three tables are written at the end. calcul11 instead writes a spectrum per step, has
 * gnuplot fit it and reads the coefficient back from the fit log. calcul10 takes two typed sizes
 * through scatter::directscat. Both series tools count the rows with editbox::lenf first, because
 * read_series must be told how many to expect.
 */
#include "console/calcbox_distributions.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "console/calcbox_answers.h"
#include "console/calcbox_unit_factors.h"
#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "measurement/scatter_models.h"
#include "numerics/mathbox_stats.h"
#include "plots/gnuplot_attenuation_fits.h"
#include "plots/gnuplot_fitlog.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_scatter_figs.h"
#include "services/editbox_progress.h"
#include "services/editbox_services.h"

namespace calcbox {

std::string series_text(std::string_view text, std::string_view path, int n, std::vector<double>& time,
                        std::vector<double>& m, std::vector<double>& s) {
  rt::LinesSource in(text);
  std::vector<double> tv, mv, sv;
  for (int i = 1; i <= n; ++i) {
    double t = 0, a = 0, b = 0;
    // Infinite and not-a-number values are refused together with unreadable ones, since one such M
    // or S would spread through the whole density of its step.
    if (rt::readl(in, t, a, b) != 0 || !std::isfinite(t) || !std::isfinite(a) || !std::isfinite(b))
      return "?? " + std::string(path) + " holds no time, M and S in line " + std::to_string(i) + ".";
    tv.push_back(t);
    mv.push_back(a);
    sv.push_back(b);
  }
  // The caller's vectors are replaced only once all n rows are read: an error in row 3 of 5 leaves
  // them as they were.
  time = std::move(tv);
  m = std::move(mv);
  s = std::move(sv);
  return {};
}

namespace {

const std::string kDensDir = "./Data/SIMUL/Density_Func/";
// Widened from the single-precision literal, so the value is about 9.99999994e-9. Writing 1e-8
// directly would change the trailing digits of the tables.
constexpr double kE8 = static_cast<double>(1e-8F);

// Parallel columns counted from zero: file row j is at index j - 1 in all three.
struct Series {
  std::vector<double> time, m, s;
};

// n lines of (time, M, S); a missing file or a short or unreadable one is
// named on the console and gives no series.
bool read_series(const std::string& path, int n, Series& out) {
  // The error_code overload reports a failed lookup without throwing, so a missing file and a
  // failed read both end in the one message below.
  std::error_code ec;
  const auto text = std::filesystem::exists(path, ec) ? rt::read_file(path) : std::nullopt;
  if (!text) {
    rt::outln("?? " + path + " cannot be read.");
    return false;
  }
  Series got;
  const std::string problem = series_text(*text, path, n, got.time, got.m, got.s);
  if (!problem.empty()) {
    rt::outln(problem);
    return false;
  }
  out = std::move(got);
  return true;
}

// Asks numbers until they can be read; false at the end of input.
template <class... T>
bool ask_numbers_or_end(std::string_view prompt, T&... v) {
  // A positive status repeats the prompt for the whole set of values. A negative one ends the
  // loop, which lets the caller return to its menu.
  for (;;) {
    rt::out(prompt);
    const int st = rt::ask(v...);
    if (st == 0) return true;
    if (st < 0) return false;
  }
}

}  // namespace

// The values are not rescaled to sum to 1 over the 1000 classes, so a population reaching past
// 1000 um simply loses its tail. For m = 3 and s = 0.2, class 20 has l = -0.004 and a density of 1
// / (20 * 0.501), about 0.0997. With s = 0 every class becomes not-a-number.
rt::Fixed1<double, 1000> lognormal_density(double m, double s) {
  rt::Fixed1<double, 1000> fd;
  for (int d = 1; d <= 1000; ++d) {
    const double l = std::log(static_cast<double>(d)) - m;
    fd(d) = std::exp(-l * l / (2 * s * s)) / (d * std::sqrt(6.283 * s * s));
  }
  return fd;
}

double best_fraction(const rt::Fixed1<double, 1000>& fd, const rt::Fixed1<double, 1000>& fd0,
                     const rt::Fixed1<double, 1000>& fd1) {
  int best = 1;
  double least = std::numeric_limits<double>::infinity();
  bool found = false;
  // An exhaustive search in steps of 0.001. It starts at 1, so a distribution equal to the final
  // population gives 0.001 and not 0.
  for (int k = 1; k <= 1000; ++k) {
    const double fs = k / 1000.0;
    double err = 0.0;
    // fs fd0 + (1 - fs) fd1 written so that equal populations mix exactly.
    for (int d = 1; d <= 1000; ++d) err += std::abs(fd(d) - (fd1(d) + fs * (fd0(d) - fd1(d))));
    // Without this skip a not-a-number sum at k = 1 would be stored as the least, and no later sum
    // would compare below it.
    if (std::isnan(err)) continue;
    // The strict comparison keeps the smallest k on a tie, so identical fd0 and fd1 return 0.001.
    // The flag lets a first sum that is infinite be accepted too.
    if (!found || err < least) {
      least = err;
      best = k;
      found = true;
    }
  }
  return best / 1000.0;
}

double cubic_coefficient(const rt::Fixed1<double, 1000>& fd) {
  double vol = 0.0, b = 0.0;
  for (int d = 1; d <= 1000; ++d) {
    // Number density times D^3 is proportional to the volume of the class; the shape factor
    // cancels in the ratio below. With only class 10 filled, b is 1e-8 * 100 = 1e-6.
    const double v = fd(d) * d * d * d;
    vol += v;
    b += v * d * d;
  }
  // The comparison also fails for a not-a-number volume, so that case returns 0 as an empty
  // distribution does.
  return vol > 0.0 ? kE8 * b / vol : 0.0;
}

void calcul11b() {
  const std::string in0 = kDensDir + "input_d0.txt", in1 = kDensDir + "input_d1.txt", ind = kDensDir + "input_d.txt";
  const std::string out01 = kDensDir + "output_d01.txt", spectrum = kDensDir + "spectrum.txt",
                    bpar = kDensDir + "bparam.txt";
  int n = 0;
  // The row count of input_d0.txt is demanded of the other two files as well; a shorter one is
  // refused by read_series.
  editbox::lenf(in0, n);
  rt::outl();
  rt::outl(">> Reading Input file (M,S of log(D))...");
  rt::outl();
  Series s0, s1, sd;
  // Step 2 is the reference of the rescaling, so frac[2] must exist.
  if (n < 2) {
    rt::outln("?? " + in0 + " needs at least two time steps; nothing was calculated.");
    return;
  }
  if (!read_series(in0, n, s0) || !read_series(in1, n, s1) || !read_series(ind, n, sd)) return;
  rt::outl();
  rt::outl(">> Calculating grain size distribution ...");
  rt::outl();
  // One element more than the steps, so that frac is indexed from 1 like j; the Series vectors are
  // read at j - 1.
  std::vector<double> frac(n + 1, 0.0);
  for (int j = 1; j <= n; ++j) {
    editbox::advbar(j, n);
    const auto fd0 = lognormal_density(s0.m[j - 1], s0.s[j - 1]);
    const auto fd1 = lognormal_density(s1.m[j - 1], s1.s[j - 1]);
    const auto fd = lognormal_density(sd.m[j - 1], sd.s[j - 1]);
    // The limit applies from step 3: fractions 0.80 and 0.85 at steps 2 and 3 become 0.80 and
    // 0.80. Step 1 enters neither the limit nor F'.
    frac[j] = best_fraction(fd, fd0, fd1);
    // The fraction of the initial population never rises.
    if (j > 2 && frac[j] > frac[j - 1]) frac[j] = frac[j - 1];
  }
  rt::outl();
  rt::outl(">> Calculating Weighted Attenuation Spectrum ...");
  rt::outl();
  // F' is 1 at step 2 and 0 at the last step. With 0.8 at step 2 and 0.2 at the end, a fraction of
  // 0.5 gives 0.3 / 0.6 = 0.5. Two steps alone always give a range of 0.
  const double range = frac[2] - frac[n];
  if (range == 0.0)
    rt::outln("?? The fraction does not change from the second step to the last; F' is 1 at every step.");
  std::string t01, tspec, tb;
  for (int j = 2; j <= n; ++j) {
    editbox::advbar(j, n);
    const double fp = range == 0.0 ? 1.0 : (frac[j] - frac[n]) / range;
    const double time = sd.time[j - 1];
    t01 += rt::list(time, fp) + "\n";
    // The step's distribution as the mixture F' initial + (1 - F') final,
    // and its f^3 law.
    const auto fd0 = lognormal_density(s0.m[j - 1], s0.s[j - 1]);
    const auto fd1 = lognormal_density(s1.m[j - 1], s1.s[j - 1]);
    rt::Fixed1<double, 1000> mix;
    for (int d = 1; d <= 1000; ++d) mix(d) = fp * fd0(d) + (1 - fp) * fd1(d);
    const double b = cubic_coefficient(mix);
    for (int k = 1; k <= 100; ++k) {
      const double fm = k;
      tspec += rt::fmt("(E15.8,', ',E15.8,', ',E15.8)", time, fm, b * fm * fm * fm);
    }
    tb += rt::list(time, fp, b) + "\n";
  }
  // Saving stops at the first failure, so a table written before it is new while the later ones
  // keep their former content.
  if (!save(out01, t01) || !save(spectrum, tspec) || !save(bpar, tb)) return;
}

void calcul11(const matprop::Avg3&, const matprop::Avg3&, const matprop::Avg3&, double, double, int) {
  const std::string input = kDensDir + "input.txt", output = kDensDir + "output.txt", fitlog = kDensDir + "fit.txt";
  int n = 0;
  editbox::lenf(input, n);
  Series s;
  if (n < 1) {
    rt::outln("?? " + input + " holds no time step; nothing was calculated.");
    return;
  }
  if (!read_series(input, n, s)) return;
  // A fixed spread used for the comparison column ATLS1: it shows the same M with this spread in
  // place of the step's own S.
  const double sd_ref = static_cast<double>(0.2F);
  std::string out;
  for (int i = 1; i <= n; ++i) {
    editbox::advbar(i, n);
    const double m = s.m[i - 1], sdv = s.s[i - 1];
    // The five-character field receives ".txt" with a blank behind it; record_text removes that
    // blank together with the line end.
    mathbox::nom = record_text(rt::fmt("('DG=',E9.2,'_SD=',E9.2,A5)", m, sdv, ".txt "));
    const std::string specname = kDensDir + "Att_dis_" + mathbox::nom;
    rt::Array1<double> dg, sd, w, frac, d, vit0, vit;
    dg.allocate(1);
    sd.allocate(1);
    w.allocate(1);
    frac.allocate(1);
    d.allocate(1000);
    vit0.allocate(1000);
    vit.allocate(1000);
    dg(1) = m;
    w(1) = 1.0;
    frac(1) = 1.0;
    {
      // The work arrays live in this block so that the second log_tarvik call starts with
      // unallocated ones. Only vit0, the class weights for the reference spread, outlives it.
      rt::Array2<double> fd, vi, norm;
      rt::Array1<std::string> fil;
      sd(1) = sd_ref;
      mathbox::log_tarvik(dg, sd, w, d, fd, 1, frac, 1, vi, vit0, norm, fil);
    }
    {
      rt::Array2<double> fd, vi, norm;
      rt::Array1<std::string> fil;
      sd(1) = sdv;
      mathbox::log_tarvik(dg, sd, w, d, fd, 1, frac, 1, vi, vit, norm, fil);
    }
    std::string text = rt::list("F ACORR ATLS1 ") + "\n";
    for (int j = 1; j <= 1000; ++j) {
      // Logarithmic grid from just above 1 MHz to 100 MHz, converted from Hz to MHz: j = 500 gives
      // 10 MHz.
      const double f = std::pow(10.0, 6.0 + 2.0 * j / 1000.0) * kMega;
      double acorr = 0.0, atls1 = 0.0;
      for (int k = 1; k <= 1000; ++k) {
        const double a = f * f * f * d(k) * d(k) * kE8;
        acorr += a * vit(k);
        atls1 += a * vit0(k);
      }
      text += rt::fmt("(E15.8,', ',E16.8,', ',E16.8)", f, acorr, atls1);
    }
    // Stays not-a-number unless the spectrum is saved, the log is readable and its last fit holds
    // a "b". The step still gets its row, so output.txt keeps one row per input step.
    double b = std::numeric_limits<double>::quiet_NaN();
    if (save(specname, text)) {
      // The log of an earlier fit must never be read as this step's.
      std::error_code ec;
      std::filesystem::remove(fitlog, ec);
      const std::vector<std::string> fil = {output, specname, fitlog};
      (void)gnuplot::gnuconfig92f(fil);
      const gnuplot::FitLog log = gnuplot::read_fitlog(fitlog);
      const gnuplot::FitParameter* p = log.status == 0 && !log.fits.empty() ? log.fits.back().find("b") : nullptr;
      if (p != nullptr) b = p->value;
    }
    if (std::isnan(b)) rt::outln("?? Step " + std::to_string(i) + ": the f^3 fit failed; b is written as NaN.");
    out += rt::list(s.time[i - 1], m, sdv, b) + "\n";
  }
  (void)save(output, out);
}

void calcul10(const matprop::Avg3& lame, const matprop::Avg3& mulame, const matprop::Avg3& ca, double dens,
              double t, int geo) {
  double d1 = 0, d2 = 0, pct = 0;
  if (!ask_numbers_or_end(">> Size of grains DG(1) DG(2) [um] : ", d1, d2)) return;
  if (!ask_numbers_or_end(">> cVolume fraction (%) of grain with size DG(1) : ", pct)) return;
  const std::vector<double> dg = {d1 * 1e-6, d2 * 1e-6};
  const std::vector<double> fv = {pct / 100.0, 1.0 - pct / 100.0};
  // The constant is pi/6, so the volume fraction is divided by the volume of a sphere of that
  // diameter: half the volume in 10 um grains gives about 9.55e14 grains per m^3.
  const std::vector<double> nd = {fv[0] / (0.5235987755982988 * dg[0] * dg[0] * dg[0]),
                                  fv[1] / (0.5235987755982988 * dg[1] * dg[1] * dg[1])};
  const double total = nd[0] + nd[1];
  // Small grains dominate by number: equal volumes of 10 and 20 um grains stand 8 to 1, so 0.889
  // and 0.111.
  const std::vector<double> fn = {nd[0] / total, nd[1] / total};
  const std::string name = "./Data/SIMUL/Two_sizes_grains/" +
                           record_text(rt::fmt("('DG1='D15.8,' DG2=',D15.8,' FRAC=',F4.1,A5)", d1, d2, fv[0], ".txt "));
  const std::string summary = rt::fmt(
      "('>> SUMMMARY',/,' Diameter 1             : ', F7.3,' um' ,/,' Diameter 2             : ', F7.3,' um' ,/,"
      "' Volume Fraction 1      : ', F7.3,' %' ,/,' Volume Fraction 2      : ', F7.3,' %' ,/,"
      "' Number Fraction 1      : ', F7.3,' %' ,/,' Number Fraction 2      : ', F7.3,' %' ,/,"
      "' Number density 1       : ', E11.4,' m-3',/,' Number density 2       : ', E11.4,' m-3',/,"
      "' Total number of grains : ', E11.4,' m-3' )",
      d1, d2, 100 * fv[0], 100 * fv[1], 100 * fn[0], 100 * fn[1], nd[0], nd[1], total);
  rt::out(summary);
  std::string text = summary + rt::list("F ATL1 ATL2 ATT ") + "\n";
  for (int i = 1; i <= 1000; ++i) {
    const double f = std::pow(10.0, 6.0 + 2.0 * i / 1000.0);
    double a1 = 0, a2 = 0, r = 0, s = 0, x0l = 0, x0s = 0;
    scatter::cfloat xl;
    // Both calls share the outputs r, s, x0l, x0s and xl, which the second overwrites; only a1 and
    // a2 are used afterwards.
    scatter::directscat(lame, mulame, ca, dens, t, geo, dg[0], f, a1, r, s, x0l, x0s, xl);
    scatter::directscat(lame, mulame, ca, dens, t, geo, dg[1], f, a2, r, s, x0l, x0s, xl);
    // The mixture is weighted by volume fraction, not by number: 30 % of the first size gives 0.3
    // a1 + 0.7 a2.
    text += rt::fmt("(E15.8,2E15.8,E15.8)", f * kMega, a1, a2, fv[0] * a1 + fv[1] * a2);
  }
  if (!save(name, text)) return;
  const std::vector<std::string> names = {name};
  if (gnuplot::gnuconfig10(dg, fv, fn, nd, names) == gnuplot::run_ok)
    (void)gnuplot::rungplot(rt::scratch("gnu_scr/plotcalcul10.sh"));
  gnuplot::closegplot();
}

}  // namespace calcbox
