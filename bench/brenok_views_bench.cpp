// Speed of the view-only redraw (co2 = 2) of the ultrasonic window over every
// pair of a waveform-area panel (6) and a result graph (13), for a test of
// 2,000 shots of 4,096 samples with the current waveform in the middle (the
// result series hold 1,000 points). Each pair is timed against a bare kit
// reference in the same process that draws the same curves into the same
// two draw widgets (disini, axis system, curves, markers, disfin), without
// the redraw's preparation, tables and annotations. Targets: the ratio of the
// summed times at most 1.5, and every pair at most 15 ms (half a 30 ms frame).
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench_timing.h"
#include "core/clock.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "shell/guibox_intipara.h"
#include "shell/guibox_windows.h"
#include "ultrasonic/brenok_redraw.h"

namespace {

namespace sv = state_variables;

constexpr int kShots = 2000;
constexpr int kSamples = 4096;
constexpr int kN3 = 512;

using bench::best_of;

template <class A>
void fresh(A& a, long n) {
  a.release();
  a.allocate(n);
  a.fill(0.0);
}
template <class A>
void fresh(A& a, long n, long m) {
  a.release();
  a.allocate(n, m);
  a.fill(0.0);
}

void dataset() {
  sv::nwf = sv::nwfr = kShots;
  sv::sc = sv::scr = kSamples;
  sv::n2 = kSamples / 2 + 1, sv::n3 = kN3, sv::total_scan = 1;
  guibox::allocate_placeholders();
  for (auto* a : {&sv::wave, &sv::wave1, &sv::twi, &sv::xc2_wf}) fresh(*a, kShots, kSamples);
  fresh(sv::fftwav2, kShots, sv::n2);
  fresh(sv::att1, kShots, 4);
  fresh(sv::a_w, kShots, 3);
  fresh(sv::a_x, kShots, 3);
  for (auto* a : {&sv::t,          &sv::ti,     &sv::thick,           &sv::vel,          &sv::mean_noise,
                  &sv::fmax_t2,    &sv::lcut_2, &sv::hcut_2,          &sv::bp,           &sv::bp_c,
                  &sv::bp_err,     &sv::gs_m1,  &sv::gs_m1_c,         &sv::fl_cri_lnoi,  &sv::fl_cri_fit,
                  &sv::fl_cri_cal, &sv::ampcor, &sv::rms_laser_noise, &sv::mean_noise_f, &sv::de1,
                  &sv::de2,        &sv::delay,  &sv::death2,          &sv::fve,          &sv::fhve,
                  &sv::rfrac_m2,   &sv::hvel})
    fresh(*a, kShots);
  for (int w = 1; w <= kShots; ++w) {
    for (int i = 1; i <= kSamples; ++i) {
      sv::twi(w, i) = (i - 1) * 0.01 - 1.0;
      sv::wave(w, i) = 0.3 * std::sin(i * 0.2) * std::exp(-i * 0.0005);
      sv::wave1(w, i) = 0.8 * sv::wave(w, i);
      sv::xc2_wf(w, i) = std::exp(-std::pow((i - 2048) / 50.0, 2));
    }
    for (int k = 1; k <= sv::n2; ++k) sv::fftwav2(w, k) = std::exp(-k * 0.01);
    const double s = std::sin(w * 0.01);
    sv::ti(w) = w * 0.5, sv::t(w) = 20 + w * 0.4;
    sv::thick(w) = 0.003 * (1 + 1e-4 * s), sv::vel(w) = 5.9 + 0.01 * s, sv::mean_noise(w) = 8 + s;
    sv::fmax_t2(w) = 12 + s, sv::lcut_2(w) = 3, sv::hcut_2(w) = 10;
    sv::bp(w) = 1e-4 * (1 + 0.1 * s), sv::bp_c(w) = sv::bp(w), sv::bp_err(w) = 1e-5;
    sv::gs_m1(w) = 30 + s, sv::gs_m1_c(w) = 30 + s, sv::ampcor(w) = 0.2 + 0.01 * s;
    sv::rms_laser_noise(w) = 1e-3, sv::mean_noise_f(w) = 1e-3, sv::de1(w) = 0, sv::de2(w) = -0.1;
    sv::delay(w) = 1.0, sv::fve(w) = 0.5 + 0.5 * s, sv::fhve(w) = sv::fve(w), sv::rfrac_m2(w) = sv::fve(w);
    sv::a_w(w, 1) = sv::a_x(w, 1) = 1, sv::a_w(w, 2) = sv::a_x(w, 2) = 5;
    for (int j = 1; j <= 4; ++j) sv::att1(w, j) = 0.01 * j + 0.001 * s;
  }
  fresh(sv::f, sv::n2);
  for (int k = 1; k <= sv::n2; ++k) sv::f(k) = (k - 1) * 100.0 / kSamples;
  for (auto* a : {&sv::fa, &sv::out1, &sv::out2, &sv::att}) fresh(*a, kN3);
  for (int k = 1; k <= kN3; ++k)
    sv::fa(k) = (k - 1) * 0.2, sv::out1(k) = std::exp(-k * 0.02), sv::out2(k) = 0.5 * sv::out1(k),
    sv::att(k) = 0.001 * k;
  fresh(sv::sout1, 100, 2);
  fresh(sv::sout2, 100, 2);
  for (int j = 1; j <= 100; ++j)
    sv::sout1(j, 1) = sv::sout2(j, 1) = 3 + 0.07 * j, sv::sout1(j, 2) = std::exp(-0.02 * j),
                 sv::sout2(j, 2) = 0.5 * sv::sout1(j, 2);
  fresh(sv::gaux, 20);
  fresh(sv::gauy, 20);
  for (int j = 1; j <= 20; ++j) sv::gaux(j) = 0.99 + 0.001 * j, sv::gauy(j) = 1;
  sv::n6 = 20, sv::a(1) = 1, sv::a(2) = 0.01;
  sv::y(1) = 0.01, sv::y(2) = 1e-4, sv::w(1) = sv::x(1) = 1, sv::w(2) = sv::x(2) = 0.5, sv::w(3) = 5,
  sv::x(3) = 4;
  sv::gfunc = 1, sv::ei = 0.003, sv::wi = 0.01, sv::is = 1, sv::var = 1, sv::sf_m1 = 5, sv::gsmet = 1;
  sv::d_th_sn = 5, sv::d_th_err = 20, sv::ws = 1, sv::dt_rescale = 100, sv::d_rescale = 10;
  sv::d_rescale2 = 0, sv::echo = 1;
  sv::lb(1) = 1, sv::rb(1) = 2, sv::lb(2) = 3, sv::rb(2) = 4;
  sv::flag = 1, sv::wf = sv::wend = 1000, sv::wf1 = sv::wstart = 1, sv::wfr = 2, sv::ref_null = 1;
  sv::imet = 1, sv::i_mode_calc = 1;
  sv::lb_of = 0, sv::rb_of = 40, sv::lb_of2 = 1;
  sv::d_zospecl = 0, sv::d_zospec = 50, sv::d_zospecy = 0, sv::d_zospeca = 1;
}

// The bare kit drawing one area: axis system and the given curves and markers.
struct Curves {
  std::vector<std::vector<double>> lx, ly, mx, my;
};

void bare_area(int widget, const Curves& c) {
  kit::setxid(widget, "WIDGET");
  kit::disini();
  kit::erase();
  kit::axspos(400, 2200);
  kit::axslen(2400, 1700);
  kit::graf(0, 1, 0, 0.25, 0, 1, 0, 0.25);
  for (std::size_t i = 0; i < c.lx.size(); ++i)
    kit::curve(c.lx[i].data(), c.ly[i].data(), static_cast<int>(c.lx[i].size()));
  kit::incmrk(-1);
  kit::marker(21);
  for (std::size_t i = 0; i < c.mx.size(); ++i)
    kit::curve(c.mx[i].data(), c.my[i].data(), static_cast<int>(c.mx[i].size()));
  kit::incmrk(0);
  kit::disfin();
}

std::vector<double> ramp(int n) {
  std::vector<double> v(n);
  for (int i = 0; i < n; ++i) v[i] = i / double(n);
  return v;
}

// The main curves each panel and graph draws, point counts as in the redraw.
Curves panel_curves(int p) {
  Curves c;
  auto add_line = [&](int n) { c.lx.push_back(ramp(n)), c.ly.push_back(ramp(n)); };
  auto add_marks = [&](int n) { c.mx.push_back(ramp(n)), c.my.push_back(ramp(n)); };
  switch (p) {
    case 1:
    case 2: add_line(kSamples), add_line(kSamples); break;
    case 3: add_line(kSamples), add_line(1000), add_marks(20); break;
    case 4:
      add_marks(kN3 / 2 + 1), add_marks(kN3 / 2 + 1), add_line(kN3 / 2 + 1), add_line(100), add_line(100);
      break;
    case 5: add_line(kSamples / 2 + 1), add_line(100); break;
    case 6: add_marks(kN3 / 2 + 1), add_line(100), add_line(100); break;
  }
  return c;
}

Curves graph_curves(int g) {
  const int n = 1000;  // waveforms wf1 .. wf
  Curves c;
  auto add_line = [&](int m) { c.lx.push_back(ramp(m)), c.ly.push_back(ramp(m)); };
  auto add_marks = [&](int m) { c.mx.push_back(ramp(m)), c.my.push_back(ramp(m)); };
  switch (g) {
    case 13: add_marks(kShots); break;
    case 1: add_line(n - 4); break;
    case 8:
      for (int j = 0; j < 4; ++j) add_marks(n - 4);
      break;
    case 2: add_line(n), add_line(n); break;
    default: add_marks(n); break;
  }
  return c;
}

}  // namespace

