/*
 * Writes one gnuplot script for a waveform, runs it and turns the numbers it prints into that
 * waveform's results. gnuconfig92z clears the old result files, chooses the script parts from the
 * row counts and gains it is given, runs the script, then reads the spline tables and the printed
 * lines. Writers and reader share a contract: the order of the lines and the number of values on
 * each, which the parts without a fit keep as well. A peak or attenuation line that cannot be read
 * gives not-a-number, which stays distinct from a printed zero.
 */
#include "plots/gnuplot_waveform_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "core/fatal.h"
#include "core/text.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_script.h"

namespace gnuplot {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Which fits the decay-and-delay part of the script holds.
struct Fits {
  // When false, the start values are printed instead, so the line for the first spectrum holds
  // dfit, 10, 10 and the peak stays on line three.
  bool decays;  // the two exponential decays of the spectra
  bool peak;    // the Gaussian of the correlation peak
};

// The decay-and-delay part: the two decays (or their start values), the
// spline tables, and the peak fit (or its start values).
void decay_and_delay(Script& sc, const FitFiles& ff, double fcut, double hcut, int k, int n6, double dfit,
                     double gfunc, double gxc, Fits fits) {
  const std::string print = qfile(rt::trim(ff(5))), data = qfile(rt::trim(ff(6)));
  sc.line("reset");
  sc.line("set fit quiet");
  sc.line("set fit errorvariables");
  sc.line("FIT_MAXITER = 10");
  sc.line("FIT_LIMIT = 1e-5");
  sc.write("('set xrange [',E15.8,':',E15.8,']')", fcut, hcut);
  sc.line("set yrange [0:10]");
  sc.line("y4(x)=a4*exp(-x/w4)");
  sc.line("set print " + print);
  sc.write("('a4 = ',E15.8)", dfit);
  sc.line("w4 = 0.3");
  sc.line("xc4 = 10");
  sc.line("w4 = 10");
  // The every range counts points from 0 and includes k, so k = 9 takes ten rows. xc4 is not in
  // the via list and prints as the constant 10.
  if (fits.decays) sc.write("('fit y4(x) ',A,' every::0::',I5,' us ($1):2 via a4,w4')", data, k);
  sc.line("print a4,w4,xc4");
  sc.line("set table");
  sc.line("set output " + qfile(ampspec1_table));
  // One hundred samples match the 100 rows that read_spline takes at most.
  sc.line("set sample 100");
  sc.write("('plot ',A,' every::0::',I5,' us ($1):2 smooth csplines')", data, k);
  sc.line("y5(x)=a5*exp(-x/w5)");
  sc.write("('a5 = ',E15.8)", dfit);
  sc.line("w5 = 0.3");
  sc.line("xc5 = 10");
  sc.line("w5 = 10");
  if (fits.decays)
    sc.write("('fit y5(x) ',A,' every::0::',I5,' us ($1):(',E15.8,'*$3) via a5,w5')", data, k, gfunc);
  sc.line("print a5,w5,xc5");
  sc.line("set table");
  sc.line("set output " + qfile(ampspec2_table));
  sc.line("set sample 100");
  sc.write("('plot ',A,' every::0::',I5,' us ($1):(',E15.8,'*$3) smooth csplines')", data, k, gfunc);
  // The next fit has time on x, not frequency, so the band limits are lifted first; they would
  // otherwise filter the peak samples.
  sc.line("set xrange [*:*] ");
  sc.line("aa = 0.03");
  sc.line("ww = 0.08");
  sc.write("('xxc = ',E15.8)", gxc);
  // aa is the area under this curve. Its height is aa*sqrt(2/pi)/ww, about 0.30 for the start
  // values 0.03 and 0.08.
  sc.line("z(x)=aa*sqrt(2/pi)/ww*exp(-2*((x-xxc)/ww)**2)");
  if (fits.peak) {
    sc.write("('fit z(x) ',A,' every::0::',I5,' us 4:5 via aa,ww,xxc')", data, n6 - 1);
    sc.line("print aa,ww,xxc,xxc_err");
  } else {
    // No fit has set xxc_err here; the literal 0 keeps four values on the line, as the reader
    // expects.
    sc.line("print aa,ww,xxc,0");
  }
}

// No band rows: zero results, printed without a fit.
void zero_decay_and_delay(Script& sc, const FitFiles& ff) {
  sc.line("reset");
  sc.line("set print " + qfile(rt::trim(ff(5))));
  sc.line("a4 = 0 ");
  sc.line("w4 = 0");
  sc.line("xc4 = 0");
  sc.line("print a4,w4,xc4");
  sc.line("a5 = 10");
  sc.line("w5 = 0");
  sc.line("xc5 = 0");
  sc.line("print a5,w5,xc5");
  sc.line("aa = 0.00");
  sc.line("ww = 0.00");
  sc.line("xxc = 0");
  sc.line("print aa,ww,xxc,0");
}

// Prints one line of four values, as attenuation does, so a skipped fit reads back as a law of
// zero and not as a failed read.
void zero_attenuation(Script& sc, const FitFiles& ff) {
  sc.line("reset");
  sc.line("set print " + qfile(rt::trim(ff(8))));
  sc.line("a= 0");
  sc.line("b= 0");
  sc.line("print a,b,0,0");
}

// The law a + b*f**3 fitted to the attenuation spectrum in dB per mm of path:
// points 0..k over 2*thick (imet 1) or 1..k over 2*echo*thick (imet 2).
void attenuation(Script& sc, const FitFiles& ff, int imet, int echo, double thick, int k, double gfunc,
                 double max_amp_rat) {
  sc.line("reset");
  sc.line("set fit quiet");
  sc.line("set fit errorvariables");
  sc.write("('echo = ',I5)", echo);
  sc.write("('thick = ',E15.8)", thick);
  sc.line("FIT_MAXITER = 10");
  sc.line("FIT_LIMIT = 1e-5");
  sc.line("y(x)=a+b*x**3");
  sc.line("set print " + qfile(rt::trim(ff(8))));
  sc.line("a= 0.1");
  sc.line("b= 1E-004");
  const std::string data = qfile(rt::trim(ff(6)));
  // The factor 1e3 turns the path from metres to mm. For imet 1, thick = 0.01 and a normalised
  // ratio of 0.1 give 20 dB over 20 mm, which is 1 dB per mm. The names thick and echo inside the
  // formula are the script variables set above.
  if (imet == 2)
    sc.write(
        "('fit y(x) ',A,'  every::1::',I5,' us ($1):(-20*log10(',E15.8,'*$3/$2/',E15.8,"
        "')/(2*echo*thick*1e3))  via a,b')",
        data, k, gfunc, max_amp_rat);
  else
    sc.write(
        "('fit y(x) ',A,'  every::0::',I5,' us ($1):(-20*log10(',E15.8,'*$3/$2/',E15.8,"
        "')/(2*thick*1e3))  via a,b')",
        data, k, gfunc, max_amp_rat);
  sc.line("print a,b,a_err,b_err");
}

// Up to 100 rows (frequency, amplitude) of a spline table into out; rows the
// table does not give stay 0.
void read_spline(std::string_view path, rt::Array2<double>& out) {
  out.fill(0.0);
  const Table t = read_table(std::string(path));
  if (t.status != 0) return;
  int i = 0;
  for (const auto& block : t.blocks)
    for (const auto& p : block) {
      // The count runs on across blocks, and the first row with fewer than two values ends the
      // whole read.
      if (i == 100 || p.values.size() < 2) return;
      ++i;
      out(i, 1) = p.x();
      out(i, 2) = p.y();
    }
}

}  // namespace

