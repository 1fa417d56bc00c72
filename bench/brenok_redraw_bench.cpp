// Speed of the view-only redraw of the ultrasonic window (co2 = 2, as a view
// scale asks for it): the Current Waveform panel and the quality-flag tables
// for a dataset of 2,000 shots of 4,096 samples, against the bare kit in the
// same process drawing the same curves into the same draw widget (disini,
// the frame, the raw and processed lines, disfin). Targets: ratio at most
// 1.5 and at most 15 ms per redraw (half of a 30 ms frame).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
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

using bench::best_of;

}  // namespace

int main() {
  kit::use_headless(true);
  rt::set_screen_size({1920, 1080});
  sv::i_nx = 1920, sv::i_ny = 1079;
  guibox::set_palette(240.0);
  sv::nwf = sv::nwfr = kShots;
  sv::sc = sv::scr = kSamples;
  sv::n2 = kSamples / 2 + 1, sv::n3 = 40, sv::total_scan = 1;
  guibox::allocate_placeholders();
  for (auto* a : {&sv::wave, &sv::wave1, &sv::twi}) {
    a->release();
    a->allocate(kShots, kSamples);
  }
  for (auto* a : {&sv::t, &sv::ti}) {
    a->release();
    a->allocate(kShots);
    a->fill(20.0);
  }
  for (int w = 1; w <= kShots; ++w)
    for (int i = 1; i <= kSamples; ++i) {
      sv::twi(w, i) = (i - 1) * 0.01 - 1.0;
      sv::wave(w, i) = 0.3 * std::sin(i * 0.2) * std::exp(-i * 0.0005);
      sv::wave1(w, i) = 0.8 * sv::wave(w, i);
    }
  sv::lb(1) = 1, sv::rb(1) = 2, sv::lb(2) = 3, sv::rb(2) = 4;
  sv::flag = 1, sv::wf = sv::wend = 1000, sv::wf1 = sv::wstart = 1, sv::wfr = 2, sv::ref_null = 1;
  sv::imet = 1, sv::i_mode_calc = 1, sv::i_choose_graph = 1, sv::i_choose_graph2 = 0;
  sv::lb_of = 0, sv::rb_of = 40, sv::lb_of2 = 1;

  const int form = kit::wgini("FORM");
  kit::swgwin(0, 0, 537, 367);
  sv::icwa = kit::wgdraw(form);
  sv::iatt = kit::wgdraw(form);
  sv::i_table_flag = kit::wgtbl(form, 2, 6);
  sv::i_table_flag1 = kit::wgtbl(form, 2, 4);

  const double redraw = best_of(20, [] {
    sv::co2 = 2;
    brenok::doplot(0);
  });
  const double bare = best_of(20, [] {
    std::vector<double> x(kSamples), y(kSamples), y1(kSamples);
    for (int i = 1; i <= kSamples; ++i) {
      x[i - 1] = sv::twi(sv::wf, i);
      y[i - 1] = sv::wave(sv::wf, i);
      y1[i - 1] = sv::wave1(sv::wf, i);
    }
    kit::setxid(sv::icwa, "WIDGET");
    kit::disini();
    kit::erase();
    kit::axspos(400, 2200);
    kit::axslen(2400, 1700);
    kit::graf(0, 40, 0, 10, -0.4, 0.4, -0.4, 0.2);
    kit::setrgb(0.8, 0.8, 0.8);
    kit::curve(x.data(), y.data(), kSamples);
    kit::setrgb(0.16, 0.16, 0.16);
    kit::curve(x.data(), y1.data(), kSamples);
    kit::disfin();
  });
  std::printf("view-only redraw: %.3f ms, bare kit: %.3f ms, ratio %.2f\n", redraw * 1e3, bare * 1e3,
              redraw / bare);
  return redraw / bare <= 1.5 && redraw <= 0.015 ? 0 : 1;
}
