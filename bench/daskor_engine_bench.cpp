// Speed of the multi-file window's derived results: 10 tables of 100,000
// lines and 4 columns; graphs 1 to 4 on Adj. Aver. (factor 50), Derivate
// (step 4), Integrate (step 4) and Operations (Factor Y), the calculation run
// of an UPDATE against the four kernel calls on the same matrices in the same
// process (target: at most 1.3 times), and the whole UPDATE with the four
// graphs drawn; then Plot XYZ of the 10 x 100,000 points in a 518 x 366 draw
// widget against a bare graf3 and curve3 of the same points (targets: at most
// 30 ms and at most 1.3 times).
#include <cstdio>
#include <vector>

#include "bench_timing.h"
#include "core/clock.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "multifile/daskor_graphs.h"
#include "multifile/kernels/zupelbox_daskor_calculus.h"
#include "multifile/kernels/zupelbox_daskor_ops.h"
#include "multifile/kernels/zupelbox_daskor_smoothing.h"
#include "shell/guibox_windows.h"

namespace {

namespace sv = state_variables;

constexpr int kFiles = 10;
constexpr int kLines = 100000;
constexpr int kColumns = 4;

using bench::best_of;

rt::Array3<double> s_out, d_out, i_out, o_out;
rt::Array1<int> s_lines;

void bare_kernels() {
  const zupelbox::DaskorTables t{sv::fmatrix, sv::nlinef, kFiles, kColumns};
  zupelbox::smoothnfiles2(t, {50, 0}, s_out, s_lines);
  zupelbox::derivative(t, {4, 1, 2, 0}, d_out);
  zupelbox::integrate(t, {4, 1, 2, 0}, i_out);
  zupelbox::gnuplot_operation(t, {.xaxis = 1, .yaxis = 2, .wf1_m3 = 1, .wf_m3 = kLines, .d_bc1_m3 = 2,
                                  .d_bc2_m3 = 0, .a_opera = zupelbox::factor_y},
                              o_out);
}

void bare_xyz(int draw) {
  static std::vector<double> x(kLines), y(kLines), z(kLines);
  kit::setxid(draw, "WIDGET");
  kit::disini();
  kit::erase();
  kit::axslen(2050, 1650);
  kit::axspos(500, 1850);
  const int g = 1;
  kit::graf3(sv::xmin_xyz(g), sv::xmax_xyz(g), sv::xmin_xyz(g), 0.25 * (sv::xmax_xyz(g) - sv::xmin_xyz(g)),
             sv::ymin_xyz(g), sv::ymax_xyz(g), sv::ymin_xyz(g), 0.25 * (sv::ymax_xyz(g) - sv::ymin_xyz(g)),
             sv::zmin_xyz(g), sv::zmax_xyz(g), sv::zmin_xyz(g), 0.25 * (sv::zmax_xyz(g) - sv::zmin_xyz(g)));
  for (int f = 1; f <= kFiles; ++f) {
    for (int i = 0; i < kLines; ++i)
      x[i] = sv::fmatrix(i + 1, 1, f), y[i] = sv::fmatrix(i + 1, 2, f), z[i] = sv::fmatrix(i + 1, 3, f);
    kit::curve3(x.data(), y.data(), z.data(), kLines);
  }
  kit::disfin();
}

}  // namespace

