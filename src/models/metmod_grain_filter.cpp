// The grain-size distribution of all grains and of the grains that pass a
// diameter and aspect-ratio filter (freq_count), binned from 0 with a given
// width, with the bin-width cost function of each pass.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/constants.h"
#include "core/format.h"
#include "core/text.h"
#include "models/metmod_binning.h"
#include "models/metmod_data_file.h"
#include "models/metmod_stats.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_stats_figs.h"

namespace metmod {

namespace {

using rt::kNaN;

// The filter answers: bin width, diameter and aspect-ratio thresholds, and
// the cumulative-fraction criterion of the largest grains.
struct Filter {
  // All zeros is also the answer that ends the tool, so a Filter in use has bin1 above 0;
  // distribution_table divides by it.
  double bin1 = 0, gsth = 0, asp = 0, cri = 0;
};

// A grain stays in the filtered pass when small and elongated below the
// threshold, or larger than the diameter threshold; d == GS never passes.
bool passes(double d, double r, const Filter& f) { return (d < f.gsth && r < f.asp) || d > f.gsth; }

// NaN marks a value not obtained yet, so a failed fit prints as NaN rather than as a plausible
// number. fn and fa start at 1 because an unfiltered pass keeps every grain.
struct PassValues {
  int np = 0;
  double eqad = kNaN, eqvd = kNaN, aved = kNaN, fn = 1, fa = 1;
  double weigave = 0, maxgsn = kNaN, maxgsa = kNaN, maxgsv = kNaN;
  double mea = kNaN, std = kNaN;
  // mea and std describe log(D); mu and sigma turn them into the mean and deviation of D itself.
  // With mea 2 and std 0.5, mu is exp(2.125), about 8.37, and sigma about 4.46. std enters only
  // squared, so a fit that returns it negative gives the same results.
  double mu() const { return std::exp(mea + std * std / 2); }
  double sigma() const { return std::sqrt((std::exp(std * std) - 1) * std::exp(2 * mea + std * std)); }
};

// The distribution table "(F10.3,2I8,7F10.3)" of one pass (also shown on the
// console) and the largest-grain means.
std::string distribution_table(const rt::Array1<double>& mbin, const rt::Array1<double>& indf, int n, int np,
                               const Filter& flt, PassValues& pv) {
  std::string out = std::string("   BinCent   Count  Cumulat.  RelFreq   ") +
                    "NumbFrac  CumuNumb  AreaFrac  CumAreFrac " + "VolFrac  CumVolFrac" + "\n";
  double atot = 0, vtot = 0;
  // The totals need a pass of their own, because each row below already shows its share of them.
  // Both loops must use the same area and volume factors: these cancel in the ratio, and the
  // shares then add up to 1.
  for (int j = 1; j <= n; ++j) {
    const double f = indf(j) / np;
    atot += 0.25 * 3.14 * mbin(j) * mbin(j) * f;
    vtot += 3.14 / 6 * mbin(j) * mbin(j) * mbin(j) * f;
  }
  int cum = 0;
  double cn = 0, ca = 0, cv = 0;
  double sn = 0, sn0 = 0, sa = 0, sa0 = 0, sv = 0, sv0 = 0;
  pv.weigave = 0;
  for (int j = 1; j <= n; ++j) {
    const double f = indf(j) / np;
    const double af = 0.25 * 3.14 * mbin(j) * mbin(j) * f / atot;
    const double vf = 3.14 / 6 * mbin(j) * mbin(j) * mbin(j) * f / vtot;
    cum += static_cast<int>(indf(j));
    cn += f;
    ca += af;
    cv += vf;
    // Averages the bin centres from the bin where the cumulative share reaches cri, that bin
    // included. Centres 1, 2, 3 with counts 6, 3, 1 and cri 0.8 give cumulative shares 0.6, 0.9,
    // 1.0; bins 2 and 3 count, and the mean is 0.9 / 0.4 = 2.25. The area and volume versions
    // weight by their own shares and may start at another bin.
    if (cn >= flt.cri) sn += f * mbin(j), sn0 += f;
    if (ca >= flt.cri) sa += af * mbin(j), sa0 += af;
    if (cv >= flt.cri) sv += vf * mbin(j), sv0 += vf;
    // This mean uses bin centres, so it depends on the bin width, unlike aved, which run_pass
    // takes from the diameters themselves.
    pv.weigave += f * mbin(j);
    // f / bin1 is the frequency per unit of diameter: a share of 0.2 in bins 0.5 wide shows as
    // 0.4.
    out += rt::fmt("(F10.3,2I8,7F10.3)", mbin(j), static_cast<int>(indf(j)), cum, f / flt.bin1, f, cn, af, ca, vf, cv);
  }
  // When no bin reaches cri, as with a cri above 1, both sums are 0 and the quotient is NaN.
  pv.maxgsn = sn / sn0;
  pv.maxgsa = sa / sa0;
  pv.maxgsv = sv / sv0;
  return out;
}

std::string cost_table(const rt::Array1<double>& b, const rt::Array1<double>& cs, int binmax) {
  std::string out = rt::list("BinNumber Cfunction") + "\n";
  // Rows run from 2 to binmax - 6: a binmax of 20 gives 2 to 14, and one below 8 leaves only the
  // header.
  for (int k = 2; k <= binmax - 6; ++k) out += rt::list(b(k), cs(k)) + "\n";
  return out;
}

// The format takes the name, one integer and fifteen reals, so the header words, the argument
// order and the repeat count have to change together.
std::string parameter_file(std::string_view name, const PassValues& v, const Filter& f) {
  return rt::list("Name Tot_Numb_Grain EQAD EQVD Ari_Aver_Equ_dia", " Weight_aver_dia_Numb Max_GS_Numb  Max_GS_Area ",
                  " Max_GS_Vol  Ratio_Max_Ave_Numb bin_size M(logD) ", " S(logD) Mu  Sigma FN_LargeGrain ",
                  " FA_LargeGrain") +
         "\n" +
         rt::fmt("(A,I8,15F10.2)", rt::trim(name), v.np, v.eqad, v.eqvd, v.aved, v.weigave, v.maxgsn, v.maxgsa,
                 v.maxgsv, v.maxgsn / v.weigave, f.bin1, v.mea, std::abs(v.std), v.mu(), v.sigma(), v.fn, v.fa);
}

void summary(std::string_view name, const PassValues& v, int n, const Filter& f) {
  // P: the criterion as a whole percentage, truncated (0.29 shows 28).
  const double p = 100 * f.cri;
  // The clamp keeps a huge criterion within what the conversion to an integer can hold, and one
  // that is not finite shows as 0.
  const std::string pct = name_record("(I6)", std::isfinite(p) ? static_cast<long>(std::clamp(p, -1e15, 1e15)) : 0L);
  write_summary({
      {"", ""},
      {"", ""},
      {"      SUMMARY ANALYSIS   ", ""},
      {" -----------------------------------", ""},
      {" File name                                   :", "(A,A)", rt::trim(name)},
      {" Number of Grains                            :", "(A,I8)", v.np},
      {" Mean Equivalent Area Diameter, um           :", "(A,F8.2)", v.eqad},
      {" Mean Equivalent Volume Diameter, um         :", "(A,F8.2)", v.eqvd},
      {" Arithm. average of equi. diam. , um         :", "(A,F8.2)", v.aved},
      {" Weigth. average of equi. diam. (Number), um :", "(A,F8.2)", v.weigave},
      {" Max Grain size (number) (>" + pct + "%), um      :", "(A,F8.2)", v.maxgsn},
      {" Max Grain size (Area)   (>" + pct + "%), um      :", "(A,F8.2)", v.maxgsa},
      {" Max Grain size (Volume) (>" + pct + "%), um      :", "(A,F8.2)", v.maxgsv},
      {" Ratio Max/Weighed Average (Number)          :", "(A,F8.2)", v.maxgsn / v.weigave},
      {" Log Normal Distribution  (Equ Diameter)     ", ""},
      {" Number of bin                               :", "(A,I8)", n},
      {" Bin size        (um)                        :", "(A,F8.2)", f.bin1},
      {" Mean  of log(D)                             :", "(A,F8.2)", v.mea},
      {" Std Deviation of log(D)                     :", "(A,F8.2)", std::abs(v.std)},
      {" Mean grain size (um)                        :", "(A,F8.2)", v.mu()},
      {" Standard Dev.   (um)                        :", "(A,F8.2)", v.sigma()},
      {" Fraction of large grain (Number)            :", "(A,F8.2)", v.fn},
      {" Fraction of large grain (Area)              :", "(A,F8.2)", v.fa},
      {" ---------------------------------", ""},
  });
}

// One pass (p = 1 all grains, p = 2 the filtered ones): entries 4..8 of the
// name table, or 14..18.
void run_pass(int p, const DataFile& d, int col, int ope_system, const rt::Array1<double>& a,
              const rt::Array1<double>& r, const rt::Array1<double>& dall, const Filter& flt) {
  const int n = d.n;
  // keep holds 1-based record numbers, so the same entry indexes both a and dall.
  std::vector<int> keep;
  for (int i = 1; i <= n; ++i)
    if (p == 1 || passes(dall(i), r(i), flt)) keep.push_back(i);
  // The filtered pass uses the same name table entries ten places further on: its table goes to
  // fil[13] where the first pass uses fil[3].
  const int off = p == 1 ? 0 : 10;
  PassValues v;
  v.np = static_cast<int>(keep.size());
  // Leaving here keeps the means below from dividing by zero, and no result file of this pass is
  // touched.
  if (v.np == 0) {
    rt::outln(p == 1 ? " >> The table holds no grain: no distribution"
                     : " >> No grain passes the filter: no filtered distribution");
    return;
  }
  rt::Array1<double> dia;
  dia.allocate(v.np);
  double suma = 0, sumv = 0, sumd = 0, suma_all = 0;
  // The area of all grains, not only of the kept ones, is what fa is measured against.
  for (int i = 1; i <= n; ++i) suma_all += a(i);
  for (int k = 1; k <= v.np; ++k) {
    const int i = keep[static_cast<std::size_t>(k - 1)];
    dia(k) = dall(i);
    suma += a(i);
    sumd += dall(i);
    // Each grain counts as a sphere of its diameter. eqvd below turns the mean volume back into a
    // diameter, so grains all of diameter 10 give 10 again.
    sumv += 4.188666666666666 * std::pow(dall(i) / 2, 3);
  }
  // The diameter of the circle with the mean grain area: a mean of 78.54 gives about 10. Large
  // grains weigh more here than in the plain mean aved.
  v.eqad = std::sqrt(4 * (suma / v.np) / 3.14159);
  v.eqvd = 2 * std::cbrt(3 * (sumv / v.np) / 12.566);
  v.aved = sumd / v.np;
  // With a threshold of 0 the shares keep their starting value of 1.
  if (p == 2 && flt.gsth != 0) {
    v.fn = static_cast<double>(v.np) / n;
    v.fa = suma / suma_all;
  }

  double bin = 0;
  int binmax = 0, nb = 0;
  rt::Array1<double> cs, b, mbin, indf;
  binsize(dia, bin, cs, binmax, b, nb, mbin, indf, flt.bin1);
  if (nb == 0) return;

  // Also fills weigave and the three largest-grain means in v, so it has to come before
  // parameter_file and summary.
  const std::string table = distribution_table(mbin, indf, nb, v.np, flt, v);
  rt::outf("(/,A,/,A,/)", p == 1 ? " DISTRIBUTION WITHOUT FILTERING " : " DISTRIBUTION WITH FILTERING ",
           " -----------------------------------");
  rt::out(table);
  const std::string& dist = d.fil[static_cast<std::size_t>(3 + off)];
  const std::string& cost = d.fil[static_cast<std::size_t>(4 + off)];
  const std::string& log = d.fil[static_cast<std::size_t>(5 + off)];
  const std::string& params = d.fil[static_cast<std::size_t>(6 + off)];
  // A table that cannot be saved ends the pass before the figure, which therefore never runs
  // beside an older table.
  if (!save_table(tables_folder(), dist, table)) return;
  if (!save_table(tables_folder(), cost, cost_table(b, cs, binmax))) return;

  // Without this, a gnuplot run that fails would leave the log of an earlier run, and its numbers
  // would be read below as the new fit.
  remove_file(log);
  const int st = gnuplot::gnuconfig88(d.fil, col, flt.bin1, ope_system, p);
  // A failed figure is reported but does not end the pass: read_fit_log gives NaN for a missing
  // log, and the parameters and summary still come out with the values that need no fit.
  if (st != gnuplot::run_ok) rt::outln(" >> The figure of " + d.fil[1] + " ended with status " + std::to_string(st));
  double ms[2];
  (void)read_fit_log(log, 1, ms);
  v.mea = ms[0];
  v.std = ms[1];

  (void)save_table(tables_folder(), params, parameter_file(d.fil[1], v, flt));
  summary(d.fil[1], v, nb, flt);
}

}  // namespace

void freq_count(int ope_system, std::string_view /*kolva_direc*/) {
  for (const char* s :
       {"", " This routine is used for the analysis of a ", " grain size distribution obtained from ebsd or ",
        " optical metallography. The input file should contain", " the columns grain ID, Grain Area and Aspect Ratio ",
        "", " The file must be place in the following directory. ", "~$InstallDirectory/user/Metallography/"})
    rt::outln(s);
  DataFile d;
  if (!pick_data_file(d)) return;
  // dir and name refer to elements of d.fil. Filling other entries leaves them valid, but resizing
  // the vector would not.
  const std::string& dir = d.fil[0];
  const std::string& name = d.fil[1];
  d.fil[3] = result_path(d, "Dist_");
  d.fil[4] = name_record("('./',A,'/stats/tmp/Cfunct_',A)", dir, name);
  d.fil[5] = name_record("('./',A,'/stats/tmp/log_',A)", dir, name);
  d.fil[6] = result_path(d, "GS_params_");
  // The figure paths are not used in run_pass itself; they reach gnuconfig88 inside the name
  // table.
  d.fil[7] = result_path(d, "Fig_", ".png");
  d.fil[13] = result_path(d, "Dist_Filt_");
  d.fil[14] = name_record("('./',A,'/stats/tmp/Cfunct_Filt_',A)", dir, name);
  d.fil[15] = name_record("('./',A,'/stats/tmp/log_Filt_',A)", dir, name);
  d.fil[16] = result_path(d, "GS_params_Filt_");
  d.fil[17] = result_path(d, "Fig_Filt_", ".png");

  int col = 0, col1 = 0;
  for (;;) {
    rt::outf("(/,A,A,/,/,A,/)", " >> Indicate the column AREA and ", "the column ASPECT RATIO: ",
             "  Col(Area)  Col(AspRat)");
    const int st = rt::ask(col, col1);
    if (st < 0) return rt::outln();
    // The area column must exist, while 0 is accepted for the aspect ratio and means the table has
    // none.
    if (st == 0 && col >= 1 && col <= d.nc && col1 >= 0 && col1 <= d.nc) break;
    rt::outln("  Column not available ");
  }

  rt::Array2<double> t;
  if (!read_records(d, t)) return;
  const int n = d.n;
  rt::Array1<double> a, r, dia;
  a.allocate(n);
  r.allocate(n);
  dia.allocate(n);
  for (int i = 1; i <= n; ++i) {
    a(i) = t(i, col);
    // Without an aspect column every ratio is 1, so with a threshold of 1 or less no small grain
    // passes and the filter keeps just the diameters above GS.
    r(i) = col1 == 0 ? 1.0 : t(i, col1);
    // Diameter of the circle with the area of the grain, by the same formula as eqad: an area of
    // 78.54 gives about 10.
    dia(i) = std::sqrt(4 * a(i) / 3.14159);
  }
  t.release();

  Filter f;
  for (;;) {
    for (const char* s : {"", " The filter is defined as follow: ", "", " The grain is conserved if : ",
                          " 1) Eq.Dia < GS AND AspRat < ASP ", " 2) Eq.Dia > GS  ", "", " Define the following parameters : ",
                          "     - Bin size BIN,", "     - Grain diameter Threshold GS,",
                          "     - Aspect Ratio Threshold (0-1) ASP,", "     - Criteria for Maximum grain Diameter (0-1) CRI,",
                          "", "    (0 0 0 0 : Exit)", "", "  BIN1   GSTH   ASP  CRI", ""})
      rt::outln(s);
    // A fresh set for each attempt, so values from a partly read answer do not carry over into the
    // next one.
    Filter x;
    const int st = rt::ask(x.bin1, x.gsth, x.asp, x.cri);
    if (st < 0) return;
    if (st != 0) continue;
    // Has to come before the bin size check, which would otherwise refuse the exit answer and ask
    // again.
    if (x.bin1 == 0 && x.gsth == 0 && x.asp == 0 && x.cri == 0) return;
    // Written as a negation so that a NaN is refused along with zero and negative widths.
    if (!(x.bin1 > 0)) {
      rt::outln("  The bin size BIN must be above 0 ");
      continue;
    }
    f = x;
    break;
  }
  // Both passes write into these folders, so they must exist first; the questions are over by now,
  // and an exit above makes none.
  if (!result_folders()) return;
  run_pass(1, d, col, ope_system, a, r, dia, f);
  // Runs whatever became of the first pass, since run_pass returns no status and the two share
  // only their inputs.
  run_pass(2, d, col, ope_system, a, r, dia, f);
}

}  // namespace metmod
