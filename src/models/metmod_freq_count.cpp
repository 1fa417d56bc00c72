// The frequency count of a LIBS ratio series (freq_count4) and of a file
// column (freq_count3).
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/format.h"
#include "models/metmod_binning.h"
#include "models/metmod_data_file.h"
#include "models/metmod_grain_checks.h"
#include "models/metmod_histogram.h"
#include "models/metmod_stats.h"
#include "numerics/mathbox_sampled.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_stats_figs.h"

namespace metmod {

// Turns a binned histogram into count, cumulative and normalised columns, finds the middle of its
// plateau, and builds two tools on that: one for a series handed in as a span, one for a file
// column chosen at the console. Both bin with binsize1, pass the Histogram to frequency_rows and
// the rows to frequency_table, save the text, and start the gnuplot figure only once the save has
// worked. Element j - 1 of every row vector belongs to bin j. Both tools leave before
// frequency_rows when the binning yields no bin.
FrequencyRows frequency_rows(const Histogram& h, int nvalues) {
  FrequencyRows r;
  rt::Array1<double> f;
  f.allocate(h.n);
  for (int j = 1; j <= h.n; ++j) f(j) = h.indf(j) / nvalues;
  double a = 0;
  // a receives the integral of the fractions over lbin. Dividing by it below makes relfreq a
  // frequency per unit whose integral over the same points is 1, while numbfrac stays the plain
  // share of nvalues.
  mathbox::num_int(h.lbin, f, a, h.n);
  int cum = 0;
  double cumf = 0;
  for (int j = 1; j <= h.n; ++j) {
    const int c = static_cast<int>(h.indf(j));
    cum += c;
    cumf += f(j);
    r.count.push_back(c);
    r.cumul.push_back(cum);
    r.relfreq.push_back(f(j) / a);
    r.numbfrac.push_back(f(j));
    r.cumunumb.push_back(cumf);
  }
  return r;
}

// With libs_flag each row ends in a seventh column holding 1; the header is the same either way.
std::string frequency_table(const Histogram& h, const FrequencyRows& r, bool libs_flag) {
  std::string out(frequency_header);
  out += '\n';
  for (int j = 1; j <= h.n; ++j) {
    const std::size_t i = static_cast<std::size_t>(j - 1);
    out += libs_flag ? rt::list(h.lbin(j), r.count[i], r.cumul[i], r.relfreq[i], r.numbfrac[i], r.cumunumb[i], 1)
                     : rt::list(h.lbin(j), r.count[i], r.cumul[i], r.relfreq[i], r.numbfrac[i], r.cumunumb[i]);
    out += '\n';
  }
  return out;
}

// Gives the 1-based bin midway across the top of the curve, or 0 for an empty vector. With relfreq
// 1, 5, 10, 9.5, 2 the peak is bin 3 and t is about 9; left is 3 and right is 5, so the answer is
// bin 4 rather than the peak.
int plateau_bin(const std::vector<double>& relfreq) {
  const int n = static_cast<int>(relfreq.size());
  if (n == 0) return 0;
  auto r = [&](int j) { return relfreq[static_cast<std::size_t>(j - 1)]; };
  int p = 1;
  // The strict comparison keeps the first of several equal peaks.
  for (int j = 2; j <= n; ++j)
    if (r(j) > r(p)) p = j;
  // 0.9 is a single-precision constant: T is 0.9f widened times the peak.
  const double t = static_cast<double>(0.9f) * r(p);
  // left stays 0 when no bin exceeds t, as with all-zero frequencies; right is then 1, and the
  // middle 0.5 rounds to bin 1.
  int left = 0;
  for (int j = 1; j <= p; ++j)
    if (r(j) > t) {
      left = j;
      break;
    }
  // right is the first bin past the peak that has dropped below t, so it lies just outside the
  // plateau; it stays at the peak when the curve never drops that far.
  int right = p;
  for (int j = p; j <= n; ++j)
    if (r(j) < t) {
      right = j;
      break;
    }
  const float mid = static_cast<float>(left + right) / 2.0f;
  // lround takes halves upward here: left 3 and right 8 give 5.5, hence bin 6.
  const int k = static_cast<int>(std::lround(mid));
  return std::clamp(k, 1, n);
}

void freq_count4(const rt::Within& folder, std::span<const double> l, int nwf, std::string_view filename,
                 double ave_l, double& max_sm, double& max_90, double& max_gau, double mean, int element) {
  // Only the first nwf values count, and the clamp keeps a negative or too large nwf inside the
  // span.
  const int m = std::clamp(nwf, 0, static_cast<int>(l.size()));
  rt::Array1<double> dia;
  dia.allocate(m);
  double lo = 0, hi = 0;
  bool any = false;
  for (int i = 1; i <= m; ++i) {
    const double v = l[static_cast<std::size_t>(i - 1)];
    dia(i) = v;
    // NaN values are copied into dia but kept out of the range, as one taken as the first lo or hi
    // would never be replaced: every comparison with NaN is false.
    if (std::isnan(v)) continue;
    if (!any || v < lo) lo = v;
    if (!any || v > hi) hi = v;
    any = true;
  }
  const double width = any ? (hi - lo) / 40 : std::numeric_limits<double>::quiet_NaN();
  Histogram h;
  binsize1(dia, h.n, h.mbin, h.indf, width, 0, 40, h.lbin, h.hbin, 0.0, 0.0, 1);
  if (h.n == 0) {
    // Every value equal (or none): the plateau is that value.
    max_90 = any ? lo : std::numeric_limits<double>::quiet_NaN();
    rt::outln(" >> No frequency table " + std::string(filename));
    return;
  }
  const FrequencyRows rows = frequency_rows(h, m);
  const bool saved = save_table(folder, filename, frequency_table(h, rows, true));
  // max_90 is set before the result of the save is looked at, so the caller gets the plateau even
  // when the table could not be written.
  max_90 = h.lbin(plateau_bin(rows.relfreq));
  if (!saved) return;
  (void)gnuplot::gnuconfig882_bis(filename, ave_l, max_sm, max_90, max_gau, mean, element);
}

namespace {

// The summary and the binning question; the choice, or false at the end of
// input.
bool ask_binning_with_summary(const rt::Array1<double>& dia, int n, int& binning) {
  double lo = 0, hi = 0, sum = 0;
  bool first = true;
  for (double v : dia.flat()) {
    if (first || v < lo) lo = v;
    if (first || v > hi) hi = v;
    first = false;
    sum += v;
  }
  // Any answer other than 0 or 1 shows the whole summary again; binning is written only on a valid
  // one. The division by n relies on pick_data_file refusing a table without records.
  for (;;) {
    rt::outf(
        "(/,' Summary on data :',/,/,' Number of point  ',I15,/,' Minimum value is ',F15.8,/,"
        "' Maximum value is ',F15.8,/,' Average value is ',F15.8,/,/,' Range of value is',F15.8,/,/,"
        "' Binning method [0: Linear   1:Log scale] : ',$)",
        n, lo, hi, sum / n, hi - lo);
    int b = 0;
    const int st = rt::ask(b);
    if (st < 0) {
      rt::outln();
      return false;
    }
    if (st == 0 && (b == 0 || b == 1)) {
      binning = b;
      return true;
    }
  }
}

// Asks "Indicate Min and Max" until the maximum lies above the minimum.
bool ask_range(double& minrange, double& maxrange) {
  for (;;) {
    rt::outf("(/,' Indicate Min and Max ')");
    double a = 0, b = 0;
    const int st = rt::ask(a, b);
    if (st < 0) {
      rt::outln();
      return false;
    }
    // Equal limits are refused too, as they would give the caller a bin width of 0. The outputs
    // stay untouched until a pair is accepted.
    if (st == 0 && b > a) {
      minrange = a;
      maxrange = b;
      return true;
    }
  }
}

}  // namespace

void freq_count3(int ope_system, std::string_view /*kolva_direc*/) {
  rt::outf("(/,A,A)", " Calculate the frequency count from ", "an array of value");
  DataFile d;
  if (!pick_data_file(d)) return;
  // Indices are one below the entry numbers of the name table: fil[3] is entry 4, the distribution
  // table, and fil[5] is entry 6, the fit log.
  d.fil[3] = result_path(d, "Dist_");
  d.fil[5] = name_record("('./',A,'/stats/tmp/log_',A)", d.fil[0], d.fil[1]);
  int col = 0;
  if (!ask_column(d, col)) return;
  rt::Array2<double> t;
  // The column check runs only after a complete read, since it looks at t for every record.
  if (!read_records(d, t) || !no_negative_values(d, t, col)) return;
  const int n = d.n;
  rt::Array1<double> dia;
  dia.allocate(n);
  for (int i = 1; i <= n; ++i) dia(i) = t(i, col);
  t.release();

  int binning = 0;
  if (!ask_binning_with_summary(dia, n, binning)) return;
  int crit = 1, nbin = 0;
  double minrange = 0, maxrange = 0, bin1 = 1;
  if (binning == 0) {
    if (!ask_int("(/,' Auto min and max (Yes:1  No:0) ', $)", crit, [](int c) { return c == 0 || c == 1; })) return;
    if (crit == 0 && !ask_range(minrange, maxrange)) return;
    if (!ask_int("(/,' Number of Bin : ', $)", nbin, [](int b) { return b >= 1; })) return;
    // The width divides the binned range into nbin bins: the data's range,
    // or the typed one.
    double lo = dia(1), hi = dia(1);
    for (double v : dia.flat()) lo = std::min(lo, v), hi = std::max(hi, v);
    // A typed range of 2 to 12 with 5 bins gives a width of 2; the automatic range uses the
    // smallest and largest value of the column instead.
    bin1 = crit == 0 ? (maxrange - minrange) / nbin : (hi - lo) / nbin;
  } else {
    if (!ask_int("(/,' Number of Bin : ', $)", nbin, [](int b) { return b >= 1; })) return;
    // On the log scale the data range does not enter the width: binsize1 and the figure both get
    // 1, and crit stays 1.
    bin1 = 1;
  }

  Histogram h;
  binsize1(dia, h.n, h.mbin, h.indf, bin1, binning, nbin, h.lbin, h.hbin, minrange, maxrange, crit);
  if (h.n == 0) return;
  // Folders are made only after every question is answered and bins exist, so leaving earlier
  // creates none.
  if (!result_folders()) return;
  const FrequencyRows rows = frequency_rows(h, n);
  rt::outf("(/,A,/,A,/)", "    SUMMARY ON DISTRIBUTION ", " -----------------------------------");
  rt::outln(frequency_header);
  for (int j = 1; j <= h.n; ++j) {
    const std::size_t i = static_cast<std::size_t>(j - 1);
    rt::outf("(F10.3,2I8,3F10.4)", h.lbin(j), rows.count[i], rows.cumul[i], rows.relfreq[i], rows.numbfrac[i],
             rows.cumunumb[i]);
  }
  // A bin of no width (one log bin: the trapezoid over one edge) has no
  // frequency per unit: said with what gave it.
  if (const std::string line = frequency_not_finite(h, rows.relfreq, rows.numbfrac, binning, d.fil[1]);
      !line.empty())
    rt::outln(line);
  if (!save_table(tables_folder(), d.fil[3], frequency_table(h, rows, false))) return;
  // Clears the log of an earlier run before the figure is drawn under the same log path.
  remove_file(d.fil[5]);
  (void)gnuplot::gnuconfig882(d.fil, col, bin1, ope_system, binning);
}

}  // namespace metmod
