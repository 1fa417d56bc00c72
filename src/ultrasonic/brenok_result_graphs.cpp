// The result graphs of the ultrasonic window's lower draw area.
#include "ultrasonic/brenok_result_graphs.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/constants.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "numerics/mathbox_rounding.h"
#include "numerics/mathbox_sampled.h"
#include "ultrasonic/brenok_cursor.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_redraw.h"
#include "ultrasonic/brenok_redraw_frame.h"

namespace brenok {

namespace sv = state_variables;
using namespace draw;

namespace {

using rt::kNaN;

// Points of one curve. x and y grow only through add, which drops a pair when either value is NaN,
// so both vectors keep the same length and index i names one shot in both. Infinite values are
// kept here; margin_range skips them later.
struct Series {
  std::vector<double> x, y;
  void add(double a, double b) {
    if (std::isnan(b) || std::isnan(a)) return;
    x.push_back(a);
    y.push_back(b);
  }
  bool empty() const { return y.empty(); }
};

// Axis limits of a graph, xa to xe across and ya to ye upwards. A Range that nobody fills is
// already the 0 .. 1 fallback frame.
struct Range {
  double xa = 0, xe = 1, ya = 0, ye = 1;
};

// Abscissa of waveform k: shot time (var = 1) or temperature (var = 2).
double abscissa(long k) { return sv::var == 2 ? at(sv::t, k) : at(sv::ti, k); }
const char* abscissa_name() { return sv::var == 2 ? "Temperature, C" : "Time, s"; }

// Waveforms of the series: wf1 .. wf within the arrays.
int first() { return std::max(1, sv::wf1); }
// Bounding by the length of ti keeps loops from first() to last() inside the shot times even when
// wf is larger; when the result is below first() such loops do not run at all.
int last() { return std::min<int>(sv::wf, static_cast<int>(upper(sv::ti, 1))); }

// Turns a rescale setting into the fraction that trimmed_range cuts off. A zero dt_rescale gives
// infinity or NaN, and both of these, like a negative quotient, come back as 0, which means no
// trimming.
double ratio(double num) {
  const double r = num / sv::dt_rescale;
  return std::isfinite(r) && r > 0 ? r : 0.0;
}

// Smallest and largest finite value with margins mu |v| (false when none).
bool margin_range(const std::vector<double>& v, double mu, double& lo, double& hi) {
  // lo and hi are written only once a finite value has been seen, so on false the caller's
  // defaults survive. With mu = 0.1 the values -2 and 4 give -2.2 and 4.4; the absolute value
  // makes the margin point outwards for negative ends too, while an end at 0 gets no margin.
  bool any = false;
  for (double a : v) {
    if (!std::isfinite(a)) continue;
    if (!any || a < lo) lo = a;
    if (!any || a > hi) hi = a;
    any = true;
  }
  if (!any) return false;
  lo -= mu * std::abs(lo);
  hi += mu * std::abs(hi);
  return true;
}

// Both ends are rounded against the unrounded opposite end. Passing the already rounded a to the
// second call would make the result depend on the order of the two calls.
void round_out(double& a, double& e) {
  const double a0 = a, e0 = e;
  mathbox::rounding(a, e0);
  mathbox::rounding(e, a0);
}

// Series of the test after a moving average of sf_m1 points (n - sf + 1
// points); too short a series is kept as it is.
Series smoothed(const Series& s) {
  const int n = static_cast<int>(s.y.size());
  const int sf = std::max(1, sv::sf_m1);
  const int fdim = n - sf + 1;
  // With 10 points and sf = 3 there are 8 averages. The abscissas go through the same filter as
  // the ordinates, so each averaged value stays at the mean position of the points it came from.
  if (n <= 2 || fdim <= 0 || sf == 1) return s;
  rt::Array1<double> vx, vy, fx, fy;
  vx.allocate(n), vy.allocate(n), fx.allocate(fdim), fy.allocate(fdim);
  for (int i = 1; i <= n; ++i) vx(i) = s.x[i - 1], vy(i) = s.y[i - 1];
  mathbox::smooth4(sf, vx, fx, n, fdim);
  mathbox::smooth4(sf, vy, fy, n, fdim);
  Series r;
  for (int i = 1; i <= fdim; ++i) r.add(fx(i), fy(i));
  return r;
}

void grey2() { kit::setrgb(190.0 / 255.0, 190.0 / 255.0, 190.0 / 255.0); }

// Draws a text and also notes it in last_graph. Since open() starts a new record, a text written
// before open() would be lost from it.
void text(const std::string& t, int x, int y) {
  kit::messag(t, x, y);
  last_graph.texts.push_back(t);
}

// Leaves red as the drawing colour, so the caller has to choose a colour again before it draws
// anything else.
void current_marker(double x, double y) {
  kit::setrgb(1, 0, 0);
  markers({x}, {y}, 100);
}

int graph_target(int blow) { return blow == 1 ? imug_temp : sv::iatt; }

// Opens the graph frame with the common placement.
void open(int blow) {
  // The record is emptied before anything is drawn; axes, text and the accepted and rejected
  // counts then fill it in, so they must all come after this call.
  last_graph = GraphRecord{};
  last_graph.graph = sv::i_choose_graph2;
  frame_open(graph_target(blow), false, false, 400);
}

// Takes the limits as finally drawn, that is after round_out and any fixed limits, and stores the
// same values in last_graph. The short form below divides each axis into four steps.
void axes(const Range& r, double xstep, double ystep) {
  last_graph.xa = r.xa, last_graph.xe = r.xe, last_graph.ya = r.ya, last_graph.ye = r.ye;
  axes_and_grid(r.xa, r.xe, xstep, r.ya, r.ye, ystep);
}
void axes(const Range& r) { axes(r, (r.xe - r.xa) / 4.0, (r.ye - r.ya) / 4.0); }

// Keeps the limits in the shared window variables. The callers do this before round_out, so these
// hold the limits of the data, not those of the drawn axes.
void record(const Range& r) { txw1 = r.xa, txw2 = r.xe, tyw1 = r.ya, tyw2 = r.ye; }

// The read-out (all graphs but Temperature Time), then the end of the plot.
void close(bool cursor) {
  // Line width, line style and marker mode are put back first, because some graphs end with dashes
  // or thick lines still set. The read-out must come before disfin, which ends the plot it draws
  // into.
  kit::thkcrv(1);
  kit::solid();
  kit::incmrk(0);
  if (cursor && i_cursor == 6) cursor_value1();
  kit::disfin();
}

// ------------------------------------------------------------ common abscissa

struct Thickness {
  // The series is filled in every thickness mode. The range is set only for is = 1 or 2; without
  // it thickness() draws nothing and the other graphs take their abscissa from their own points.
  Series series;  // per-cent change against ei
  std::optional<Range> range;
  bool has_points = false;  // the range comes from values, not the 0 .. 1 fallback
};

Thickness thickness_series() {
  Thickness th;
  for (int k = first(); k <= last(); ++k) {
    const double tk = at(sv::thick, k);
    // Shots whose thickness equals ei, compared in micrometres, are left out, so no point of the
    // series stands for an unchanged thickness. With ei = 0.002 a thickness of 0.00202 gives a
    // change of 1 per cent.
    if (tk * 1e6 != sv::ei * 1e6) th.series.add(abscissa(k), (tk - sv::ei) / sv::ei * 100.0);
  }
  Range r;
  if (sv::is == 1) {
    const Series& s = th.series;
    th.has_points = !s.empty();
    if (s.empty()) {
      r = {0, 1, 1, 1};
    } else if (s.y.size() >= 3) {
      (void)trimmed_range(s.x, ratio(sv::d_rescale2), 0.01, false, r.xa, r.xe);
      (void)trimmed_range(s.y, ratio(sv::d_rescale), 0.01, true, r.ya, r.ye);
    } else {
      (void)trimmed_range(s.x, 0.0, 0.01, false, r.xa, r.xe);
      (void)margin_range(s.y, 0.1, r.ya, r.ye);
    }
    th.range = r;
  } else if (sv::is == 2) {
    // In this mode the limits come from the simulator curve, not from the shots: only its points
    // between the first and the current shot count, widened by 0.1 s on both sides.
    const double t0 = at(sv::ti, first()) - 0.1, t1 = at(sv::ti, sv::wf) + 0.1;
    std::vector<double> xs, ys;
    const long n = std::min<long>(
        sv::nwfg_m2, std::min({upper(sv::timeg_m2, 1), upper(sv::temp_m2, 1), upper(sv::dill_m2, 1)}));
    for (long j = 1; j <= n; ++j) {
      const double tm = sv::timeg_m2(j);
      // Written as a negated condition so that a NaN time is skipped as well, since every
      // comparison with NaN is false.
      if (!(tm >= t0 && tm <= t1)) continue;
      xs.push_back(sv::var == 2 ? sv::temp_m2(j) - 273.0 : tm);
      ys.push_back(sv::dill_m2(j) * 100.0 / sv::wi);
    }
    th.has_points = margin_range(xs, 0.0, r.xa, r.xe) && margin_range(ys, 0.1, r.ya, r.ye);
    // The first margin_range may already have changed the x limits when the second one fails, so
    // the whole range is set again.
    if (!th.has_points) r = {0, 1, 1, 1};
    th.range = r;
  }
  return th;
}

// The abscissa every series graph shares. When the thickness change has no
// value (no thickness mode, or a material whose thickness stays constant, as
// steel's does with the thickness taken from the molar volume) its 0 .. 1
// fallback would leave the shots outside the frame, so the range of the
// plotted abscissas is taken instead (0 .. 1 when there is none).
Range common_abscissa(const Thickness& th, const std::vector<double>& xs) {
  // Example of the padding: shots from 100 to 600 give 90 to 610. A single shot at 20 gives 19.5
  // to 20.5, and one at 400 gives 396 to 404, because 1 per cent of the value then exceeds 0.5.
  Range r;
  // Nothing plotted (every waveform rejected): the frame still spans the
  // waveforms of the scan, so that the empty graph says where they were.
  std::vector<double> scanned;
  if (xs.empty())
    for (int k = first(); k <= last(); ++k) scanned.push_back(abscissa(k));
  // has_points is tested as well as range, because a range can be present and still hold only the
  // fallback. The thickness limits are taken over without padding, so the series graphs line up
  // with the thickness graph.
  if (th.range && th.has_points) {
    r.xa = th.range->xa, r.xe = th.range->xe;
  } else if (!margin_range(xs.empty() ? scanned : xs, 0.0, r.xa, r.xe)) {
    r.xa = 0, r.xe = 1;
  } else {
    // A little room, so that the first and last markers are drawn whole; a
    // single shot gets a frame of its own around it.
    const double pad = r.xe > r.xa ? 0.02 * (r.xe - r.xa) : std::max(0.5, 0.01 * std::abs(r.xa));
    r.xa -= pad, r.xe += pad;
  }
  return r;
}

// ------------------------------------------------------------ the graphs

void temperature_time() {
  title2 = fmtl("('tref =', F8.2,' s' )", sv::ti_ref);
  title3 = fmtl("('Tref =', F8.2,' C' )", sv::t_ref);
  Series trig, sim;
  // Bounded by both arrays, since each shot needs a time and a temperature.
  const int nwf = std::min<int>(sv::nwf, static_cast<int>(std::min(upper(sv::ti, 1), upper(sv::t, 1))));
  for (int k = 1; k <= nwf; ++k) trig.add(sv::ti(k), sv::t(k));
  Range r;
  double t0 = 0, t1 = 0;
  // The time span of the shots selects the part of the simulator curve to show. Without any finite
  // shot time there is no span, the loop below is skipped, and the frame falls back to 0 .. 1.
  const bool any = margin_range(trig.x, 0.0, t0, t1);
  const long n = std::min<long>(sv::nwfg_m2, std::min(upper(sv::timeg_m2, 1), upper(sv::temp_m2, 1)));
  for (long j = 1; any && j <= n; ++j)
    if (sv::timeg_m2(j) >= t0 && sv::timeg_m2(j) <= t1) sim.add(sv::timeg_m2(j), sv::temp_m2(j) - 273.15);
  if (sim.empty()) {
    r = {0, 1, 0, 1};
  } else {
    r.xa = t0, r.xe = t1;
    (void)margin_range(sim.y, 0.0, r.ya, r.ye);
    // The vertical limits follow the simulator curve alone, with 5 degrees of room on each side.
    // Shots that lie further from the curve than that fall outside the frame.
    r.ya -= 5.0, r.ye += 5.0;
  }
  open(sv::i_blo7);
  kit::name("Time, s", "X");
  kit::name("Temperature, C", "Y");
  kit::labdig(2, "X");
  kit::labdig(-1, "Y");
  kit::ticks(4, "XY");
  kit::labdis(40, "X");
  kit::namdis(55, "XY");
  span_digits(std::abs(r.xe - r.xa), 2, 0.01, "X");
  span_digits(std::abs(r.ye - r.ya), -1, 0.01, "Y");
  record(r);
  round_out(r.xa, r.xe);
  round_out(r.ya, r.ye);
  axes(r);
  palette(1);
  line(sim.x, sim.y);
  palette(3);
  markers(trig.x, trig.y, 40);
  kit::setrgb(1, 0, 0);
  markers({at(sv::ti, sv::wf)}, {at(sv::t, sv::wf)}, 80);
  // The reference texts and marker belong to the single-echo method only; the two titles above are
  // set for every method.
  if (sv::imet == 2) {
    palette(4);
    text(title2, 1750, 1470);
    text(title3, 1750, 1620);
    markers({at(sv::ti, sv::wf_ref)}, {at(sv::t, sv::wf_ref)}, 80);
  }
  close(false);
}

void thickness(const Thickness& th) {
  const int wf = sv::wf;
  // The title is set even when there is no range. In that case the return below comes before
  // open(), so no frame is drawn and last_graph keeps the record of the graph before.
  title1 = fmtl("('Thickness ' F8.4,' mm')", at(sv::thick, wf) * 1000.0);
  if (!th.range) return;
  Range r = *th.range;
  const Series sm = smoothed(th.series);
  open(sv::i_blo10);
  kit::name(abscissa_name(), "X");
  if (sv::is == 1) {
    kit::name("dE/E0 , %", "Y");
    kit::labdig(1, "XY");
    kit::ticks(2, "XY");
    kit::namdis(55, "XY");
    span_digits(std::abs(r.xe - r.xa), 1, 0.001, "X");
    span_digits(std::abs(r.ye - r.ya), 2, 0.001, "Y");
  } else {
    kit::name("dE/E0, %", "Y");
    kit::ticks(4, "XY");
    kit::labdis(40, "X");
    kit::namdis(35, "XY");
    span_digits(std::abs(r.xe - r.xa), 1, 1.0, "X");
    span_digits(std::abs(r.ye - r.ya), 2, 0.01, "Y");
  }
  record(r);
  round_out(r.xa, r.xe);
  round_out(r.ya, r.ye);
  axes(r);
  // Counts the shots before the moving average, which is why th.series is used here and not the
  // shorter sm.
  last_graph.accepted = static_cast<int>(th.series.y.size());
  if (sv::is == 1) {
    palette(1);
    text(title1, 600, 150);
    line(sm.x, sm.y);
    // Single precision, as the thickness values are compared in micrometres.
    const float tw = static_cast<float>(at(sv::thick, wf) * 1e6), e0 = static_cast<float>(sv::ei * 1e6);
    // The current shot is marked even when its thickness equals ei and the series left it out; it
    // then stands at exactly 0 per cent.
    current_marker(abscissa(wf), static_cast<double>((tw - e0) / e0 * 100.0f));
  } else {
    kit::dashl();  // the grid's dashes stay on for every curve of this graph
    palette(1);
    line(sm.x, sm.y);
    text(title1, 600, 1620);
    if (sv::var == 2) {
      // One straight reference line: t is the index into tg_m2, p the index into clem_m2 and absi,
      // and lo and hi are the offsets in degrees from the temperature tg_m2(t). The two indices
      // differ in the last two rows of the table, so they cannot be merged into one.
      struct RefLine {
        int t, p, colour;
        float lo, hi;
      };
      static constexpr RefLine kLines[4] = {
          {1, 1, 4, -300, 50}, {2, 2, 4, -50, 300}, {3, 4, 2, -50, 300}, {4, 3, 2, -300, 50}};
      for (const RefLine& l : kLines) {
        // With tg_m2(1) = 1000 the first line is centred on 727 and runs from 427 to 777. The
        // points start one step after the lower end, at 430.5, and the hundredth falls on 777. The
        // lines take no part in the axis limits, which are already fixed.
        const float tg = static_cast<float>(sv::tg_m2(l.t)) - 273.0f;
        const float start = tg + l.lo, end = tg + l.hi;
        std::vector<double> xs, ys;
        for (int i = 1; i <= 100; ++i) {
          const float ti = start + static_cast<float>(i) * (end - start) / 100.0f;
          xs.push_back(ti);
          ys.push_back(static_cast<float>(sv::clem_m2(l.p) * ti + sv::absi(l.p)) * 100.0f);
        }
        palette(l.colour);
        line(xs, ys);
      }
    }
  }
  close(true);
}

void velocity_plain(const Thickness& th) {
  const int wf = sv::wf;
  title1 = fmtl("('v =', F8.4,' mm/us' )", at(sv::vel, wf));
  Series acc, rej;
  for (int k = first(); k <= last(); ++k) {
    const double v = at(sv::vel, k);
    // A velocity of 0 counts as no measurement, so it joins neither series. For the others a noise
    // figure of at least d_th_sn accepts the shot, and a NaN figure, which fails that comparison,
    // sends it to the rejected ones.
    if (v == 0.0) continue;
    (at(sv::mean_noise, k) >= sv::d_th_sn ? acc : rej).add(abscissa(k), v);
  }
  std::vector<double> xs = acc.x;
  xs.insert(xs.end(), rej.x.begin(), rej.x.end());
  Range r = common_abscissa(th, xs);
  // Only accepted shots set the vertical limits, so a rejected outlier cannot flatten the curve
  // but may lie outside the frame. The abscissa, in contrast, spans both series. Trimming needs at
  // least three points; fewer are all kept.
  bool have = acc.y.size() >= 3 ? trimmed_range(acc.y, ratio(sv::d_rescale), 0.001, true, r.ya, r.ye)
                                : margin_range(acc.y, 0.001, r.ya, r.ye);
  if (!have) r.ya = 0, r.ye = 1;
  open(sv::i_blo8);
  kit::name(abscissa_name(), "X");
  kit::name("Velocity, mm/{m}s", "Y");
  kit::labdig(1, "X");
  kit::labdig(2, "Y");
  kit::ticks(2, "XY");
  kit::labdis(40, "X");
  kit::namdis(55, "XY");
  span_digits(std::abs(r.xe - r.xa), 1, 0.01, "X");
  span_digits(std::abs(r.ye - r.ya), 2, 0.01, "Y");
  record(r);
  // Only the ordinate is rounded. The abscissa stays exactly as common_abscissa gave it.
  round_out(r.ya, r.ye);
  axes(r);
  palette(1);
  text(title1, 600, 150);
  current_marker(abscissa(wf), at(sv::vel, wf));
  grey2();
  markers(rej.x, rej.y, 30);
  palette(4);
  markers(acc.x, acc.y, 30);
  // The word tells the state of the current shot only, by the same threshold that split the
  // series.
  if (at(sv::mean_noise, wf) < sv::d_th_sn) kit::color("RED");
  else palette(4);
  text("S/N", 2100, 1980);
  last_graph.accepted = static_cast<int>(acc.y.size());
  last_graph.rejected = static_cast<int>(rej.y.size());
  close(true);
}

void velocity_fraction(const Thickness& th) {
  const int wf = sv::wf;
  if (sv::rt02 == 0) {
    title1 = "Heating";
    title2 = "Cooling ";
  } else {
    title1 = "ZUPEL";
    title2 = "Interpolation ";
  }
  title3 = fmtl("('v = ', F7.3, 'mm/us' )", at(sv::hvel, wf));
  // The span of the straight line. With rt02 = 0 and vgcl = 900 it goes from 500 to 1100 in steps
  // of 6; otherwise it reaches 200 beyond rt1 and rt2 on either side. The line does not influence
  // the axis limits.
  const double a = sv::rt02 != 0 ? sv::rt1 - 200 : sv::vgcl - 400;
  const double e = sv::rt02 != 0 ? sv::rt2 + 200 : sv::vgcl + 200;
  std::vector<double> lx, ly;
  for (int i = 1; i <= 100; ++i) {
    const double ti = a + i * (e - a) / 100.0;
    lx.push_back(ti);
    ly.push_back(sv::rt02 != 0 ? sv::intercept_m2 + sv::slope_m2 * ti
                               : sv::paroffvel(2) + sv::paroffvel(1) * ti);
  }
  Series ser, second;
  for (int k = first(); k <= last(); ++k)
    if (at(sv::hvel, k) != 0.0) ser.add(abscissa(k), at(sv::hvel, k));
  // The second series takes all shots of the dataset, not just those between first() and last(),
  // and its abscissa is the temperature whatever var says.
  if (sv::ind_fracvelo == 1) {
    const long n = std::min<long>(sv::nwf, std::min(upper(sv::t, 1), upper(sv::valp, 1)));
    for (long k = 1; k <= n; ++k) second.add(sv::t(k), sv::valp(k));
  }
  Range r = common_abscissa(th, ser.x);
  std::vector<double> all = ser.y;
  all.insert(all.end(), second.y.begin(), second.y.end());
  if (!margin_range(all, sv::ind_fracvelo == 1 ? 0.003 : 0.005, r.ya, r.ye)) r.ya = 0, r.ye = 1;
  // When both series have points, their joint span replaces the common abscissa, since the second
  // series can reach well beyond the scanned waveforms. No padding is added in this case.
  if (!ser.empty() && !second.empty()) {
    std::vector<double> xs = ser.x;
    xs.insert(xs.end(), second.x.begin(), second.x.end());
    (void)margin_range(xs, 0.0, r.xa, r.xe);
  }
  open(sv::i_blo8);
  kit::name(abscissa_name(), "X");
  kit::name("Velocity, mm/{m}s", "Y");
  kit::labdig(2, "XY");
  kit::ticks(4, "XY");
  kit::labdis(40, "X");
  kit::namdis(35, "XY");
  record(r);
  round_out(r.ya, r.ye);
  axes(r);
  if (sv::rt02 == 0) {
    palette(4);
    text(title1, 610, 1450);
    palette(1);
    text(title2, 610, 1600);
  } else {
    palette(1);
    text(title1, 1400, 1450);
    palette(2);
    text(title2, 1400, 1600);
  }
  palette(1);
  text(title3, 600, 150);
  markers(ser.x, ser.y, 30);
  palette(4);
  markers(second.x, second.y, 30);
  palette(2);
  line(lx, ly);
  last_graph.accepted = static_cast<int>(ser.y.size());
  close(true);
}

// ------------------------------------------------------------ grain graphs

struct Grain {
  // 0 means that no rule matched; both series then stay empty.
  int rule = 0;
  Series acc, rej;
};

// Exact comparison on purpose: a flag that is neither 0 nor 1 matches neither test, and such a
// shot can end up in no series at all.
bool flag_is(const rt::Array1<double>& f, int k, double v) { return at(f, k) == v; }

// The first matching rule chooses the series and the texts (computed on
// every redraw, whatever graph is chosen).
Grain grain_series() {
  Grain g;
  const int g2 = sv::i_choose_graph2, gs = sv::gsmet, wf = sv::wf;
  auto in = [gs](std::initializer_list<int> l) { return std::find(l.begin(), l.end(), gs) != l.end(); };
  // The order decides when several conditions hold. With gsmet = 7 and graph 9 the second rule
  // wins, because graph 9 is tested before gsmet 7; with gsmet = 3 and graph 8 nothing matches and
  // the rule stays 0.
  if (in({1, 2, 3, 4, 9, 10, 11}) && g2 == 10) g.rule = 1;
  else if (gs == 5 || g2 == 9) g.rule = 2;
  else if (gs == 6 || g2 == 6) g.rule = 3;
  else if (gs == 7 || g2 == 7) g.rule = 4;
  else if (gs == 8) g.rule = 5;
  else if (g2 == 2) g.rule = 6;
  // The plotted quantity under the chosen rule, used for both the title of the current shot and
  // the series, so the two agree. In case 4 an error of 0.02 on a coefficient of 0.5 gives 4 per
  // cent; 0 over 0 gives NaN, which Series::add drops.
  auto value = [&g](int k) {
    switch (g.rule) {
      case 1: return at(sv::gs_m1_c, k);
      case 2: return 1e4 * at(sv::bp_c, k);
      case 3: return at(sv::fmax_t2, k);
      case 4: return std::abs(at(sv::bp_err, k) / at(sv::bp, k)) * 100.0;
      case 5: return at(sv::a_w, k, 2) / at(sv::a_x, k, 2);
      default: return 1000.0 * at(sv::rms_laser_noise, k);
    }
  };
  switch (g.rule) {
    case 1: title1 = fmtl("( 'D = ', F5.1,' {m}m' )", value(wf)); break;
    case 2:
      title1 = fmtl("( '1e4b(cor) = ', F6.3,' dB/mm/MHz3' )", value(wf));
      title2 = fmtl("( '1e4b(raw) = ', F6.3,' dB/mm/MHz3' )", 1e4 * at(sv::bp, wf));
      break;
    case 3: title1 = fmtl("( 'Fmax = ', F5.1,' MHz' )", value(wf)); break;
    case 4: title1 = fmtl("( 'ErrFit = ', F8.1,' %.' )", value(wf)); break;
    case 5: title1 = fmtl("( 'decay = ', F6.3,' a.u.' )", value(wf)); break;
    case 6: title1 = fmtl("( 'rms(noise)', F6.3,' mV' )", value(wf)); break;
    // Without a rule the texts are left as they were and no shot is visited.
    default: return g;
  }
  for (int k = first(); k <= last(); ++k) {
    const double v = value(k), x = abscissa(k);
    const bool l0 = flag_is(sv::fl_cri_lnoi, k, 0), l1 = flag_is(sv::fl_cri_lnoi, k, 1);
    const bool f0 = flag_is(sv::fl_cri_fit, k, 0), f1 = flag_is(sv::fl_cri_fit, k, 1);
    const bool c0 = flag_is(sv::fl_cri_cal, k, 0), c1 = flag_is(sv::fl_cri_cal, k, 1);
    switch (g.rule) {
      // Accepted needs all three flags at 0, rejected needs one of them at 1. Flags 0, 0, 1 reject
      // the shot; flags 0, 0, 2 leave it out of both series. The zero test looks at gs_m1, while
      // the plotted value is gs_m1_c.
      case 1:
        if (at(sv::gs_m1, k) == 0.0) break;
        if (l0 && f0 && c0) g.acc.add(x, v);
        else if (l1 || f1 || c1) g.rej.add(x, v);
        break;
      case 2:
        if (at(sv::bp, k) == 0.0) break;
        if (l0 && f0) g.acc.add(x, v);
        else if (l1 || f1) g.rej.add(x, v);
        break;
      case 3:
      case 6:
        // The flags are not consulted here: each shot goes into both series. Under rule 3 the
        // drawing decides between accepted and rejected by the frequency limit, so the two counts
        // in last_graph are equal.
        if (v != 0.0) g.acc.add(x, v), g.rej.add(x, v);
        break;
      case 4:
        if (v != 0.0) g.acc.add(x, v);
        break;
      case 5:
        if (v == 0.0) break;
        if (l0) g.acc.add(x, v);
        else if (l1) g.rej.add(x, v);
        break;
    }
  }
  return g;
}

void grain_graph(const Grain& g, const Thickness& th) {
  const int g2 = sv::i_choose_graph2, wf = sv::wf;
  Series acc = g.acc;
  std::vector<double> xs = acc.x;
  xs.insert(xs.end(), g.rej.x.begin(), g.rej.x.end());
  Range r = common_abscissa(th, xs);
  double alo = 0, ahi = 0, rlo = 0, rhi = 0;
  bool ha = margin_range(acc.y, 0.01, alo, ahi), hr = margin_range(g.rej.y, 0.01, rlo, rhi);
  // A series whose values are all 0 has no extent and is treated as absent, so that it does not
  // pull the limits of the other one down to 0.
  if (ha && alo == 0.0 && ahi == 0.0) ha = false;
  if (hr && rlo == 0.0 && rhi == 0.0) hr = false;
  if (ha && hr) r.ya = std::min(alo, rlo), r.ye = std::max(ahi, rhi);
  else if (ha) r.ya = alo, r.ye = ahi;
  else if (hr) r.ya = rlo, r.ye = rhi;
  else r.ya = 0, r.ye = 1;
  // This happens after the limits are fixed and only in the local copy, so the filler point
  // changes neither the frame nor the accepted count, which is taken from g.acc.
  if (acc.empty()) {
    acc.x.push_back(at(sv::ti, first()));
    acc.y.push_back(0.0);
  }
  if (g2 == 10) r.ya = 0;
  if (std::isnan(r.ya)) r.ya = 0;

  give_title_calib();
  open(sv::i_blo12);
  kit::name(abscissa_name(), "X");
  kit::name(title_calib, "Y");
  kit::ticks(4, "XY");
  kit::labdis(40, "X");
  kit::namdis(55, "XY");
  span_digits(std::abs(r.xe - r.xa), 1, 0.0, "X");
  span_digits(std::abs(r.ye - r.ya), 2, 0.0, "Y");
  record(r);
  round_out(r.xa, r.xe);
  round_out(r.ya, r.ye);
  // Fixed limits for these two graphs, set after round_out so that rounding cannot move them.
  // Values above 40 or 50 lie outside the frame.
  if (g2 == 6) r.ya = 0, r.ye = 40;
  if (g2 == 7) r.ya = 0, r.ye = 50;
  axes(r);
  last_graph.accepted = static_cast<int>(g.acc.y.size());
  last_graph.rejected = static_cast<int>(g.rej.y.size());

  // The legend describes the current waveform alone, by its three flags.
  last_graph.legend =
      criterion_legend(at(sv::fl_cri_lnoi, wf), at(sv::fl_cri_fit, wf), at(sv::fl_cri_cal, wf));
  for (const LegendWord& w : last_graph.legend) {
    if (w.red) kit::color("RED");
    else palette(4);
    text(w.text, w.x, 1980);
  }

  const double xwf = abscissa(wf);
  const double xref = sv::var == 2 ? sv::t_ref : sv::ti_ref;
  // Draws a thick vertical line from each value to the limit, so its length shows the distance
  // from it. The flag gives the good side: at or above the threshold for the frequency, strictly
  // below it for the fit error. The width is reset because the lines that follow are thin.
  auto segments = [&](const Series& s, double to, bool green_at_or_above, double threshold) {
    kit::thkcrv(2);
    for (std::size_t i = 0; i < s.y.size(); ++i) {
      const bool green = green_at_or_above ? s.y[i] >= threshold : s.y[i] < threshold;
      palette(green ? 4 : 2);
      vline(s.x[i], s.y[i], to);
    }
    kit::thkcrv(1);
  };
  if (g2 == 6) {
    // The limits of the current waveform are applied to every shot, so the colours of the whole
    // graph can change when another waveform is selected.
    const double hc = at(sv::hcut_2, wf), lc = at(sv::lcut_2, wf);
    segments(g.acc, hc, true, hc);
    kit::color("BLUE");
    hline(lc, r.xa, r.xe);
    palette(2);
    hline(hc, r.xa, r.xe);
    palette(4);
    hline(lc + 3.0 / sv::ws, r.xa, r.xe);
    const struct {
      const char* t;
      int p, y;
    } kTexts[] = {{"Fmin Set", 3, 150},
                  {"Fmax Set", 2, 250},
                  {"Fmin+3dF", 4, 350},
                  {"ACCEPTED", 4, 450},
                  {"REJECTED", 2, 550}};
    for (const auto& t : kTexts) {
      palette(t.p);
      text(t.t, 2150, t.y);
    }
    palette(1);
    text(title1, 600, 1700);
    current_marker(xwf, at(sv::fmax_t2, wf));
  } else if (g2 == 7) {
    segments(g.acc, sv::d_th_err, false, sv::d_th_err);
    palette(3);
    hline(sv::d_th_err, r.xa, r.xe);
    text("Threshold", 2150, 150);
    palette(4);
    text("ACCEPTED", 2150, 250);
    palette(2);
    text("REJECTED", 2150, 350);
    palette(1);
    text(title1, 600, 1700);
    current_marker(xwf, std::abs(at(sv::bp_err, wf) / at(sv::bp, wf)) * 100.0);
  } else if (g2 == 9 || g2 == 10) {
    // Without a usable b_ref the reference lines, the corrected current point and title2 are left
    // out; the shots themselves and title1 are still drawn further down.
    if (g2 == 9 && std::abs(sv::b_ref) > 1e-8) {
      // ref_null = 1 means that the reference was chosen among the current waveforms, so its time
      // or temperature has a place on this axis. A reference from another file has none.
      if (sv::ref_null == 1) {
        palette(4);
        vline(xref, r.ya, r.ye);
      }
      palette(1);
      hline(0.0, r.xa, r.xe);
      text(title2, 600, 250);
      current_marker(xwf, 1e4 * at(sv::bp_c, wf));
      // The reference level is shown by one marker at each edge of the frame; a b_ref of 0.0002
      // puts both at 2, on the same 1e4 scale as the curve.
      if (sv::ref_null == 1) {
        palette(4);
        markers({r.xa, r.xe}, {1e4 * sv::b_ref, 1e4 * sv::b_ref}, 50);
      }
    }
    if (g2 == 10) {
      current_marker(xwf, at(sv::gs_m1_c, wf));
      if (sv::ref_null == 1) {
        palette(4);
        markers({xref}, {sv::dspec0}, 50);
      }
    }
    palette(1);
    text(title1, 600, 150);
    grey2();
    markers(g.rej.x, g.rej.y, 30);
    palette(4);
    markers(acc.x, acc.y, 30);
    if (g2 == 9 && sv::ref_null == 1) {
      std::vector<double> sx, sy;
      for (int i = 1; i <= 3; ++i) sx.push_back(sv::x_sync_ave(i)), sy.push_back(1e4 * sv::bp_sync_ave(i));
      markers(sx, sy, 30);
    }
  } else if (g2 == 2) {
    palette(1);
    text(title1, 600, 150);
    // Rule 6 puts the same points into both series, so there the second line covers the grey one
    // completely.
    grey2();
    line(g.rej.x, g.rej.y);
    palette(4);
    line(acc.x, acc.y);
    current_marker(xwf, 1000.0 * at(sv::rms_laser_noise, wf));
  }
  close(true);
}

// ------------------------------------------------------------ attenuation

void attenuation(const Thickness& th) {
  title1 = fmtl("(' W: ', F4.1)", sv::f_at(1));
  title2 = fmtl("('  Y: ',F4.1)", sv::f_at(2));
  title3 = fmtl("('  O: ',F4.1)", sv::f_at(3));
  title4 = fmtl("('  R: ',F4.1 )", sv::f_at(4));
  Series s[4];
  for (int k = first(); k <= last(); ++k) {
    // A shot counts only when columns 2 to 4 are all non-zero; one missing value removes it from
    // all four curves. Column 1 is not tested.
    if (at(sv::att1, k, 2) == 0.0 || at(sv::att1, k, 3) == 0.0 || at(sv::att1, k, 4) == 0.0) continue;
    for (int j = 0; j < 4; ++j) s[j].add(abscissa(k), at(sv::att1, k, j + 1));
  }
  std::vector<double> all, xs;
  for (Series& q : s) {
    q = smoothed(q);
    all.insert(all.end(), q.y.begin(), q.y.end());
    xs.insert(xs.end(), q.x.begin(), q.x.end());
  }
  Range r = common_abscissa(th, xs);
  // The limits are shared by the four curves, so the trimming works on their values pooled
  // together: with 40 values and a ratio of 0.1, two are cut at each end. Up to 8 values are too
  // few for that and are all kept.
  const bool have = all.size() > 8 ? trimmed_range(all, ratio(sv::d_rescale), 0.2, true, r.ya, r.ye)
                                   : margin_range(all, 0.05, r.ya, r.ye);
  if (!have) r.ya = 0, r.ye = 1;
  open(sv::i_blo9);
  kit::name(abscissa_name(), "X");
  kit::name("Attenuation, dB/mm", "Y");
  kit::ticks(2, "XY");
  kit::labdis(40, "X");
  kit::namdis(55, "XY");
  span_digits(std::abs(r.xe - r.xa), 1, 0.0, "X");
  span_digits(std::abs(r.ye - r.ya), 2, 0.0, "Y");
  tyw1 = r.ya, tyw2 = r.ye;
  round_out(r.ya, r.ye);
  axes(r);
  const std::string* titles[4] = {&title1, &title2, &title3, &title4};
  for (int j = 0; j < 4; ++j) {
    palette(j + 1);
    text(*titles[j], 600 + 520 * j, 150);
  }
  for (int j = 0; j < 4; ++j) {
    palette(j + 1);
    markers(s[j].x, s[j].y, 30);
  }
  // Counts values, not shots, and does so after smoothing: 10 complete shots without smoothing
  // give 40.
  last_graph.accepted = static_cast<int>(all.size());
  close(true);
}

// ------------------------------------------------------------ fraction group

void fraction_group(const Thickness& th) {
  const int g2 = sv::i_choose_graph2, wf = sv::wf;
  if (g2 == 11 || g2 == 12) title1 = "ZUPEL";
  else if (g2 == 3) title1 = fmtl("( 'Xcorr = ', F10.2,' V' )", at(sv::ampcor, wf));
  else title1 = fmtl("( 'S/N = ', F7.3,' ' )", at(sv::mean_noise, wf));
  Series s;
  for (int k = first(); k <= last(); ++k) {
    double v = kNaN;
    if (g2 == 3) v = at(sv::ampcor, k);
    else if (g2 == 5) v = at(sv::mean_noise, k);
    else if (g2 == 11) v = sv::ofvt1 == 0 ? at(sv::fhve, k) : at(sv::fve, k);
    else v = at(sv::rfrac_m2, k);
    // A zero means no measurement for the correlation and the S/N, but for graphs 11 and 12 it is
    // a real fraction of 0 and has to stay.
    if ((g2 == 3 || g2 == 5) && v == 0.0) continue;
    s.add(abscissa(k), v);
  }
  Range r = common_abscissa(th, s.x);
  double lo = 0, hi = 0;
  bool have;
  if (g2 == 11 || g2 == 12) {
    have = margin_range(s.y, 0.0, lo, hi);
    // Fractions are always shown from 0 with 5 per cent of room at the top, so a largest value of
    // 0.8 gives a frame up to 0.84.
    lo = 0, hi *= 1.05;
  } else {
    have = margin_range(s.y, 0.05, lo, hi);
  }
  // Catches an empty series and one without extent, such as all zeros, which would give an axis of
  // length 0. The negated form also holds for NaN.
  if (!have || !(std::abs(hi - lo) >= 1e-10)) lo = 0, hi = 1;
  r.ya = lo, r.ye = hi;
  title_graph2_get();
  open(sv::i_blo11);
  kit::name(sv::var == 2 ? "Temperature,C" : "Time,s", "X");
  kit::name(rt::trim(title_graph2), "Y");
  kit::ticks(4, "XY");
  kit::labdis(40, "X");
  kit::namdis(55, "XY");
  span_digits(std::abs(r.xe - r.xa), 1, 0.0, "X");
  span_digits(std::abs(r.ye - r.ya), 2, 0.0, "Y");
  axes(r);
  palette(1);
  text(title1, 600, 150);
  // The simulated fraction is laid over the measured one on the same abscissa, converted to
  // degrees Celsius for temperature. It has no part in the limits, so it may run out of the frame.
  if ((g2 == 11 || g2 == 12) && sv::nwfg_m2 >= 2) {
    Series sim;
    const long n = std::min<long>(
        sv::nwfg_m2, std::min({upper(sv::timeg_m2, 1), upper(sv::temp_m2, 1), upper(sv::ftrans_m2, 1)}));
    for (long j = 1; j <= n; ++j)
      sim.add(sv::var == 1 ? sv::timeg_m2(j) : sv::temp_m2(j) - 273.15, sv::ftrans_m2(j));
    markers(sim.x, sim.y, 10);
  }
  if (g2 == 5) {
    kit::thkcrv(2);
    // Each line joins a shot to the threshold, coloured by the side it lies on; a value equal to
    // the threshold is accepted, as in velocity_plain.
    for (std::size_t i = 0; i < s.y.size(); ++i) {
      palette(s.y[i] >= sv::d_th_sn ? 4 : 2);
      vline(s.x[i], s.y[i], sv::d_th_sn);
    }
    kit::thkcrv(1);
    palette(3);
    hline(sv::d_th_sn, r.xa, r.xe);
    text("Threshold", 2150, 150);
    palette(4);
    text("ACCEPTED", 2150, 250);
    palette(2);
    text("REJECTED", 2150, 350);
  }
  palette(4);
  markers(s.x, s.y, 30);
  last_graph.accepted = static_cast<int>(s.y.size());
  close(true);
}

}  // namespace

// Takes the vector by value because the selection reorders it. About r / 2 of the values are
// ignored at each end: 100 values with r = 0.1 give c = 5, so the limits are the 6th smallest and
// the 6th largest. On false, lo and hi are untouched.
bool trimmed_range(std::vector<double> v, double r, double mu, bool abs_margin, double& lo, double& hi) {
  // NaN has to go first: it breaks the ordering that nth_element relies on.
  v.erase(std::remove_if(v.begin(), v.end(), [](double a) { return std::isnan(a); }), v.end());
  const long n = static_cast<long>(v.size());
  if (n == 0) return false;
  long c = static_cast<long>(0.5 * static_cast<double>(n) * (std::isfinite(r) && r > 0 ? r : 0.0));
  // Keeps the lower position from passing the upper one. With 4 values and r = 1, c would be 2 and
  // the ends would cross; limited to 1, the 2nd and 3rd values remain.
  c = std::min<long>(c, (n - 1) / 2);
  // Only the two order statistics s(c+1) and s(n-c) of the ascending sort
  // are needed: selected in linear time (the series hold up to all shots of
  // a test, too many for a straight insertion sort on every redraw).
  std::nth_element(v.begin(), v.begin() + c, v.end());
  const double a = v[static_cast<std::size_t>(c)];
  // The first selection left nothing smaller than a behind position c, so the upper value can be
  // searched from there on. This depends on the order of the two calls.
  std::nth_element(v.begin() + c, v.begin() + (n - 1 - c), v.end());
  const double e = v[static_cast<std::size_t>(n - 1 - c)];
  // With abs_margin the margin points outwards for negative ends as well: -10 with mu = 0.01 gives
  // -10.1.
  lo = a - mu * (abs_margin ? std::abs(a) : a);
  hi = e + mu * (abs_margin ? std::abs(e) : e);
  return true;
}

// The criteria form a chain of noise, fit and calibration, where a failure also turns every later
// word red. A flag that is neither 0 nor 1 ends the chain, and the words from there on are
// missing.
std::vector<LegendWord> criterion_legend(double lnoi, double fit, double cal) {
  std::vector<LegendWord> w;
  // Here fit and cal are not looked at: flags 1, 0, 0 still give three red words.
  if (lnoi == 1) return {{"S/N", 2100, true}, {"FIT", 2450, true}, {"CALI", 2700, true}};
  if (lnoi != 0) return w;
  w.push_back({"S/N", 2100, false});
  if (fit == 1) {
    w.push_back({"FIT", 2450, true});
    w.push_back({"CALI", 2700, true});
    return w;
  }
  if (fit != 0) return w;
  w.push_back({"FIT", 2450, false});
  if (cal == 1 || cal == 0) w.push_back({"CALI", 2700, cal == 1});
  return w;
}

void result_graph(int idd) {
  (void)idd;
  const int g2 = sv::i_choose_graph2;
  // Has to run before the drawing procedures, since they write the same title variables; called
  // afterwards it would replace the texts of the chosen graph.
  const Grain grain = grain_series();  // its texts are set whatever graph is chosen
  if (g2 == 13) {
    temperature_time();
    return;
  }
  // Computed for all the remaining graphs, not just for graph 1, because its range supplies their
  // common abscissa. Graph 13 has left by now, as it builds its own time axis.
  const Thickness th = thickness_series();
  switch (g2) {
    case 1: thickness(th); break;
    case 4:
      if (sv::ind_fracvelo2 == 1) velocity_fraction(th);
      else velocity_plain(th);
      break;
    case 2:
    case 6:
    case 7:
    case 9:
    case 10: grain_graph(grain, th); break;
    case 8: attenuation(th); break;
    case 3:
    case 5:
    case 11:
    case 12: fraction_group(th); break;
    default: break;
  }
}

}  // namespace brenok