int main() {
  char dir[] = "/tmp/kolva_views_bench_XXXXXX";
  if (mkdtemp(dir) == nullptr) return 2;
  std::filesystem::create_directories(std::filesystem::path(dir) / "bin" / "tmp");
  if (chdir(dir) != 0) return 2;

  kit::use_headless(true);
  rt::set_screen_size({1920, 1080});
  sv::i_nx = 1920, sv::i_ny = 1079;
  guibox::set_palette(240.0);
  dataset();
  const int form = kit::wgini("FORM");
  kit::swgwin(0, 0, 537, 367);
  sv::icwa = kit::wgdraw(form);
  sv::iatt = kit::wgdraw(form);
  sv::i_table_flag = kit::wgtbl(form, 2, 6);
  sv::i_table_flag1 = kit::wgtbl(form, 2, 4);

  double sum_redraw = 0, sum_bare = 0, worst = 0, worst_ratio = 0;
  int worst_p = 0, worst_g = 0;
  for (int p = 1; p <= 6; ++p)
    for (int g = 1; g <= 13; ++g) {
      sv::i_choose_graph = p, sv::i_choose_graph2 = g;
      const double redraw = best_of(7, [] {
        sv::co2 = 2;
        brenok::doplot(0);
      });
      const Curves pc = panel_curves(p), gc = graph_curves(g);
      const double bare = best_of(7, [&] {
        bare_area(sv::icwa, pc);
        bare_area(sv::iatt, gc);
      });
      sum_redraw += redraw, sum_bare += bare;
      if (redraw > worst) worst = redraw, worst_p = p, worst_g = g;
      worst_ratio = std::max(worst_ratio, redraw / bare);
    }
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  const double ratio = sum_redraw / sum_bare;
  std::printf(
      "78 panel/graph pairs, view-only redraw: %.3f ms per pair on average, bare kit %.3f ms, ratio %.2f\n",
      sum_redraw / 78 * 1e3, sum_bare / 78 * 1e3, ratio);
  std::printf("slowest pair: panel %d, graph %d: %.3f ms; largest per-pair ratio %.2f\n", worst_p, worst_g,
              worst * 1e3, worst_ratio);
  return ratio <= 1.5 && worst <= 0.015 ? 0 : 1;
}