int main() {
  kit::use_headless(true);
  rt::set_screen_size({1920, 1080});
  sv::i_nx = 1920, sv::i_ny = 1079;
  guibox::set_palette(240.0);
  for (int k = 1; k <= 10; ++k) sv::pr(k) = 0.1 * k, sv::pg(k) = 0.5, sv::pb(k) = 1 - 0.1 * k;
  sv::i_round = 1;
  sv::multi_n = kFiles, sv::nc_m3 = kColumns, sv::nline = kLines, sv::nflow = 1, sv::count_m3 = 1;
  sv::fmatrix.release();
  sv::fmatrix.allocate(kLines, kColumns, kFiles);
  for (int f = 1; f <= kFiles; ++f)
    for (int j = 1; j <= kLines; ++j)
      for (int c = 1; c <= kColumns; ++c)
        sv::fmatrix(j, c, f) = c == 1 ? j : c == 3 ? 900.0 - 0.007 * j + f : (j % 977) * c + 40.0 * f;
  sv::nlinef.release();
  sv::nlinef.allocate(kFiles);
  sv::nlinef.fill(kLines);
  for (rt::Array3<double>* a : {&s_out, &d_out, &i_out, &o_out}) a->allocate(kLines, kColumns, kFiles);
  s_lines.allocate(kFiles);
  sv::i_wfil0.fill(1);
  const int form = kit::wgini("FORM");
  kit::swgsiz(518, 366);
  int* draws[4] = {&sv::imug1, &sv::imug2, &sv::imug3, &sv::imug4};
  for (int* d : draws) *d = kit::wgdraw(form);
  sv::id3_wf = kit::wgscl(form, "", 0, 100, 100, 0);
  sv::id3_wf1 = kit::wgscl(form, "", 0, 100, 0, 0);
  for (int* a : {&sv::a_xaxis, &sv::b_xaxis, &sv::c_xaxis, &sv::d_xaxis}) *a = 1;
  for (int* a : {&sv::a_yaxis, &sv::b_yaxis, &sv::c_yaxis, &sv::d_yaxis}) *a = 2;
  for (int* a : {&sv::a_zaxis, &sv::b_zaxis, &sv::c_zaxis, &sv::d_zaxis}) *a = 3;
  for (int* t : {&sv::a_type, &sv::b_type, &sv::c_type, &sv::d_type}) *t = 1;
  for (int* s : {&sv::a_size, &sv::b_size, &sv::c_size, &sv::d_size}) *s = 1;
  for (int* w : {&sv::a_width, &sv::b_width, &sv::c_width, &sv::d_width}) *w = 1;
  for (int* p : {&sv::a_plotm, &sv::b_plotm, &sv::c_plotm, &sv::d_plotm}) *p = 1;
  sv::a_method = 4, sv::a_mafac = 50;
  sv::b_method = 7, sv::b_difac = 4;
  sv::c_method = 8, sv::c_difac = 4;
  sv::d_method = 11, sv::d_opera = 5, sv::d_bc13_m3 = 2, sv::d_bc14_m3 = 0;
  sv::wf1_m3 = 1, sv::wf_m3 = kLines;
  sv::igoto = 0;
  daskor::apply_method(0);  // the result matrices and the store get their shapes

  const double run = best_of(5, [] {
    sv::igoto = 0;
    daskor::apply_method(0);
  });
  const double kernels = best_of(5, bare_kernels);
  std::printf("calculation run (4 graphs)  %7.2f ms   four kernel calls %7.2f ms   ratio %5.2f\n", run * 1e3,
              kernels * 1e3, run / kernels);
  const double update = best_of(3, [] {
    sv::igoto = 0;
    daskor::apply_method(0);
    for (int g = 1; g <= 4; ++g) daskor::sub_doplot3(g, 0);
  });
  std::printf("run and four graphs drawn   %7.2f ms   ratio to the kernels %5.2f\n", update * 1e3,
              update / kernels);

  // Plot XYZ on graph 1: temperature as Z.
  sv::a_method = 3;
  sv::graph_num = 1;
  sv::twf_m3 = kLines;
  daskor::plotxyz_gui(1, 2, 3, sv::imug1, 2, 1, 1, 1);
  const double xyz = best_of(5, [] { daskor::plotxyz_gui(1, 2, 3, sv::imug1, 2, 1, 1, 1); });
  const double bare = best_of(5, [] { bare_xyz(sv::imug1); });
  std::printf("Plot XYZ 10 x 100,000 points %7.2f ms   bare graf3 + curve3 %7.2f ms   ratio %5.2f\n", xyz * 1e3,
              bare * 1e3, xyz / bare);
  return 0;
}
