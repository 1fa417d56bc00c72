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
#include <string_view>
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

// The three sizes fix all the arrays below. kN3 is the length of the spectrum arrays fa, out1,
// out2 and att, of which the curves use the first kN3 / 2 + 1 = 257 bins.
constexpr int kShots = 2000;
constexpr int kSamples = 4096;
constexpr int kN3 = 512;

using bench::best_of;

template <class A>
void fresh(A& a, long n) {
  // The release first lets the helper run on an array that already has a shape. The fill gives the
  // elements that dataset() never sets, such as column 3 of a_w, a defined value of 0.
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

// Fills the global state that brenok::doplot works on and that panel_curves and graph_curves read
// back, so it has to run before all three. Both sides of the comparison then draw from the same
// numbers.
void dataset() {
  sv::nwf = sv::nwfr = kShots;
  sv::sc = sv::scr = kSamples;
  // n2 is the bin count of a real spectrum of kSamples points: 4096 / 2 + 1 = 2049. With the step
  // of 100 / 4096 used for sv::f, the last bin lies at 50.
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
  // The waveforms do not depend on w, so each shot costs the same to draw. The time axis runs from
  // -1.0 to 39.95 in steps of 0.01, and the correlation has its peak of 1 at sample 2048.
  for (int w = 1; w <= kShots; ++w) {
    for (int i = 1; i <= kSamples; ++i) {
      sv::twi(w, i) = (i - 1) * 0.01 - 1.0;
      sv::wave(w, i) = 0.3 * std::sin(i * 0.2) * std::exp(-i * 0.0005);
      sv::wave1(w, i) = 0.8 * sv::wave(w, i);
      sv::xc2_wf(w, i) = std::exp(-std::pow((i - 2048) / 50.0, 2));
    }
    for (int k = 1; k <= sv::n2; ++k) sv::fftwav2(w, k) = std::exp(-k * 0.01);
    // A slow wave over the shots, about 628 shots per period, keeps many of the result series from
    // being flat lines, so their curves cover some height on the axes.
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
  // The simulator record has 4 * 2000 = 8000 lines at a step of 0.125 and so ends at 1000, the
  // same time as the last shot (2000 * 0.5). Its temperature less 273.15 ends at 820, as sv::t
  // does.
  sv::nwfg_m2 = 4 * kShots;
  for (auto* a : {&sv::timeg_m2, &sv::temp_m2, &sv::dill_m2, &sv::ftrans_m2}) fresh(*a, sv::nwfg_m2);
  for (int j = 1; j <= sv::nwfg_m2; ++j) sv::timeg_m2(j) = j * 0.125, sv::temp_m2(j) = 293.15 + j * 0.1;
  fresh(sv::f, sv::n2);
  for (int k = 1; k <= sv::n2; ++k) sv::f(k) = (k - 1) * 100.0 / kSamples;
  for (auto* a : {&sv::fa, &sv::out1, &sv::out2, &sv::att}) fresh(*a, kN3);
  for (int k = 1; k <= kN3; ++k)
    sv::fa(k) = (k - 1) * 0.2, sv::out1(k) = std::exp(-k * 0.02), sv::out2(k) = 0.5 * sv::out1(k),
    sv::att(k) = 0.001 * k;
  fresh(sv::sout1, 100, 2);
  fresh(sv::sout2, 100, 2);
  // The x column runs from 3.07 to 10, inside the band from 3 to 10 that lcut_2 and hcut_2 set for
  // the shots and that panel_curves picks out of the spectra.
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
  // wf = 1000 puts the current shot in the middle of the 2000. The literal n = 1000 in
  // graph_curves must be changed together with it, or the bare side draws another number of
  // points.
  sv::flag = 1, sv::wf = sv::wend = 1000, sv::wf1 = sv::wstart = 1, sv::wfr = 2, sv::ref_null = 1;
  sv::imet = 1, sv::i_mode_calc = 1;
  sv::lb_of = 0, sv::rb_of = 40, sv::lb_of2 = 1;
  sv::d_zospecl = 0, sv::d_zospec = 50, sv::d_zospecy = 0, sv::d_zospeca = 1;
}

// What one area draws, as kit calls on the same data: lines, symbol lists
// (with their size) and two-point vertical segments.
struct Curve {
  // Both lists have the same length: every builder below appends an x and a y together, and
  // bare_area indexes y by the size of x.
  std::vector<double> x, y;
  int size = 0;           // 0: a line; > 0: symbols of this size
  bool segments = false;  // pairs of points drawn as separate segments
};
using Curves = std::vector<Curve>;

// The bare kit drawing one area: plot, axis system over the data, the curves, end.
void bare_area(int widget, const Curves& cs) {
  // The limits start reversed, so the first finite point sets both ends of each axis. Points with
  // a value that is infinite or not a number are left out, as one of them would spoil the scaling.
  double xa = 1e300, xe = -1e300, ya = 1e300, ye = -1e300;
  for (const Curve& c : cs)
    for (std::size_t i = 0; i < c.x.size(); ++i)
      if (std::isfinite(c.x[i]) && std::isfinite(c.y[i]))
        xa = std::min(xa, c.x[i]), xe = std::max(xe, c.x[i]), ya = std::min(ya, c.y[i]),
        ye = std::max(ye, c.y[i]);
  // The widget has to be chosen before disini, which opens the plot in it. The axis position and
  // length must in turn be known before graf draws the axis system.
  kit::setxid(widget, "WIDGET");
  kit::disini();
  kit::erase();
  kit::axspos(400, 2200);
  kit::axslen(2400, 1700);
  // The labels start at the lower limit and step by a quarter of the range: panel 5 spans x from 0
  // to 50 and gets a step of 12.5.
  kit::graf(xa, xe, xa, (xe - xa) / 4, ya, ye, ya, (ye - ya) / 4);
  for (const Curve& c : cs) {
    if (c.segments) {
      // Each pair needs a curve call of its own, because one call over the whole list would join
      // the segments. A series of 1000 shots therefore costs 1000 calls with two points each.
      for (std::size_t i = 0; i + 1 < c.x.size(); i += 2) kit::curve(&c.x[i], &c.y[i], 2);
      continue;
    }
    if (c.size > 0) {
      // An increment of -1 draws symbols without a joining line. It is set back to 0 after the
      // curve, otherwise a following line of size 0 would also come out as symbols.
      kit::incmrk(-1);
      kit::marker(21);
      kit::hsymbl(c.size);
    }
    kit::curve(c.x.data(), c.y.data(), static_cast<int>(c.x.size()));
    kit::incmrk(0);
  }
  kit::disfin();
}

// Copies one shot out of the 1-based matrices into contiguous vectors, because kit::curve takes
// plain pointers.
Curve row(const rt::RowArray2<double>& x, const rt::RowArray2<double>& y, int w, int n, int size = 0) {
  Curve c;
  c.size = size;
  for (int i = 1; i <= n; ++i) c.x.push_back(x(w, i)), c.y.push_back(y(w, i));
  return c;
}

// fx and fy are plain function pointers, so the lambdas passed in cannot capture anything. They
// reach their data through the globals in sv and get the 1-based index as their argument.
Curve points(int n, double (*fx)(int), double (*fy)(int), int size = 0) {
  Curve c;
  c.size = size;
  for (int i = 1; i <= n; ++i) c.x.push_back(fx(i)), c.y.push_back(fy(i));
  return c;
}

// Turns each point (x, y) into the pair (x, y), (x, to), which bare_area draws as a vertical
// stroke. 1000 points become 2000, and a point at 8 with to = 5 gives a stroke from 8 down to 5.
Curve segments(const Curve& from, double to) {
  Curve c;
  c.segments = true;
  for (std::size_t i = 0; i < from.x.size(); ++i)
    c.x.insert(c.x.end(), {from.x[i], from.x[i]}), c.y.insert(c.y.end(), {from.y[i], to});
  return c;
}

// The curves each panel draws for this dataset.
Curves panel_curves(int p) {
  const int wf = sv::wf, nk = kN3 / 2 + 1;
  // Amplitude in decibels: 1 gives 0 and 0.5 gives -6.02. As out2 is half of out1, the current
  // spectrum lies 6.02 dB below the reference in every bin.
  auto db = [](double v) { return 20 * std::log10(v); };
  Curve ref, cur, bref, bcur, fit1, fit2, noise;
  for (int k = 1; k <= nk; ++k) {
    const double f = sv::fa(k);
    ref.x.push_back(f), ref.y.push_back(db(sv::out1(k))), cur.x.push_back(f),
        cur.y.push_back(db(sv::out2(k)));
    noise.x.push_back(f), noise.y.push_back(db(1e-3 * 5));
    // With fa(k) = (k - 1) * 0.2 the band takes bins 16 to 51, which are 36 points. ref and cur
    // must already hold bin k here, because their last elements are copied.
    if (f >= 3 && f <= 10)
      bref.x.push_back(f), bref.y.push_back(ref.y.back()), bcur.x.push_back(f),
          bcur.y.push_back(cur.y.back());
  }
  for (int j = 1; j <= 100; ++j)
    fit1.x.push_back(sv::sout1(j, 1)), fit1.y.push_back(db(sv::sout1(j, 2))),
        fit2.x.push_back(sv::sout1(j, 1)), fit2.y.push_back(db(sv::sout2(j, 2)));
  switch (p) {
    case 1:
    case 2: return {row(sv::twi, sv::wave, wf, kSamples), row(sv::twi, sv::wave1, wf, kSamples)};
    case 3: {
      Curve corr = row(sv::twi, sv::xc2_wf, wf, kSamples);
      return {corr,
              points(
                  1000, [](int i) { return i / 1000.0; }, [](int i) { return std::exp(-i / 300.0); }),
              points(
                  20, [](int j) { return sv::gaux(j); }, [](int j) { return sv::gauy(j); }, 50)};
    }
    case 4:
      // The whole spectra become small symbols and the band larger ones on top of them. The noise
      // level and the two fits keep size 0 and are drawn as lines.
      ref.size = cur.size = 35, bref.size = bcur.size = 50;
      return {ref, cur, bref, bcur, noise, fit1, fit2};
    case 5: {
      Curve amp;
      for (int k = 1; k <= sv::n2; ++k) amp.x.push_back(sv::f(k)), amp.y.push_back(sv::fftwav2(wf, k));
      return {amp, points(
                        100, [](int j) { return 0.5 * j; }, [](int j) { return std::exp(-0.05 * j); })};
    }
    default: {
      Curve att, band, bline;
      for (int k = 1; k <= nk; ++k) {
        att.x.push_back(sv::fa(k)), att.y.push_back(sv::att(k));
        if (sv::fa(k) >= 3 && sv::fa(k) <= 10) band.x.push_back(sv::fa(k)), band.y.push_back(sv::att(k));
      }
      // bline has to be copied before band gets its size. That leaves it at size 0, so the same
      // points are drawn once as symbols and once as a line.
      att.size = 30, bline = band, band.size = 50;
      return {att, band, bline,
              points(
                  100, [](int j) { return 3 + 0.07 * j; }, [](int j) { return 1e-4 * j; }),
              points(
                  100, [](int j) { return 3 + 0.07 * j; }, [](int j) { return 2e-4 * j; })};
    }
  }
}

// The curves each result graph draws (the 1,000 shots up to the current one;
// Temperature Time all 2,000 and the simulator line).
Curves graph_curves(int g) {
  const int n = 1000;
  // Wraps the common case of one value per shot against its time, for shots 1 to n. The argument v
  // must be a lambda without captures, as for points().
  auto series = [n](double (*v)(int), int size) {
    return points(
        n, [](int k) { return sv::ti(k); }, v, size);
  };
  // One symbol at the time of the current shot, 1000 * 0.5 = 500, at height 0. Where it is part of
  // the list it also pulls 0 into the y range that bare_area computes.
  const Curve mark = points(
      1, [](int) { return sv::ti(sv::wf); }, [](int) { return 0.0; }, 100);
  switch (g) {
    case 1:
      // 996 points, shots 3 to 998: the index is shifted by 2 and two shots are left out at each
      // end. The value is the change of thickness in percent of 0.003.
      return {points(
                  n - 4, [](int k) { return sv::ti(k + 2); },
                  [](int k) { return (sv::thick(k + 2) - 0.003) / 0.003 * 100; }),
              mark};
    case 2: {
      Curve a = series([](int k) { return 1000 * sv::rms_laser_noise(k); }, 0);
      return {a, a, mark};
    }
    case 3: return {series([](int k) { return sv::ampcor(k); }, 30)};
    case 4: return {series([](int k) { return sv::vel(k); }, 30), mark};
    case 5: {
      Curve a = series([](int k) { return sv::mean_noise(k); }, 30);
      return {segments(a, sv::d_th_sn), a};
    }
    case 6: return {segments(series([](int k) { return sv::fmax_t2(k); }, 0), 10), mark};
    case 7: return {segments(series([](int k) { return 10.0; }, 0), 20), mark};
    case 8: {
      Curves c;
      for (int j = 1; j <= 4; ++j) {
        Curve s = points(
            n - 4, [](int k) { return sv::ti(k + 2); }, [](int k) { return sv::att1(k + 2, 1); }, 30);
        // The lambda above cannot capture j, so it reads column 1 and this loop replaces the
        // values with column j. Element 0 belongs to shot 3, hence the offset of 3.
        for (std::size_t i = 0; i < s.y.size(); ++i) s.y[i] = sv::att1(static_cast<int>(i) + 3, j);
        c.push_back(s);
      }
      return c;
    }
    case 9: return {series([](int k) { return 1e4 * sv::bp_c(k); }, 30)};
    case 10: return {series([](int k) { return sv::gs_m1_c(k); }, 30), mark};
    case 11: return {series([](int k) { return sv::fhve(k); }, 30)};
    case 12: return {series([](int k) { return sv::rfrac_m2(k); }, 30)};
    default: {
      // The heaviest graph in points: a line of 8000 simulator points, converted from kelvin to
      // degrees Celsius, and 2000 symbols for the measured shots.
      Curve sim;
      for (int j = 1; j <= sv::nwfg_m2; ++j)
        sim.x.push_back(sv::timeg_m2(j)), sim.y.push_back(sv::temp_m2(j) - 273.15);
      return {sim,
              points(
                  kShots, [](int k) { return sv::ti(k); }, [](int k) { return sv::t(k); }, 40),
              mark};
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool verbose = argc > 1 && std::string_view(argv[1]) == "-v";
  // mkdtemp writes the final name into this array, so it must be writable. The path is absolute
  // and stays valid after chdir, which the removal at the end relies on.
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
  // The identifiers go into the shared state, where the redraw looks for its widgets, and
  // bare_area later gets the same two. Both timings therefore draw into areas of equal size.
  sv::icwa = kit::wgdraw(form);
  sv::iatt = kit::wgdraw(form);
  sv::i_table_flag = kit::wgtbl(form, 2, 6);
  sv::i_table_flag1 = kit::wgtbl(form, 2, 4);

  double sum_redraw = 0, sum_bare = 0, worst = 0, worst_ratio = 0;
  int worst_p = 0, worst_g = 0;
  for (int p = 1; p <= 6; ++p)
    for (int g = 1; g <= 13; ++g) {
      sv::i_choose_graph = p, sv::i_choose_graph2 = g;
      // co2 is set again before each call, so every repetition asks for the view-only redraw
      // whatever the call before left in it.
      const double redraw = best_of(7, [] {
        sv::co2 = 2;
        brenok::doplot(0);
      });
      // The curve lists are built outside the timed call. The bare time then holds the search for
      // the limits and the kit calls, but not the copying or the logarithms.
      const Curves pc = panel_curves(p), gc = graph_curves(g);
      const double bare = best_of(7, [&] {
        bare_area(sv::icwa, pc);
        bare_area(sv::iatt, gc);
      });
      sum_redraw += redraw, sum_bare += bare;
      if (verbose)
        std::printf("panel %d graph %2d: %7.3f ms, bare %7.3f ms\n", p, g, redraw * 1e3, bare * 1e3);
      // The slowest pair is chosen by its absolute time. The largest ratio is tracked separately
      // and may belong to another pair.
      if (redraw > worst) worst = redraw, worst_p = p, worst_g = g;
      worst_ratio = std::max(worst_ratio, redraw / bare);
    }
  // The process leaves the temporary folder before deleting it, so that its working directory does
  // not vanish under it.
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  // A ratio of sums lets slow pairs weigh more than quick ones: 2 ms against 1 ms and 10 ms
  // against 10 ms give 12 / 11 = 1.09, not the mean of 1.5.
  const double ratio = sum_redraw / sum_bare;
  std::printf(
      "78 panel/graph pairs, view-only redraw: %.3f ms per pair on average, bare kit %.3f ms, ratio %.2f\n",
      sum_redraw / 78 * 1e3, sum_bare / 78 * 1e3, ratio);
  std::printf("slowest pair: panel %d, graph %d: %.3f ms; largest per-pair ratio %.2f\n", worst_p, worst_g,
              worst * 1e3, worst_ratio);
  // Times are in seconds, so 0.015 is the 15 ms target. The exit code is 0 when both targets are
  // met, 1 when one is missed and 2 when the folder could not be set up.
  return ratio <= 1.5 && worst <= 0.015 ? 0 : 1;
}
