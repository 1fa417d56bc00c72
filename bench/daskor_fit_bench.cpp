// Speed of the multi-file window's Fitting and Interpolate graphs.
// 1. The calculation run and redraw of UPDATE with graph 1 on Fitting
//    (Parabola) and graph 2 on Interpolate (csplines, 1000 points), 10 files
//    of 5,000 lines and 4 columns, against the same two gnuplot scripts
//    (written by that run) run as often in the same process: target at most
//    1.3 times; printed also in seconds per file.
// 2. The redraw of both graphs on 10 files of 100,000 lines (a scale move):
//    target at most 30 ms each.
// Runs in the installation tree given (its bin/tmp and bin/gnu_scr):
//   build/bench/daskor_fit_bench build/tree
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "bench_timing.h"
#include "core/clock.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "multifile/daskor_graphs.h"
#include "multifile/files/daskor_load.h"
#include "plots/gnuplot_runners.h"
#include "shell/guibox_windows.h"

namespace {

namespace sv = state_variables;
namespace fs = std::filesystem;
using bench::best_of;

constexpr int kFiles = 10;
constexpr int kColumns = 4;

// Loaded tables as a load leaves them: X = line / 100, a noisy parabola in
// column 2, two more columns.
void load(int lines) {
  sv::multi_n = kFiles, sv::nc_m3 = kColumns, sv::nline = lines, sv::count_m3 += 1;
  sv::fmatrix.release();
  sv::fmatrix.allocate(lines, kColumns, kFiles);
  sv::nlinef.release();
  sv::nlinef.allocate(kFiles);
  for (int f = 1; f <= kFiles; ++f) {
    sv::nlinef(f) = lines;
    for (int j = 1; j <= lines; ++j) {
      const double x = j / 100.0;
      sv::fmatrix(j, 1, f) = x;
      sv::fmatrix(j, 2, f) = 1.0 + 0.5 * f * x - 0.01 * x * x + 0.01 * std::sin(7.7 * j);
      sv::fmatrix(j, 3, f) = std::cos(x) + f;
      sv::fmatrix(j, 4, f) = 0.1 * j;
    }
  }
  sv::tflow_fmatrix.release();
  sv::tflow_fmatrix.allocate(lines, kColumns, kFiles, 4);
  sv::wf1_m3 = 1, sv::wf_m3 = sv::twf_m3 = lines;
}

void redraw() {
  for (int g = 1; g <= 2; ++g) daskor::sub_doplot3(g, 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) fs::current_path(argv[1]);
  if (!fs::is_directory(rt::scratch("gnu_scr")) || !fs::is_directory(rt::scratch("tmp"))) {
    std::fprintf(stderr, "usage: daskor_fit_bench INSTALLATION_TREE (with bin/tmp, bin/gnu_scr)\n");
    return 1;
  }
  kit::use_headless(true);
  rt::set_screen_size({1920, 1080});
  sv::i_nx = 1920, sv::i_ny = 1079;
  guibox::set_palette(240.0);
  const int rgb[12][3] = {{40, 40, 40},  {255, 85, 85}, {85, 85, 255}, {0, 170, 0},   {255, 85, 255},   {85, 255, 255},
                          {170, 85, 0},  {85, 255, 85}, {255, 165, 0}, {0, 0, 170},   {170, 170, 170}, {255, 0, 0}};
  const int symbols[10] = {15, 0, 2, 6, 5, 3, 4, 16, 20, 21};
  for (int k = 1; k <= 12; ++k) {
    sv::pr(k) = rgb[k - 1][0] / 255.0, sv::pg(k) = rgb[k - 1][1] / 255.0, sv::pb(k) = rgb[k - 1][2] / 255.0;
    if (k <= 10) sv::point_aspect(k) = symbols[k - 1];
  }
  sv::i_round = 1, sv::nflow = 1, sv::igoto = 0;
  sv::i_wfil0.fill(1);
  const int form = kit::wgini("FORM");
  kit::swgsiz(518, 366);
  int* draws[4] = {&sv::imug1, &sv::imug2, &sv::imug3, &sv::imug4};
  for (int* d : draws) *d = kit::wgdraw(form);
  sv::id3_wf = kit::wgscl(form, "", 0, 100, 100, 0);
  sv::id3_wf1 = kit::wgscl(form, "", 0, 100, 0, 0);
  fs::create_directories(rt::scratch("tmp/fit_bench"));
  sv::jname(4) = (fs::current_path() / rt::scratch("tmp/fit_bench")).string();
  sv::a_method = 5, sv::b_method = 6, sv::c_method = 1, sv::d_method = 1;
  sv::a_reglin = 3, sv::a_intfac = 1000, sv::b_intfac = 1000, sv::b_fitm = 2;
  sv::d_c1_m3 = sv::d_c2_m3 = sv::d_c3_m3 = 1.0;
  sv::a_xaxis = sv::b_xaxis = 1, sv::a_yaxis = sv::b_yaxis = 2;
  sv::a_plotm = sv::b_plotm = 1, sv::a_size = sv::b_size = 1, sv::a_width = sv::b_width = 1;
  sv::a_type = sv::b_type = 1;

  load(5000);
  auto update = [] {
    daskor::apply_method(0);
    redraw();
  };
  update();  // writes the two scripts the reference runs
  const double run = best_of(3, update);
  const double bare = best_of(3, [] {
    for (int f = 1; f <= kFiles; ++f) {
      (void)gnuplot::rungplot3(rt::scratch("gnu_scr/plotcalcul94.sh"));
      (void)gnuplot::rungplot3(rt::scratch("gnu_scr/plotcalcul93.sh"));
    }
  });
  std::printf("UPDATE (Fitting + Interpolate, 10 x 5000 lines) %8.3f s   scripts alone %8.3f s   ratio %5.2f\n", run,
              bare, run / bare);
  std::printf("per file: %6.3f s (scripts alone %6.3f s)\n", run / kFiles, bare / kFiles);

  // The redraw on long files: each graph keeps the curves it computed.
  load(100000);
  for (int g : {1, 2}) {
    auto& m = g == 1 ? sv::hfmatrix_g(1) : sv::gfmatrix_g(2);
    m.release();
    m.allocate(1000, kColumns, kFiles);
    for (int f = 1; f <= kFiles; ++f)
      for (int i = 1; i <= 1000; ++i) m(i, 1, f) = i, m(i, 2, f) = 1.0 + 0.5 * f * i;
  }
  sv::hfmatrix_load(1) = sv::gfmatrix_load(2) = sv::count_m3;
  for (int g = 1; g <= 2; ++g) {
    const double t = best_of(5, [g] { daskor::sub_doplot3(g, 0); });
    std::printf("redraw graph %d (%s, 10 x 100000 lines) %7.2f ms\n", g, g == 1 ? "Fitting" : "Interpolate", t * 1e3);
  }
  return 0;
}
