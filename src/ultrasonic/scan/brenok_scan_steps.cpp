// Steps of a complete scan (see the header).
#include "ultrasonic/scan/brenok_scan_steps.h"

#include "core/state_variables.h"
#include "ultrasonic/brenok_redraw_preparation.h"

namespace brenok {

namespace sv = state_variables;

bool step_qualifies(double lcut, double hcut, double fmin, double fmax) {
  // The limits are compared as single-precision values: a band edge typed as
  // 30 and an Fmax computed as 30.000000000000004 are equal.
  const float l = static_cast<float>(lcut), h = static_cast<float>(hcut);
  // The width is subtracted in double precision and rounded once. All limits are inclusive: a band
  // from 6 to 14 is just wide enough, one from 6 to 13.9 is not.
  const float width = static_cast<float>(hcut - lcut);
  return l >= static_cast<float>(fmin) && h <= static_cast<float>(fmax) && width >= 8.0f;
}

std::vector<ScanEcho> scan_plan(const ScanRanges& r) {
  std::vector<ScanEcho> plan;
  for (int e = r.echo1; e <= r.echo2; ++e) {
    ScanEcho echo{e, {}};
    for (int w = r.window1; w <= r.window2; ++w) {
      ScanWindow win;
      win.window = w;
      // Window 1 starts at 6, window 2 at 5. The window number must stay below 7, since ws divides
      // by this value.
      win.lcut = 6.0 - (w - 1);
      win.ws = 2.0 / win.lcut;
      for (int f = r.freq1; f <= r.freq2; ++f) {
        ScanStep s;
        s.echo = e;
        s.window = w;
        s.step = f;
        s.lcut = win.lcut;
        s.ws = win.ws;
        // With point_to_fit 4 and f 1, window 1 (ws 1/3) gives 6 + 4 * 3 = 18 and window 2 (ws
        // 0.4) gives 5 + 4 * 2.5 = 15.
        s.hcut = win.lcut + (r.point_to_fit + f - 1) / win.ws;
        // Steps that do not qualify stay in the plan, so whoever walks it must test the flag.
        s.qualifies = step_qualifies(s.lcut, s.hcut, r.fmin, r.fmax);
        win.steps.push_back(s);
      }
      echo.windows.push_back(std::move(win));
    }
    plan.push_back(std::move(echo));
  }
  return plan;
}

int qualifying_steps(const std::vector<ScanEcho>& plan) {
  int n = 0;
  for (const ScanEcho& e : plan)
    for (const ScanWindow& w : e.windows)
      for (const ScanStep& s : w.steps) n += s.qualifies ? 1 : 0;
  return n;
}

ScanRanges scan_ranges_in_force() {
  // Filled by position, so the order must follow the fields of ScanRanges.
  return {sv::scan_echo1, sv::scan_echo2,   sv::scan_window1, sv::scan_window2, sv::scan_freq1,
          sv::scan_freq2, sv::point_to_fit, d_fminscan,       d_fmaxscan};
}

}  // namespace brenok
