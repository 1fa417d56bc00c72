// The waveform step buttons of the ultrasonic window.
#include "ultrasonic/brenok_stepping.h"

#include <algorithm>

#include "core/format.h"
#include "core/state_variables.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_redraw.h"

namespace brenok {

namespace sv = state_variables;

namespace {

std::string i5(int v) { return fmtl("(1I5)", v); }

// "(1I5)" read of a button text; an unreadable text leaves the number.
void read_i5(const std::string& text, int& v) {
  rt::LinesSource src(std::vector<std::string>{text});
  int x = v;
  if (rt::readf(src, "(1I5)", x) == 0) v = x;
}

bool end_group_off() { return sv::flag < 1 || sv::submit_clicked != 0; }

// End-group press: change of wend (read from cewn first when asked), cewn
// written, then the current waveform follows.
template <class F>
void end_step(int idd, bool read_text, F change) {
  if (end_group_off()) return;
  if (read_text) read_i5(sv::cewn, sv::wend);
  change(sv::wend);
  sv::cewn = i5(sv::wend);
  gettowaveform2(idd);
}

// Runs in the same order as end_step, with two differences: a SUBMIT scan does not stop it, and it
// ends in gettowaveform1, which checks both ends of the range, while end_step ends in
// gettowaveform2, which takes wend as it stands.
template <class F>
void start_step(int idd, bool read_text, F change) {
  if (sv::flag < 1) return;
  if (read_text) read_i5(sv::cswn, sv::wstart);
  change(sv::wstart);
  sv::cswn = i5(sv::wstart);
  gettowaveform1(idd);
}

}  // namespace

void gettowaveform2(int idd) {
  if (sv::flag < 1) return;
  sv::wf = sv::wend;
  doplot(idd);
}

void gettowaveform1(int idd) {
  if (sv::flag < 1) return;
  const int n = sv::nwf;
  {
    // A text that cannot be read is replaced by 2 and read again, so the second pass ends the loop
    // with a start of 2.
    int v = 0;
    while (rt::readl_str(sv::cswn, v) != 0) sv::cswn = i5(2);
    sv::wstart = v;
  }
  // One subtraction, not a clamp: with nwf = 100 and hfac = 5 a start of 94 becomes 88 and 99
  // becomes 93; below, an end of 99 becomes 94.
  if (sv::wstart >= n - sv::hfac - 1) {
    sv::wstart -= sv::hfac + 1;
    sv::cswn = i5(sv::wstart);
  }
  if (sv::wend >= n - sv::hfac) {
    sv::wend -= sv::hfac;
    sv::cewn = i5(sv::wend);
  }
  // Short datasets (fewer than 2 * hfac + 3 waveforms): the pull-backs may
  // leave numbers below 1, which no panel can show.
  if (sv::wstart < 1 || sv::wstart > n) {
    // The upper bound is at least 1 because std::clamp needs low <= high, which nwf = 0 would
    // break.
    sv::wstart = std::clamp(sv::wstart, 1, std::max(n, 1));
    sv::cswn = i5(sv::wstart);
  }
  sv::wend = std::clamp(sv::wend, 1, std::max(n, 1));
  sv::cewn = i5(sv::wend);
  sv::wf1 = sv::wstart;
  sv::wf = sv::wend;
  if (sv::wstart > sv::wend) {
    // With nwf = 100, a start of 50 and an end of 20 give an end of 51. Without room above the
    // start the last two waveforms are taken: with nwf = 3, start 2 and end 1 become 2 and 3.
    if (sv::wstart + 1 < n) {
      sv::wf = sv::wend = sv::wstart + 1;
      sv::cewn = i5(sv::wend);
    } else {
      sv::wf1 = std::max(n - 1, 1);
      sv::wf = sv::wend = n;
      sv::wstart = sv::wf1;
      sv::cswn = i5(sv::wstart);
      sv::cewn = i5(sv::wend);
    }
  }
  doplot(idd);
}

void adscal0_2_m1(int idd) {
  if (end_group_off()) return;
  // The start goes to 1 as well, since gettowaveform2 does not compare the two ends.
  sv::wstart = 1;
  sv::wend = 1;
  sv::cewn = i5(sv::wend);
  sv::cswn = i5(sv::wstart);
  gettowaveform2(idd);
}
void adscal1_2_m1(int idd) {
  end_step(idd, true, [](int& w) {
    if (w > 1) w -= 1;
  });
}
void adscal2_2_m1(int idd) {
  end_step(idd, true, [](int& w) {
    // 10 stays 10, because the step would give 0; 11 becomes 1.
    if (w > 10) w -= 10;
  });
}
void adscal3_2_m1(int idd) {
  end_step(idd, true, [](int& w) {
    if (w > 100) w -= 100;
  });
}
// "R" acts during a scan too; at least waveform 1 on a one-waveform dataset.
void adscal00_2_m1(int idd) {
  if (sv::flag < 1) return;
  sv::wend = std::max(sv::nwf - 1, 1);
  sv::cewn = i5(sv::wend);
  gettowaveform2(idd);
}
void adscal11_2_m1(int idd) {
  end_step(idd, true, [](int& w) {
    if (w < sv::nwf) w += 1;
  });
}
void adscal22_2_m1(int idd) {
  end_step(idd, true, [](int& w) {
    // Same as w + 10 <= nwf: with nwf = 100, 90 goes to 100 and 91 stays.
    if (w + 9 < sv::nwf) w += 10;
  });
}
void adscal33_2_m1(int idd) {
  end_step(idd, true, [](int& w) {
    if (w + 99 < sv::nwf) w += 100;
  });
}

void adscal0_m1(int idd) {
  // The text is not read, as the new start does not depend on it; a start now past an end of 1 is
  // settled by gettowaveform1.
  start_step(idd, false, [](int& w) { w = 2; });
}
void adscal1_m1(int idd) {
  start_step(idd, true, [](int& w) {
    if (w > 1) w -= 1;
  });
}
void adscal2_m1(int idd) {
  start_step(idd, true, [](int& w) {
    if (w > 10) w -= 10;
  });
}
void adscal3_m1(int idd) {
  start_step(idd, true, [](int& w) {
    if (w > 100) w -= 100;
  });
}
void adscal00_m1(int idd) {
  if (sv::flag < 1) return;
  // Both ends are set to nwf - 1 and gettowaveform1 pulls them apart: nwf = 100 and hfac = 5 give
  // start 93 and end 94.
  sv::wstart = sv::nwf - 1;
  sv::wend = sv::nwf - 1;
  sv::cswn = i5(sv::wstart);
  sv::cewn = i5(sv::wend);
  gettowaveform1(idd);
}
void adscal11_m1(int idd) {
  start_step(idd, true, [](int& w) {
    if (w < sv::nwf) w += 1;
  });
}
void adscal22_m1(int idd) {
  start_step(idd, true, [](int& w) {
    if (w + 9 < sv::nwf) w += 10;
  });
}
void adscal33_m1(int idd) {
  start_step(idd, true, [](int& w) {
    if (w + 99 < sv::nwf) w += 100;
  });
}

void set_fit_on(int idd) {
  if (sv::i_fit9 == 0) sv::i_fit9 = 1;
  else if (sv::i_fit9 == 1) sv::i_fit9 = 0;
  doplot(idd);
}

}  // namespace brenok
