// GET VALUE and the ordinate names of the ultrasonic window's result graphs.
#include "ultrasonic/brenok_cursor.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_redraw.h"

namespace brenok {

namespace sv = state_variables;

namespace {
// Both bounds are strict, so 0, 0.1, 10000 and a not-a-number value all take the exponent form,
// while 0.5 or -250 take the fixed one.
bool fixed_form(double v) { return std::abs(v) > 0.1 && std::abs(v) < 10000.0; }
}  // namespace

std::string cursor_x_text(double x) { return fmtl(fixed_form(x) ? "('X = ',F10.3)" : "('X = ',E8.2)", x); }
std::string cursor_y_text(double y) { return fmtl(fixed_form(y) ? "('Y = ',F10.3)" : "('Y = ',E10.3)", y); }

void doplot_1(int idd) {
  if (sv::flag < 1 || sv::submit_clicked != 0) return;
  // i_cursor has to be set before doplot and cleared after it, since it marks this one redraw as
  // the read-out. cursor_value1 processes window events while it waits, so the button is inactive
  // meanwhile and a second press cannot start a redraw inside the first.
  i_cursor = 6;
  kit::swgatt(sv::igetvalue1, "INACTIVE", "STATUS");
  doplot(idd);
  kit::swgatt(sv::igetvalue1, "ACTIVE", "STATUS");
  i_cursor = 0;
}

void cursor_value1() {
  log_message("??  Pick coordinates on graph");
  kit::disini();
  i_dum = 0;
  // Wall-clock time: the processor barely runs while the user aims.
  const auto t1 = std::chrono::steady_clock::now();
  std::string cx, cy;
  for (;;) {
    kit::csrmod("GET", "POS");
    kit::setcsr("CROSS");
    int px = 0, py = 0;
    const int key = kit::csrpos(px, py);
    kit::setcsr("CROSS");
    ++i_dum;
    const double xw = kit::xinvrs(px), yw = kit::yinvrs(py);
    cx = cursor_x_text(xw);
    cy = cursor_y_text(yw);
    kit::swgtxt(sv::igetvalx, rt::trim(cx));
    kit::swgtxt(sv::igetvaly, rt::trim(cy));
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
    // Tested after the fields are filled, so even a time limit of 0 gives one position to log.
    if (key != 0 || waited >= cursor_time_limit) break;
    kit::poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
  kit::disfin();
  log_message(fmtl("('>>  ',A, '  ', A)", std::string(rt::trim(cx)), std::string(rt::trim(cy))));
}

void title_graph2_get() {
  switch (sv::i_choose_graph2) {
    case 3: title_graph2 = "XCorrelation Amplitude"; break;
    case 5: title_graph2 = "Signal to Noise"; break;
    case 11:
    case 12: title_graph2 = "Fraction"; break;
    // Other graphs keep the name set last, so a caller must not take title_graph2 as belonging to
    // them.
    default: break;
  }
}

void give_title_calib() {
  kit::smxalf("GREEK", "{", "}", 1);
  const int gs = sv::gsmet, g2 = sv::i_choose_graph2;
  // The first match wins, so the order matters: method 5 with graph 6 gives the frequency
  // dependence, as method 5 is tested before graph 6. Method 1 with graph 9 fails the first test
  // and is named by its graph. Without a match the old name stays.
  if (gs == 1 && g2 == 10) title_calib = "Austenite-TE (AISI), {m}m";
  else if ((gs == 2 || gs == 3) && g2 == 10) title_calib = "Grain size (EQAD), {m}m";
  else if (gs == 4 && g2 == 10) title_calib = "Empirical (QMT), {m}m";
  else if (gs == 5 || g2 == 9) title_calib = "Frequency Dep. (1e4.b)";
  else if (gs == 6 || g2 == 6) title_calib = "Frequency Max, MHz";
  else if (gs == 7 || g2 == 7) title_calib = "Att. Fit Quality, %";
  else if (gs == 8) title_calib = "Exp.Decay .Rate";
  else if (gs == 9 && g2 == 10) title_calib = "Stanke & Kino, {m}m";
  else if (gs == 10 && g2 == 10) title_calib = "Austenite (ZQV-fem 2D), {m}m";
  else if (gs == 11 && g2 == 10) title_calib = "Empirical, {m}m";
  else if (g2 == 2) title_calib = "RMS(noise), mV";
}

}  // namespace brenok
