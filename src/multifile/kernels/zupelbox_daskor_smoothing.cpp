/*
 * Smooths every column of every loaded file, either as a moving average or as curves drawn by
 * gnuplot. smoothnfiles2 works wholly in memory: it hands each column to running_mean, which
 * writes straight into the caller's table. gnuplot_smoothing goes through disk: a file's lines are
 * written to a scratch table, one gnuplot run makes a table per column, and read_samples copies
 * these into the result. The table names are the same for each file, so files must be handled one
 * after another, and the names are removed only after the last one.
 */
#include "multifile/kernels/zupelbox_daskor_smoothing.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/console.h"
#include "multifile/kernels/zupelbox_daskor_matrix.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_tables.h"

namespace zupelbox {

namespace fs = std::filesystem;

// Slides the window by adding the value that enters and subtracting the one that leaves. With v =
// 1, 2, 3, 4 and sf = 2 the sum s goes 3, 5, 7 and f receives 1.5, 2.5, 3.5.
void running_mean(std::span<const double> v, int sf, std::span<double> f) {
  // Must come before m is computed: the sizes are unsigned, so a run shorter than the window would
  // wrap to a huge count. f is left as it was.
  if (sf < 1 || v.size() < static_cast<std::size_t>(sf)) return;
  const std::size_t w = static_cast<std::size_t>(sf);
  const std::size_t m = v.size() - w + 1;
  const double* p = v.data();
  double* o = f.data();
  const double rsf = 1.0 / sf;
  // The window sum in the order mathbox::smooth adds it.
  auto fresh = [&](std::size_t j) {
    double s = 0.0;
    for (std::size_t k = j; k < j + w; ++k) s += p[k];
    return s;
  };
  double s = fresh(0);
  o[0] = s * rsf;
  for (std::size_t j = 1; j < m; ++j) {
    // A NaN or infinity cannot be subtracted out of s again, so without the finite test one such
    // value would spoil the means of later windows that no longer contain it.
    if (j % running_mean_resum == 0 || !std::isfinite(s)) s = fresh(j);
    else s += p[j + w - 1] - p[j - 1];
    o[j] = s * rsf;
  }
}

void smoothnfiles2(const DaskorTables& t, const AverageOptions& o, rt::Array3<double>& sfmatrix,
                   rt::Array1<int>& snlinef) {
  const rt::Array3<double>& fmatrix = t.fmatrix;
  const rt::Array1<int>& nlinef = t.nlinef;
  const int sf = o.sf;
  if (sf < 1) rt::outln(">> Adj. Aver.: the averaging factor must be at least 1; nothing is averaged");
  for (int i = 1; i <= t.multi_n; ++i) {
    const int n = daskor_lines(nlinef, i);
    // Stored even when not positive: 10 lines with sf = 4 give 7, but 3 lines with sf = 5 give -1,
    // so readers must test for <= 0.
    snlinef(i) = sf < 1 ? 0 : nlinef(i) - sf + 1;
    const int m = snlinef(i);
    if (m <= 0) continue;
    for (int k = 1; k <= t.nc_m3; ++k)
      running_mean(daskor_column(fmatrix, n, k, i), sf, daskor_column(sfmatrix, m, k, i));
  }
}

namespace {

// Indexed by fitmod - 1, so the order must follow the kind numbers.
constexpr std::string_view kinds[] = {"acsplines", "csplines", "bezier", "sbezier"};

// Samples 1..intfac of one table into gfmatrix; false when the table does
// not hold them.
bool read_samples(const std::string& name, rt::Array3<double>& g, int intfac, int xaxis, int k, int i) {
  const gnuplot::Table t = gnuplot::read_table(name);
  // All checks come before the first write, so a rejected table changes nothing in g. Points
  // beyond intfac are ignored.
  if (t.status != 0 || t.blocks.empty() || t.blocks.front().size() < static_cast<std::size_t>(intfac))
    return false;
  const auto& pts = t.blocks.front();
  for (const auto& p : pts)
    if (p.values.size() < 2) return false;
  for (int j = 1; j <= intfac; ++j) {
    const auto& p = pts[static_cast<std::size_t>(j - 1)];
    // The abscissa goes first: when k equals xaxis both writes hit the same cell and the curve
    // value stays, until a later column's table replaces it.
    g(j, xaxis, i) = p.x();
    g(j, k, i) = p.y();
  }
  return true;
}

}  // namespace

void gnuplot_smoothing(const DaskorTables& t, const SmoothingOptions& o, rt::Array3<double>& gfmatrix) {
  const int nc_m3 = t.nc_m3, fitmod = o.fitmod, xaxis = o.xaxis, intfac = o.intfac;
  if (fitmod < 1 || fitmod > 4) {
    rt::outln(">> Interpolate: smoothing kind " + std::to_string(fitmod) + " is not one of 1 to 4");
    return;
  }
  std::vector<std::string> names;
  for (int k = 1; k <= nc_m3; ++k)
    names.push_back(std::string(daskor_smoothing_table_folder) + "temp_" + std::to_string(k) + ".txt");
  for (int i = 1; i <= t.multi_n; ++i) {
    const int n = daskor_lines(t.nlinef, i);
    bool ok = daskor_write_scratch(t.fmatrix, n, i);
    if (ok) {
      // A failed run leaves no table (gnuconfig93 removes them first), which
      // the reading below reports.
      (void)gnuplot::gnuconfig93(names, nc_m3, xaxis, o.wf1, o.wf, intfac, kinds[fitmod - 1], fitmod,
                                 o.xmin_xy, o.xmax_xy, o.i_cursor2);
      // Stops at the first column that fails; columns already read keep their new samples.
      for (int k = 1; ok && k <= nc_m3; ++k)
        ok = read_samples(names[static_cast<std::size_t>(k - 1)], gfmatrix, intfac, xaxis, k, i);
    }
    if (!ok) rt::outl("PROBLEM DURING GNUPLOT SMOOTHING");
    if (o.progress) o.progress(i, t.multi_n);
  }
  std::error_code ec;
  // The error_code form does not throw, so a table that was never made does not stop the removal
  // of the others.
  for (const auto& name : names) fs::remove(name, ec);
}

}  // namespace zupelbox
