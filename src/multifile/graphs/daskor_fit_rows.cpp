#include "multifile/graphs/daskor_fit_rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/constants.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "multifile/daskor_graph_rows.h"
#include "multifile/daskor_graphs.h"
#include "multifile/daskor_panel.h"
#include "multifile/files/daskor_load.h"
#include "multifile/kernels/zupelbox_daskor_fits.h"
#include "multifile/kernels/zupelbox_daskor_smoothing.h"
#include "shell/guibox_windows.h"

namespace daskor {

namespace sv = state_variables;

namespace {

using rt::kNaN;

// No box is shown while a graph is enlarged.
bool enlarged() { return sv::i_blo1 == 1 || sv::i_blo2 == 1 || sv::i_blo3 == 1 || sv::i_blo4 == 1; }

// The progress bar and the events of the window after each file of a kernel.
void file_done(int file, int files) {
  if (sv::id_progress != 0 && files > 0) kit::swgval(sv::id_progress, 100.0 * file / files);
  kit::poll();
}

// The axis-mode list and the X-range fields of graph k.
struct XRange {
  int *axis, *xmin, *xmax;
  std::string *c_xmin, *c_xmax;
};
XRange x_range(int k) {
  switch (k) {
    case 1:
      return {&sv::i_auto_axis1, &sv::i_auto_xmin1, &sv::i_auto_xmax1, &sv::c_auto_xmin1, &sv::c_auto_xmax1};
    case 2:
      return {&sv::i_auto_axis2, &sv::i_auto_xmin2, &sv::i_auto_xmax2, &sv::c_auto_xmin2, &sv::c_auto_xmax2};
    case 3:
      return {&sv::i_auto_axis3, &sv::i_auto_xmin3, &sv::i_auto_xmax3, &sv::c_auto_xmin3, &sv::c_auto_xmax3};
    default:
      return {&sv::i_auto_axis4, &sv::i_auto_xmin4, &sv::i_auto_xmax4, &sv::c_auto_xmin4, &sv::c_auto_xmax4};
  }
}

// The state's fit results (all ten entries) into the kernel's and back.
using FitSlots = std::array<rt::Fixed1<double, 10>*, 14>;
FitSlots state_slots() {
  return {&sv::d_a_v1,   &sv::d_a_v2,   &sv::d_a_v3,   &sv::d_a_v4,  &sv::d_a_ase1,
          &sv::d_a_ase2, &sv::d_a_ase3, &sv::d_a_ase4, &sv::d_a_pc1, &sv::d_a_pc2,
          &sv::d_a_pc3,  &sv::d_a_pc4,  &sv::d_rcs,    &sv::d_rms};
}
FitSlots result_slots(zupelbox::FitResults& r) {
  return {&r.d_a_v1,   &r.d_a_v2,  &r.d_a_v3,  &r.d_a_v4,  &r.d_a_ase1, &r.d_a_ase2, &r.d_a_ase3,
          &r.d_a_ase4, &r.d_a_pc1, &r.d_a_pc2, &r.d_a_pc3, &r.d_a_pc4,  &r.d_rcs,    &r.d_rms};
}

// The samples padded to `lines` lines: the samples first, the last one
// repeated to the end.
rt::Array3<double> padded(const rt::Array3<double>& g, int lines) {
  rt::Array3<double> p;
  const long n = g.extent(1), nc = g.extent(2), nf = g.extent(3);
  p.allocate(std::max(lines, 1), nc, nf);
  if (n < 1) return p;
  for (long f = 1; f <= nf; ++f)
    for (long c = 1; c <= nc; ++c)
      for (long i = 1; i <= lines; ++i) p(i, c, f) = g(std::min(i, n), c, f);
  return p;
}

// Names the files whose samples the smoothing left without a value.
void name_unsmoothed(int graph, int idd) {
  const auto& g = sv::gfmatrix;
  std::string names;
  for (int f = 1; f <= std::min<long>(sv::multi_n, g.extent(3)); ++f) {
    bool missing = false;
    for (long c = 1; c <= g.extent(2) && !missing; ++c)
      for (long i = 1; i <= g.extent(1) && !missing; ++i) missing = std::isnan(g(i, c, f));
    if (missing)
      names += (names.empty() ? " " : ", ") + std::to_string(f) + " " + std::string(rt::trim(sv::fname2(f)));
  }
  if (!names.empty())
    show_message(" Interpolate " + std::to_string(graph) + ": no interpolated points for file(s)" + names,
                 true, idd);
}

// Curves of the data window of every shown file from m (line, column,
// file) into x1, y1: a point after the first whose X and Y are both 0 takes
// the point before it (the zero lines of a shorter file).
void window_points(const rt::Array3<double>& m, int xc, int yc) {
  const int rows = static_cast<int>(sv::x1.extent(1));
  for (int jj = 1; jj <= std::min<long>(sv::multi_n, sv::x1.extent(2)); ++jj) {
    if (sv::i_wfil0(jj) != 1) continue;
    for (int ii = 1; ii <= rows; ++ii) {
      const long line = sv::wf1_m3 - 1 + ii;
      const bool in = m.allocated() && line >= 1 && line <= m.extent(1) && jj <= m.extent(3);
      sv::x1(ii, jj) = in && xc >= 1 && xc <= m.extent(2) ? m(line, xc, jj) : 0.0;
      sv::y1(ii, jj) = in && yc >= 1 && yc <= m.extent(2) ? m(line, yc, jj) : 0.0;
      if (ii > 1 && sv::x1(ii, jj) == 0.0 && sv::y1(ii, jj) == 0.0) {
        sv::x1(ii, jj) = sv::x1(ii - 1, jj);
        sv::y1(ii, jj) = sv::y1(ii - 1, jj);
      }
    }
  }
}

// Rows 1..n of columns xc, yc of every shown file of a curve matrix into
// sx1, sy1; what the matrix does not hold is NaN (not drawn).
void curve_samples(const rt::Array3<double>* m, int n, int xc, int yc) {
  rt::renew(sv::sx1, std::max(n, 0), std::max(sv::multi_n, 0));
  rt::renew(sv::sy1, std::max(n, 0), std::max(sv::multi_n, 0));
  for (int jj = 1; jj <= sv::multi_n; ++jj) {
    if (sv::i_wfil0(jj) != 1) continue;
    const bool file = m && m->allocated() && jj <= m->extent(3);
    for (int ii = 1; ii <= n; ++ii) {
      const bool row = file && ii <= m->extent(1);
      sv::sx1(ii, jj) = row && xc >= 1 && xc <= m->extent(2) ? (*m)(ii, xc, jj) : kNaN;
      sv::sy1(ii, jj) = row && yc >= 1 && yc <= m->extent(2) ? (*m)(ii, yc, jj) : kNaN;
    }
  }
}

std::string column_label(int c) {
  const auto& names = sv::name1c;
  if (!names.allocated() || c < 1 || c > names.extent(1) || names.extent(2) < 1) return std::string();
  return std::string(rt::trim(names(c, 1)));
}

// Copies column jj of a work array pair into a curve slot pair.
void into_slot(rt::Array1<double>& x, rt::Array1<double>& y, const rt::Array2<double>& wx,
               const rt::Array2<double>& wy, int jj) {
  const long n = wx.extent(1);
  x.allocate(n);
  y.allocate(n);
  for (long i = 1; i <= n; ++i) x(i) = wx(i, jj), y(i) = wy(i, jj);
}

// Graph g's own curves when they were computed from the data now loaded.
const rt::Array3<double>* own(const rt::Fixed1<rt::Array3<double>, 4>& m, const rt::Fixed1<int, 4>& load) {
  const int g = sv::graph_num;
  if (g < 1 || g > 4 || !m(g).allocated() || load(g) != sv::count_m3) return nullptr;
  return &m(g);
}

// Each graph's last fit and the load it was made of (load_serial).
struct GraphFit {
  zupelbox::FitCurve curve;
  long load = -1;
};
std::array<GraphFit, 4> g_fits;

const KindRow& fit_kind() {
  static const KindRow row{"Fitting", &sv::xmin_fi, &sv::xmax_fi, &sv::ymin_fi, &sv::ymax_fi, false};
  return row;
}
const KindRow& smooth_kind() {
  static const KindRow row{"Interpolate", &sv::xmin_sm, &sv::xmax_sm, &sv::ymin_sm, &sv::ymax_sm, false};
  return row;
}

}  // namespace

const zupelbox::FitCurve* graph_fit(int graph) {
  if (graph < 1 || graph > 4) return nullptr;
  const GraphFit& f = g_fits[static_cast<size_t>(graph - 1)];
  return f.load >= 0 && f.load == load_serial() ? &f.curve : nullptr;
}

// ---------------------------------------------------------------- messages

std::string fit_message(const rt::Fixed1<int, 10>& error2, std::string_view folder, bool saved) {
  const std::string file = std::string(rt::trim(folder)) + "/fitting_parameters.txt";
  const std::string not_saved = "?? The parameters could not be saved in||" + file;
  bool failed = false;
  for (int i = 1; i <= 10; ++i) failed = failed || error2(i) != 0;
  if (!failed)
    return saved ? "SUCCESS: All fitting parameters were found and saved in||" + file
                 : "All fitting parameters were found.||" + not_saved;
  std::string s = "ERROR: Fit could not converge for dataset # ";
  for (int i = 1; i <= 10; ++i) s += error2(i) == 0 ? "    " : one_record(rt::fmt("(I4)", error2(i)));
  return s + " ||" + "SOLUTION 1 : Adjust initial values for fit parameters.|" +
         "SOLUTION 2 : Use cursors to adjust the range of " + "data to fit ||" +
         (saved ? "Parameters are saved in " + file : not_saved);
}

std::string bounds_message(int i_cursor2, int wf1, int wf, double xmin, double xmax) {
  auto i9 = [](int v) { return one_record(rt::fmt("(I9)", v)); };
  auto e15 = [](double v) { return one_record(rt::fmt("(E15.8)", v)); };
  std::string s = std::string("INTERPOLATION: ||") + "The bound for interpolation are set as follow: |||" +
                  "AXIS:AUTO mode: Auto set by the two windowing bars||" + "X minimum is X value at line " +
                  i9(wf1) + "|" + "X maximum is X value at line " + i9(wf) + "|||" +
                  "AXIS:MANUAL mode: User input from the X axis scaling ||" + "X minimum is " + e15(xmin) +
                  "|" + "X maximum is " + e15(xmax) + "|||";
  if (i_cursor2 == 2)
    return s + "(ATTENTION: Interpolation with AXIS:MANUAL option " +
           "is only applicable in cspline and acspline mode.)||" + "-------------------------------------|" +
           "MODE IS CURRENTLY SET TO AXIS:MANUAL |" + "-------------------------------------|";
  return s + "-------------------------------------|" + "MODE IS CURRENTLY SET TO AXIS:AUTO |" +
         "-------------------------------------|";
}

std::string factor_message(int factor) {
  return std::string("INFORMATION: ||") + "In Continuous mode, the interpolation factor selected " +
         "must be equal or lower than the total number of lines " +
         "present in the file.|The factor is automatically" + " changed to " +
         one_record(rt::fmt("(I9)", factor)) + "| ";
}

// ---------------------------------------------------------------- Fitting block

void fit_case(int graph) {
  if (sv::nflow != 1 || graph < 1 || graph > 4) return;
  const GraphRow& g = graph_rows()[static_cast<size_t>(graph - 1)];
  if (sv::countfit > 0) {
    sv::c_fit_metn.clear();
    for (auto* a : {&sv::d_a_v1, &sv::d_a_v2, &sv::d_a_v3, &sv::d_a_v4, &sv::d_a_ase1, &sv::d_a_ase2,
                    &sv::d_a_ase3, &sv::d_a_ase4, &sv::d_rms, &sv::d_rcs})
      a->fill(0.0);
    sv::i_ndf.fill(0);
  }
  const int n = std::max(*g.intfac, 0);
  rt::renew(sv::hfmatrix, n, std::max(sv::nc_m3, 1), std::max(sv::multi_n, 1));
  ++sv::countfit;
  sv::error2.fill(0);

  zupelbox::FitResults r;
  const FitSlots from = state_slots(), to = result_slots(r);
  for (size_t k = 0; k < from.size(); ++k) *to[k] = *from[k];
  r.i_ndf = sv::i_ndf;
  r.error2 = sv::error2;
  const zupelbox::FitOptions options{.xaxis = *g.xaxis,
                                     .yaxis = *g.yaxis,
                                     .wf1 = sv::wf1_m3,
                                     .wf = sv::wf_m3,
                                     .d_c1 = *g.d_c[0],
                                     .d_c2 = *g.d_c[1],
                                     .d_c3 = *g.d_c[2],
                                     .d_c4 = *g.d_c[3],
                                     .reglin = *g.reglin,
                                     .intfac = n,
                                     .countfit = sv::countfit,
                                     .jname = sv::jname(4),
                                     .progress = file_done};
  zupelbox::gnuplot_fitting(tables(sv::fmatrix), options, sv::hfmatrix, r);
  // The graph's own fit, which its EXPORT writes (the shared results hold
  // the last Fitting graph's).
  g_fits[static_cast<size_t>(graph - 1)] = {zupelbox::fit_curve(options, r, sv::multi_n), load_serial()};
  for (size_t k = 0; k < from.size(); ++k) *from[k] = *to[k];
  sv::i_ndf = r.i_ndf;
  sv::error2 = r.error2;
  // The graph's own curves; a file whose fit failed has none to draw.
  auto& curves = sv::hfmatrix_g(graph);
  curves = sv::hfmatrix;
  for (int f = 1; f <= std::min<long>(sv::multi_n, std::min<long>(10, curves.extent(3))); ++f)
    if (sv::error2(f) != 0)
      for (long c = 1; c <= curves.extent(2); ++c)
        for (long i = 1; i <= curves.extent(1); ++i) curves(i, c, f) = kNaN;
  sv::hfmatrix_load(graph) = sv::count_m3;

  if (!enlarged()) {
    sv::cmes_m3 = rt::cut(fit_message(sv::error2, sv::jname(4), r.parameters_written), 1000);
    guibox::message(sv::cmes_m3);
  }
  if (n < sv::nline) put_slice(graph, sv::hfmatrix);
}

// ---------------------------------------------------------------- Interpolate block

void interpolate_case(int graph) {
  if ((sv::nflow != 1 && sv::nflow != 2) || graph < 1 || graph > 4) return;
  const GraphRow& g = graph_rows()[static_cast<size_t>(graph - 1)];
  const XRange w = x_range(graph);
  sv::i_cursor2 = kit::gwglis(*w.axis);
  *w.c_xmin = rt::pad(kit::gwgtxt(*w.xmin), 12);
  *w.c_xmax = rt::pad(kit::gwgtxt(*w.xmax), 12);
  // A bound that is not one finite number (blank, "1 2", "nan") is not
  // taken: the bound in force is the one the box tells and the run uses.
  (void)rt::read_one_number(*w.c_xmin, sv::d_auto_xmin(graph));
  (void)rt::read_one_number(*w.c_xmax, sv::d_auto_xmax(graph));

  int& factor = *g.intfac;
  if (factor >= sv::nline && sv::nflow == 2) {
    // One line (nline 1) still leaves one point.
    factor = std::max(sv::nline - 1, 1);
    if (!enlarged()) {
      sv::cmes5_m3 = rt::cut(factor_message(factor), 1000);
      guibox::message(sv::cmes5_m3);
    }
  }
  const int n = std::max(factor, 1);
  // Samples the smoothing does not reach stay NaN: not drawn, never 0.
  rt::renew(sv::gfmatrix, n, std::max(sv::nc_m3, 1), std::max(sv::multi_n, 1));
  sv::gfmatrix.fill(kNaN);
  if (!enlarged()) {
    sv::cmes5_m3 = rt::cut(
        bounds_message(sv::i_cursor2, sv::wf1_m3, sv::wf_m3, sv::d_auto_xmin(graph), sv::d_auto_xmax(graph)),
        1000);
    guibox::message(sv::cmes5_m3);
  }
  const zupelbox::SmoothingOptions o{.intfac = n,
                                     .xaxis = *g.xaxis,
                                     .wf1 = sv::wf1_m3,
                                     .wf = sv::wf_m3,
                                     .fitmod = *g.fitm,
                                     .xmin_xy = sv::d_auto_xmin(graph),
                                     .xmax_xy = sv::d_auto_xmax(graph),
                                     .i_cursor2 = sv::i_cursor2,
                                     .progress = file_done};
  if (sv::nflow == 1) {
    zupelbox::gnuplot_smoothing(tables(sv::fmatrix), o, sv::gfmatrix);
    if (n < sv::nline) {
      put_slice(graph, padded(sv::gfmatrix, sv::nline));
    } else {
      recreate_store(n);
      sv::interalloc = 1;
      put_slice(graph, sv::gfmatrix);
    }
  } else {
    rt::Array3<double> slice;
    result_block(graph, [&](const rt::Array3<double>& in) -> const rt::Array3<double>& {
      zupelbox::gnuplot_smoothing(tables(in), o, sv::gfmatrix);
      slice = padded(sv::gfmatrix, sv::nline);
      return slice;
    });
  }
  sv::gfmatrix_g(graph) = sv::gfmatrix;
  sv::gfmatrix_load(graph) = sv::count_m3;
  name_unsmoothed(graph, 0);
}

// ---------------------------------------------------------------- drawings

void checkallocstx(int) {
  for (int k = 1; k <= 10; ++k) {
    sv::stx(k).release();
    sv::sty(k).release();
  }
}

void plot_gnu_fit(int xaxis, int yaxis, int imug, int plotm, int psize, int lwidth, int intfac, int axtype) {
  rt::Fixed1<int, 4> xs, ys;
  xs.fill(xaxis);
  ys.fill(yaxis);
  // The graph's own fit, with the number of points it was computed with
  // (the factor list may have changed since).
  const rt::Array3<double>* fit = own(sv::hfmatrix_g, sv::hfmatrix_load);
  const int points = fit ? static_cast<int>(fit->extent(1)) : std::max(intfac, 0);
  FrameLook look;
  look.x11_font = true;
  look.wide_digits = -2;
  look.x_label = column_label(xaxis);
  look.y_label = "Fit ( " + column_label(yaxis) + " )";
  const CurveFill fill = [&](const FrameArgs&) {
    curve_samples(sv::nflow == 3 ? nullptr : fit, points, xaxis, yaxis);
    if (sv::nflow != 1 && sv::nflow != 2) return 0;
    window_points(sv::nflow == 1 ? sv::fmatrix : sv::flow_fmatrix, xaxis, yaxis);
    return sv::multi_n;
  };
  look.draw_curve = [&](int jj, const FrameArgs& a) {
    kit::setrgb(sv::pr(jj), sv::pg(jj), sv::pb(jj));
    const bool bars = a.plotm == 3 || a.plotm == 6;
    if (a.plotm == 1 || a.plotm == 4) {
      kit::incmrk(0);
      kit::thkcrv(2 * a.lwidth);
    } else if (a.plotm == 2 || a.plotm == 5) {
      kit::incmrk(-1);
      kit::marker(sv::point_aspect(jj));
      kit::hsymbl(10 * a.psize);
    } else if (bars) {
      static const char* kTypes[4] = {"VERT", "HORI", "3DVERT", "3DHORI"};
      if (a.lwidth >= 8 && a.lwidth <= 11) {
        sv::c_lwidth = kTypes[a.lwidth - 8];
        kit::bartyp(sv::c_lwidth);
      }
      kit::chnbar("NONE");
      kit::barwth(a.psize / 10.0);
    }
    checkalloctx(0);
    checkallocstx(0);
    if (jj > 10) return;
    into_slot(sv::tx(jj), sv::ty(jj), sv::x1, sv::y1, jj);
    into_slot(sv::stx(jj), sv::sty(jj), sv::sx1, sv::sy1, jj);
    const int rows = static_cast<int>(sv::tx(jj).extent(1));
    if (bars) kit::bars(sv::tx(jj).data(), sv::zero.data(), sv::ty(jj).data(), rows);
    else kit::curve(sv::tx(jj).data(), sv::ty(jj).data(), rows);
    // The fitted curve: a red line through all points but the last.
    kit::setrgb(sv::pr(12), sv::pg(12), sv::pb(12));
    kit::incmrk(0);
    kit::marker(sv::point_aspect(jj));
    kit::hsymbl(10 * a.psize);
    kit::curve(sv::stx(jj).data(), sv::sty(jj).data(), static_cast<int>(sv::stx(jj).extent(1)) - 1);
  };
  draw_frame(fit_kind(), FrameArgs{&xs, &ys, imug, plotm, psize, lwidth, axtype}, fill, look);
}

void plot_smooth(int xaxis, int yaxis, int imug, int plotm, int psize, int lwidth, int& intfac2, int axtype) {
  rt::Fixed1<int, 4> xs, ys;
  xs.fill(xaxis);
  ys.fill(yaxis);
  // P1: the samples of the graph's own result (Individual) or of its stage
  // (Continuous, every row of it); their count becomes the graph's factor.
  const rt::Array3<double>* samples = nullptr;
  if (sv::nflow == 1) samples = own(sv::gfmatrix_g, sv::gfmatrix_load);
  else if (sv::nflow == 2 && sv::flow_fmatrix.allocated()) samples = &sv::flow_fmatrix;
  const int n = samples ? static_cast<int>(samples->extent(1)) : 0;
  if (samples) intfac2 = n;
  FrameLook look;
  look.x11_font = true;
  look.caption_x = 2300;
  look.caption = one_record(rt::fmt("('Interp.',1I7)", intfac2));
  look.x_label = "Interpol ( " + column_label(xaxis) + " )";
  look.y_label = "Interpol ( " + column_label(yaxis) + " )";
  const CurveFill fill = [&](const FrameArgs&) {
    curve_samples(samples, n, xaxis, yaxis);
    if (sv::nflow != 1 && sv::nflow != 2) return 0;
    window_points(sv::nflow == 1 ? sv::fmatrix : sv::flow_fmatrix1, xaxis, yaxis);
    return sv::multi_n;
  };
  look.draw_curve = [&](int jj, const FrameArgs& a) {
    checkalloctx(0);
    checkallocstx(0);
    if (jj > 10) return;
    into_slot(sv::stx(jj), sv::sty(jj), sv::x1, sv::y1, jj);
    into_slot(sv::tx(jj), sv::ty(jj), sv::sx1, sv::sy1, jj);
    // The measured points: grey symbols of the file's shape, whatever the style.
    kit::setrgb(sv::pr(11), sv::pg(11), sv::pb(11));
    kit::incmrk(-1);
    kit::marker(sv::point_aspect(jj));
    kit::hsymbl(10 * a.psize);
    kit::curve(sv::stx(jj).data(), sv::sty(jj).data(), static_cast<int>(sv::stx(jj).extent(1)));
    // The curve in the file's colour: a line, or symbols (Scatter and Bars:
    // this graph draws no bars).
    kit::setrgb(sv::pr(jj), sv::pg(jj), sv::pb(jj));
    if (a.plotm == 1 || a.plotm == 4) {
      kit::incmrk(0);
      kit::thkcrv(2 * a.lwidth);
    } else if (a.plotm == 2 || a.plotm == 5) {
      kit::incmrk(-1);
      kit::marker(sv::point_aspect(jj));
      kit::hsymbl(10 * a.psize);
    }
    kit::curve(sv::tx(jj).data(), sv::ty(jj).data(), static_cast<int>(sv::tx(jj).extent(1)));
  };
  draw_frame(smooth_kind(), FrameArgs{&xs, &ys, imug, plotm, psize, lwidth, axtype}, fill, look);
}

}  // namespace daskor