void gnuconfig92z(const FitFiles& fit_file, rt::Array1<double>& /*out5*/, double fcut,
                  const rt::Array1<double>& hcut, int /*harm*/, int wf, int nwf, rt::Array1<double>& de1,
                  rt::Array1<double>& de2, rt::Array1<double>& de4, rt::Array2<double>& p3,
                  const rt::Array1<double>& thick, rt::Array1<double>& dec, int n3,
                  rt::Array1<double>& /*out1*/, rt::Array1<double>& /*out2*/, int n8, int n6,
                  rt::Array1<double>& delay, Triple& w, Triple& x, rt::Array1<double>& gaux, Triple& a,
                  rt::Array1<double>& /*fa*/, rt::Array1<double>& amprat, Triple& y, int imet, int echo,
                  rt::Array1<double>& /*vel*/, double& gxc, rt::Array1<double>& bp, rt::Array1<double>& bp_c,
                  std::string_view /*kolva_direc*/, double dfit, rt::Array2<double>& sout1,
                  rt::Array2<double>& sout2, rt::Array1<double>& bp_err, rt::Array1<double>& delay_err,
                  rt::Array1<double>& /*lcut_2*/, int i_fit9, double max_amp_rat, double gfunc, double gain_b,
                  double /*dspec0*/) {
  if (wf < 1 || wf > nwf)
    rt::fatal("gnuconfig92z: waveform " + std::to_string(wf) + " outside 1 to " + std::to_string(nwf));
  const std::string_view delay_print = rt::trim(fit_file(5)), data = rt::trim(fit_file(6)),
                         att_print = rt::trim(fit_file(8));
  clear_results({delay_print, att_print, ampspec1_table, ampspec2_table}, {data});

  Script sc(waveform_fit_script);
  sc.list("reset");
  // The sign is not kept: -0.0005 also becomes 0.001, and the caller sees the change.
  if (std::fabs(gxc) < 0.001) gxc = 0.001;
  // k is the last point index, counted from 0: n8 = 10 gives 9. One to four band rows all give 3.
  const int k = n8 >= 4 ? n8 - 1 : 3;
  if (n8 == 0) {
    zero_decay_and_delay(sc, fit_file);
    zero_attenuation(sc, fit_file);
  } else {
    const bool on = i_fit9 == 1;
    // The peak fit has three parameters, so six samples leave it three degrees of freedom.
    decay_and_delay(sc, fit_file, fcut, hcut(wf), k, n6, dfit, gfunc, gxc, Fits{on, n6 >= 6});
    // max_amp_rat is a divisor in the fitted expression, so zero must be caught first. An imet
    // other than 1 or 2 adds no attenuation part, and its results end as not-a-number.
    if (max_amp_rat == 0) zero_attenuation(sc, fit_file);
    else if (imet == 1 || imet == 2) attenuation(sc, fit_file, imet, echo, thick(wf), k, gfunc, max_amp_rat);
  }
  (void)run3(sc);  // a failed fit shows in the results read back below

  read_spline(ampspec1_table, sout1);
  read_spline(ampspec2_table, sout2);

  for (int c = 1; c <= 3; ++c) p3(wf, c) = nan;
  de1(wf) = de2(wf) = de4(wf) = dec(wf) = nan;

  // The spectra's lines are read as far as they go; only the peak line
  // decides whether the delay results are valid.
  std::array<double, 3> line = {w(1), w(2), w(3)};
  if (read_print_values(std::string(delay_print), line, 1) == 0)
    for (int c = 1; c <= 3; ++c) w(c) = line[c - 1];
  line = {x(1), x(2), x(3)};
  if (read_print_values(std::string(delay_print), line, 2) == 0)
    for (int c = 1; c <= 3; ++c) x(c) = line[c - 1];
  std::array<double, 4> peak{};
  if (read_print_values(std::string(delay_print), peak, 3) == 0) {
    a(1) = peak[0];
    a(2) = peak[1];
    delay(wf) = peak[2];
    delay_err(wf) = peak[3];
  } else {
    a(1) = a(2) = delay(wf) = nan;
    w.fill(nan);
    x.fill(nan);
    // The division is of integers: n3 = 1024 clears entries 1 to 513.
    for (int i = 1; i <= n3 / 2 + 1; ++i) amprat(i) = nan;
    gaux.fill(nan);
  }

  std::array<double, 4> law{};
  // The third value, the error of a, is read only to reach the error of b behind it.
  if (read_print_values(std::string(att_print), law, 1) == 0) {
    y(1) = law[0];
    y(2) = law[1];
    bp_err(wf) = law[3];
  } else {
    y(1) = y(2) = bp_err(wf) = nan;
  }
  // Set after both branches, so a not-a-number in y(2) carries into bp and bp_c.
  bp(wf) = y(2);
  bp_c(wf) = y(2) + gain_b;
}

}  // namespace gnuplot
