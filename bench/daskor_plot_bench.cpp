// Speed of the multi-file window's graph drawing: 10 tables of 100,000 lines
// and 4 columns, graph 1 on Plot XY in a 518 x 366 draw widget, styles Line,
// Scatter-Grid and Bars, against the bare kit in the same process drawing the
// same curves into the same widget (disini, the axis system, ten curves,
// disfin); then a scale move: the refresh of all four graphs on Plot XY
// (the redraw without its panel read-out). Targets: each style at most 30 ms
// and at most 1.3 times the bare kit; four graphs at most 120 ms.
#include <cstdio>
#include <vector>

#include "bench_timing.h"
#include "core/clock.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "multifile/daskor_graphs.h"
#include "shell/guibox_windows.h"

namespace {

namespace sv = state_variables;

constexpr int kFiles = 10;
constexpr int kLines = 100000;
constexpr int kColumns = 4;

using bench::best_of;

void bare_kit(int draw, int style) {
  static std::vector<double> x(kLines), y(kLines), zero(kLines, 0.0);
  kit::setxid(draw, "WIDGET");
  kit::disini();
  kit::erase();
  kit::axslen(2200, 1750);
  kit::axspos(500, 1850);
  kit::graf(sv::xmin_xy(1), sv::xmax_xy(1), sv::xmin_xy(1), 0.25 * (sv::xmax_xy(1) - sv::xmin_xy(1)),
            sv::ymin_xy(1), sv::ymax_xy(1), sv::ymin_xy(1), 0.25 * (sv::ymax_xy(1) - sv::ymin_xy(1)));
  for (int f = 1; f <= kFiles; ++f) {
    for (int i = 0; i < kLines; ++i) x[i] = sv::fmatrix(i + 1, 1, f), y[i] = sv::fmatrix(i + 1, 2, f);
    kit::setrgb(sv::pr(f), sv::pg(f), sv::pb(f));
    if (style == 2 || style == 5) kit::incmrk(-1), kit::marker(sv::point_aspect(f)), kit::hsymbl(10);
    else kit::incmrk(0), kit::thkcrv(2);
    if (style == 3) kit::bars(x.data(), zero.data(), y.data(), kLines);
    else kit::curve(x.data(), y.data(), kLines);
  }
  if (style >= 4) kit::dashl(), kit::grid(1, 1);
  kit::disfin();
}

}  // namespace

int main() {
  kit::use_headless(true);
  rt::set_screen_size({1920, 1080});
  sv::i_nx = 1920, sv::i_ny = 1079;
  guibox::set_palette(240.0);
  // The curve palette and symbols of the window's start values.
  const int rgb[10][3] = {{40, 40, 40},   {255, 85, 85}, {85, 85, 255}, {0, 170, 0},    {255, 85, 255},
                          {85, 255, 255}, {170, 85, 0},  {85, 255, 85}, {255, 165, 0}, {0, 0, 170}};
  const int symbols[10] = {15, 0, 2, 6, 5, 3, 4, 16, 20, 21};
  for (int k = 1; k <= 10; ++k) {
    sv::pr(k) = rgb[k - 1][0] / 255.0, sv::pg(k) = rgb[k - 1][1] / 255.0, sv::pb(k) = rgb[k - 1][2] / 255.0;
    sv::point_aspect(k) = symbols[k - 1];
  }
  sv::i_round = 1;
  sv::multi_n = kFiles, sv::nc_m3 = kColumns, sv::nline = kLines, sv::nflow = 1, sv::count_m3 = 1;
  sv::fmatrix.release();
  sv::fmatrix.allocate(kLines, kColumns, kFiles);
  for (int f = 1; f <= kFiles; ++f)
    for (int j = 1; j <= kLines; ++j)
      for (int c = 1; c <= kColumns; ++c) sv::fmatrix(j, c, f) = c == 1 ? j : (j % 977) * c + 40.0 * f;
  sv::i_wfil0.fill(1);
  const int form = kit::wgini("FORM");
  kit::swgsiz(518, 366);
  int* draws[4] = {&sv::imug1, &sv::imug2, &sv::imug3, &sv::imug4};
  for (int* d : draws) *d = kit::wgdraw(form);
  sv::id3_wf = kit::wgscl(form, "", 0, 100, 100, 0);
  sv::id3_wf1 = kit::wgscl(form, "", 0, 100, 0, 0);
  sv::igoto = 0;
  for (int* m : {&sv::a_method, &sv::b_method, &sv::c_method, &sv::d_method}) *m = 2;
  for (int* a : {&sv::a_xaxis, &sv::b_xaxis, &sv::c_xaxis, &sv::d_xaxis}) *a = 1;
  for (int* a : {&sv::a_yaxis, &sv::b_yaxis, &sv::c_yaxis, &sv::d_yaxis}) *a = 2;
  for (auto* a : {&sv::a_xaxis_y, &sv::b_xaxis_y, &sv::c_xaxis_y, &sv::d_xaxis_y}) a->fill(1);
  for (auto* a : {&sv::a_yaxis_y, &sv::b_yaxis_y, &sv::c_yaxis_y, &sv::d_yaxis_y}) a->fill(2);
  for (int* t : {&sv::a_type, &sv::b_type, &sv::c_type, &sv::d_type}) *t = 1;
  for (int* s : {&sv::a_size, &sv::b_size, &sv::c_size, &sv::d_size}) *s = 1;
  for (int* w : {&sv::a_width, &sv::b_width, &sv::c_width, &sv::d_width}) *w = 1;
  daskor::apply_method(0);
  sv::wf1_m3 = 1, sv::wf_m3 = sv::twf_m3 = kLines, sv::graph_num = 1;
  struct Style {
    int plotm;
    const char* name;
  } styles[] = {{1, "Line"}, {5, "Scatter-Grid"}, {3, "Bars"}};
  for (const Style& s : styles) {
    sv::a_plotm = s.plotm;
    const double frame = best_of(5, [&] {
      daskor::plotxy_gui(sv::a_xaxis_y, sv::a_yaxis_y, sv::imug1, s.plotm, 1, 1, 1);
    });
    const double bare = best_of(5, [&] { bare_kit(sv::imug1, s.plotm); });
    std::printf("graph 1 %-13s %7.2f ms   bare kit %7.2f ms   ratio %5.2f\n", s.name, frame * 1e3, bare * 1e3,
                frame / bare);
  }
  for (int* p : {&sv::a_plotm, &sv::b_plotm, &sv::c_plotm, &sv::d_plotm}) *p = 1;
  const double four = best_of(5, [] {
    for (int g = 1; g <= 4; ++g) daskor::sub_doplot3(g, 0);
  });
  std::printf("four graphs (scale move)  %7.2f ms\n", four * 1e3);
  return 0;
}
