// brenok: the steps of a complete scan of one file. Every (echo, window,
// frequency step) gets its band: window w sets the lowest frequency
// lcut = 6 - (w - 1) MHz and the window length ws = 2 / lcut us (two periods
// of lcut); step f raises the highest frequency hcut = lcut +
// (point_to_fit + f - 1) / ws by the window's resolution 1 / ws per step. A
// step qualifies when, all in single precision, lcut >= fmin, hcut <= fmax
// and hcut - lcut >= 8 MHz. The counting pass and the scan loop both walk
// this plan, so the number of qualifying steps is the number of rows.
#pragma once

#include <vector>

namespace brenok {

struct ScanRanges {
  int echo1 = 0, echo2 = 0;      // echo numbers
  int window1 = 0, window2 = 0;  // window indexes
  int freq1 = 0, freq2 = 0;      // frequency steps
  int point_to_fit = 0;          // minimum number of spectrum points of a fit
  double fmin = 0, fmax = 0;     // frequency range allowed, MHz
};

struct ScanStep {
  int echo = 0, window = 0, step = 0;
  double lcut = 0, hcut = 0, ws = 0;  // MHz, MHz, us
  bool qualifies = false;
};

struct ScanWindow {
  int window = 0;
  double lcut = 0, ws = 0;
  std::vector<ScanStep> steps;  // every frequency step, qualifying or not
};

struct ScanEcho {
  int echo = 0;
  std::vector<ScanWindow> windows;
};

// The plan in scan order: echoes, then windows, then frequency steps.
std::vector<ScanEcho> scan_plan(const ScanRanges& r);
// Number of qualifying steps of a plan.
int qualifying_steps(const std::vector<ScanEcho>& plan);
// The frequency test alone.
bool step_qualifies(double lcut, double hcut, double fmin, double fmax);

// The ranges in force in the window state.
ScanRanges scan_ranges_in_force();

}  // namespace brenok
