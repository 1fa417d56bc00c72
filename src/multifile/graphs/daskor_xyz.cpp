// Plot XYZ of the multi-file window: X and Y of every shown file as points
// whose colour gives a third column on a colour bar beside the axis system,
// a row of the drawing frame with its colour axis.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/state_variables.h"
#include "multifile/daskor_graphs.h"

namespace daskor {

namespace sv = state_variables;

namespace {

// The rows of the window of every shown file into x1, y1, z1, the files' Z
// extremes, and, when the graph's range is automatic, its Z range from the
// shown files. A row whose X, Y and Z are all 0 after the first repeats the
// row before it (the zero lines that pad a shorter file). The Multiple Y mode
// reads nothing: an empty axis system.
int xyz_points(const FrameArgs& a) {
  const int rows = std::max(sv::twf_m3, 0);
  const int n = static_cast<int>(sv::x1.extent(2));
  rt::renew(sv::z1, rows, n);
  rt::renew(sv::tzmin, n);
  rt::renew(sv::tzmax, n);
  if (sv::nflow != 1 && sv::nflow != 2) return 0;
  const auto& m = sv::nflow == 1 ? sv::fmatrix : sv::flow_fmatrix;
  const int xc = (*a.xaxis_y)(1), yc = (*a.yaxis_y)(1), zc = a.zaxis;
  const double none = std::numeric_limits<double>::quiet_NaN();
  bool any = false;
  double lo = 0, hi = 0;
  const int files = std::min(sv::multi_n, n);
  for (int jj = 1; jj <= files; ++jj) {
    if (sv::i_wfil0(jj) != 1) continue;
    const bool file_in = m.allocated() && jj <= m.extent(3);
    auto value = [&](long line, int c) {
      return file_in && line >= 1 && line <= m.extent(1) && c >= 1 && c <= m.extent(2) ? m(line, c, jj) : none;
    };
    double z0 = INFINITY, z1 = -INFINITY;
    for (int ii = 1; ii <= rows; ++ii) {
      const long line = sv::wf1_m3 - 1 + ii;
      double x = value(line, xc), y = value(line, yc), z = value(line, zc);
      if (ii > 1 && x == 0.0 && y == 0.0 && z == 0.0) {
        x = sv::x1(ii - 1, jj), y = sv::y1(ii - 1, jj), z = sv::z1(ii - 1, jj);
      }
      sv::x1(ii, jj) = x, sv::y1(ii, jj) = y, sv::z1(ii, jj) = z;
      if (std::isfinite(z)) z0 = std::min(z0, z), z1 = std::max(z1, z);
    }
    sv::tzmin(jj) = z0, sv::tzmax(jj) = z1;
    if (!std::isfinite(z0)) continue;
    lo = any ? std::min(lo, z0) : z0;
    hi = any ? std::max(hi, z1) : z1;
    any = true;
  }
  // The colour scale follows the data on AUTO only: frozen on MANU and while
  // a zoom or value cursor is served.
  const int g = sv::graph_num;
  const bool automatic = sv::i_cursor == 0 && sv::i_cursor1 == 0 && sv::i_cursor2 != 2;
  if (automatic && any && g >= 1 && g <= 4) sv::zmin_xyz(g) = lo, sv::zmax_xyz(g) = hi;
  return files;
}

}  // namespace

const KindRow& xyz_kind() {
  static const KindRow row{"Plot XYZ", &sv::xmin_xyz, &sv::xmax_xyz, &sv::ymin_xyz, &sv::ymax_xyz, false, "", "",
                           "",         "",            true,          &sv::zmin_xyz, &sv::zmax_xyz};
  return row;
}

void plotxyz_gui(int xaxis, int yaxis, int zaxis, int imug, int plotm, int psize, int lwidth, int axtype) {
  rt::Fixed1<int, 4> xs, ys;
  xs.fill(xaxis);
  ys.fill(yaxis);
  draw_frame(xyz_kind(), FrameArgs{&xs, &ys, imug, plotm, psize, lwidth, axtype, zaxis}, xyz_points);
}

}  // namespace daskor
