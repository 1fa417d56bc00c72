#include "multifile/kernels/zupelbox_daskor_ops.h"

#include <cmath>
#include <string>

#include "core/console.h"
#include "multifile/kernels/zupelbox_daskor_matrix.h"

namespace zupelbox {

int daskor_file_number(double v) {
  if (!(std::fabs(v) < 1.0e9)) return -1;  // also catches values that are not numbers
  return static_cast<int>(std::trunc(v));
}

namespace {

// " v" as the console shows a typed value.
std::string number(double v) {
  std::string t;
  append_number(t, v);
  return t;
}

// out = in + v or in * v over one run of lines (in and out do not overlap).
void offset_or_factor(std::span<const double> in, std::span<double> out, double v, bool factor) {
  const std::size_t n = in.size();
  const double* __restrict a = in.data();
  double* __restrict b = out.data();
  if (factor)
    for (std::size_t j = 0; j < n; ++j) b[j] = a[j] * v;
  else
    for (std::size_t j = 0; j < n; ++j) b[j] = a[j] + v;
}

// Codes 1 to 6.
void offsets_and_factors(const rt::Array3<double>& in, rt::Array3<double>& out, const rt::Array1<int>& nlinef,
                         int multi_n, int xaxis, int yaxis, double v, double file, int code) {
  const bool on_x = code == offset_x || code == offset_xy || code == factor_x || code == factor_xy;
  const bool on_y = code == offset_y || code == offset_xy || code == factor_y || code == factor_xy;
  const bool factor = code >= factor_x;
  const int target = daskor_file_number(file);
  for (int i = 1; i <= multi_n; ++i) {
    const int n = daskor_lines(nlinef, i);
    const bool hit = target == 0 || target == i;
    if (!hit) {
      daskor_copy_file(in, out, n, i);
      continue;
    }
    // The changed columns are computed from the input, the others copied.
    daskor_copy_file(in, out, n, i, on_x ? xaxis : 0, on_y ? yaxis : 0);
    if (on_x) offset_or_factor(daskor_column(in, n, xaxis, i), daskor_column(out, n, xaxis, i), v, factor);
    if (on_y && !(on_x && yaxis == xaxis))
      offset_or_factor(daskor_column(in, n, yaxis, i), daskor_column(out, n, yaxis, i), v, factor);
  }
}

// First line (1-based) of y passing the crossing test of slope s at level
// L, or 0.
int crossing_line(std::span<const double> y, double s, double level) {
  for (std::size_t j = 0; j < y.size(); ++j)
    if ((s == 1.0 && y[j] >= level) || (s == -1.0 && y[j] <= level)) return static_cast<int>(j) + 1;
  return 0;
}

// Code 7.
void sync_along_x(const rt::Array3<double>& in, rt::Array3<double>& out, const rt::Array1<int>& nlinef,
                  int multi_n, int xaxis, int yaxis, double s, double level, OperationReport* report) {
  daskor_copy_lines(in, out, nlinef, multi_n);
  if (multi_n < 1) return;
  // File 1 is the reference: its X and Y go over all lines of the matrix.
  const int nline = static_cast<int>(in.extent(1));
  for (int k : {xaxis, yaxis}) {
    auto src = daskor_column(in, nline, k, 1);
    auto dst = daskor_column(out, nline, k, 1);
    std::copy(src.begin(), src.end(), dst.begin());
  }
  if (s != 1.0 && s != -1.0) return;
  // The reference abscissa is file 1's first line at or above the level,
  // whatever the slope; each file, file 1 included, then moves its own
  // crossing (at or above the level rising, at or below it falling) there.
  const int n1 = daskor_lines(nlinef, 1);
  const int k1 = crossing_line(daskor_column(in, n1, yaxis, 1), 1.0, level);
  if (k1 == 0) {
    rt::outln(">> Sync X: file 1 never reaches the level" + number(level) + "; no file is moved");
    if (report != nullptr) report->reference_unreached = true;
    return;
  }
  const double x_ref = in(k1, xaxis, 1);
  for (int i = 1; i <= multi_n; ++i) {
    const int n = daskor_lines(nlinef, i);
    const int k = crossing_line(daskor_column(in, n, yaxis, i), s, level);
    if (k == 0) {
      rt::outln(">> Sync X: file " + std::to_string(i) + " never reaches the level" + number(level) +
                "; it is not moved");
      if (report != nullptr) report->unmoved.push_back(i);
      continue;
    }
    const double shift = in(k, xaxis, i) - x_ref;
    auto x = daskor_column(in, n, xaxis, i);
    auto o = daskor_column(out, n, xaxis, i);
    for (std::size_t j = 0; j < x.size(); ++j) o[j] = x[j] - shift;
  }
}

// Code 8.
void sync_along_y(const rt::Array3<double>& in, rt::Array3<double>& out, const rt::Array1<int>& nlinef,
                  int multi_n, int yaxis, int w, double file) {
  const int ref = daskor_file_number(file);
  if (ref < 1 || ref > multi_n) {
    daskor_copy_lines(in, out, nlinef, multi_n);
    rt::outln(">> Sync Y: file number" + number(file) + " names no loaded file; no file is moved");
    return;
  }
  if (w < 1 || w > in.extent(1)) {
    daskor_copy_lines(in, out, nlinef, multi_n);
    rt::outln(">> Sync Y: the onset line " + std::to_string(w) + " lies outside the data; no file is moved");
    return;
  }
  const double y_ref = in(w, yaxis, ref);
  for (int i = 1; i <= multi_n; ++i) {
    const int n = daskor_lines(nlinef, i);
    if (i == ref) {
      daskor_copy_file(in, out, n, i);
      continue;
    }
    daskor_copy_file(in, out, n, i, yaxis);
    offset_or_factor(daskor_column(in, n, yaxis, i), daskor_column(out, n, yaxis, i), y_ref - in(w, yaxis, i),
                     false);
  }
}

}  // namespace

void gnuplot_operation(const DaskorTables& t, const OperationOptions& o, rt::Array3<double>& ofmatrix,
                       OperationReport* report) {
  const rt::Array3<double>& fmatrix = t.fmatrix;
  switch (o.a_opera) {
    case offset_x:
    case offset_y:
    case offset_xy:
    case factor_x:
    case factor_y:
    case factor_xy:
      offsets_and_factors(fmatrix, ofmatrix, t.nlinef, t.multi_n, o.xaxis, o.yaxis, o.d_bc1_m3, o.d_bc2_m3,
                          o.a_opera);
      break;
    case sync_x:
      sync_along_x(fmatrix, ofmatrix, t.nlinef, t.multi_n, o.xaxis, o.yaxis, o.d_bc1_m3, o.d_bc2_m3, report);
      break;
    case sync_y: sync_along_y(fmatrix, ofmatrix, t.nlinef, t.multi_n, o.yaxis, o.wf1_m3, o.d_bc1_m3); break;
    default: daskor_copy_lines(fmatrix, ofmatrix, t.nlinef, t.multi_n);
  }
}

}  // namespace zupelbox
