// The redraw of the ultrasonic window: order of one redraw, the common graph
// frame and the three time-domain panels of the upper draw area.
#include "ultrasonic/brenok_redraw.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "services/editbox_names.h"
#include "ultrasonic/brenok_analysis_material.h"
#include "ultrasonic/brenok_analysis_waveform.h"
#include "ultrasonic/brenok_flags.h"
#include "ultrasonic/brenok_grading.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_redraw_frame.h"
#include "ultrasonic/brenok_result_graphs.h"
#include "ultrasonic/brenok_frequency_panels.h"

namespace brenok {

namespace sv = state_variables;

namespace {

using namespace draw;

// Gates of the fl_sat_amplitude test by calculation mode.
int first_gate() { return sv::i_mode_calc == 2 ? 2 : 1; }

// A waveform row: raw and processed points, negative processed times at (0, 0).
struct Rows {
  // All four vectors get one entry per sample; x keeps the negative times that px replaces by 0.
  std::vector<double> x, y, px, py;
};
// Cuts n to the narrowest of the three arrays and returns empty vectors when the row lies outside
// one of them, so callers must cope with empty rows.
Rows rows_of(const rt::RowArray2<double>& raw, const rt::RowArray2<double>& proc, const rt::RowArray2<double>& times,
             int row, int n) {
  Rows r;
  n = std::min<long>(n, std::min(upper(raw, 2), std::min(upper(proc, 2), upper(times, 2))));
  if (row < 1 || row > upper(raw, 1) || row > upper(proc, 1) || row > upper(times, 1)) return r;
  for (int i = 1; i <= n; ++i) {
    r.x.push_back(times(row, i));
    r.y.push_back(raw(row, i));
    const double t = times(row, i);
    r.px.push_back(t < 0 ? 0.0 : t);
    // A sample at -0.2 us keeps its raw point at -0.2, but its processed point moves to (0, 0),
    // which keeps the processed curve from running left of time 0.
    r.py.push_back(t < 0 ? 0.0 : proc(row, i));
  }
  return r;
}

// The waveform range: ordinate -A .. A (0 .. A rectified) from the raw row.
void waveform_range(const std::vector<double>& y, double& ya, double& ye) {
  double ymin = 0, ymax = 0;
  if (!y.empty()) {
    ymin = *std::min_element(y.begin(), y.end());
    ymax = *std::max_element(y.begin(), y.end());
  }
  // The margin depends on fl_sat_amplitude, so the clipping scan has to run before the axes are
  // set up. With extremes -0.8 and 1.2, flag 0 and lb_of2 = 1, the larger of 0.84 and 1.26 wins
  // and the ordinate is -1.26 .. 1.26.
  const double f = fl_sat_amplitude == 1 ? 0.1 : 0.05;
  const double a = std::max(std::abs(ymin + f * ymin), std::abs(ymax + f * ymax)) * sv::lb_of2;
  // An empty or all-zero row gives a = 0; 0.01 keeps the axis length and its step above zero.
  ye = a == 0.0 ? 0.01 : a;
  ya = i_rectify == 1 ? 0.0 : -ye;
}

// Frame values shared by the two waveform panels; returns the ordinate.
void waveform_axes(int x_digits, const std::vector<double>& y, double& ya, double& ye) {
  // Sets names and label digits before axes_and_grid draws the axes, since they have to be in
  // force by then. The span_digits calls come after labdig and override it: an ordinate span of
  // 2.52 keeps 2 digits, one of 12 gets integers.
  waveform_range(y, ya, ye);
  kit::name("Time, {m}s", "X");
  kit::name("Amplitude, V", "Y");
  kit::labdig(x_digits, "X");
  kit::labdig(2, "Y");
  kit::ticks(4, "XY");
  kit::labdis(40, "X");
  kit::namdis(45, "XY");
  span_digits(std::abs(sv::rb_of - sv::lb_of), x_digits, 0.01, "X");
  span_digits(std::abs(ye - ya), 2, 0.01, "Y");
  txw1 = sv::lb_of;
  txw2 = sv::rb_of;
  tyw1 = ya;
  tyw2 = ye;
  axes_and_grid(sv::lb_of, sv::rb_of, (sv::rb_of - sv::lb_of) / 4.0, ya, ye, (ye - ya) / 4.0);
}

// Gate 2 is drawn in every case, gate 1 just when `both` is set; each gate is a pair of vertical
// lines at lb and rb over the full ordinate.
void gate_lines(double ya, double ye, bool both) {
  if (both) {
    palette(2);
    vline(sv::lb(1), ya, ye);
    vline(sv::rb(1), ya, ye);
  }
  palette(4);
  vline(sv::lb(2), ya, ye);
  vline(sv::rb(2), ya, ye);
}

// Leaves the text in the caller's buffer and red as the current colour, so whatever is drawn next
// has to set its own colour.
void red_text(std::string& buffer, std::string_view fmt, int x, int y) {
  buffer = fmtl(fmt);
  kit::color("RED");
  kit::messag(buffer, x, y);
}

// Scans for clipping first, then opens the frame, because the ordinate margin and the saturation
// texts both depend on the flags found.
void current_waveform() {
  const int wf = sv::wf;
  const Rows r = rows_of(sv::wave, sv::wave1, sv::twi, wf, sv::sc);

  // Reference first (its flag only), then the current row.
  sv::m = 0;
  fl_sat_amplitude_r = 0;
  // With ref_null 1 the reference is row wfr of the test's own waveforms, otherwise it comes from
  // the separate reference arrays. Its scan looks at gate 1 alone, and its points are dropped.
  const ClipScan ref = sv::ref_null == 1 ? clip_scan(sv::wave, sv::twi, sv::wfr, sv::sc, 1, 1)
                                         : clip_scan(sv::waver, sv::twir, sv::wfr, sv::scr, 1, 1);
  if (ref.in_gate) fl_sat_amplitude_r = 1;
  sv::m = 0;
  fl_sat_amplitude = 0;
  const ClipScan cur = clip_scan(sv::wave, sv::twi, wf, sv::sc, first_gate(), 2);
  sv::m = static_cast<int>(cur.x.size());
  if (cur.in_gate) fl_sat_amplitude = 1;

  const bool blown = sv::i_blo1 == 1;
  frame_open(blown ? imug_temp : sv::icwa, !blown, true, blown ? 900 : 400);
  double ya = 0, ye = 0;
  waveform_axes(1, r.y, ya, ye);

  // The raw curve goes first in light grey so that the processed one lies on top of it.
  kit::setrgb(0.8, 0.8, 0.8);
  line(r.x, r.y);
  palette(1);
  line(r.px, r.py);

  // Noise level up to 0.05 us, then the line at time 0.
  kit::color("RED");
  // front() needs at least one point, hence the test; the two lines run at +nlevel and -nlevel
  // from the first sample time to 0.05.
  if (!r.x.empty()) {
    const double xs[2] = {r.x.front(), 0.05};
    const double up[2] = {sv::nlevel, sv::nlevel}, down[2] = {-sv::nlevel, -sv::nlevel};
    kit::curve(xs, up, 2);
    kit::curve(xs, down, 2);
  }
  kit::color("RED");
  kit::yaxgit();

  gate_lines(ya, ye, sv::imet == 1);

  if (fl_sat_amplitude == 1) red_text(title2, "('SATURATION CUR')", 1950, 2020);
  if (wf <= upper(sv::wave_norm, 1) && sv::wave_norm(wf) == 1.0)
    red_text(title2, "('NORMALIZED')", 2150, 300);
  if (i_rectify == 1) red_text(title2, "('RECTIFIED')", 2150, 450);
  if (fl_sat_amplitude_r == 1) red_text(title2, "('SATURATION REF')", 400, 2020);

  // A single clipped point is not marked, though it can still raise the saturation text. Three
  // equal samples give one point, four give two and so markers.
  if (sv::m > 1) {
    kit::setrgb(1, 0, 0);
    markers(cur.x, cur.y, 40);
  }

  // Echo decay of the single scan.
  if (sv::show_decay == 1 && sv::i_scan_calc == 1 && wf <= upper(sv::n_decay, 1) && sv::n_decay(wf) > 0) {
    // The stored count is cut to the array bounds, so a count larger than the arrays cannot lead
    // to a read past their end.
    const int n = std::min<long>(sv::n_decay(wf), std::min(upper(sv::x_decay, 1), upper(sv::y_decay, 1)));
    std::vector<double> dx, dy;
    for (int j = 1; j <= n; ++j) {
      dx.push_back(sv::x_decay(j));
      dy.push_back(sv::y_decay(j));
    }
    kit::setrgb(1, 0.5, 0);
    markers(dx, dy, 40);
    if (sv::n_decay(wf) > 3 && n >= 1 && sv::y_decay(1) != 0.0) {
      const int nf = std::min<long>(100, std::min(upper(sv::x_decay_fit, 1), upper(sv::y_decay_fit, 1)));
      // The fitted curve takes the sign of the first decay point: with y_decay(1) = -0.4 the fit
      // is mirrored below zero to follow the points.
      const double sign = sv::y_decay(1) < 0 ? -1.0 : 1.0;
      std::vector<double> fx, fy;
      for (int j = 1; j <= nf; ++j) {
        fx.push_back(sv::x_decay_fit(j));
        fy.push_back(sign * sv::y_decay_fit(j));
      }
      line(fx, fy);
    }
  }

  palette(1);
  title1 = fmtl("(A,1I5)", std::string("WFM "), wf);
  kit::messag(title1, 2150, 150);
  kit::disfin();
}

// With imet 1 this panel shows the current waveform with both gates; otherwise it shows row wfr of
// the reference arrays with gate 1. In both cases the clipping result goes into fl_sat_amplitude,
// since waveform_range reads that flag.
void reference_waveform() {
  const bool current = sv::imet == 1;
  const int row = current ? sv::wf : sv::wfr;
  const Rows r = current ? rows_of(sv::wave, sv::wave1, sv::twi, row, sv::sc)
                         : rows_of(sv::waver, sv::wave1r, sv::twir, row, sv::scr);
  sv::m = 0;
  fl_sat_amplitude = 0;
  const ClipScan clip = current ? clip_scan(sv::wave, sv::twi, row, sv::sc, first_gate(), 2)
                                : clip_scan(sv::waver, sv::twir, row, sv::scr, first_gate(), 2);
  sv::m = static_cast<int>(clip.x.size());
  if (clip.in_gate) fl_sat_amplitude = 1;

  frame_open(sv::i_blo4 == 1 ? imug_temp : sv::icwa, false, false, 400);
  double ya = 0, ye = 0;
  waveform_axes(2, r.y, ya, ye);

  palette(1);
  kit::yaxgit();
  kit::setrgb(0.8, 0.8, 0.8);
  line(r.x, r.y);
  palette(1);
  line(r.px, r.py);

  if (current) {
    gate_lines(ya, ye, true);
    if (fl_sat_amplitude == 1) red_text(title2, "('SATURATION CUR')", 1950, 2020);
  } else {
    palette(2);
    vline(sv::lb(1), ya, ye);
    vline(sv::rb(1), ya, ye);
    if (fl_sat_amplitude == 1) red_text(title2, "('SATURATION REF')", 400, 2020);
  }
  if (sv::m > 1) {
    kit::setrgb(1, 0, 0);
    markers(clip.x, clip.y, 40);
  }
  palette(1);
  title1 = fmtl("(A,1I5)", std::string("WFM "), row);
  kit::messag(title1, 2150, 150);
  kit::disfin();
}

// Draws the correlation curve, its three stored points, the data points gaux/gauy and a Gaussian
// on one abscissa, in which 0 stands for the delay d.
void delay_amplitude() {
  const int wf = sv::wf;
  const double d = sv::delay(wf);
  // For imet other than 1 the title shows a value per echo: d = 0.1, death2 = 0.2, tref = 3.7 and
  // echo = 2 give 2.0.
  title = fmtl("('delay = ' F8.5, ' us ')", sv::imet == 1 ? d : (d + sv::death2(wf) + sv::tref) / sv::echo);

  double m0 = 0, m1 = 0;
  const long ng = upper(sv::gaux, 1);
  if (ng >= 1) {
    m0 = m1 = sv::gaux(1);
    for (long j = 2; j <= ng; ++j) {
      m0 = std::min(m0, sv::gaux(j));
      m1 = std::max(m1, sv::gaux(j));
    }
  }
  // The margin is 2 % of each end value, not of the span: gaux from 1.9 to 2.1 with d = 2 gives
  // -0.138 .. 0.142. The drawn axis stays at -0.05 .. 0.05; these limits set the lag scale, the
  // label digits and the stored data range.
  const double x0 = m0 - 0.02 * m0 - d, x1 = m1 + 0.02 * m1 - d;

  std::vector<double> xg(1000), yg(1000);
  for (int i = 1; i <= 1000; ++i) {
    const double x = (d - 0.5) + i / 1000.0;
    xg[i - 1] = x - d;
    // A Gaussian centred on lag 0 with width a(2), sampled from -0.499 to 0.5; a(1) = 0.05 and
    // a(2) = 0.04 give a peak near 1.
    yg[i - 1] = sv::a(1) * 0.7978848977752073 / sv::a(2) * std::exp(-2.0 * std::pow((x - d) / sv::a(2), 2));
  }

  // Correlation curve with its largest value at lag 0.
  const int sc = static_cast<int>(std::min<long>(sv::sc, upper(sv::xc2_wf, 2)));
  std::vector<double> cx, cy;
  int p = 0;
  if (wf <= upper(sv::xc2_wf, 1)) {
    double best = -std::numeric_limits<double>::infinity();
    for (int i = 1; i <= sc; ++i) {
      const double v = sv::xc2_wf(wf, i);
      // NaN values are passed over, and the strict comparison keeps the first of equal maxima.
      if (!std::isnan(v) && v > best) {
        best = v;
        p = i;
      }
    }
  }
  const double th = wf <= upper(sv::thick, 1) ? sv::thick(wf) : 0.0;
  // Samples before the peak get positive lags. With p = 500, i = 490, x1 - x0 = 0.28, sv::sc =
  // 1000 and th = 0.007 the lag is 0.02.
  auto lag = [&](double i) { return (p - i) * (x1 - x0) * 50.0 / (sv::sc * th * 1000.0); };
  if (wf <= upper(sv::xc2_wf, 1))
    for (int i = 1; i <= sc; ++i) {
      cx.push_back(lag(i));
      cy.push_back(sv::xc2_wf(wf, i));
    }
  std::vector<double> px, py;
  if (wf <= upper(sv::co_xcor, 3))
    for (int k = 1; k <= 3; ++k) {
      // The stored positions are sample numbers; rounding them and using the same lag function
      // puts the markers on the scale of the curve.
      px.push_back(lag(std::nearbyint(sv::co_xcor(k, 1, wf))));
      py.push_back(sv::co_xcor(k, 2, wf));
    }

  frame_open(sv::i_blo2 == 1 ? imug_temp : sv::icwa, false, false, 400);
  kit::name("Time, {m}s", "X");
  kit::name("Amplitude X-CORR", "Y");
  kit::labdig(2, "XY");
  kit::ticks(4, "XY");
  span_digits(std::abs(x1 - x0), 2, 0.01, "X");
  kit::labdig(1, "Y");
  txw1 = x0;
  txw2 = x1;
  tyw1 = 0;
  tyw2 = 1.3;
  axes_and_grid(-0.05, 0.05, 0.025, 0.0, 1.3, 0.325);

  palette(1);
  kit::messag(title, 600, 150);
  line(cx, cy);
  palette(4);
  line(xg, yg);
  std::vector<double> gx, gy;
  const long n6 = std::min<long>(sv::n6, std::min(ng, upper(sv::gauy, 1)));
  for (long j = 1; j <= n6; ++j) {
    gx.push_back(sv::gaux(j) - d);
    gy.push_back(sv::gauy(j));
  }
  palette(3);
  markers(gx, gy, 50);
  palette(2);
  markers(px, py, 50);
  kit::disfin();
}

}  // namespace

// Starts at sample 3 because each test looks back two samples. Equal values at samples 10 to 13
// above 1 V yield points at 12 and 13. A row outside either array returns an empty result.
ClipScan clip_scan(const rt::RowArray2<double>& wave, const rt::RowArray2<double>& twi, int row, int n, int g1,
                   int g2) {
  ClipScan s;
  if (row < 1 || row > upper(wave, 1) || row > upper(twi, 1)) return s;
  n = static_cast<int>(std::min<long>(n, std::min(upper(wave, 2), upper(twi, 2))));
  for (int i = 3; i <= n; ++i) {
    const float w0 = static_cast<float>(std::abs(wave(row, i)));
    const float w1 = static_cast<float>(std::abs(wave(row, i - 1)));
    const float w2 = static_cast<float>(std::abs(wave(row, i - 2)));
    // Magnitudes are compared, so a change of sign does not end a run; exactly 1 V does not count,
    // and a NaN fails the test.
    if (!(w0 == w1 && w1 == w2 && std::abs(wave(row, i)) > 1.0)) continue;
    const double tm = twi(row, i);
    s.x.push_back(tm);
    s.y.push_back(wave(row, i));
    for (int g = g1; g <= g2; ++g)
      if (g >= 1 && g <= 2 && in_gate(tm, sv::lb(g), sv::rb(g))) s.in_gate = true;
  }
  return s;
}

// Analysis comes before grading, flags and panels, which show its results. An unusable dataset
// skips all of that and leaves co2 as it was.
void doplot(int idd) {
  if (ahl == 0.0 && gcl == 0.0 && sv::ftrans_m2.allocated()) sv::ftrans_m2.fill(0.0);
  if (dataset_usable()) {  // a dataset a stopped load left half replaced is not analysed nor drawn
    if (sv::windows_option_criteria == 1 && iplo != 0) sv::var = kit::gwglis(iplo);
    editbox::loadfile2(sv::fname, sv::imet, sv::echo, sv::hcut, sv::lcut, sv::echo1);
    sv::outputfname = fmtl("( A)", std::string(rt::trim(sv::fname(13))));
    if (sv::co2 != 1 && sv::co2 != 2) {
      ana_waveform(idd);
      get_material_properties(idd);
    }
    sv::ixpos = 10;
    sv::iypos = 800;
    if (sv::i_deep_scan_running == 0) gives_grades();
    flag_cri_flag(idd);
    if (sv::i_choose_graph == 3) delay_amplitude();
    spectrum_panels(idd);
    sv::wstart = sv::wf1;
    // Counts both ends: wf1 = 5 and wf = 8 give 4.
    twf = sv::wf - sv::wf1 + 1;
    sv::ixpos = 10;
    sv::iypos = 800;
    if (sv::i_choose_graph == 1) current_waveform();
    else if (sv::i_choose_graph == 2) reference_waveform();
    if (sv::i_choose_graph2 >= 1 && sv::i_choose_graph2 <= 13) result_graph(idd);
    // The view-only mark holds for one redraw; the next one analyses again unless co2 is set anew.
    if (sv::co2 != 0) sv::co2 = 0;
  }
  i_blo0 = 0;
}

}  // namespace brenok
