// Enlarged views of the ultrasonic window: the current-waveform window and
// the enlarged panel area.
#include "ultrasonic/brenok_enlarged.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/state_variables.h"
#include "kit/kit.h"
#include "numerics/mathbox_rounding.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_redraw.h"
#include "ultrasonic/brenok_redraw_frame.h"
#include "ultrasonic/brenok_screen_units.h"

namespace brenok {

namespace sv = state_variables;
using namespace draw;

namespace {

// Shared body of the twelve entry points. The flag and the colours are set before the draw area is
// created and doplot runs last, so the redraw finds the flag, imug_temp and i_blo0 already in
// place.
void blow(int n, int idd) {
  blow_flag(n) = 1;
  sv::ixpos = X(32.3);
  sv::iypos = Y(0.5);
  kit::swgclr(1, 1, 1, "LTEXT");
  kit::swgclr(0, 0, 0, "BACK");
  kit::swgwin(sv::ixpos, sv::iypos, 3 * X(19.4), Y(0.5) + 4 * Y(22.5));
  imug_temp = kit::wgdraw(sv::imain_brenok);
  inact_blow();
  i_blo0 = 1;
  doplot(idd);
}

}  // namespace

// Returns a reference, so callers both test and set a flag through it. A number outside 1 to 12
// gives a local dummy that is zeroed on each call: it reads as 0, and a write to it never reaches
// the global state.
int& blow_flag(int n) {
  static int none = 0;
  switch (n) {
    case 1: return sv::i_blo1;
    case 2: return sv::i_blo2;
    case 3: return sv::i_blo3;
    case 4: return sv::i_blo4;
    case 5: return sv::i_blo5;
    case 6: return sv::i_blo6;
    case 7: return sv::i_blo7;
    case 8: return sv::i_blo8;
    case 9: return sv::i_blo9;
    case 10: return sv::i_blo10;
    case 11: return sv::i_blo11;
    case 12: return sv::i_blo12;
    default: none = 0; return none;
  }
}

// The draw area starts empty, since drawing happens only in the callback of the "+" button. icwa2
// is assigned before wgfin starts the event loop, so it is valid by the time the button can be
// pressed.
void blow_curwf(int) {
  kit::metafl("CONS");
  kit::x11mod("NOSTORE");
  kit::swgopt("USER", "MASK");
  kit::swgtit("Current Waveform");
  kit::swgpop("NOOK");
  kit::swgwin(X(5.2083), Y(9.2593), X(51.042), Y(72.222));
  kit::swgopt("OK", "CLOSE");
  const int form = kit::wgini("FORM");
  kit::swgwin(X(0.52), X(0.52), X(46.875), Y(64.815));
  icwa2 = kit::wgdraw(form);
  kit::swgwin(0, 0, X(0.52), X(0.52));
  i_bcf = kit::wgpbut(form, "+");
  kit::swgcbk(i_bcf, blow_curwf2);
  kit::swgwin(X(47.396), Y(64.815), X(1.5625), Y(2.7778));
  i_quit = kit::wgok(form);
  kit::wgfin();
}

void blow_curwf2(int) {
  const int wf = sv::wf;
  if (sv::flag < 1 || wf < 1 || wf > upper(sv::twi, 1) || wf > upper(sv::wave, 1) || wf > upper(sv::wave1, 1))
    return;
  // The sample count is cut to the shortest row of the three arrays, which keeps the 1-based reads
  // in the loop within bounds.
  const int sc = static_cast<int>(
      std::min<long>(sv::sc, std::min({upper(sv::twi, 2), upper(sv::wave, 2), upper(sv::wave1, 2)})));
  if (sc < 1) return;
  std::vector<double> vx(sc), vy(sc), vyr(sc), vx3(sc), vy3(sc);
  // The lead-in follows the waveform up to 0.1 us and then stays on its last
  // point before 0.1 us; before any such point it stays on the first sample.
  int m = 0;
  for (int i = 1; i <= sc; ++i) {
    vx[i - 1] = sv::twi(wf, i);
    vy[i - 1] = sv::wave1(wf, i);
    vyr[i - 1] = sv::wave(wf, i);
    if (sv::twi(wf, i) < 0.1) {
      // m serves as the index of the last early sample, which relies on times that ascend along
      // the row. With times 0.00, 0.05, 0.10 and 0.15, m stops at 2 and points 3 and 4 both repeat
      // sample 2.
      ++m;
      vx3[i - 1] = sv::twi(wf, i);
      vy3[i - 1] = sv::wave(wf, i);
    } else {
      // Without the lower bound, m = 0 would address sample 0 of a 1-based row.
      const int h = std::clamp(m, 1, sc);
      vx3[i - 1] = sv::twi(wf, h);
      vy3[i - 1] = sv::wave(wf, h);
    }
  }
  double xmin = std::min(sv::lb(1), sv::lb(2)) - sv::lb_of;
  double xmax = std::max(sv::rb(1), sv::rb(2)) + sv::rb_of;
  // Only the filtered waveform sets the amplitude scale; the raw trace has no influence on it.
  const double ya = 1.05 * *std::min_element(vy.begin(), vy.end());
  const double yb = 1.05 * *std::max_element(vy.begin(), vy.end());
  // The larger excursion sets both limits, which centres zero. A minimum of -0.2 and a maximum of
  // 0.1 give ya = -0.21 and yb = 0.105, hence limits of plus and minus 0.21 times lb_of2.
  const double ymax = std::max(std::abs(ya), std::abs(yb)) * sv::lb_of2, ymin = -ymax;

  kit::metafl("CONS");
  // The target widget has to be chosen before disini opens the plot.
  kit::setxid(icwa2, "WIDGET");
  kit::disini();
  kit::errmod("ALL", "OFF");
  kit::axstyp("RECT");
  kit::pagera();
  kit::hname(75);
  kit::height(75);
  kit::simplx();
  kit::frame(-1);
  kit::frmclr(-1);
  kit::axspos(400, 2200);
  kit::axslen(2400, 1700);
  kit::name("Time, us", "X");
  kit::name("Amplitude (u.a.)", "Y");
  kit::labdig(1, "X");
  kit::labdig(2, "Y");
  kit::ticks(4, "XY");
  kit::labdis(40, "X");
  kit::namdis(45, "XY");
  kit::titlin("Current waveform", 3);
  const double dx = std::abs(xmax - xmin), dy = ymax - ymin;
  // Wider ranges get fewer decimals, and -1 prints whole numbers. A range of exactly 1 in X or
  // 0.01 in Y matches no branch and keeps the digits set above.
  if (dx > 10) kit::labdig(-1, "X");
  else if (dx > 1) kit::labdig(1, "X");
  else if (dx < 1) {
    kit::labels("FEXP", "X");
    kit::labdig(1, "X");
  }
  if (dy > 10) kit::labdig(-1, "Y");
  else if (dy > 0.01) kit::labdig(2, "Y");
  else if (dy < 0.01) {
    kit::labels("FEXP", "Y");
    kit::labdig(1, "Y");
  }
  txw1 = xmin, txw2 = xmax, tyw1 = ymin, tyw2 = ymax;
  // Copies taken before either call, so the second rounding receives the original lower limit and
  // not what the first left in xmin.
  const double x0 = xmin, x1 = xmax;
  mathbox::rounding(xmin, x1);
  mathbox::rounding(xmax, x0);
  kit::ticpos("REVERS", "XYZ");
  kit::axsbgd(sv::nclr_background1);
  kit::graf(xmin, xmax, xmin, (xmax - xmin) / 4.0, ymin, ymax, ymin, (ymax - ymin) / 4.0);
  kit::title();
  kit::setrgb(0.941, 0.941, 0.941);
  kit::dashl();
  kit::grid(1, 1);
  kit::solid();
  palette(1);
  kit::yaxgit();
  kit::color("BLUE");
  // Later curves cover earlier ones: raw first, then the lead-in, with the filtered waveform on
  // top.
  line(vx, vyr);
  palette(4);
  line(vx3, vy3);
  palette(1);
  line(vx, vy);
  // Method 1 marks both gates and method 2 only the second, although the time axis spans both in
  // either case.
  if (sv::imet == 1) {
    palette(2);
    vline(sv::lb(1), ymin, ymax);
    vline(sv::rb(1), ymin, ymax);
    palette(3);
    vline(sv::lb(2), ymin, ymax);
    vline(sv::rb(2), ymin, ymax);
  } else if (sv::imet == 2) {
    palette(3);
    vline(sv::lb(2), ymin, ymax);
    vline(sv::rb(2), ymin, ymax);
  }
  palette(3);
  kit::messag("CURRENT", 2150, 150);
  palette(1);
  title1 = fmtl("(A,1I5)", std::string("WFM "), wf);
  kit::messag(title1, 2150, 300);
  kit::disfin();
}

void blow1_curwf(int idd) { blow(1, idd); }
void blow2_curwf(int idd) { blow(2, idd); }
void blow3_curwf(int idd) { blow(3, idd); }
void blow4_curwf(int idd) { blow(4, idd); }
void blow5_curwf(int idd) { blow(5, idd); }
void blow6_curwf(int idd) { blow(6, idd); }
void blow7_curwf(int idd) { blow(7, idd); }
void blow8_curwf(int idd) { blow(8, idd); }
void blow9_curwf(int idd) { blow(9, idd); }
void blow10_curwf(int idd) { blow(10, idd); }
void blow11_curwf(int idd) { blow(11, idd); }
void blow12_curwf(int idd) { blow(12, idd); }

void inact_blow() {
  kit::swgatt(sv::icwa, "INACTIVE", "STATUS");
  kit::swgatt(sv::iatt, "INACTIVE", "STATUS");
}

// The search stops at the lowest set flag, so with flags 3 and 7 set one call clears 3 and leaves
// 7. The flag is cleared before doplot so that the redraw runs without it.
void unblow_bre(int idd) {
  int n = 1;
  while (n <= 12 && blow_flag(n) != 1) ++n;
  if (n > 12) return;
  kit::swgatt(sv::icwa, "ACTIVE", "STATUS");
  kit::swgatt(sv::iatt, "ACTIVE", "STATUS");
  kit::swgatt(imug_temp, "INVISIBLE", "STATUS");
  blow_flag(n) = 0;
  doplot(idd);
}

// The colour comes first because wgfin does not return until the form closes.
void goback(int) {
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  kit::wgfin();
}

}  // namespace brenok
